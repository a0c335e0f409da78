#pragma once

#include "core/undo/FarmObject.h"

// "This file holds What, which this version of Ruvelo cannot read yet.": the
// one wording of every refusal of content whose classes come later.
QString CannotReadYetMessage(const QString& What);
// Raises EFileFormatError with that message.
[[noreturn]] void RefuseUnreadContent(const QString& What);

// A list of the farm model whose items this version cannot make yet. It holds
// none and streams as a count of 0. A stored list that holds items is refused
// with a message naming them, because their records cannot be skipped
// without reading them: the bytes after them would be misread.
class TItemlessList : public TFarmList
{
public:
    // ItemsText names the items in the plural, as the refusal quotes them:
    // "blocks".
    TItemlessList(TUndoObject* AParent, QString ItemsText);

    // No item can be made: std::logic_error.
    TUndoObject* AddItem() override;
    TUndoObject* InsertItem(int Index) override;

    // A count of 0; any other count is refused.
    void ReadStream(TStream& Stream) override;

    // "This file holds blocks, which this version of Ruvelo cannot read yet."
    QString RefusalMessage() const;

protected:
    // Reads a count and refuses the file when it is not 0.
    void ReadEmptyCount(TStream& Stream) const;

private:
    QString FItemsText;
};
