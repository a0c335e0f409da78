#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class TFairReport;
class TMob;
class TMobNameLinks;
class TReportCell;
class TReportCellEdit;

// "Mob Name(s)": a mob's names month by month, in a grid of the run's
// months with the mob's age in each. A name typed in a month holds from
// that month on; a month left empty (shown as a ditto mark) keeps the name
// before it.
//
// Other mobs refer to this one by the name in force at their month: the
// transfers to and from it, also on other open farms, and the calving
// destinations of its enterprise. Execute notes those references before
// the grid shows and gives each the name in force at its month afterwards,
// so that they keep pointing here. A farm that is not open cannot be
// followed: the user is warned first and may cancel.
//
// A name that another mob of the enterprise bears in a month it would name
// is refused with a message naming that mob (`TMobNameClash`), and the
// cell keeps the name stored.
//
// The renaming is one undo step, "Rename " and the mob's name; a dialog
// that changes nothing touches no reference and leaves no step.
class TfrmRenameMob : public QDialog
{
public:
    explicit TfrmRenameMob(QWidget* Parent = nullptr);
    ~TfrmRenameMob() override;

    TMob* Mob() const { return FMob; }
    void SetMob(TMob* Value) { FMob = Value; }

    // The warning, the grid shown modally and the references carried over.
    void Execute();

    // The parts of Execute, for the window's tests. Notes the references
    // to the mob and answers the farms that are not open, each once.
    QStringList NoteReferences();
    // The warning about the farms that are not open: false when the user
    // cancels.
    static bool ConfirmUnloadedFarms(const QStringList& Farms);
    // Opens the undo step and shapes the grid.
    void FormShow();
    // Each reference noted takes the name in force at its month; the
    // transfers of all open farms are linked again.
    void CarryNamesOver();

    TFairReport* FairReport1() const { return FFairReport1; }

protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;

private:
    void GetCell(TReportCell& ACell);
    void AfterEdit(TReportCellEdit& ACell);
    // The names stored for the run's months, in order.
    QStringList NamesByMonth() const;
    // The run month of a data row.
    int MonthCodeOf(int Row) const;

    TMob* FMob = nullptr;
    TFairReport* FFairReport1;
    // What names the mob elsewhere, noted before the grid shows.
    std::unique_ptr<TMobNameLinks> FLinks;
    bool FShaped = false;
};
