/*
 * Types a fixed list of awkward texts into the grids, number panels and line edits visible under a
 * widget, and records a fault where the answer and the farm disagree. TypeIntoEverything gathers
 * the controls; the routine for each sort of control hands TypeTexts a description of the field
 * and a function that commits one text. TypeTexts compares the farm's saved bytes, messages, undo
 * steps and shown text around each commit. A changed farm goes on to CheckResults, which looks for
 * figures that are not finite in each plan's data dump. Faults, counts and hashes of checked farms
 * gather in the object across calls.
 */
#include "app/tests/monkey/Monkey.h"

#include "controls/FairReport.h"
#include "controls/FairReportBand.h"
#include "controls/FairReportEdit.h"
#include "controls/ReportCell.h"
#include "controls/fields/EditPanel.h"
#include "controls/fields/FieldKind.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/Stream.h"
#include "core/undo/UndoLog.h"
#include "finance/dump/DataDump.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace {

// Texts that no number field keeps: a message must come, or nothing change.
bool NeverANumber(const QString& Text)
{
    // 1e39 is here because a 32-bit float ends near 3.4e38; 3e38, which fits one, is left to the
    // check against the field's limits.
    static const QStringList texts{QStringLiteral("abc"), QStringLiteral("nan"), QStringLiteral("inf"),
                                   QStringLiteral("1e39"), QStringLiteral("-1e39")};
    return texts.contains(Text);
}

// A field of the data dump that is a number no farm can hold.
bool NotFinite(const QString& Field)
{
    // The whole field has to match, so a name that merely contains "inf" is not reported, while "
    // NaN" is, once trimmed and lowered.
    const QString text = Field.trimmed().toLower();
    return text == QLatin1String("nan") || text == QLatin1String("-nan") || text == QLatin1String("inf") ||
           text == QLatin1String("-inf") || text == QLatin1String("+inf");
}

// A message of a count or figure the model could not hold.
bool TellsOfOverflow(const QString& Message)
{
    return Message.contains(QLatin1String("beyond 32 bits")) ||
           Message.contains(QLatin1String("overflow"), Qt::CaseInsensitive);
}

// What a field shows, as a number: blanks and the locale's group
// separators aside, an empty text 0; nothing for a text that is no number.
std::optional<double> ShownNumber(const QString& Text)
{
    // Where the locale groups by commas, "1,234" is read as 1234. Without the removal a large
    // stored figure could fail to parse, and its limits would go unchecked.
    QString text = Text;
    text.remove(QLocale().groupSeparator());
    text = text.trimmed();
    if (text.isEmpty())
        return 0.0;
    return TextToFloat(text);
}

// Whether Value lies within Limits, as far as a float and a shown figure
// keep it.
bool WithinShown(double Value, const TNumberLimits& Limits)
{
    // The larger limit sets the slack for both ends: limits of 0 to 100 give 100 * 1e-6 + 0.05 =
    // 0.0501, so -0.05 and 100.05 pass but -5 does not. The relative part allows for a float's
    // precision, the fixed part for a figure rounded for display.
    const double slack = [](double Limit) {
        return std::fabs(Limit) * 1e-6 + 0.05;
    }(std::max(std::fabs(Limits.Min), std::fabs(Limits.Max)));
    return Value >= Limits.Min - slack && Value <= Limits.Max + slack;
}

QString LimitsText(const TNumberLimits& Limits)
{
    return FormatFloat(QStringLiteral("0.####"), Limits.Min) + QStringLiteral(" to ") +
           FormatFloat(QStringLiteral("0.####"), Limits.Max);
}

// A line edit of its own: not the editor of a field panel, a grid, a list or
// a date.
bool PlainLineEdit(const QLineEdit& Edit)
{
    // The climb starts at the parent and goes to the top, since the owning control may be several
    // levels up. The date edit is itself a line edit, so it is tested apart, after the loop.
    for (const QObject* up = Edit.parent(); up; up = up->parent()) {
        if (dynamic_cast<const TEditPanel*>(up) || dynamic_cast<const TFairReport*>(up) ||
            dynamic_cast<const QComboBox*>(up) || dynamic_cast<const QAbstractSpinBox*>(up))
            return false;
    }
    return !dynamic_cast<const TTavlDateEdit*>(&Edit);
}

QString CellGone()
{
    // Doubles as a marker: TypeIntoCell compares an error with this text to tell a cell that has
    // left the grid from a view that failed.
    return QStringLiteral("the cell is gone");
}

// The cell as the grid asks its view for it; the error when the view's
// answer fails, or CellGone when the grid no longer has it.
std::optional<QString> AskCell(TFairReport& Grid, int Group, TBandType Band, int Row, int Col,
                               TReportCellDraw& Cell)
{
    // An empty result means success, with Cell filled in. Row and Col are checked against the
    // upper bounds alone, so callers must pass none below zero.
    TFairReportBand* band = Grid.BandOf(Group, Band);
    if (!band || Row >= band->RowCount() || Col >= band->ColCount())
        return CellGone();
    // The position has to be set before GetCell, which learns from the cell itself which one is
    // asked for.
    Cell.SetBandType(Band);
    Cell.SetGroup(Group);
    Cell.SetRow(Row);
    Cell.SetCol(Col);
    Cell.SetPreview(true);
    Cell.SetRaisesConvertErrors(false);
    try {
        band->GetCell(Cell);
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
    return std::nullopt;
}

} // namespace

const QStringList& TMonkey::Texts()
{
    // 2147483647 is the largest signed 32-bit number and 99999999999 lies past it; 900000000 fits,
    // but three of them added together do not. The texts are typed in this order, each over
    // whatever the one before it left in the field.
    static const QStringList texts{
        QStringLiteral("abc"),       QStringLiteral("nan"),        QStringLiteral("inf"),
        QStringLiteral("1e39"),      QStringLiteral("-1e39"),      QStringLiteral("3e38"),
        QStringLiteral("-3e38"),     QStringLiteral("1e25"),       QStringLiteral("2147483647"),
        QStringLiteral("900000000"), QStringLiteral("-5"),         QString(),
        QStringLiteral("-0"),        QStringLiteral("99999999999")};
    return texts;
}

QByteArray TMonkey::FarmBytes() const
{
    // The saved form stands for the farm's state: two equal results mean nothing that is saved has
    // changed. With no farm the bytes are empty, so no text then counts as a change.
    TStream stream;
    if (TFarm* farm = FFarm())
        farm->WriteStream(stream);
    return stream.Data();
}

void TMonkey::Fault(const QString& Where, const QString& What)
{
    FFaults << Where + QStringLiteral(": ") + What;
}

QString TMonkey::Coverage() const
{
    // A class counted three times is listed as "Name (3)". FFields holds each place once however
    // often it is typed into, whereas FTyped counts single texts, leaving out those whose handler
    // threw.
    QStringList lines;
    QStringList classes;
    for (const auto& [name, times] : FClasses)
        classes << (times > 1 ? QStringLiteral("%1 (%2)").arg(name).arg(times) : name);
    lines << QStringLiteral("classes reached: %1").arg(FClasses.size());
    lines << QStringLiteral("  ") + classes.join(QStringLiteral(", "));
    lines << QStringLiteral("fields and cells typed into: %1").arg(FFields.size());
    for (const QString& field : FFields)
        lines << QStringLiteral("  ") + field;
    lines << QStringLiteral("texts typed: %1 (%2 each: %3)")
                 .arg(FTyped)
                 .arg(Texts().size())
                 .arg(Texts().join(QStringLiteral(" | ")));
    lines << QStringLiteral("faults: %1").arg(FFaults.size());
    return lines.join(QLatin1Char('\n'));
}

void TMonkey::RefreshShown(const QString& Where)
{
    if (!FRefresh)
        return;
    // An error here becomes a fault, so one failing view does not end the run over the remaining
    // texts and fields.
    try {
        FRefresh();
    } catch (const std::exception& error) {
        Fault(Where,
              QStringLiteral("the view's refresh failed: %1").arg(QString::fromLocal8Bit(error.what())));
    }
}

void TMonkey::TypeTexts(const QString& Where, const TField& Field, const TTyper& Type)
{
    // Type must commit the text and return what the field then shows, or return nothing when the
    // field can no longer be typed into. It may call the function it is given just before the
    // commit, to take the starting state afresh.
    FFields.insert(Where);
    if (!Field.Text && !Field.Limits)
        Fault(Where, QStringLiteral("says neither what kind of quantity it holds nor that it is a text"));
    const auto shownNow = [&Field] { return Field.Shown ? Field.Shown() : QString(); };
    // Read before the first text goes in, as it is what the end of this method types back.
    const QString original = shownNow();
    for (const QString& text : Texts()) {
        // These readings stand for typers that ignore ready; the grid's typer replaces them once
        // its editor is open.
        QByteArray before = FarmBytes();
        int steps = UndoLog.Count();
        QString held = shownNow();
        // The farm as it stands when the text is about to be committed:
        // moving to a field may run the model, and enter a cell may open
        // its undo step.
        const std::function<void()> ready = [&] {
            before = FarmBytes();
            steps = UndoLog.Count();
            held = shownNow();
        };
        // Messages from this position on are the ones this text brought. A position stays good
        // while entries are appended, where an iterator might not.
        const std::size_t shown = FUI.Entries.size();
        std::optional<QString> after;
        bool escaped = false;
        try {
            after = Type(text, ready);
            // The remaining texts are dropped as well, since a field that has gone or closed would
            // turn them all away.
            if (!after)
                break;
            ++FTyped;
        } catch (const std::exception& error) {
            escaped = true;
            Fault(Where, QStringLiteral("\"%1\" let an error out of its handler: %2")
                             .arg(text, QString::fromLocal8Bit(error.what())));
        } catch (...) {
            escaped = true;
            Fault(Where, QStringLiteral("\"%1\" let an error out of its handler").arg(text));
        }
        // Taken before any refresh below, so that a change the refresh makes is not blamed on the
        // text.
        const QByteArray now = FarmBytes();
        const bool changed = now != before;
        const QString quoted = QLatin1Char('"') + text + QLatin1Char('"');
        bool refused = false;
        bool refreshed = false;
        for (auto entry = FUI.Entries.begin() + static_cast<std::ptrdiff_t>(shown);
             entry != FUI.Entries.end(); ++entry) {
            // A refusal quotes the text; other messages (a warning of what
            // the change does) may come with a change.
            refused = refused || entry->Text.startsWith(quoted);
            if (TellsOfOverflow(entry->Text))
                Fault(Where, QStringLiteral("\"%1\" brought the message \"%2\"").arg(text, entry->Text));
        }
        if (escaped) {
            // An error may leave the farm half changed, so its results are still checked. The
            // rules below are skipped because after holds no value to read.
            if (changed)
                CheckResults(Where + QStringLiteral(" after \"") + text + QLatin1Char('"'), &now);
            continue;
        }
        // A refusal must leave no trace: the same farm bytes, no added undo step, and the field
        // showing what it held just before the commit.
        if (refused) {
            if (changed)
                Fault(Where, QStringLiteral("\"%1\" was refused but the farm changed").arg(text));
            if (UndoLog.Count() > steps)
                Fault(Where, QStringLiteral("\"%1\" was refused but left an undo step").arg(text));
            const QString showing = shownNow();
            if (showing != held)
                Fault(Where,
                      QStringLiteral("after the message that refused \"%1\" it shows \"%2\", not \"%3\"")
                          .arg(text, showing, held));
        } else if (!Field.Text) {
            // A blank counts as 0, so it is held to the limits like a typed number rather than
            // treated as unreadable.
            const std::optional<double> typed = text.trimmed().isEmpty() ? 0.0 : TextToFloat(text);
            // Case is ignored, so a field that shows "NaN" after "nan" has kept it. A field that
            // quietly goes back to its old figure, with the farm unchanged, passes.
            const bool kept = after->trimmed().compare(text, Qt::CaseInsensitive) == 0;
            if (NeverANumber(text) || !typed) {
                if (changed || kept)
                    Fault(Where, QStringLiteral("\"%1\" was taken without a word (it shows \"%2\")")
                                     .arg(text, *after));
            } else if (Field.Limits && !WithinShown(*typed, *Field.Limits)) {
                // A field with Holds set may bring a number within its range without a message.
                // With limits of 0 to 100, -5 is no fault here, but it is one below if the field
                // still shows -5 after the refresh.
                if (!Field.Holds)
                    Fault(Where, QStringLiteral("\"%1\" lies beyond the field's limits (%2) but was taken "
                                                "without a word")
                                     .arg(text, LimitsText(*Field.Limits)));
            }
            // What the model kept, shown again.
            if (Field.Limits) {
                // The refresh comes before the reading so that the text judged comes from the
                // model, not from what the editor was left showing.
                RefreshShown(Where);
                refreshed = true;
                const QString reread = shownNow();
                // A shown text that is no number gives nothing to compare, and is passed over.
                const std::optional<double> stored = ShownNumber(reread);
                if (stored && !WithinShown(*stored, *Field.Limits))
                    Fault(Where, QStringLiteral("after \"%1\" it keeps %2, beyond its limits (%3)")
                                     .arg(text, reread, LimitsText(*Field.Limits)));
            }
        }
        // A refresh of what the model stored may have run the model
        // again, whose findings are saved too.
        if (changed)
            CheckResults(Where + QStringLiteral(" after \"") + text + QLatin1Char('"'),
                         refreshed ? nullptr : &now);
    }
    // What the field held goes back, so that the fields after it (a weight
    // of a count now none) can be typed into as they were.
    if (!Field.Text) {
        // The empty function passed here must not be called, so a typer has to test it first. The
        // outcome is not judged: this only prepares the fields that follow.
        try {
            Type(original, {});
        } catch (const std::exception&) {
        }
    }
}

void TMonkey::CheckResults(const QString& Where, const QByteArray* Bytes)
{
    TFarm* farm = FFarm();
    if (!farm)
        return;
    // Null Bytes means the farm is saved afresh, for callers whose copy a refresh may have made
    // stale.
    const QByteArray hash = QCryptographicHash::hash(Bytes ? *Bytes : FarmBytes(), QCryptographicHash::Sha1);
    // Many texts lead to the same farm, so each state is dumped once. The hash is stored before
    // the dump, so a state that fails is reported for the first place that reached it and not
    // again.
    if (!FChecked.insert(hash).second)
        return;
    // Filling the dump can bring messages of its own; the loop at the end reads those from here
    // on.
    const std::size_t shown = FUI.Entries.size();
    for (int i = 0; i < farm->Plans().Count(); ++i) {
        TPlan& plan = *farm->Plans().Plans(i);
        TDataDump dump;
        try {
            dump.FillCSV(plan);
        } catch (const std::exception& error) {
            Fault(Where, QStringLiteral("the data dump of %1 failed: %2")
                             .arg(plan.Name(), QString::fromLocal8Bit(error.what())));
            // A plan that cannot be dumped does not keep the others from being checked.
            continue;
        }
        for (const QString& line : dump.Lines()) {
            const QStringList fields = line.split(QLatin1Char(','));
            // A line "Lambs,12,nan" splits into three fields and the last one makes the fault. One
            // bad line is enough for a plan, as a single bad figure tends to spread through many.
            if (std::any_of(fields.begin(), fields.end(), NotFinite)) {
                Fault(Where, QStringLiteral("the data dump of %1 reads \"%2\"").arg(plan.Name(), line));
                break;
            }
        }
    }
    for (auto entry = FUI.Entries.begin() + static_cast<std::ptrdiff_t>(shown); entry != FUI.Entries.end();
         ++entry)
        if (TellsOfOverflow(entry->Text))
            Fault(Where, QStringLiteral("the recompute said \"%1\"").arg(entry->Text));
}

void TMonkey::TypeIntoCell(const QString& Where, TFairReport& Grid, int Group, TBandType Band, int Row,
                           int Col)
{
    // Committing a text can make the view delete its grid, so the guarded pointer is tested before
    // the reference is used again.
    const QPointer<TFairReport> grid(&Grid);
    TReportCellDraw cell(&Grid);
    if (const std::optional<QString> error = AskCell(Grid, Group, Band, Row, Col, cell)) {
        Fault(Where, QStringLiteral("the cell could not be looked up: %1").arg(*error));
        return;
    }
    TField field;
    // A cell that is neither a text entry nor of a kind leaves both unset, which TypeTexts reports
    // as a fault.
    field.Text = cell.TextEntry();
    if (cell.Kind())
        field.Limits = cell.KindLimits();
    // A row can leave the grid with what was typed into it (a supplement
    // typed empty is not shown): its cell is typed into no more.
    bool gone = false;
    // The capture of gone by reference holds because TypeTexts finishes with this function before
    // TypeIntoCell returns.
    field.Shown = [this, grid, Where, Group, Band, Row, Col, &gone]() -> QString {
        if (!grid)
            return QString();
        // An edit box left open shows what the cell holds.
        if (grid->Editor().Active() && grid->Editor().EditBox() && grid->Editor().EditBox()->isVisible())
            return grid->Editor().EditBox()->text();
        TReportCellDraw now(grid.data());
        if (const std::optional<QString> error = AskCell(*grid, Group, Band, Row, Col, now)) {
            // Setting gone makes the typer return nothing for the next text, which ends the loop
            // without a fault; another error is recorded as one.
            if (*error == CellGone())
                gone = true;
            else
                Fault(Where, QStringLiteral("the cell could not be looked up: %1").arg(*error));
            return QString();
        }
        return now.Text();
    };
    TypeTexts(Where, field,
              [&](const QString& Text, const std::function<void()>& Ready) -> std::optional<QString> {
                  if (!grid || gone)
                      return std::nullopt;
                  Grid.SetSelGroup(Group);
                  Grid.SetSelBandType(Band);
                  Grid.SetSelRow(Row);
                  Grid.SetSelCol(Col);
                  // Selecting the cell already selected opens its editor; else Enter
                  // does.
                  if (!Grid.Editor().Active()) {
                      int key = Qt::Key_Return;
                      Grid.HandleKeyDown(key, Qt::NoModifier);
                  }
                  // A cell that opens no visible edit box cannot take a text, so typing into it
                  // ends here.
                  QLineEdit* box = Grid.Editor().EditBox();
                  if (!Grid.Editor().Active() || !box || !box->isVisible())
                      return std::nullopt;
                  if (Ready)
                      Ready();
                  // Setting the text only fills the box; FinishEditing commits it, and may take
                  // the grid away, hence the test on the way out.
                  box->setText(Text);
                  Grid.FinishEditing();
                  return grid ? field.Shown() : QString();
              });
}

void TMonkey::TypeIntoGrid(const QString& Where, TFairReport& Grid)
{
    // The cells to type into, found before any is typed into: an edit may
    // change what the grid shows.
    struct TTarget
    {
        int Group;
        TBandType Band;
        int Row;
        int Col;
    };
    std::vector<TTarget> targets;
    const QPointer<TFairReport> grid(&Grid);
    for (int g = 0; g < Grid.GroupCount(); ++g) {
        for (const TBandType type : {btGroupHeader, btColHeader, btData, btTotal}) {
            TFairReportBand* band = Grid.BandOf(g, type);
            if (!band || !band->HasGetCell())
                continue;
            std::set<int> rows;
            std::set<int> cols;
            // Cells under another's span, which no user reaches.
            std::set<std::pair<int, int>> covered;
            for (int r = 0; r < band->RowCount(); ++r)
                for (int c = 0; c < band->ColCount(); ++c) {
                    // A cell is passed over once both its row and its column have a target. In a
                    // grid of 3 by 3 editable cells this takes the whole first row and the first
                    // cell of the other two, 5 cells of 9, yet every row and column is typed into.
                    if ((rows.count(r) && cols.count(c)) || covered.count({r, c}))
                        continue;
                    TReportCellDraw cell(&Grid);
                    if (const std::optional<QString> error = AskCell(Grid, g, type, r, c, cell)) {
                        Fault(Where + QStringLiteral(" %1 group %2 band %3 row %4 col %5")
                                          .arg(Grid.objectName())
                                          .arg(g)
                                          .arg(type)
                                          .arg(r)
                                          .arg(c),
                              QStringLiteral("the cell could not be looked up: %1").arg(*error));
                        continue;
                    }
                    // A cell at row 1, column 2 spanning two rows and two columns covers (1,3),
                    // (2,2) and (2,3). Scanning row by row meets the spanning cell before those it
                    // covers.
                    for (int dr = 0; dr < cell.RowSpan(); ++dr)
                        for (int dc = 0; dc < cell.ColSpan(); ++dc)
                            if (dr > 0 || dc > 0)
                                covered.insert({r + dr, c + dc});
                    const bool typed = cell.Style() == csText || cell.Style() == csCombo;
                    // A column of no width is hidden from the user, so its cells are left out even
                    // when editable.
                    if (cell.State() != csEditable || !typed || cell.ColWidth() <= 0)
                        continue;
                    rows.insert(r);
                    cols.insert(c);
                    targets.push_back({g, type, r, c});
                }
        }
    }
    // From the last row up: a row's number decides whether the rows below
    // it can be typed into (a mob of no head has no weight to type).
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        const TTarget& t = *it;
        if (!grid)
            return;
        // Earlier typing may have shrunk the grid since the targets were listed, so each position
        // is checked again. One that no longer exists is skipped, not reported.
        if (t.Group >= Grid.GroupCount())
            continue;
        const TFairReportBand* band = Grid.BandOf(t.Group, t.Band);
        if (!band || t.Row >= band->RowCount() || t.Col >= band->ColCount())
            continue;
        TypeIntoCell(Where + QStringLiteral(" %1 group %2 band %3 row %4 col %5")
                                 .arg(Grid.objectName())
                                 .arg(t.Group)
                                 .arg(t.Band)
                                 .arg(t.Row)
                                 .arg(t.Col),
                     Grid, t.Group, t.Band, t.Row, t.Col);
    }
}

void TMonkey::TypeIntoField(const QString& Where, TNumPanel& Field)
{
    const QPointer<TNumPanel> field(&Field);
    TField info;
    // A panel without a kind gets no limits, so TypeTexts reports it for not saying what it holds.
    if (Field.Kind())
        info.Limits = TNumberLimits{Field.RangeMin(), Field.RangeMax()};
    info.Holds = true;
    info.Shown = [field] { return field ? field->Text() : QString(); };
    TypeTexts(Where, info, [&](const QString& Text, const std::function<void()>&) -> std::optional<QString> {
        if (!field || !Field.isVisible() || !Field.Editable())
            return std::nullopt;
        // As pasted: the keys of a number field let none of these letters in.
        Field.Editor()->setText(Text);
        // Setting the text alone does not commit it; Validate does, and the panel may be gone
        // afterwards.
        Field.Validate();
        return field ? Field.Text() : QString();
    });
}

void TMonkey::TypeIntoLine(const QString& Where, QLineEdit& Edit)
{
    const QPointer<QLineEdit> edit(&Edit);
    TField info;
    info.Text = IsTextField(Edit);
    if (const std::optional<TQuantityKind> kind = FieldKind(Edit))
        info.Limits = KindLimits(*kind);
    info.Shown = [edit] { return edit ? edit->text() : QString(); };
    TypeTexts(Where, info, [&](const QString& Text, const std::function<void()>&) -> std::optional<QString> {
        if (!edit || !Edit.isVisible() || !Edit.isEnabled() || Edit.isReadOnly())
            return std::nullopt;
        Edit.setText(Text);
        // Qt sends neither textEdited nor editingFinished for a text set by code, so both are sent
        // by hand to run the handlers a user's typing would. The first handler may delete the
        // edit, hence the test before the second.
        emit Edit.textEdited(Text);
        if (edit)
            emit Edit.editingFinished();
        return edit ? Edit.text() : QString();
    });
}

void TMonkey::TypeIntoEverything(const QString& Where, QWidget& Root, const QString& Class)
{
    if (!Class.isEmpty())
        Reached(Class);
    // Typing may rebuild the view, so the root and each control gathered below are held by
    // pointers that turn null when their widget is destroyed.
    const QPointer<QWidget> root(&Root);
    // The controls declare no meta-object of their own, so they are told
    // apart by their C++ type.
    std::vector<QPointer<TFairReport>> grids;
    std::vector<QPointer<TNumPanel>> fields;
    std::vector<QPointer<QLineEdit>> lines;
    // The controls are listed before anything is typed, so those that an edit creates are not
    // visited. Each widget joins one list at most, and PlainLineEdit keeps the inner editors of
    // grids and panels from being typed into a second time.
    for (QWidget* widget : Root.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        if (auto* grid = dynamic_cast<TFairReport*>(widget))
            grids.emplace_back(grid);
        else if (auto* field = dynamic_cast<TNumPanel*>(widget); field && field->Editable())
            fields.emplace_back(field);
        else if (auto* edit = dynamic_cast<QLineEdit*>(widget);
                 edit && edit->isEnabled() && !edit->isReadOnly() && PlainLineEdit(*edit))
            lines.emplace_back(edit);
    }
    // Grids come first, then number panels, then line edits. If the root itself goes, the controls
    // that remain are left alone.
    for (const QPointer<TFairReport>& grid : grids)
        if (grid && root)
            TypeIntoGrid(Where, *grid);
    for (const QPointer<TNumPanel>& field : fields)
        if (field && root)
            TypeIntoField(
                Where + QLatin1Char(' ') + field->objectName() + QLatin1Char(' ') + field->Caption(), *field);
    for (const QPointer<QLineEdit>& edit : lines)
        if (edit && root)
            TypeIntoLine(Where + QLatin1Char(' ') + edit->objectName(), *edit);
}
