/*
 * Reads and writes a wean-in as a transfer in, falling back to the bare acquisition record where
 * the layout lacks the transfer fields.
 */
#include "events/acquire/WeanIn.h"

#include "core/stream/FileVersion.h"

QString TWeanIn::Caption()
{
    return QStringLiteral("Wean ") + QString::number(Adult().Number());
}

void TWeanIn::ReadStream(TStream& Stream)
{
    TAcquire::ReadStream(Stream);
    if (ReadingFileVersion < 6377) {
        Source().Clear();
        SetCouldBeDodgy(false);
        return;
    }
    ReadTransferFields(Stream);
}

void TWeanIn::WriteStream(TStream& Stream)
{
    TAcquire::WriteStream(Stream);
    if (!SaveAs6371)
        WriteTransferFields(Stream);
}
