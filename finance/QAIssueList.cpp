#include "finance/QAIssueList.h"

#include "core/farm/Plan.h"

TQAIssueList::TQAIssueList(TUndoObject* AParent) : TUndoObject(AParent), FExceptions(this) {}

void TQAIssueList::ReadStream(TStream& Stream)
{
    FExceptions.ReadStream(Stream);
}

void TQAIssueList::WriteStream(TStream& Stream)
{
    FExceptions.WriteStream(Stream);
}
