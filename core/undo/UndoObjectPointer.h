#pragma once

#include "core/undo/UndoValues.h"

class TUndoList;

// An undoable reference to an item of another list, streamed as the item's
// visible index there (-1 for none). Reading stores the index only; the owner
// calls Resolve once the whole farm has been read.
class TUndoObjectPointer : public TUndoPointer
{
public:
    using TUndoPointer::TUndoPointer;

    TUndoList* DataList() const { return FDataList; }
    void SetDataList(TUndoList* List) { FDataList = List; }
    std::int32_t PIndex() const { return FIndex; }
    // The stored index, to be resolved later.
    void SetPIndex(std::int32_t Value) { FIndex = Value; }

    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    void Resolve();
    // Resolve, after refusing as damaged a stored index that names no item
    // of the list (-1 names none): "it names an unknown What (7)". Without
    // a list only -1 can be resolved.
    void ResolveChecked(const char* What);

private:
    TUndoList* FDataList = nullptr;
    std::int32_t FIndex = -1;
};
