/*
 * Stands in for lists whose items cannot be made yet: an empty stored list reads normally, while
 * one with items stops the load with a message naming them.
 */
#include "core/undo/ItemlessList.h"

#include "core/stream/Errors.h"
#include "core/stream/Stream.h"

#include <stdexcept>
#include <utility>

QString CannotReadYetMessage(const QString& What)
{
    return QStringLiteral("This file holds %1, which this version of Ruvelo cannot read yet.").arg(What);
}

void RefuseUnreadContent(const QString& What)
{
    throw EFileFormatError(CannotReadYetMessage(What));
}

TItemlessList::TItemlessList(TUndoObject* AParent, QString ItemsText)
    : TFarmList(AParent, nullptr), FItemsText(std::move(ItemsText))
{}

TUndoObject* TItemlessList::AddItem()
{
    // A logic_error, since asking for an item is a mistake in the calling code and not in a file.
    throw std::logic_error("this version cannot make " + FItemsText.toStdString());
}

TUndoObject* TItemlessList::InsertItem(int)
{
    return AddItem();
}

QString TItemlessList::RefusalMessage() const
{
    return CannotReadYetMessage(FItemsText);
}

void TItemlessList::ReadEmptyCount(TStream& Stream) const
{
    const std::int32_t count = Stream.ReadInt32();
    // A negative count means damage; a positive one is valid content that cannot be read.
    if (count < 0)
        TStream::Damaged(QStringLiteral("a count of %1 is negative").arg(FItemsText));
    if (count > 0)
        throw EFileFormatError(RefusalMessage());
}

void TItemlessList::ReadStream(TStream& Stream)
{
    Clear();
    ReadEmptyCount(Stream);
}
