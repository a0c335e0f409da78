#include "app/tests/monkey/Monkey.h"

#include "controls/FairReport.h"
#include "controls/FairReportBand.h"
#include "controls/FairReportEdit.h"
#include "controls/ReportCell.h"
#include "controls/fields/EditPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/Stream.h"
#include "finance/dump/DataDump.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <exception>
#include <set>
#include <utility>

namespace {

// Texts that no number field keeps: a message must come, or nothing change.
bool NeverANumber(const QString& Text)
{
    static const QStringList texts{QStringLiteral("abc"), QStringLiteral("nan"), QStringLiteral("inf"),
                                   QStringLiteral("1e39"), QStringLiteral("-1e39")};
    return texts.contains(Text);
}

// A field of the data dump that is a number no farm can hold.
bool NotFinite(const QString& Field)
{
    const QString text = Field.trimmed().toLower();
    return text == QLatin1String("nan") || text == QLatin1String("-nan") || text == QLatin1String("inf") ||
           text == QLatin1String("-inf") || text == QLatin1String("+inf");
}

// A line edit of its own: not the editor of a field panel, a grid, a list or
// a date.
bool PlainLineEdit(const QLineEdit& Edit)
{
    for (const QObject* up = Edit.parent(); up; up = up->parent()) {
        if (dynamic_cast<const TEditPanel*>(up) || dynamic_cast<const TFairReport*>(up) ||
            dynamic_cast<const QComboBox*>(up) || dynamic_cast<const QAbstractSpinBox*>(up))
            return false;
    }
    return !dynamic_cast<const TTavlDateEdit*>(&Edit);
}

// What a grid's cell shows, as the grid asks its view; empty when the
// view's answer fails.
QString CellText(TFairReport& Grid, int Group, TBandType Band, int Row, int Col)
{
    TFairReportBand* band = Grid.BandOf(Group, Band);
    if (!band || Row >= band->RowCount() || Col >= band->ColCount())
        return QString();
    TReportCellDraw cell(&Grid);
    cell.SetBandType(Band);
    cell.SetGroup(Group);
    cell.SetRow(Row);
    cell.SetCol(Col);
    cell.SetPreview(true);
    cell.SetRaisesConvertErrors(false);
    try {
        band->GetCell(cell);
    } catch (const std::exception&) {
        return QString();
    }
    return cell.Text();
}

} // namespace

const QStringList& TMonkey::Texts()
{
    static const QStringList texts{QStringLiteral("abc"),   QStringLiteral("nan"),
                                   QStringLiteral("inf"),   QStringLiteral("1e39"),
                                   QStringLiteral("-1e39"), QString(),
                                   QStringLiteral("-0"),    QStringLiteral("99999999999")};
    return texts;
}

QByteArray TMonkey::FarmBytes() const
{
    TStream stream;
    if (TFarm* farm = FFarm())
        farm->WriteStream(stream);
    return stream.Data();
}

void TMonkey::Fault(const QString& Where, const QString& What)
{
    FFaults << Where + QStringLiteral(": ") + What;
}

void TMonkey::TypeTexts(const QString& Where, const TTyper& Type)
{
    const QByteArray start = FarmBytes();
    QByteArray before = start;
    // The farm as it stands when the text is about to be committed: moving
    // to a field may run the model, whose findings are saved too.
    const std::function<void()> ready = [&] { before = FarmBytes(); };
    bool textField = false;
    for (const QString& text : Texts()) {
        const std::size_t shown = FUI.Entries.size();
        std::optional<QString> after;
        try {
            after = Type(text, ready);
            if (!after)
                break;
            ++FTyped;
        } catch (const std::exception& error) {
            Fault(Where, QStringLiteral("\"%1\" let an error out of its handler: %2")
                             .arg(text, QString::fromLocal8Bit(error.what())));
        } catch (...) {
            Fault(Where, QStringLiteral("\"%1\" let an error out of its handler").arg(text));
        }
        QByteArray now = FarmBytes();
        const bool changed = now != before;
        before = std::move(now);
        if (!after)
            continue;
        const bool told = FUI.Entries.size() > shown;
        // A refusal quotes the text; other messages (a warning of what the
        // change does) may come with a change.
        const QString quoted = QLatin1Char('"') + text + QLatin1Char('"');
        const auto refusal =
            std::find_if(FUI.Entries.begin() + static_cast<std::ptrdiff_t>(shown), FUI.Entries.end(),
                         [&](const auto& Entry) { return Entry.Text.startsWith(quoted); });
        // A name field may capitalise what it keeps.
        const bool kept = after->trimmed().compare(text, Qt::CaseInsensitive) == 0;
        if (text == QLatin1String("abc") && !told && kept)
            textField = true;
        if (refusal != FUI.Entries.end() && changed)
            Fault(Where,
                  QStringLiteral("\"%1\" was refused (%2) but the farm changed").arg(text, refusal->Text));
        else if (!told && (changed || kept) && !textField && NeverANumber(text))
            Fault(Where,
                  QStringLiteral("\"%1\" was taken without a word (it shows \"%2\")").arg(text, *after));
    }
    if (before != start)
        CheckResults(Where);
}

void TMonkey::CheckResults(const QString& Where)
{
    TFarm* farm = FFarm();
    if (!farm)
        return;
    for (int i = 0; i < farm->Plans().Count(); ++i) {
        TPlan& plan = *farm->Plans().Plans(i);
        TDataDump dump;
        try {
            dump.FillCSV(plan);
        } catch (const std::exception& error) {
            Fault(Where, QStringLiteral("the data dump of %1 failed: %2")
                             .arg(plan.Name(), QString::fromLocal8Bit(error.what())));
            continue;
        }
        for (const QString& line : dump.Lines()) {
            const QStringList fields = line.split(QLatin1Char(','));
            if (std::any_of(fields.begin(), fields.end(), NotFinite)) {
                Fault(Where, QStringLiteral("the data dump of %1 reads \"%2\"").arg(plan.Name(), line));
                break;
            }
        }
    }
}

void TMonkey::TypeIntoCell(const QString& Where, TFairReport& Grid, int Group, TBandType Band, int Row,
                           int Col)
{
    const QPointer<TFairReport> grid(&Grid);
    TypeTexts(Where, [&](const QString& Text, const std::function<void()>& Ready) -> std::optional<QString> {
        if (!grid)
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
        QLineEdit* box = Grid.Editor().EditBox();
        if (!Grid.Editor().Active() || !box || !box->isVisible())
            return std::nullopt;
        Ready();
        box->setText(Text);
        Grid.FinishEditing();
        // What the cell shows matters only for a text no number field keeps;
        // reading it after a stored number would run the model at once.
        if (!grid || !NeverANumber(Text))
            return QString();
        return CellText(Grid, Group, Band, Row, Col);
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
            for (int r = 0; r < band->RowCount(); ++r)
                for (int c = 0; c < band->ColCount(); ++c) {
                    if (rows.count(r) && cols.count(c))
                        continue;
                    TReportCellDraw cell(&Grid);
                    cell.SetBandType(type);
                    cell.SetGroup(g);
                    cell.SetRow(r);
                    cell.SetCol(c);
                    cell.SetPreview(true);
                    cell.SetRaisesConvertErrors(false);
                    try {
                        band->GetCell(cell);
                    } catch (const std::exception&) {
                        continue;
                    }
                    const bool typed = cell.Style() == csText || cell.Style() == csCombo;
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
    TypeTexts(Where, [&](const QString& Text, const std::function<void()>&) -> std::optional<QString> {
        if (!field || !Field.isVisible() || !Field.Editable())
            return std::nullopt;
        // As pasted: the keys of a number field let none of these letters in.
        Field.Editor()->setText(Text);
        Field.Validate();
        return field ? Field.Text() : QString();
    });
}

void TMonkey::TypeIntoLine(const QString& Where, QLineEdit& Edit)
{
    const QPointer<QLineEdit> edit(&Edit);
    TypeTexts(Where, [&](const QString& Text, const std::function<void()>&) -> std::optional<QString> {
        if (!edit || !Edit.isVisible() || !Edit.isEnabled() || Edit.isReadOnly())
            return std::nullopt;
        Edit.setText(Text);
        emit Edit.textEdited(Text);
        if (edit)
            emit Edit.editingFinished();
        return edit ? Edit.text() : QString();
    });
}

void TMonkey::TypeIntoEverything(const QString& Where, QWidget& Root)
{
    const QPointer<QWidget> root(&Root);
    // The controls declare no meta-object of their own, so they are told
    // apart by their C++ type.
    std::vector<QPointer<TFairReport>> grids;
    std::vector<QPointer<TNumPanel>> fields;
    std::vector<QPointer<QLineEdit>> lines;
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
