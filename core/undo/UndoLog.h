#pragma once

#include "core/calendar/DateTime.h"

#include <QString>

#include <functional>
#include <vector>

// One step of the user's: the caption the Undo command shows and the moment
// the step began. A step is ratified once some value changed during it.
struct TUndoLogItem
{
    TDateTime Began = 0;
    QString Caption;
    bool Ratified = false;
};

// The list of the user's undo steps.
//
// Protocol. Before an edit the user interface calls Add with its caption
// ("Edit " and the view's caption, or a command's name) and takes a snapshot
// of the object about to change. The first change that reaches the farm data
// root ratifies the step. Undo goes back to LastRatifiedDate: the data root,
// suppressed, restores every value of the tree to that moment, then
// UndoLog.Undo removes the step and any later ones. A step during which
// nothing changed is replaced by the next Add.
class TUndoLog
{
public:
    using TChangeEvent = std::function<void(TUndoLog* Sender)>;

    TUndoLog() = default;
    ~TUndoLog();
    TUndoLog(const TUndoLog&) = delete;
    TUndoLog& operator=(const TUndoLog&) = delete;

    int Count() const { return static_cast<int>(FList.size()); }
    const TUndoLogItem& Items(int Index) const { return FList.at(static_cast<std::size_t>(Index)); }
    int RatifiedCount() const;
    // The ratified step at Index, counting ratified steps only, oldest first.
    const TUndoLogItem& RatifiedItems(int Index) const;
    // Began of the last ratified step, 0 when none.
    TDateTime LastRatifiedDate() const;
    // Caption of the last ratified step, empty when none.
    QString LastRatifiedMessage() const;

    bool NoRatify() const { return FNoRatify; }
    void SetNoRatify(bool Value) { FNoRatify = Value; }
    void SetOnChange(TChangeEvent Handler) { FOnChange = std::move(Handler); }

    void Add(const QString& Caption);
    // Adds a step only when Caption differs from the last ratified one, so
    // that repeated edits of one kind form one step.
    bool AddIfNew(const QString& Caption);
    void Ratify();
    void Undo(TDateTime BackTo);
    void Purge(TDateTime Before);

private:
    const TUndoLogItem* LastRatified() const;
    void Changed();

    std::vector<TUndoLogItem> FList;
    TChangeEvent FOnChange;
    bool FNoRatify = false;
};

// The program's one undo log.
extern TUndoLog UndoLog;

// Keeps the undo log from ratifying for a scope and restores what it was:
// what changes meanwhile is no edit of the user's step.
class TNoRatifyScope
{
public:
    TNoRatifyScope() : FPrevious(UndoLog.NoRatify()) { UndoLog.SetNoRatify(true); }
    ~TNoRatifyScope() { UndoLog.SetNoRatify(FPrevious); }
    TNoRatifyScope(const TNoRatifyScope&) = delete;
    TNoRatifyScope& operator=(const TNoRatifyScope&) = delete;

private:
    bool FPrevious;
};
