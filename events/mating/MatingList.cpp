#include "events/mating/MatingList.h"

#include "core/stream/FileVersion.h"

TMatingList::TMatingList(TUndoObject* AParent) : TItemlessList(AParent, QStringLiteral("matings")) {}

void TMatingList::ReadStream(TStream& Stream)
{
    if (ReadingFileVersion <= 6205)
        RefuseUnreadContent(QStringLiteral("matings of files before version 6206"));
    TItemlessList::ReadStream(Stream);
}
