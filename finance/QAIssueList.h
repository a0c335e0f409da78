#pragma once

#include "core/undo/UndoTypedLists.h"

// A plan's model quality issues. The checks that find the issues come
// later; what the plan stores of them is here: the texts of the issues the
// user chose to ignore, so that they stay ignored when the checks run again.
class TQAIssueList : public TUndoObject
{
public:
    explicit TQAIssueList(TUndoObject* AParent = nullptr);

    TUndoStringList& Exceptions() { return FExceptions; }
    const TUndoStringList& Exceptions() const { return FExceptions; }

    // The ignored issues' texts: a count and the strings.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoStringList FExceptions;
};
