#include "views/stock/FrameEnterpriseProperties.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/fields/EditPanel.h"
#include "controls/fields/ListPanel.h"
#include "controls/fields/StringPanel.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/RuveloPersist.h"
#include "core/app/TextRoutines.h"
#include "core/calendar/Calendar.h"
#include "core/farm/Farm.h"
#include "livestock/Enterprise.h"
#include "livestock/Exclusions.h"
#include "livestock/mob/MobList.h"
#include "shell/events/EditorLook.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int ExclusionRows = 4;
constexpr int FieldWidth = 260;
constexpr int ValueWidth = 150;
// A field's own height. Between the name's row (32) and the category's
// (56) it leaves a strip of the card that tells the two boxes apart; a
// field a pixel higher leaves two, and the boxes read as one.
constexpr int PropertyFieldHeight = 21;
// What a text field takes besides its text: the box's edges, the edit's
// margins and the caret.
constexpr int TextFieldMargin = 12;

// Cuts the view's handlers from its controls: closing the window takes the
// focus from the field being typed in, which must not write through a view
// that is going.
void DetachControls(QWidget& View)
{
    for (QObject* child : View.findChildren<QObject*>())
        QObject::disconnect(child, nullptr, &View, nullptr);
    for (QWidget* child : View.findChildren<QWidget*>())
        if (auto* field = dynamic_cast<TEditPanel*>(child)) {
            field->SetOnValidate({});
            field->SetOnChange({});
        }
}

template<class T> T* Field(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y)
{
    auto* field = new T(Parent);
    field->setObjectName(QLatin1String(Name));
    field->SetCaption(Caption);
    field->setGeometry(X, Y, FieldWidth, PropertyFieldHeight);
    field->SetFieldWidth(ValueWidth);
    return field;
}

TExclusionType TypeOfRow(int Row)
{
    static constexpr TExclusionType types[ExclusionRows] = {
        TExclusionType::etScan, TExclusionType::etBirth, TExclusionType::etWean, TExclusionType::etFinancial};
    return types[Row];
}

} // namespace

TFrameEnterpriseProperties::TFrameEnterpriseProperties(QWidget* Parent)
    : TFrameProperties(Parent), FedtSpecies(nullptr), FedtName(nullptr), FedtCategory(nullptr),
      FlblText(nullptr), FrptExclusions(nullptr)
{
    SetEditable(true);
    SetPageName(QStringLiteral("Farm Properties"));
    SetPageTitle(QStringLiteral("Properties"));
    SetHelpPage(QStringLiteral("entproperties"));
    // The category's warning comes and goes with the category chosen.
    SetKeepsToolbarRoom(true);

    auto* layout = new QVBoxLayout(PanelFront());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* fields = new QWidget(PanelFront());
    fields->setObjectName(QStringLiteral("pnlFields"));
    layout->addWidget(fields, 1);
    FedtSpecies = Field<TStringPanel>(fields, "edtSpecies", QStringLiteral("Species"), 8, 5);
    FedtSpecies->SetReadOnly(true);
    FedtSpecies->SetReadOnlyColor(clReadOnlyField);
    FedtName = Field<TStringPanel>(fields, "edtName", QStringLiteral("Name"), 8, 32);
    FedtCategory = Field<TListPanel>(fields, "edtCategory", QStringLiteral("Category"), 8, 56);
    FedtCategory->SetStyle(csDropDownList);
    FedtCategory->SetReadOnlyColor(clReadOnlyField);
    FedtName->SetReadOnlyColor(clReadOnlyField);
    FlblText = new QLabel(fields);
    FlblText->setObjectName(QStringLiteral("lblText"));
    FlblText->setWordWrap(true);
    FlblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FlblText->setGeometry(20, 82, 245, 50);

    FrptExclusions = new TFairReport(PanelFront());
    FrptExclusions->setObjectName(QStringLiteral("rptExclusions"));
    layout->addWidget(FrptExclusions);
    const int rowHeight = RuveloPersist().ScreenRowHeight();
    FrptExclusions->ColHeader().SetRowCount(1);
    FrptExclusions->ColHeader().SetRowHeight(rowHeight);
    FrptExclusions->Data().SetRowCount(ExclusionRows + 1);
    FrptExclusions->Data().SetRowHeight(rowHeight);
    FrptExclusions->ColHeader().SetOnGetCell(
        [this](TFairReport*, TReportCell& ACell) { ColHeaderGetCell(ACell); });
    FrptExclusions->Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { DataGetCell(ACell); });
    FrptExclusions->Data().SetOnAfterEdit(
        [this](TFairReport*, TReportCellEdit& ACell) { DataAfterEdit(ACell); });

    FedtName->SetOnValidate(Guarded([this] { edtNameValidate(); }));
    FedtCategory->SetOnValidate(Guarded([this] { edtCategoryValidate(); }));
}

TFrameEnterpriseProperties::~TFrameEnterpriseProperties()
{
    DetachControls(*this);
    FrptExclusions->Data().SetOnAfterEdit({});
}

QStringList TFrameEnterpriseProperties::CategoryItems(bool Beef)
{
    QStringList items{QStringLiteral("<unassigned>"), QStringLiteral("Breeding")};
    if (Beef)
        items << QStringLiteral("Finishing Prime") << QStringLiteral("Finishing Bull");
    else
        items << QStringLiteral("Finishing");
    items << QStringLiteral("Breeding/Finishing") << QStringLiteral("Grazers/Contract")
          << QStringLiteral("Stud");
    return items;
}

int TFrameEnterpriseProperties::CategoryOfItem(int Index, bool Beef)
{
    if (!Beef || Index <= 2)
        return Index;
    return Index == 3 ? 6 : Index - 1;
}

int TFrameEnterpriseProperties::ItemOfCategory(int Category, bool Beef)
{
    if (Category < 0 || Category > 6 || (!Beef && Category == 6))
        return -1;
    if (!Beef || Category <= 2)
        return Category;
    return Category == 6 ? 3 : Category + 1;
}

QString TFrameEnterpriseProperties::CategoryText(int Category, bool Sheep)
{
    QString text;
    switch (Category) {
    case 1:
        text = QStringLiteral("No animals are purchased in to trade.");
        break;
    case 2:
    case 6:
        text = QStringLiteral(
            "No breeding stock, all animals are purchased in (purchases may be from another enterprise).");
        break;
    case 3:
        text = QStringLiteral("A significant amount of animals are bought into a breeding herd and traded.");
        break;
    case 4:
        text = QStringLiteral("Not owned by the business but grazed under a contract agreement.");
        break;
    case 5:
        text = QStringLiteral("A significant number of male offspring are sold as breeding animals.");
        break;
    default:
        break;
    }
    if (Sheep)
        text.replace(QStringLiteral("herd"), QStringLiteral("flock"));
    return text;
}

void TFrameEnterpriseProperties::Refresh()
{
    TFrameProperties::Refresh();
    setVisible(true);
    EnablePrintExport(false, false);
    FEnterprise = dynamic_cast<TEnterprise*>(SelObject());
    FYears.clear();
    const bool beef = FEnterprise && FEnterprise->Species() == spBeef;
    FedtCategory->SetItems(CategoryItems(beef));
    FedtCategory->SetDropDownCount(FedtCategory->ItemCount());
    // A selection without an enterprise (all farms) has nothing here that
    // could keep an entry.
    FedtCategory->SetReadOnly(Locked() || !FEnterprise);
    FedtName->SetReadOnly(Locked() || !FEnterprise);

    FrptExclusions->setVisible(RuveloPersist().AsBool(QStringLiteral("ShowExclusions")));
    PlaceGrid();

    if (!FEnterprise) {
        ShowNoEnterprise();
        return;
    }
    const int category = FEnterprise->Category();
    FedtCategory->SetItemIndex(ItemOfCategory(category, beef));
    FedtName->SetText(FEnterprise->Name());
    FedtName->SetChanged(false);
    FitNameField();
    FlblText->setText(CategoryText(category, FEnterprise->Species() == spSheep));
    FedtSpecies->SetText(SpeciesAsString(FEnterprise->Species()));
    FedtSpecies->SetChanged(false);

    const QString warning =
        category == 0 ? QStringLiteral("WARNING: No enterprise category selected.") : QString();
    ShowWarning(warning);
    // The warning is on the toolbar, which a property page otherwise hides.
    Dock()->setVisible(!warning.isEmpty());
    FrameResize();

    if (TCalendar* calendar = Cal()) {
        const TMonthList& months = calendar->Display().Months();
        for (int i = 0; i < months.Count(); ++i) {
            const int year = months.Months(i)->JulJunYear();
            if (std::find(FYears.begin(), FYears.end(), year) == FYears.end())
                FYears.push_back(year);
        }
    }
    const int cols = static_cast<int>(FYears.size()) + 1;
    FrptExclusions->ColHeader().SetColCount(cols);
    FrptExclusions->Data().SetColCount(cols);
    FrptExclusions->ColHeader().ResetSpanInfo();
    FrptExclusions->Data().ResetSpanInfo();
    FrptExclusions->Invalidate();
}

void TFrameEnterpriseProperties::RefreshScale()
{
    TFrameProperties::RefreshScale();
    const int height = RuveloPersist().ScreenRowHeight();
    FrptExclusions->ColHeader().SetRowHeight(height);
    FrptExclusions->Data().SetRowHeight(height);
    PlaceGrid();
}

void TFrameEnterpriseProperties::PlaceGrid()
{
    // The grid's rows are measured in points, which the screen turns into
    // more pixels than points, so the grid says how high it stands; scaled
    // with the text it would keep the rows of the size it was made at.
    const int fieldsHeight = static_cast<int>(std::nearbyint(RuveloPersist().ScreenText() * 150.0 / 8.0));
    const bool showGrid = !FrptExclusions->isHidden();
    const int gridHeight = FrptExclusions->MinHeightWithoutScrolling() + 2;
    FrptExclusions->setFixedHeight(gridHeight);
    PanelBack()->resize(PanelBack()->width(), fieldsHeight + (showGrid ? gridHeight : 0));
}

void TFrameEnterpriseProperties::ShowNoEnterprise()
{
    FedtCategory->SetItemIndex(-1);
    for (TStringPanel* field : {FedtName, FedtSpecies}) {
        field->SetText(QString());
        field->SetChanged(false);
    }
    FlblText->clear();
    ShowWarning(QString());
    Dock()->setVisible(false);
    FrameResize();
    // No seasons to exclude.
    for (TFairReportBand* band : {&FrptExclusions->ColHeader(), &FrptExclusions->Data()}) {
        band->SetColCount(1);
        band->ResetSpanInfo();
    }
    FrptExclusions->Invalidate();
}

void TFrameEnterpriseProperties::GetCSV1(QStringList& ACSV)
{
    if (!FEnterprise)
        return;
    ACSV << QStringLiteral("Species,") + SpeciesAsString(FEnterprise->Species());
    ACSV << QStringLiteral("Mob Count,") + QString::number(FEnterprise->Mobs().Count());
}

int TFrameEnterpriseProperties::YearOfCol(int Col) const
{
    return Col >= 1 && Col <= static_cast<int>(FYears.size()) ? FYears[static_cast<std::size_t>(Col - 1)] : 0;
}

void TFrameEnterpriseProperties::ColHeaderGetCell(TReportCell& ACell) const
{
    InitCellDefaults(ACell);
    if (ACell.Col() == 0) {
        ACell.SetText(QStringLiteral("Exclude"));
        return;
    }
    if (const int year = YearOfCol(ACell.Col()))
        ACell.SetText(QStringLiteral("%1-%2").arg(year - 1).arg(year % 100, 2, 10, QLatin1Char('0')));
}

void TFrameEnterpriseProperties::DataGetCell(TReportCell& ACell) const
{
    InitCellDefaults(ACell);
    const int row = ACell.Row();
    if (ACell.Col() == 0) {
        ACell.SetShaded(true);
        static const char* const captions[ExclusionRows] = {"Conception", "Birth", "Weaning", "Financial"};
        if (row < ExclusionRows) {
            ACell.SetText(QLatin1String(captions[row]));
        } else {
            ACell.SetColSpan(static_cast<int>(FYears.size()) + 1);
            ACell.SetText(QStringLiteral("NB. Financial exclusions apply only to the enterprise reports."));
        }
        return;
    }
    if (row >= ExclusionRows)
        return;
    // Only the run's first four season years keep their exclusions: a later
    // year shows no box that would tick and keep nothing.
    const int year = YearOfCol(ACell.Col());
    if (!FEnterprise || year == 0 || !FEnterprise->Exclusions().Keeps(year)) {
        ACell.SetShaded(true);
        return;
    }
    ACell.SetShaded(false);
    ACell.SetStyle(csCheckBox);
    ACell.SetState(Locked() ? csDisplay : csEditable);
    ACell.SetAsBoolean(FEnterprise->Exclusions().Exclusion(TypeOfRow(row), year));
}

void TFrameEnterpriseProperties::DataAfterEdit(TReportCellEdit& ACell)
{
    const int year = YearOfCol(ACell.Col());
    if (!FEnterprise || Locked() || year == 0 || ACell.Row() < 0 || ACell.Row() >= ExclusionRows)
        return;
    FEnterprise->Exclusions().SetExclusion(TypeOfRow(ACell.Row()), year, ACell.AsBoolean());
}

void TFrameEnterpriseProperties::FitNameField()
{
    // No length limits a name: its field widens to show the whole of it,
    // from the width the other fields have at the text size shown, its
    // caption in line with theirs.
    const int text = QFontMetrics(FedtName->FieldFont().Font).horizontalAdvance(FedtName->Text());
    const int least = FedtSpecies->FieldWidth();
    const int value = std::max(least, text + TextFieldMargin);
    FedtName->resize(FedtSpecies->width() - least + value, FedtName->height());
    FedtName->SetFieldWidth(value);
    // The card widens with it, the field's margin at both sides and the
    // card's edge around, so that no part of a field lies past the card's
    // edge: a name typed longer then scrolls within the field. It is never
    // narrower than a card grows with the text.
    const int card = 2 * FedtName->x() + FedtName->width() + 2;
    const int grown = Nearest(CardWidth * RuveloPersist().ScreenText() / 8.0);
    PanelBack()->resize(std::max(grown, card), PanelBack()->height());
}

void TFrameEnterpriseProperties::edtNameValidate()
{
    if (!FEnterprise)
        return;
    FEnterprise->SetName(TypedName(FedtName->Text()));
    // The field reads the name as it is kept.
    FedtName->SetText(FEnterprise->Name());
    FedtName->SetChanged(false);
}

void TFrameEnterpriseProperties::edtCategoryValidate()
{
    const int index = FedtCategory->ItemIndex();
    if (!FEnterprise || index < 0)
        return;
    FEnterprise->SetCategory(CategoryOfItem(index, FEnterprise->Species() == spBeef));
}
