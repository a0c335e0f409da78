#include "events/mating/DestMobList.h"

#include "core/stream/FileVersion.h"

TDestMobList::TDestMobList(TUndoObject* AParent)
    : TItemlessList(AParent, QStringLiteral("calving destinations")), FInitialised(this)
{
    TSuppressScope quiet(*this);
    FInitialised.SetValue(false);
}

void TDestMobList::ReadStream(TStream& Stream)
{
    if (ReadingFileVersion < 6341)
        RefuseUnreadContent(QStringLiteral("calving destinations of files before version 6341"));
    TItemlessList::ReadStream(Stream);
    FInitialised.ReadStream(Stream);
}

void TDestMobList::WriteStream(TStream& Stream)
{
    TItemlessList::WriteStream(Stream);
    FInitialised.WriteStream(Stream);
}
