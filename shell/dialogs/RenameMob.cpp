/*
 * Lets the user edit a mob's names month by month in a grid, then carries the changes over to what
 * refers to the mob by name. Execute notes those references before the dialog opens and relinks
 * them after it closes, if a name has changed. The grid holds no names of its own: GetCell reads
 * them from the mob and AfterEdit writes each accepted one straight back, so closing the dialog in
 * any way keeps the edits. Rows are the months of the calendar's run, which MonthCodeOf turns into
 * the codes the names are stored under.
 */
#include "shell/dialogs/RenameMob.h"

#include "controls/FairReport.h"
#include "core/app/NumberText.h"
#include "core/app/TextRoutines.h"
#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/undo/UndoLog.h"
#include "livestock/Mob.h"
#include "livestock/MobNameClash.h"
#include "livestock/MobNameLinks.h"
#include "shell/frames/FrameDisplay.h"
#include "shell/main/Guard.h"
#include "shell/main/ProgramGlobals.h"

#include <QVBoxLayout>

#include <algorithm>

namespace {

// Stands in the grid for a month without a name of its own. It is only shown or typed, never
// stored: AfterEdit turns it into an empty name.
const QString Ditto = QStringLiteral("\"");

enum TColumn
{
    colMonth,
    colAge,
    colName
};

// The names joined by commas, a name holding a blank, a comma or a double
// quote put in double quotes (its own doubled), as a list's comma text
// reads.
QString CommaText(const QStringList& Names)
{
    QStringList parts;
    for (const QString& name : Names) {
        const bool quote = name.isEmpty() || std::any_of(name.begin(), name.end(), [](QChar c) {
                               return c <= QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('"');
                           });
        // The names North and Hill Farm give North,"Hill Farm", and a name A"B gives "A""B". An
        // empty name becomes a pair of quotes, so that it still counts as an entry.
        parts << (quote ? QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                              QLatin1Char('"')
                        : name);
    }
    return parts.join(QLatin1Char(','));
}

} // namespace

TfrmRenameMob::TfrmRenameMob(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("frmRenameMob"));
    setWindowTitle(QStringLiteral("Mob Name(s)"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(275, 521);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FFairReport1 = new TFairReport(this);
    FFairReport1->setObjectName(QStringLiteral("FairReport1"));
    FFairReport1->SetTabAction(taDown);
    layout->addWidget(FFairReport1);
}

TfrmRenameMob::~TfrmRenameMob() = default;

void TfrmRenameMob::Execute()
{
    if (!FMob)
        return;
    // This must come before the dialog: the references are noted while the mob still bears its old
    // names, and CarryNamesOver works from that record afterwards.
    const QStringList unloaded = NoteReferences();
    // Cancel leaves here before the dialog has been shown, so no name has changed and FormShow has
    // added no undo step.
    if (!unloaded.isEmpty() && !ConfirmUnloadedFarms(unloaded))
        return;
    const QStringList before = NamesByMonth();
    exec();
    // Untouched names leave the references as they are: relinking them
    // would still write to the farms and leave an undo step of no change.
    if (NamesByMonth() != before)
        CarryNamesOver();
}

QStringList TfrmRenameMob::NoteReferences()
{
    FLinks = std::make_unique<TMobNameLinks>(*FMob);
    return FLinks->UnloadedFarms();
}

bool TfrmRenameMob::ConfirmUnloadedFarms(const QStringList& Farms)
{
    QString text;
    if (Farms.size() == 1) {
        const QString& farm = Farms.front();
        text = QStringLiteral("Renaming this mob may break existing transfers between it and ") + farm +
               QStringLiteral(". To avoid this, click Cancel and load ") + farm +
               QStringLiteral(" before renaming this mob.");
    } else {
        text = QStringLiteral("Renaming this mob may break existing transfers between it and the following "
                              "unloaded farms: ") +
               CommaText(Farms) + QStringLiteral(". To avoid this, click Cancel and ") +
               QStringLiteral("load the other farms before renaming this mob.");
    }
    return UserInterface().AskOkCancel(text, mkWarning) == mbOK;
}

void TfrmRenameMob::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // Guarded because Qt does not allow an exception to pass out of an event handler.
    RunGuarded([this] { FormShow(); });
}

void TfrmRenameMob::FormShow()
{
    // A dialog can get more than one show event. The flag keeps the undo step and the snapshot to
    // one for each dialog, and the grid from being set up twice.
    if (!FMob || FShaped)
        return;
    FShaped = true;
    // The undo step and the snapshot come before the grid has any rows to edit, so they precede
    // the first rename, and the step's caption carries the old name.
    UndoLog.Add(QStringLiteral("Rename ") + FMob->Name());
    FarmData().SaveSnapshot();

    TFairReport& grid = *FFairReport1;
    grid.ColHeader().SetRowCount(2);
    grid.ColHeader().SetColCount(3);
    // A mob without a calendar gets no rows, and so nothing to edit.
    grid.Data().SetRowCount(FMob->Cal() ? FMob->Cal()->Run().Count() : 0);
    grid.Data().SetColCount(3);
    grid.SetOnGetCell([this](TFairReport*, TReportCell& ACell) { GetCell(ACell); });
    grid.Data().SetOnAfterEdit([this](TFairReport*, TReportCellEdit& ACell) { AfterEdit(ACell); });
    grid.ColHeader().ResetSpanInfo();
    grid.Data().ResetSpanInfo();
    grid.Refresh(true);
}

// One entry for each month of the run, empty where the month has no name of its own, so clearing a
// name also counts as a change in Execute. Without a mob or calendar the list is empty both times
// and nothing is carried over.
QStringList TfrmRenameMob::NamesByMonth() const
{
    QStringList names;
    const TCalendar* calendar = FMob ? FMob->Cal() : nullptr;
    for (int row = 0; calendar && row < calendar->Run().Count(); ++row)
        names << FMob->Names().ByCode(MonthCodeOf(row));
    return names;
}

int TfrmRenameMob::MonthCodeOf(int Row) const
{
    const TCalendar* calendar = FMob ? FMob->Cal() : nullptr;
    // 0 means that the row stands for no month; AfterEdit stores nothing under it.
    if (!calendar || Row < 0 || Row >= calendar->Run().Count())
        return 0;
    return calendar->Run().Months().Months(Row)->Code();
}

void TfrmRenameMob::GetCell(TReportCell& ACell)
{
    InitBasicCellStyle(ACell);
    const int col = ACell.Col();
    const int row = ACell.Row();
    ACell.SetColWidth(col == colName ? 1.0 : 0.5);
    if (ACell.BandType() == btColHeader) {
        ACell.SetShaded(true);
        switch (col) {
        case colMonth:
            ACell.SetText(QStringLiteral("Month"));
            ACell.SetRowSpan(2);
            break;
        case colAge:
            // The heading is split over two cells, "Age" above "(months)", with the line between
            // them hidden so that they read as one. The other two headings span both rows instead.
            if (row == 0) {
                ACell.SetText(QStringLiteral("Age"));
                ACell.FrameBottom().SetVisible(false);
            } else {
                ACell.SetText(QStringLiteral("(months)"));
                ACell.FrameTop().SetVisible(false);
            }
            break;
        case colName:
            ACell.SetText(QStringLiteral("Name"));
            ACell.SetRowSpan(2);
            break;
        default:
            break;
        }
        return;
    }
    if (ACell.BandType() != btData || !FMob)
        return;
    const int code = MonthCodeOf(row);
    const TCalendar* calendar = FMob->Cal();
    switch (col) {
    case colMonth:
        ACell.SetShaded(true);
        if (calendar && row < calendar->Run().Count())
            ACell.SetText(calendar->Run().Months().Months(row)->ShortCaption());
        break;
    case colAge:
        ACell.SetShaded(true);
        ACell.SetText(FMob->MixedAge() ? QStringLiteral("MA")
                                       : FormatFloat(QStringLiteral("0"), FMob->Age1(code)));
        break;
    case colName: {
        ACell.SetState(csEditable);
        ACell.SetStyle(csText);
        ACell.SetTextEntry(true);
        const QString name = FMob->Names().ByCode(code);
        // The first row has no month above it to repeat, so a missing name there shows as empty.
        // Stored names "Ewes", "" and "Hoggets" read as Ewes, a ditto mark and Hoggets.
        ACell.SetText(name.isEmpty() && row > 0 ? Ditto : name);
        break;
    }
    default:
        break;
    }
}

void TfrmRenameMob::AfterEdit(TReportCellEdit& ACell)
{
    if (!FMob || ACell.Col() != colName)
        return;
    const int code = MonthCodeOf(ACell.Row());
    if (code == 0)
        return;
    QString text = TypedName(ACell.Text());
    // A ditto mark left or typed in the cell means that the month has no name of its own.
    if (text == Ditto)
        text.clear();
    // Done before the comparison below, so typing "ewes" over "Ewes" is no change. The emptiness
    // test must stay first, as at(0) needs a character.
    if (!text.isEmpty() && text.at(0) >= QLatin1Char('a') && text.at(0) <= QLatin1Char('z'))
        text[0] = text.at(0).toUpper();
    // The run's first month always names the mob: without a name there the
    // transfers that name it would lose it.
    if (text.isEmpty() && ACell.Row() == 0)
        return;
    // An unchanged name leaves before the clash check, so merely passing through a cell brings up
    // no warning.
    if (text == FMob->Names().ByCode(code))
        return;
    // A name another mob of the enterprise bears in a month it would name
    // is refused: the transfers and weanings that name either would find
    // the first of the two. The cell shows the name stored again.
    if (const TMobNameClash clash = TMobNameClash::OfRename(*FMob, code, text)) {
        UserInterface().ShowMessageBox(clash.Message(), mkWarning);
        return;
    }
    FMob->Names().SetByCode(code, text);
}

void TfrmRenameMob::done(int Result)
{
    // Accepting, rejecting and closing the window all pass through here. A cell still being edited
    // is finished first, so its name reaches AfterEdit before exec returns and Execute compares
    // the names.
    RunGuarded([this] { FFairReport1->FinishEditing(); });
    QDialog::done(Result);
}

void TfrmRenameMob::CarryNamesOver()
{
    if (FLinks)
        FLinks->CarryOver();
    // The record was made for the names before this edit and serves only once; the next Execute
    // makes a new one.
    FLinks.reset();
}
