/*
 * Keeps the user's steps in one list in the order they were added, and calls the change handler
 * when a step is ratified and after each Undo or Purge. Add leaves a pending step at the back and
 * Ratify makes it lasting, so only the back entry can be unratified. Add itself does not call the
 * handler.
 */
#include "core/undo/UndoLog.h"

#include "core/undo/Clock.h"

#include <algorithm>
#include <stdexcept>

TUndoLog UndoLog;

TUndoLog::~TUndoLog()
{
    FOnChange = nullptr;
}

int TUndoLog::RatifiedCount() const
{
    return static_cast<int>(
        std::count_if(FList.begin(), FList.end(), [](const TUndoLogItem& i) { return i.Ratified; }));
}

const TUndoLogItem& TUndoLog::RatifiedItems(int Index) const
{
    int seen = 0;
    for (const TUndoLogItem& item : FList)
        if (item.Ratified && seen++ == Index)
            return item;
    throw std::out_of_range("TUndoLog::RatifiedItems");
}

const TUndoLogItem* TUndoLog::LastRatified() const
{
    const auto last =
        std::find_if(FList.rbegin(), FList.rend(), [](const TUndoLogItem& i) { return i.Ratified; });
    return last == FList.rend() ? nullptr : &*last;
}

TDateTime TUndoLog::LastRatifiedDate() const
{
    const TUndoLogItem* last = LastRatified();
    return last ? last->Began : 0;
}

QString TUndoLog::LastRatifiedMessage() const
{
    const TUndoLogItem* last = LastRatified();
    return last ? last->Caption : QString();
}

void TUndoLog::Add(const QString& Caption)
{
    if (!FList.empty() && !FList.back().Ratified)
        FList.pop_back();
    FList.push_back(TUndoLogItem{Now(), Caption, false});
}

bool TUndoLog::AddIfNew(const QString& Caption)
{
    if (Caption == LastRatifiedMessage())
        return false;
    Add(Caption);
    return true;
}

void TUndoLog::Ratify()
{
    if (FNoRatify || FList.empty() || FList.back().Ratified)
        return;
    FList.back().Ratified = true;
    Changed();
}

void TUndoLog::Undo(TDateTime BackTo)
{
    // A step begun exactly at BackTo goes too, so passing LastRatifiedDate removes that step
    // itself.
    std::erase_if(FList, [BackTo](const TUndoLogItem& i) { return i.Began >= BackTo; });
    Changed();
}

void TUndoLog::Purge(TDateTime Before)
{
    std::erase_if(FList, [Before](const TUndoLogItem& i) { return i.Began < Before; });
    Changed();
}

void TUndoLog::Changed()
{
    if (FOnChange)
        FOnChange(this);
}
