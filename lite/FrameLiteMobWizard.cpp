/*
 * Leads the user through adding or editing one mob: a page each for class, for numbers and
 * shearings and for matings, then one for each group of young. FOldMob holds the description as
 * read or first proposed and FNewMob the one being edited; the handlers write to FNewMob, and
 * UpdateControls or ShowOffspringPage fills the controls from it again. FUpdating is on while they
 * fill, so that their own changes are not taken for typing. NextPage1 reads the fields, chooses
 * the next page and ends in SaveMob, which hands both templates over to be saved in the plan.
 */
#include "lite/FrameLiteMobWizard.h"

#include "controls/fields/CodePageGuard.h"
#include "controls/fields/FieldKind.h"
#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/StringPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/NumberText.h"
#include "core/app/TextRoutines.h"
#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/DateTime.h"
#include "core/calendar/MonthCode.h"
#include "core/calendar/MonthRange.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "events/mating/Mating.h"
#include "lite/LiteWizardFields.h"
#include "lite/MobTemplate.h"
#include "lite/SaveMob.h"
#include "lite/WeaningPrediction.h"
#include "lite/WizardMobNames.h"
#include "lite/WrapCheckBox.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriod.h"
#include "livestock/MobPeriodList.h"
#include "livestock/StockClass.h"
#include "livestock/StockClassList.h"
#include "livestock/mob/MobList.h"
#include "shell/main/Guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// edtEnterpriseClick finds the species by the words Beef and Deer in these texts and takes any
// other text for sheep, so a changed wording must keep those words.
const QString NewSheepEnterprise = QStringLiteral("<New Sheep Enterprise>");
const QString NewBeefEnterprise = QStringLiteral("<New Beef Enterprise>");
const QString NewDeerEnterprise = QStringLiteral("<New Deer Enterprise>");
const QString NoDestination = QStringLiteral("<None>");
// DestinationMobs adds this to the names of groups that will become new mobs, and edtMobsClick
// looks for it and cuts it off again to find the group, so both must use the same mark.
const QString NewMobEntryMark = QStringLiteral(" [New]");
constexpr int MobPanelHeight = 22;
constexpr int MobPanelFieldWidth = 140;
constexpr int MobListFieldWidth = 240;

// A date field as wide as the widest date of its picture needs in its
// font: a field squeezed below its date shows it cut, and scrolled by as
// much as the sizes it had before left it.
void FitMobWizardDates(std::initializer_list<TTavlDateEdit*> Dates)
{
    for (TTavlDateEdit* date : Dates) {
        const QFontMetrics metrics = date->fontMetrics();
        int widest = 0;
        // All twelve months are tried because the month's name decides the width. Day 28 exists in
        // each of them, February included, so every date encoded here is valid.
        for (int month = 1; month <= 12; ++month)
            widest = std::max(widest, metrics.horizontalAdvance(
                                          FormatDateTime(date->Format(), EncodeDate(2000, month, 28))));
        // The least width leaves room for the widest character; the line
        // edit keeps a margin of 2 pixels each side of its text besides.
        date->setMinimumWidth(date->minimumSizeHint().width() - metrics.maxWidth() + widest + 5);
    }
}

QLabel* MobWizardLabel(const QString& Text, QWidget* Parent)
{
    return new QLabel(Text, Parent);
}

void ShowRow(bool Visible, std::initializer_list<QWidget*> Widgets)
{
    for (QWidget* widget : Widgets)
        widget->setVisible(Visible);
}

TDateTime WholeDay(TDateTime Date)
{
    // The whole part of the value counts days and the fraction is the time of day, so 45000.75
    // becomes 45000. Used where only the day matters.
    return std::trunc(Date);
}

} // namespace

// Builds the four pages and then connects their controls. The pages must be added in the order
// class, numbers, matings, young: NextPage1, PrevPage1, UpdateControls and UpdateButtons know them
// only by the indexes 0 to 3. The number fields are made last, since they wrap line edits that
// must exist by then.
TFrameLiteMobWizard::TFrameLiteMobWizard(QWidget* Parent)
    : TFrameLiteWizard(Parent), FOldMob(std::make_unique<TMobTemplate>()),
      FNewMob(std::make_unique<TMobTemplate>()), FPageControl1(new QStackedWidget(pnlPages()))
{
    setObjectName(QStringLiteral("FrameLiteMobWizard"));
    SetCaption(QStringLiteral("Add a Mob"));
    FPageControl1->setObjectName(QStringLiteral("PageControl1"));
    // A page with every row shown, in a larger text, is taller than the
    // wizard: it scrolls (PagesScroll) rather than squeezing its last rows
    // together. Only the page shown asks for room, so that a short page
    // does not scroll for a tall one.
    FPageControl1->setAutoFillBackground(false);
    connect(FPageControl1, &QStackedWidget::currentChanged, this, [this] { SizeToPageShown(); });
    PageLayout()->addWidget(FPageControl1);
    // Returns the widget with its own type, so that making it, naming it and storing it in a
    // member of that type take one statement.
    auto named = [](auto* Widget, const char* Name) {
        Widget->setObjectName(QLatin1String(Name));
        return Widget;
    };

    // Page 1: the class.
    auto* page1 = named(new QWidget, "tsPage1");
    auto* grid1 = new QGridLayout(page1);
    grid1->setContentsMargins(16, 12, 16, 4);
    grid1->setVerticalSpacing(6);
    FedtEnterprise = named(new QComboBox(page1), "edtEnterprise");
    FlblEntName = MobWizardLabel(QStringLiteral("New Enterprise Name"), page1);
    FedtEntName = named(new QLineEdit(page1), "edtEntName");
    FlblStockClass = MobWizardLabel(QStringLiteral("Stock Class"), page1);
    FedtStockClass = named(new QComboBox(page1), "edtStockClass");
    FedtStockClass->setMaxVisibleItems(12);
    FedtName = named(new QLineEdit(page1), "edtName");
    FlblAgeClass = MobWizardLabel(QStringLiteral("Age Class"), page1);
    FedtAgeClass = named(new QComboBox(page1), "edtAgeClass");
    FedtBornAtStart = named(new QCheckBox(QStringLiteral("Alive at year start"), page1), "edtBornAtStart");
    FlblAge1 = MobWizardLabel(QStringLiteral("Age at Year Start"), page1);
    FedtAge1 = named(new QLineEdit(page1), "edtAge1");
    FlblMonths = MobWizardLabel(QStringLiteral("(months)"), page1);
    FlblAge2 = MobWizardLabel(QStringLiteral("Age at Year End"), page1);
    FedtAge2 = named(new QLineEdit(page1), "edtAge2");
    FlblBirthMonth = MobWizardLabel(QStringLiteral("Birth Month"), page1);
    FedtBirthMonth = named(new QComboBox(page1), "edtBirthMonth");
    FedtWeanedAtStart =
        named(new QCheckBox(QStringLiteral("Weaned at year start"), page1), "edtWeanedAtStart");
    FgrpWeaned = named(new QGroupBox(page1), "grpWeaned");
    FrbWeanedHere =
        named(new QRadioButton(QStringLiteral("Weaned on this farm"), FgrpWeaned), "rbWeanedHere");
    FrbPurchased =
        named(new QRadioButton(QStringLiteral("Purchased in after weaning"), FgrpWeaned), "rbPurchased");
    auto* weaned = new QVBoxLayout(FgrpWeaned);
    weaned->setContentsMargins(8, 2, 8, 2);
    weaned->addWidget(FrbWeanedHere);
    weaned->addWidget(FrbPurchased);
    FlblHelpStockClasses =
        NewHelpLabel(page1, QStringLiteral("Learn about Stock Classes"), QStringLiteral("stockclasses"));
    // The row counter moves on with the last widget of each line, so a new field must keep the
    // increment on that one. A line whose widgets are all hidden takes no room, which lets
    // UpdateControls drop lines without laying the page out again.
    int row = 0;
    grid1->addWidget(MobWizardLabel(QStringLiteral("Enterprise"), page1), row, 0);
    grid1->addWidget(FedtEnterprise, row++, 1, 1, 2);
    grid1->addWidget(FlblEntName, row, 0);
    grid1->addWidget(FedtEntName, row++, 1, 1, 2);
    grid1->addWidget(FlblStockClass, row, 0);
    grid1->addWidget(FedtStockClass, row++, 1, 1, 2);
    grid1->addWidget(MobWizardLabel(QStringLiteral("Mob Name"), page1), row, 0);
    grid1->addWidget(FedtName, row++, 1, 1, 2);
    grid1->addWidget(FlblAgeClass, row, 0);
    grid1->addWidget(FedtAgeClass, row++, 1, 1, 2);
    grid1->addWidget(FedtBornAtStart, row++, 0, 1, 3);
    grid1->addWidget(FlblAge1, row, 0);
    grid1->addWidget(FedtAge1, row, 1);
    grid1->addWidget(FlblMonths, row++, 2);
    grid1->addWidget(FlblAge2, row, 0);
    grid1->addWidget(FedtAge2, row++, 1);
    grid1->addWidget(FlblBirthMonth, row, 0);
    grid1->addWidget(FedtBirthMonth, row++, 1, 1, 2);
    grid1->addWidget(FedtWeanedAtStart, row++, 0, 1, 3);
    grid1->addWidget(FgrpWeaned, row++, 0, 1, 3);
    FlblAgesFixed = named(new QLabel(page1), "lblAgesFixed");
    FlblAgesFixed->setWordWrap(true);
    grid1->addWidget(FlblAgesFixed, row++, 0, 1, 3);
    // This empty row takes the spare height, which keeps the fields together at the top and the
    // help links at the bottom.
    grid1->setRowStretch(row++, 1);
    grid1->addWidget(
        NewHelpLabel(page1, QStringLiteral("Learn about Enterprises"), QStringLiteral("enterprises")), row++,
        0, 1, 3, Qt::AlignRight);
    grid1->addWidget(FlblHelpStockClasses, row++, 0, 1, 3, Qt::AlignRight);
    grid1->addWidget(
        NewHelpLabel(page1, QStringLiteral("Learn about Age Classes"), QStringLiteral("ageclasses")), row++,
        0, 1, 3, Qt::AlignRight);
    grid1->setColumnStretch(1, 1);
    FPageControl1->addWidget(page1);

    // Page 2: numbers and shearings.
    auto* page2 = named(new QWidget, "tsPage2");
    auto* grid2 = new QGridLayout(page2);
    grid2->setContentsMargins(16, 12, 16, 4);
    grid2->setVerticalSpacing(6);
    FlblWeanDate = MobWizardLabel(QStringLiteral("Wean Date"), page2);
    FedtWeanDate = named(new TTavlDateEdit(page2), "edtWeanDate");
    FedtWeanDate->SetFormat(QStringLiteral("dd mmm yy"));
    FlblStartNum = MobWizardLabel(QStringLiteral("Start Number"), page2);
    FedtStartNum = named(new QLineEdit(page2), "edtStartNum");
    FlblStartWt = MobWizardLabel(QStringLiteral("Start Live Weight"), page2);
    FedtStartWt = named(new QLineEdit(page2), "edtStartWt");
    FlblStartWtUnit = MobWizardLabel(QStringLiteral("(kg)"), page2);
    FlblStartFwt = MobWizardLabel(QStringLiteral("Start Wool Weight (on back)"), page2);
    FedtStartFwt = named(new QLineEdit(page2), "edtStartFwt");
    FlblStartFwtUnit = MobWizardLabel(QStringLiteral("(kg)"), page2);
    FedtShear1 = named(new QCheckBox(QStringLiteral("First Shearing"), page2), "edtShear1");
    FedtShearDate1 = named(new TTavlDateEdit(page2), "edtShearDate1");
    FedtPlaceHolder1 = named(new QWidget(page2), "edtPlaceHolder1");
    FedtShear2 = named(new QCheckBox(QStringLiteral("Second Shearing"), page2), "edtShear2");
    FedtShearDate2 = named(new TTavlDateEdit(page2), "edtShearDate2");
    FedtPlaceHolder2 = named(new QWidget(page2), "edtPlaceHolder2");
    for (TTavlDateEdit* date : {FedtShearDate1, FedtShearDate2})
        date->SetFormat(QStringLiteral("dd mmm yyyy"));
    FpnlPurchaseHelp =
        named(new QGroupBox(QStringLiteral("(no numbers at start)"), page2), "pnlPurchaseHelp");
    auto* help = new QGridLayout(FpnlPurchaseHelp);
    auto* helpText =
        MobWizardLabel(QStringLiteral("After completing this wizard, simply type stock numbers into "
                                      "the main screen, or alternatively use the "),
                       FpnlPurchaseHelp);
    helpText->setWordWrap(true);
    help->addWidget(helpText, 0, 0, 1, 2);
    help->addWidget(
        NewHelpLabel(FpnlPurchaseHelp, QStringLiteral("numbers graph"), QStringLiteral("plotnum")), 1, 0);
    help->addWidget(MobWizardLabel(QStringLiteral("to add purchases."), FpnlPurchaseHelp), 1, 1);
    help->setColumnStretch(1, 1);
    FlblHelpShearing =
        NewHelpLabel(page2, QStringLiteral("Learn about Shearing"), QStringLiteral("shearing"));
    row = 0;
    grid2->addWidget(FlblWeanDate, row, 0);
    grid2->addWidget(FedtWeanDate, row++, 1);
    grid2->addWidget(FlblStartNum, row, 0);
    grid2->addWidget(FedtStartNum, row++, 1);
    grid2->addWidget(FlblStartWt, row, 0);
    grid2->addWidget(FedtStartWt, row, 1);
    grid2->addWidget(FlblStartWtUnit, row++, 2);
    grid2->addWidget(FlblStartFwt, row, 0);
    grid2->addWidget(FedtStartFwt, row, 1);
    grid2->addWidget(FlblStartFwtUnit, row++, 2);
    // The placeholders stand where the dates of unticked shearings would.
    grid2->addWidget(FedtShear1, row, 0);
    // Date and placeholder share one grid cell. UpdateControls shows one of them for sheep, by the
    // tick beside it, and neither for other species.
    grid2->addWidget(FedtShearDate1, row, 1);
    grid2->addWidget(FedtPlaceHolder1, row++, 1);
    grid2->addWidget(FedtShear2, row, 0);
    grid2->addWidget(FedtShearDate2, row, 1);
    grid2->addWidget(FedtPlaceHolder2, row++, 1);
    grid2->addWidget(FpnlPurchaseHelp, row++, 0, 1, 3);
    FlblStartFixed = named(new QLabel(page2), "lblStartFixed");
    FlblStartFixed->setWordWrap(true);
    grid2->addWidget(FlblStartFixed, row++, 0, 1, 3);
    grid2->setRowStretch(row++, 1);
    grid2->addWidget(NewHelpLabel(page2, QStringLiteral("Learn about Weights and Numbers"),
                                  QStringLiteral("weightsnumbers")),
                     row++, 0, 1, 3, Qt::AlignRight);
    grid2->addWidget(FlblHelpShearing, row++, 0, 1, 3, Qt::AlignRight);
    grid2->setColumnStretch(1, 1);
    FPageControl1->addWidget(page2);

    // Page 3: the matings.
    auto* page3 = named(new QWidget, "tsPage3");
    auto* grid3 = new QGridLayout(page3);
    grid3->setContentsMargins(16, 12, 16, 4);
    grid3->setVerticalSpacing(6);
    // The long captions go on in a second line in a large text.
    FedtMated1 =
        named(new TWrapCheckBox(QStringLiteral("This mob is pregnant or lactating at Start Date"), page3),
              "edtMated1");
    FlblMateDate1 = MobWizardLabel(QStringLiteral("Mating Date"), page3);
    FedtMateDate1 = named(new TTavlDateEdit(page3), "edtMateDate1");
    FlblWeanDate1 = MobWizardLabel(QStringLiteral("Weaning Date"), page3);
    FedtWeanDate1 = named(new TTavlDateEdit(page3), "edtWeanDate1");
    FlblWeanPct1 = MobWizardLabel(QStringLiteral("Weaning %"), page3);
    FedtWeanPct1 = named(new QLineEdit(page3), "edtWeanPct1");
    FlblMatingRepeats = named(new QLabel(QStringLiteral("These dates repeat each year: the mating during the "
                                                        "year is this mating a year on."),
                                         page3),
                              "lblMatingRepeats");
    FlblMatingRepeats->setWordWrap(true);
    FlblMatingBeforeRun = named(new QLabel(QStringLiteral("These dates end before the run starts: the mob is "
                                                          "neither pregnant nor lactating at the start, so "
                                                          "this tick has no effect."),
                                           page3),
                                "lblMatingBeforeRun");
    FlblMatingBeforeRun->setWordWrap(true);
    FedtMated2 = named(new TWrapCheckBox(QStringLiteral("This mob will be mated during the year."), page3),
                       "edtMated2");
    FlblMateDate2 = MobWizardLabel(QStringLiteral("Mating Date"), page3);
    FedtMateDate2 = named(new TTavlDateEdit(page3), "edtMateDate2");
    FlblWeanDate2 = MobWizardLabel(QStringLiteral("Weaning Date"), page3);
    FedtWeanDate2 = named(new TTavlDateEdit(page3), "edtWeanDate2");
    FlblWeanPct2 = MobWizardLabel(QStringLiteral("Weaning %"), page3);
    FedtWeanPct2 = named(new QLineEdit(page3), "edtWeanPct2");
    // The two mating dates keep these zero limits. The two weaning dates get limits in
    // UpdateControls once a birth date is predicted, and zeros again when there is none.
    for (TTavlDateEdit* date : {FedtMateDate1, FedtWeanDate1, FedtMateDate2, FedtWeanDate2}) {
        date->SetFormat(QStringLiteral("dd mmm yyyy"));
        date->SetMin(0);
        date->SetMax(0);
    }
    row = 0;
    // Both matings get the same four lines from one loop body. The two tuples form one initializer
    // list, so their members must agree in type and order. The notes about repeating and about
    // ending before the run go under the first mating only.
    for (const auto& [mated, mateLabel, mateDate, weanLabel, weanDate, pctLabel, pct] :
         {std::tuple{FedtMated1, FlblMateDate1, FedtMateDate1, FlblWeanDate1, FedtWeanDate1, FlblWeanPct1,
                     FedtWeanPct1},
          std::tuple{FedtMated2, FlblMateDate2, FedtMateDate2, FlblWeanDate2, FedtWeanDate2, FlblWeanPct2,
                     FedtWeanPct2}}) {
        grid3->addWidget(mated, row++, 0, 1, 2);
        grid3->addWidget(mateLabel, row, 0);
        grid3->addWidget(mateDate, row++, 1);
        grid3->addWidget(weanLabel, row, 0);
        grid3->addWidget(weanDate, row++, 1);
        grid3->addWidget(pctLabel, row, 0);
        grid3->addWidget(pct, row++, 1);
        if (mated == FedtMated1) {
            grid3->addWidget(FlblMatingBeforeRun, row++, 0, 1, 2);
            grid3->addWidget(FlblMatingRepeats, row++, 0, 1, 2);
        }
        grid3->setRowMinimumHeight(row++, 10);
    }
    grid3->setRowStretch(row++, 1);
    grid3->addWidget(NewHelpLabel(page3, QStringLiteral("Learn about Mating"), QStringLiteral("mating")),
                     row++, 0, 1, 2, Qt::AlignRight);
    grid3->setColumnStretch(1, 1);
    FPageControl1->addWidget(page3);

    // Page 4: where a group of the young goes.
    auto* page4 = named(new QWidget, "tsPage4");
    auto* column = new QVBoxLayout(page4);
    column->setContentsMargins(16, 10, 16, 4);
    column->setSpacing(4);
    // The fields' captions and values in the wizard's text, as its labels,
    // their size given so that they grow once with the text size.
    const int textSize = font().pointSize();
    auto panel = [textSize](auto* Panel, const char* Name, const QString& Caption) {
        Panel->setObjectName(QLatin1String(Name));
        Panel->SetCaption(Caption);
        // For each of the three fonts the panel's own setting is read, only the font in it is
        // replaced, and the whole is written back, so the other settings of TControlFont are kept.
        for (auto [get, set] : {std::pair(&TEditPanel::Font, &TEditPanel::SetFont),
                                std::pair(&TEditPanel::FieldFont, &TEditPanel::SetFieldFont),
                                std::pair(&TEditPanel::ReadOnlyFont, &TEditPanel::SetReadOnlyFont)}) {
            TControlFont font = (Panel->*get)();
            font.Font = ArialFont(textSize);
            (Panel->*set)(font);
        }
        // As wide as the page, and no narrower than its caption and field
        // (FitOffspringPanels).
        Panel->setFixedHeight(MobPanelHeight);
        // A field is no wider than its panel: the panel, not laid out yet,
        // is first given room for the widest.
        Panel->resize(std::max(Panel->width(), 2 * MobListFieldWidth), MobPanelHeight);
        Panel->SetFieldWidth(MobPanelFieldWidth);
        return Panel;
    };
    FlblOffspring = named(new QLabel(page4), "lblOffspring");
    // The wizard's text in bold, its size given so that it grows once with
    // the text size, not with the page as well.
    const QFont bold = ArialFont(font().pointSize(), true);
    FlblOffspring->setFont(bold);
    FedtNumWeaned = panel(new TNumPanel(page4), "edtNumWeaned", QStringLiteral("Lambs Weaned"));
    FedtWeanWt = panel(new TNumPanel(page4), "edtWeanWt", QStringLiteral("Weaning Weight"));
    FedtWeanWt->SetSuffix(QStringLiteral("kg"));
    FedtNumAvailable = panel(new TNumPanel(page4), "edtNumAvailable", QStringLiteral("Male Lambs Available"));
    FedtNumAvailable->SetReadOnly(true);
    FlblDestMob = named(new QLabel(QStringLiteral("Mob Lambs Weaned Into"), page4), "lblDestMob");
    FedtMobs = panel(new TListPanel(page4), "edtMobs", QString());
    FedtMobs->SetStyle(csDropDownList);
    // The new-mob entries are long.
    FedtMobs->SetFieldWidth(MobListFieldWidth);
    FedtMobName = panel(new TStringPanel(page4), "edtMobName", QStringLiteral("New Mob Name"));
    FedtMobCategory = panel(new TListPanel(page4), "edtMobCategory", QStringLiteral("New Mob Category"));
    FedtMobCategory->SetStyle(csDropDownList);
    // Finishing is item 0 and Replacement item 1, as ShowOffspringPage and edtMobCategoryClick
    // expect. The age class list on page 1 has these two the other way round, so the indexes
    // cannot be exchanged between them.
    FedtMobCategory->SetItems({QStringLiteral("Finishing"), QStringLiteral("Replacement")});
    FlblDetails = named(new QLabel(page4), "lblDetails");
    FlblDetails->setFont(bold);
    FedtOffspringMobName = panel(new TStringPanel(page4), "edtOffspringMobName", QStringLiteral("Name"));
    FedtOffspringMobName->SetReadOnly(true);
    FedtOffspringMobNum = panel(new TNumPanel(page4), "edtOffspringMobNum", QStringLiteral("Number"));
    FedtOffspringMobNum->SetReadOnly(true);
    FedtOffspringMobWt = panel(new TNumPanel(page4), "edtOffspringMobWt", QStringLiteral("Weight"));
    FedtOffspringMobWt->SetReadOnly(true);
    FedtOffspringMobWt->SetSuffix(QStringLiteral("kg"));
    for (TNumPanel* number :
         {FedtNumWeaned, FedtWeanWt, FedtNumAvailable, FedtOffspringMobNum, FedtOffspringMobWt})
        number->SetDecimals(0);
    for (TNumPanel* count : {FedtNumWeaned, FedtNumAvailable, FedtOffspringMobNum})
        count->SetKind(qkHeadCount);
    // A number of young above those the side weans is refused, not taken
    // as all of them.
    FedtNumWeaned->SetRefusesBeyondRange(true);
    for (TNumPanel* weight : {FedtWeanWt, FedtOffspringMobWt})
        weight->SetKind(qkLiveWeight);
    column->addWidget(FlblOffspring);
    for (QWidget* widget : std::initializer_list<QWidget*>{FedtNumWeaned, FedtWeanWt, FedtNumAvailable})
        column->addWidget(widget);
    column->addSpacing(8);
    column->addWidget(FlblDestMob);
    for (QWidget* widget : std::initializer_list<QWidget*>{FedtMobs, FedtMobName, FedtMobCategory})
        column->addWidget(widget);
    column->addSpacing(8);
    column->addWidget(FlblDetails);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{FedtOffspringMobName, FedtOffspringMobNum, FedtOffspringMobWt})
        column->addWidget(widget);
    column->addStretch(1);
    FPageControl1->addWidget(page4);

    // In this wizard Enter does not press Next.
    btnNext1()->setDefault(false);
    btnNext1()->setAutoDefault(false);

    // Clicks and typing: the user's only (the "edited" and "activated"
    // signals), so filling the controls runs no handler.
    auto guarded = [this](auto Handler) {
        // Wraps a handler without arguments: the event is dropped while the controls are being
        // filled, and otherwise runs through RunGuarded. The lambdas below repeat this pattern
        // where a handler needs the number of a shearing or mating, or where a control takes a
        // callback instead of a Qt signal.
        return [this, Handler] {
            if (!FUpdating)
                RunGuarded([this, Handler] { (this->*Handler)(); });
        };
    };
    connect(FedtEnterprise, &QComboBox::activated, this, guarded(&TFrameLiteMobWizard::edtEnterpriseClick));
    connect(FedtEntName, &QLineEdit::textEdited, this, guarded(&TFrameLiteMobWizard::edtEntNameChange));
    connect(FedtStockClass, &QComboBox::activated, this, guarded(&TFrameLiteMobWizard::edtStockClassClick));
    connect(FedtName, &QLineEdit::textEdited, this, guarded(&TFrameLiteMobWizard::edtNameChange));
    connect(FedtAgeClass, &QComboBox::activated, this, guarded(&TFrameLiteMobWizard::edtAgeClassClick));
    connect(FedtBornAtStart, &QCheckBox::clicked, this, guarded(&TFrameLiteMobWizard::edtBornAtStartClick));
    connect(FedtBirthMonth, &QComboBox::activated, this, guarded(&TFrameLiteMobWizard::edtBirthMonthClick));
    connect(FedtWeanedAtStart, &QCheckBox::clicked, this,
            guarded(&TFrameLiteMobWizard::edtWeanedAtStartClick));
    for (QRadioButton* button : {FrbWeanedHere, FrbPurchased})
        connect(button, &QRadioButton::clicked, this, guarded(&TFrameLiteMobWizard::grpWeanedClick));
    // The date fields and panels hold a callback instead of a connection, so disconnecting signals
    // does not reach them; the destructor clears each one by name. A callback added here needs a
    // line there.
    FedtWeanDate->SetOnChange([this](QObject*) {
        if (!FUpdating)
            RunGuarded([this] { edtWeanDateChange(); });
    });
    // The number is captured by value, so each callback keeps its own 1 or 2 after the loop has
    // ended. The accessors taking a number return the matching control of that shearing or mating.
    for (int n : {1, 2}) {
        connect(edtShear(n), &QCheckBox::clicked, this, [this, n] {
            if (!FUpdating)
                RunGuarded([this, n] { edtShearClick(n); });
        });
        connect(edtMated(n), &QCheckBox::clicked, this, [this, n] {
            if (!FUpdating)
                RunGuarded([this, n] { edtMatedClick(n); });
        });
        edtShearDate(n)->SetOnChange([this, n](QObject*) {
            if (!FUpdating)
                RunGuarded([this, n] { edtShearDateChange(n); });
        });
        edtMateDate(n)->SetOnChange([this, n](QObject*) {
            if (!FUpdating)
                RunGuarded([this, n] { edtMateDateChange(n); });
        });
        edtWeanDateN(n)->SetOnChange([this, n](QObject*) {
            if (!FUpdating)
                RunGuarded([this, n] { edtWeanDateNChange(n); });
        });
    }
    FedtMobs->SetOnValidate([this](QObject*) {
        if (!FUpdating)
            RunGuarded([this] { edtMobsClick(); });
    });
    FedtNumWeaned->SetOnValidate([this](QObject*) {
        if (!FUpdating)
            RunGuarded([this] { edtNumWeanedValidate(); });
    });
    FedtWeanWt->SetOnValidate([this](QObject*) {
        if (!FUpdating)
            RunGuarded([this] { edtWeanWtValidate(); });
    });
    FedtMobName->SetOnValidate([this](QObject*) {
        if (!FUpdating)
            RunGuarded([this] { edtMobNameValidate(); });
    });
    FedtMobCategory->SetOnValidate([this](QObject*) {
        if (!FUpdating)
            RunGuarded([this] { edtMobCategoryClick(); });
    });
    // The number fields: what each holds, and what a number typed into it
    // does.
    const auto number = [this](QLineEdit* Edit, TQuantityKind Kind, const QString& Picture,
                               void (TFrameLiteMobWizard::*Handler)(double),
                               std::function<TNumberLimits()> Limits) {
        // The field reports a parsed number, so the handler gets a value and not the text. The
        // limits are passed as a function and not as fixed figures, because the greatest start
        // weight depends on the class in the template at the time. An empty function stands for a
        // field given no limits.
        auto field = std::make_unique<TLiteNumberField>(
            *Edit, Kind, Picture,
            [this, Handler](double Value) {
                if (!FUpdating)
                    (this->*Handler)(Value);
            },
            std::move(Limits));
        field->SetShowsZero(true);
        return field;
    };
    FAge1 = number(FedtAge1, qkAgeMonths, QStringLiteral("0"), &TFrameLiteMobWizard::edtAge1Change,
                   [] { return FieldLimits(-MaxAgeTyped, MaxAgeTyped); });
    // The age at year end is the start age plus 12, so its lower limit is the start age's lower
    // limit plus 12: an end age at that limit gives exactly the lowest start age allowed.
    FAge2 = number(FedtAge2, qkAgeMonths, QStringLiteral("0"), &TFrameLiteMobWizard::edtAge2Change,
                   [] { return FieldLimits(12 - MaxAgeTyped, MaxAgeTyped); });
    FStartNum =
        number(FedtStartNum, qkHeadCount, QStringLiteral("0"), &TFrameLiteMobWizard::edtStartNumChange, {});
    FStartWt = number(FedtStartWt, qkLiveWeight, QStringLiteral("0.0"),
                      &TFrameLiteMobWizard::edtStartWtChange, [this] { return StartWtLimits(); });
    FStartFwt = number(FedtStartFwt, qkProductWeight, QStringLiteral("0.0"),
                       &TFrameLiteMobWizard::edtStartFwtChange, {});
    FWeanPct1 = number(FedtWeanPct1, qkYoungPercent, QStringLiteral("0"),
                       &TFrameLiteMobWizard::edtWeanPct1Change, {});
    FWeanPct2 = number(FedtWeanPct2, qkYoungPercent, QStringLiteral("0"),
                       &TFrameLiteMobWizard::edtWeanPct2Change, {});
    // Ages, head counts and percents are stored as int, and their handlers cast the value, which
    // drops a fraction: 12.7 becomes 12. The field is told to truncate as well, so that both
    // agree.
    for (TLiteNumberField* whole :
         {FAge1.get(), FAge2.get(), FStartNum.get(), FWeanPct1.get(), FWeanPct2.get()})
        whole->SetWhole(wrTruncate);
    // This must follow the helper above, which turned the showing of zero on. UpdateControls
    // passes 0 for a percent below 1, so a percent not yet set appears as no figure.
    for (TLiteNumberField* percent : {FWeanPct1.get(), FWeanPct2.get()})
        percent->SetShowsZero(false);
    for (TLiteNumberField* whole :
         {FAge1.get(), FAge2.get(), FStartNum.get(), FWeanPct1.get(), FWeanPct2.get()})
        whole->SetKeys(nkDigits);
    for (TLiteNumberField* weight : {FStartWt.get(), FStartFwt.get()})
        weight->SetKeys(nkDecimal);
    SetTextField(*FedtEntName);
    GuardCodePage(*FedtEntName);
    SetTextField(*FedtName);
    GuardCodePage(*FedtName);
    FPageControl1->setCurrentIndex(0);
    // The first page became current when it was added, so setting index 0 again signals nothing.
    // This call gives the pages added after it their size policies.
    SizeToPageShown();
    FitOffspringPanels();
    FitMobWizardDates({FedtWeanDate, FedtShearDate1, FedtShearDate2, FedtMateDate1, FedtMateDate2,
                       FedtWeanDate1, FedtWeanDate2});
}

void TFrameLiteMobWizard::RefreshScale()
{
    // The base class goes first: the least widths below are measured in the fonts of the moment,
    // so they must be taken after the scale has changed.
    TFrameLiteWizard::RefreshScale();
    FitOffspringPanels();
    FitMobWizardDates({FedtWeanDate, FedtShearDate1, FedtShearDate2, FedtMateDate1, FedtMateDate2,
                       FedtWeanDate1, FedtWeanDate2});
}

// Sets each panel's least width to its caption, two spaces and its field: a caption of 130 pixels,
// spaces of 8 and a field of 140 give 278. ShowOffspringPage calls it again because the captions
// change with species and sex.
void TFrameLiteMobWizard::FitOffspringPanels()
{
    for (TEditPanel* field : std::initializer_list<TEditPanel*>{
             FedtNumWeaned, FedtWeanWt, FedtNumAvailable, FedtMobs, FedtMobName, FedtMobCategory,
             FedtOffspringMobName, FedtOffspringMobNum, FedtOffspringMobWt}) {
        const QFontMetrics caption(field->Font().Font, field);
        field->setMinimumWidth(caption.horizontalAdvance(field->Caption() + QStringLiteral("  ")) +
                               field->FieldWidth());
    }
}

// True only while both sides still follow the weaning they were read from. Typing another number
// for a group ends it for that side, and so for the template as a whole.
bool TFrameLiteMobWizard::Follows(const TMobTemplate& Template)
{
    return Template.FemaleMobs().Follows() && Template.MaleMobs().Follows();
}

// A stacked widget asks for the room of its largest page. Pages with the Ignored policy count for
// nothing in that, so only the current one decides. Each call sets the policy of every page again,
// since the page that was current before must lose its own.
void TFrameLiteMobWizard::SizeToPageShown()
{
    for (int i = 0; i < FPageControl1->count(); ++i) {
        const QSizePolicy::Policy policy =
            i == FPageControl1->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        FPageControl1->widget(i)->setSizePolicy(policy, policy);
    }
    FPageControl1->updateGeometry();
}

// The controls are child widgets, deleted by the base class after the templates and number fields
// of this class are gone. A control can still report a change while it goes, so the callbacks and
// the Qt connections are both cut here first.
TFrameLiteMobWizard::~TFrameLiteMobWizard()
{
    // No handler may reach a half-destroyed wizard.
    for (TTavlDateEdit* date : {FedtWeanDate, FedtShearDate1, FedtShearDate2, FedtMateDate1, FedtMateDate2,
                                FedtWeanDate1, FedtWeanDate2})
        date->SetOnChange(nullptr);
    for (TEditPanel* field : std::initializer_list<TEditPanel*>{FedtMobs, FedtNumWeaned, FedtWeanWt,
                                                                FedtMobName, FedtMobCategory})
        field->SetOnValidate(nullptr);
    for (QObject* control : FPageControl1->findChildren<QObject*>())
        control->disconnect(this);
}

int TFrameLiteMobWizard::PageIndex() const
{
    return FPageControl1->currentIndex();
}

TStoreObject* TFrameLiteMobWizard::SubObject() const
{
    return FMob;
}

// Lists the objects that the wizard keeps plain pointers to: the mob, the enterprises of both
// templates, and the mob behind a shown mating that is not the edited mob's own. Entries can be
// null, as for a new mob, a new enterprise or a mating without a parent.
std::vector<const TUndoObject*> TFrameLiteMobWizard::HeldObjects() const
{
    std::vector<const TUndoObject*> held{FMob, FNewMob->Enterprise, FOldMob->Enterprise};
    // A mating shown of the mob the edited one ages from is that mob's.
    for (const TShownMating* shown : {&FOldMob->Shown1, &FOldMob->Shown2})
        if (shown->Mating && !shown->Own)
            held.push_back(shown->Mating->Parent() ? shown->Mating->Parent()->Parent() : nullptr);
    return held;
}

void TFrameLiteMobWizard::SetSelObject(TUndoObject* Value)
{
    // Selecting the same object again must not start the pages over, as that would lose what has
    // been typed.
    if (Value == SelObject())
        return;
    TFrameLiteWizard::SetSelObject(Value);
    if (const TCalendar* calendar = Cal()) {
        const TMonthRange& display = calendar->Display();
        const TFarm* farm = Farm();
        for (TMobTemplate* t : {FOldMob.get(), FNewMob.get()}) {
            t->StartDate = display.StartDate();
            t->EndDate = display.EndDate();
            t->LongTerm = farm && farm->LongTerm();
        }
        if (!IsEdit()) {
            // Proposes the first enterprise that is not dairy; FillEnterpriseCombo leaves dairy
            // out as well. If there is none, the template's enterprise is not touched, and the
            // list offers the entries for new ones.
            if (TPlan* plan = Plan())
                for (int i = 0; i < plan->Enterprises().Count(); ++i)
                    if (TEnterprise* enterprise = plan->Enterprises().Enterprises(i);
                        enterprise->Species() != spDairy) {
                        FNewMob->Enterprise = enterprise;
                        FNewMob->EntName = enterprise->Name();
                        FNewMob->Species = enterprise->Species();
                        break;
                    }
            // The proposed shearings are half a year apart: a display year from 1 July gives 1
            // July and 1 January. They are dates only, and the ticks decide whether a shearing
            // takes place.
            FNewMob->ShearDate1 = display.StartDate();
            FNewMob->ShearDate2 = IncMonth(display.StartDate(), 6);
            FNewMob->Name.clear();
        }
    }
    // Comes before the copy below because showing the page can still alter FNewMob: UpdateControls
    // settles ticks and dates, and edtEnterpriseClick may propose a name. Copied earlier, an
    // untouched wizard could seem to hold a change.
    ShowClassPage();
    // A new mob's old description is what the pages first proposed.
    if (!IsEdit())
        FOldMob->Assign(*FNewMob);
}

// Compares the whole description with the old one, so a value changed and then set back counts as
// no change. UpdateButtons uses the same comparison to word the button of an edit.
bool TFrameLiteMobWizard::HoldsChange() const
{
    return !FNewMob->SameAs(*FOldMob);
}

void TFrameLiteMobWizard::SetSubObject(TStoreObject* Value)
{
    // Null for anything that is not a mob; the templates then stay as they are.
    FMob = dynamic_cast<TMob*>(Value);
    if (!FMob)
        return;
    try {
        const TCalendar* calendar = Cal();
        FOldMob->ReadMob(*FMob, calendar ? calendar->Run().StartDate() : 0, FExistingMating1,
                         FExistingMating2);
        if (TPlan* plan = Plan())
            FollowReadWeaning(*FOldMob, *plan);
        // The copy is made after both reading steps, so the two templates start out alike. If a
        // step throws, FNewMob still holds what it held before.
        FNewMob->Assign(*FOldMob);
    } catch (...) {
        // The page is shown from FNewMob even when reading failed, so the controls match the
        // template while the exception goes on to the caller.
        ShowClassPage();
        throw;
    }
    ShowClassPage();
}

void TFrameLiteMobWizard::Refresh()
{
    TFrameLiteWizard::Refresh();
    UpdateControls();
}

// An edited mob has its class already and its class list is hidden, so it counts as chosen. For a
// new mob the age and weaning rows stay hidden until a stock class is picked.
bool TFrameLiteMobWizard::ClassChosen() const
{
    return IsEdit() || !FNewMob->StockClass.isEmpty();
}

QString TFrameLiteMobWizard::YoungWord() const
{
    switch (FNewMob->Species) {
    case spBeef:
        return QStringLiteral("Calves");
    case spDeer:
        return QStringLiteral("Fawns");
    default:
        return QStringLiteral("Lambs");
    }
}

// Gives 0 up to the mature weight, so a mature weight of 65 allows 0 to 65. Where no mature weight
// is found there is no upper limit. The start weight field asks again as needed, so a change of
// class takes effect without telling it.
TNumberLimits TFrameLiteMobWizard::StartWtLimits() const
{
    // What the mob's opening keeps: no more than its mature weight.
    const float mature = WizardMatureLwt(*FNewMob, IsEdit() ? FMob : nullptr);
    return FieldLimits(0, mature > 0 ? mature : INFINITY);
}

// True when the opening fleece comes out of the run and is not typed. It depends on the template's
// present weight and shearings and on the farm's long-term setting; without a farm it is asked as
// if that setting were off.
bool TFrameLiteMobWizard::FleeceBalanced() const
{
    const TFarm* farm = Farm();
    return FNewMob->BalancesOpeningFleece(farm && farm->LongTerm());
}

// Page moves.

void TFrameLiteMobWizard::NextPage1()
{
    // The page's numbers and dates are read before it is left: refused, it
    // stays. (The offspring's number fields read themselves as they are
    // left; one that refused just now holds the page too.)
    for (TLiteNumberField* field : {FAge1.get(), FAge2.get(), FStartNum.get(), FStartWt.get(),
                                    FStartFwt.get(), FWeanPct1.get(), FWeanPct2.get()})
        if (field->Edit().isVisibleTo(this) && !field->Commit())
            return;
    // isVisibleTo leaves out hidden rows and the fields of the other pages, so a value that the
    // user cannot see cannot hold the page.
    for (TTavlDateEdit* date : {FedtWeanDate, FedtShearDate1, FedtShearDate2, FedtMateDate1, FedtMateDate2,
                                FedtWeanDate1, FedtWeanDate2})
        if (date->isVisibleTo(this) && !date->Commit())
            return;
    for (TNumPanel* field : {FedtNumWeaned, FedtWeanWt})
        if (field->isVisibleTo(this) && ReturningToRefusedField(*field->Editor()))
            return;
    TMobTemplate& t = *FNewMob;
    // The branches that save return at once, because saving closes the wizard and there is no page
    // left to refresh. UpdateButtons words the button by tests much like these, so a change to
    // when the wizard ends must be carried over there.
    switch (PageIndex()) {
    case 0:
        if (MobNameRefused())
            return;
        ShowNumbersPage();
        break;
    case 1:
        // UpdateControls sets CanMate: the mob is female and either of mixed age or old enough by
        // the year's end. With a least mating age of 15 months, a start age of 8 passes, as it
        // ends at 20, but a start age of 2 ends at 14 and does not.
        if (!t.CanMate) {
            SaveMob();
            return;
        }
        ShowMatingPage();
        break;
    case 2:
        if (!t.HasOffspring()) {
            SaveMob();
            return;
        }
        // The groups are brought up to date with the matings before MaxIndex is read. MaxIndex is
        // the index of the last group: 0 means one group, which gets a page only while the groups
        // follow a weaning that was read, and -1 means none.
        UpdateOffspringTargets(true);
        // The one group of an edited mob's weaning is shown: it is where
        // its young go.
        if (t.MaxIndex() < (Follows(t) ? 0 : 1)) {
            SaveMob();
            return;
        }
        ShowOffspringPage();
        break;
    default:
        // The targets are renewed on leaving each group. Then the index decides: with MaxIndex 1
        // the group at index 0 leads on to the second page of young, and the group at index 1
        // saves.
        UpdateOffspringTargets(false);
        if (t.SelIndex() >= t.MaxIndex()) {
            SaveMob();
            return;
        }
        t.SetSelIndex(t.SelIndex() + 1);
        ShowOffspringPage();
        break;
    }
    UpdateButtons();
    ShowPageTop();
}

// Returns true if the name may not be used, after telling the user why and selecting the name for
// typing over. The edited mob is passed along so that the check knows whose name it is. Without a
// plan nothing is refused.
bool TFrameLiteMobWizard::MobNameRefused()
{
    TPlan* plan = Plan();
    const QString refused =
        plan ? WhyWizardMobNameRefused(*FNewMob, *plan, IsEdit() ? FMob : nullptr) : QString();
    if (refused.isEmpty())
        return false;
    UserInterface().ShowMessageBox(refused, mkWarning);
    FedtName->setFocus();
    FedtName->selectAll();
    return true;
}

// Goes back one step and, unlike NextPage1, makes no field commit first. The pages of young share
// one page index, so stepping back among them lowers SelIndex; from index 2 it goes to 1, and from
// 0 to the matings.
void TFrameLiteMobWizard::PrevPage1()
{
    TMobTemplate& t = *FNewMob;
    switch (PageIndex()) {
    case 0:
        return;
    case 1:
        ShowClassPage();
        break;
    case 2:
        ShowNumbersPage();
        break;
    default:
        if (t.SelIndex() <= 0) {
            ShowMatingPage();
        } else {
            t.SetSelIndex(t.SelIndex() - 1);
            ShowOffspringPage();
        }
        break;
    }
    UpdateButtons();
    ShowPageTop();
}

// Shows page 1 from FNewMob. The birth months are filled here and not in UpdateControls, since
// they depend only on the calendar. The page is made current before UpdateControls runs, because
// that method asks which page is shown.
void TFrameLiteMobWizard::ShowClassPage()
{
    FUpdating = true;
    FedtBirthMonth->clear();
    if (const TCalendar* calendar = Cal()) {
        const TDateTime start = calendar->Display().StartDate();
        // Item i is the month i months after the display year starts. UpdateControls and
        // edtBirthMonthClick both rely on this, as a start age of -i stands for the same month.
        for (int i = 0; i < 12; ++i)
            FedtBirthMonth->addItem(FormatDateTime(QStringLiteral("mmm yy"), IncMonth(start, i)));
    }
    FUpdating = false;
    FPageControl1->setCurrentIndex(0);
    UpdateControls();
    // Without an enterprise name the entry selected in the list is applied as if the user had
    // clicked it, which clears the stock class and, for a new enterprise, proposes a name. It must
    // follow UpdateControls, which fills both the name field and the list.
    if (TypedName(FedtEntName->text()).isEmpty())
        edtEnterpriseClick();
}

void TFrameLiteMobWizard::ShowNumbersPage()
{
    TMobTemplate& t = *FNewMob;
    // The ages on page 1 may have changed, so the mating defaults are marked as not yet made.
    // UpdateControls makes them when the mating page is next shown.
    t.MatingInitialised = false;
    FPageControl1->setCurrentIndex(1);
    UpdateControls();
    // The defaults build on what the first UpdateControls settled in the template, such as the
    // ticks that agree with the ages, and the second call shows the result. An edited mob's old
    // description is passed along with them.
    if (TPlan* plan = Plan()) {
        t.ApplyNumbersDefaults(plan->Cal()->Run().Start1Code(), IsEdit() ? FOldMob.get() : nullptr);
        UpdateControls();
    }
    // The focus goes to the first field that can be used: the wean date if the row is shown and
    // not locked, otherwise the start number. isHidden asks about the field itself, not whether
    // the wizard is on screen yet.
    if (!FedtWeanDate->isHidden() && FedtWeanDate->isEnabled())
        FedtWeanDate->setFocus();
    else if (!FedtStartNum->isReadOnly() && FedtStartNum->isEnabled() && !FedtStartNum->isHidden())
        FedtStartNum->setFocus();
}

void TFrameLiteMobWizard::ShowMatingPage()
{
    FPageControl1->setCurrentIndex(2);
    UpdateControls();
}

// Lists where the selected group can go: none, existing mobs, new mobs already planned for other
// groups, then the entries for a new mob. The new entries must stay last and in this order, as
// ShowOffspringPage and edtMobsClick count them from the end. Ram lambs with one existing mob give
// five items: none, the mob, ram, wether and mixed, so mixed is 4, wether 3 and ram 2.
QStringList TFrameLiteMobWizard::DestinationMobs(bool Female) const
{
    const TMobTemplate& t = *FNewMob;
    const TOffspring* selected = t.SelOffspring();
    QStringList items{NoDestination};
    const TCalendar* calendar = Cal();
    // The weaning that matters is the one within the run: the first mating's if its date falls
    // there, otherwise the second's. A mob must be able to take young on that day to be offered.
    TDateTime day = t.WeanDate2;
    if (calendar && calendar->Run().DateInRange(t.WeanDate1))
        day = t.WeanDate1;
    if (t.Enterprise && calendar) {
        const int lastCode = calendar->Run().LastCode();
        TMobList& mobs = t.Enterprise->Mobs();
        // The young are never weaned into a mob that holds their dams at
        // weaning (the dams' own mob, and those that see their matings), and
        // a mob is offered only where its name finds it.
        std::vector<TMob*> dams;
        if (IsEdit() && FMob)
            dams.push_back(FMob);
        for (const TShownMating* shown : {&t.Shown1, &t.Shown2})
            if (shown->Mating)
                for (TMob* holder : shown->Mating->DamsMobsAtWeaning())
                    dams.push_back(holder);
        for (int i = 0; i < mobs.Count(); ++i) {
            TMob& mob = *mobs.Mobs(i);
            const QString name = mob.Names().MostRecent(lastCode);
            if (std::find(dams.begin(), dams.end(), &mob) != dams.end() ||
                mobs.FindByName(name, lastCode) != &mob)
                continue;
            // A mixed mob takes either sex. Otherwise females need a female mob, and males any mob
            // that is not female, which lets in neutered ones too.
            const TSexObject& sex = *mob.MobClass().Sex();
            const bool fits = sex.IsMixed() || (Female ? sex.IsFemale() : !sex.IsFemale());
            if (fits && mob.CanBeWeaned(day, true))
                items << name;
        }
    }
    // Lets two groups share one new mob: each other group that will become a new mob of a fitting
    // sex is offered under its name with the mark. A group still without a name is left out, as
    // ShowOffspringPage names a new mob only when its page is shown.
    for (const TOffspringList* side : {&t.FemaleMobs(), &t.MaleMobs()})
        for (int i = 0; i < side->Count(); ++i) {
            const TOffspring& group = *side->Offspring(i);
            const TOffspringType kind = group.MobType();
            const bool fits = Female ? (kind == otNewFemale || kind == otNewMixed)
                                     : (kind == otNewMale || kind == otNewNeuter || kind == otNewMixed);
            if (&group != selected && fits && !group.Name().isEmpty())
                items << group.Name() + NewMobEntryMark;
        }
    QString female;
    QString male;
    QString neuter;
    switch (t.Species) {
    case spBeef:
        female = QStringLiteral("Heifer Calves");
        male = QStringLiteral("Bull Calves");
        neuter = QStringLiteral("Steer Calves");
        break;
    case spDeer:
        female = QStringLiteral("Hind Fawns");
        male = QStringLiteral("Stag Fawns");
        break;
    default:
        female = QStringLiteral("Ewe Lambs");
        male = QStringLiteral("Ram Lambs");
        neuter = QStringLiteral("Wether Lambs");
        break;
    }
    auto entry = [](const QString& Name) { return QStringLiteral("<New ") + Name + QStringLiteral(" Mob>"); };
    if (Female) {
        items << entry(female);
    } else {
        items << entry(male);
        if (!neuter.isEmpty())
            items << entry(neuter);
    }
    items << entry(QStringLiteral("Mixed Sex"));
    return items;
}

void TFrameLiteMobWizard::ShowOffspringPage()
{
    // Shows the page of the group at SelIndex and does for it what UpdateControls does for the
    // other pages. It also gives a new mob its first name, so it changes the template as well. The
    // caller refreshes the buttons.
    TMobTemplate& t = *FNewMob;
    TOffspring* group = t.SelOffspring();
    if (!group)
        return;
    const QString young = YoungWord();
    const QString sex = group->IsFemale() ? QStringLiteral("Female ") : QStringLiteral("Male ");
    FUpdating = true;
    // The list is built anew on every showing, because the names and targets chosen for the other
    // groups change what it offers. The index below is therefore worked out from the group and
    // never kept.
    const QStringList items = DestinationMobs(group->IsFemale());
    FedtMobs->SetItems(items);
    FPageControl1->setCurrentIndex(3);
    FlblOffspring->setText(sex + young);
    const auto count = static_cast<int>(items.size());
    int selected = 0;
    // New entries are found from the end of the list, whatever number of mobs stands before them.
    // With none, one mob, ewe lambs and mixed there are 4 items, so a new female mob is item 2 and
    // a mixed one item 3.
    switch (group->MobType()) {
    case otNone:
        selected = 0;
        break;
    case otNewMixed:
        selected = count - 1;
        break;
    case otNewFemale:
    case otNewNeuter:
        selected = count - 2;
        break;
    case otNewMale:
        selected = count - 3;
        break;
    case otExisting:
        // The stored name is the entry's full text, with the mark if it is another group's new
        // mob. A target no longer in the list gives -1, which is raised to 0, so the list shows
        // none.
        selected = std::max(0, static_cast<int>(items.indexOf(group->Name())));
        break;
    }
    FedtMobs->SetItemIndex(selected);
    FedtNumAvailable->SetCaption(sex + young + QStringLiteral(" Available"));
    FedtNumAvailable->SetAsInteger(group->AvailableNum());
    FlblDestMob->setText(QStringLiteral("Mob ") + young + QStringLiteral(" Weaned Into"));
    FedtNumWeaned->SetCaption(young + QStringLiteral(" Weaned"));
    FitOffspringPanels();
    // No more young than the side weans.
    FedtNumWeaned->SetAsInteger(group->Number());
    FedtNumWeaned->SetRangeMax(static_cast<float>(group->Parent()->MostFor(*group)));
    FedtWeanWt->SetValue(group->Weight());

    const bool isNew = group->IsNew();
    FedtMobName->SetEnabled(isNew);
    FedtMobCategory->SetEnabled(isNew);
    // A name is proposed only while the group has none, so a typed one stays. The entry <New Ewe
    // Lambs Mob> loses its first 5 characters and then the 5 of its ending, leaving Ewe Lambs.
    // That is made unique among the groups, then the enterprise's mobs, and last for the plan.
    if (isNew && group->Name().isEmpty() && selected >= 0 && selected < count) {
        QString name = items.at(selected);
        name.remove(name.indexOf(QStringLiteral("<New ")), 5);
        if (const auto end = name.indexOf(QStringLiteral(" Mob>")); end >= 0)
            name.remove(end, 5);
        name = t.UniqueName(name);
        if (t.Enterprise)
            name = t.Enterprise->Mobs().UniqueName(name, true);
        if (TPlan* plan = Plan())
            name = UniqueYoungMobName(t, *group, name, *plan);
        group->SetName(name);
    }
    FedtMobName->SetText(group->Name());
    FedtMobCategory->SetItemIndex(group->Finishing() ? 0 : 1);

    FlblDetails->setText(QStringLiteral("Mob Details at ") +
                         FormatDateTime(QStringLiteral("dd mmm yy"), group->WeanDate()));
    const bool any = !group->IsNone();
    for (TEditPanel* field :
         std::initializer_list<TEditPanel*>{FedtOffspringMobName, FedtOffspringMobNum, FedtOffspringMobWt})
        field->SetEnabled(any);
    FedtOffspringMobName->SetText(any ? group->Name() : QString());
    // For a mob that already holds animals the details show the merged mob: 100 young at 30 kg
    // joining 50 animals of 1250 kg in total make 150 at about 28.3 kg. With no animals at all the
    // weight is not set, as the average would divide by zero.
    if (group->IsExisting()) {
        const int total = group->Number() + group->ExistingNum();
        FedtOffspringMobNum->SetAsInteger(total);
        if (total > 0)
            FedtOffspringMobWt->SetValue(
                (static_cast<float>(group->Number()) * group->Weight() + group->ExistingWtTot()) /
                static_cast<float>(total));
    } else {
        FedtOffspringMobNum->SetAsInteger(group->Number());
        FedtOffspringMobWt->SetValue(group->Weight());
    }
    FUpdating = false;
}

void TFrameLiteMobWizard::UpdateOffspringTargets(bool Merge)
{
    // The leading colons call the free function, which the method of the same name would otherwise
    // hide. Without a plan the groups stay as they are.
    if (TPlan* plan = Plan())
        ::UpdateOffspringTargets(*FNewMob, *plan, IsEdit(), Merge);
}

// Ends the wizard by making or changing the mob. Without a plan, or when refused as locked, it
// returns with nothing saved and the wizard still open. Both templates are passed on, the old one
// for comparison, and a null mob asks for a new one.
void TFrameLiteMobWizard::SaveMob()
{
    TPlan* plan = Plan();
    if (!plan || RefusedAsLocked())
        return;
    FMob = ::SaveMob(*FNewMob, *FOldMob, *plan, IsEdit() ? FMob : nullptr);
    // The saved mob is selected before the wizard closes. FMob now points to the mob that saving
    // returned, which for a new mob did not exist until then.
    if (OnSelectObject() && FMob)
        OnSelectObject()(FMob);
    btnCloseClick();
}

// The pages' controls from the template.

void TFrameLiteMobWizard::FillEnterpriseCombo()
{
    TMobTemplate& t = *FNewMob;
    FedtEnterprise->clear();
    int selected = -1;
    if (TPlan* plan = Plan())
        for (int i = 0; i < plan->Enterprises().Count(); ++i) {
            TEnterprise* enterprise = plan->Enterprises().Enterprises(i);
            if (enterprise->Species() == spDairy)
                continue;
            // The count before an entry is added is the index that the entry will get. The same is
            // done for the new entries below and for the stock classes.
            if (enterprise == t.Enterprise)
                selected = FedtEnterprise->count();
            // The entry carries its enterprise as a pointer. The entries for new enterprises carry
            // nothing, and edtEnterpriseClick tells the two kinds apart by that alone.
            FedtEnterprise->addItem(enterprise->Name(), QVariant::fromValue(static_cast<void*>(enterprise)));
        }
    // Texts and species are matched by position, so an entry added to one array needs its partner
    // in the other. One of these is selected only if the template has no enterprise, when the
    // species decides which.
    const QString entries[] = {NewSheepEnterprise, NewBeefEnterprise, NewDeerEnterprise};
    const TSpecies species[] = {spSheep, spBeef, spDeer};
    for (int i = 0; i < 3; ++i) {
        if (!t.Enterprise && t.Species == species[i])
            selected = FedtEnterprise->count();
        FedtEnterprise->addItem(entries[i]);
    }
    FedtEnterprise->setCurrentIndex(selected);
}

// Only the classes offered for the species are listed, so a position in this list is not an index
// into StockClassList. The index is therefore kept as the entry's data, and edtStockClassClick
// reads it back. With no class chosen nothing matches and the list stays blank.
void TFrameLiteMobWizard::FillStockClassCombo()
{
    const TMobTemplate& t = *FNewMob;
    FedtStockClass->clear();
    int selected = -1;
    for (int index : TMobTemplate::OfferedClasses(t.Species)) {
        const QString name = StockClassList.Items(index)->PluralName();
        if (name == t.StockClass)
            selected = FedtStockClass->count();
        FedtStockClass->addItem(name, index);
    }
    FedtStockClass->setCurrentIndex(selected);
}

// Fills the controls of pages 1 to 3 from FNewMob, whichever page is shown. It also settles the
// template on the way: ticks that do not suit the ages, the wean and shearing dates, CanMate and
// the mating defaults. Handlers can therefore store one value and leave the rest to this method.
// The order matters where a later row reads what an earlier one settled.
void TFrameLiteMobWizard::UpdateControls()
{
    TMobTemplate& t = *FNewMob;
    const TCalendar* calendar = Cal();
    const bool chosen = ClassChosen();
    FUpdating = true;

    // Page 1.
    FedtAgeClass->clear();
    // Replacement is 0, Finishing 1 and Mixed Age 2, the indexes used below and in
    // edtAgeClassClick. Mixed Age stands last, so leaving it out for offspring moves neither of
    // the others.
    FedtAgeClass->addItems({QStringLiteral("Replacement"), QStringLiteral("Finishing")});
    if (!t.IsOffspring)
        FedtAgeClass->addItem(QStringLiteral("Mixed Age"));
    ShowRow(chosen, {FedtAgeClass, FlblAgeClass});
    FedtAgeClass->setCurrentIndex(t.MixedAge ? 2 : t.Finishing ? 1 : 0);
    FedtBornAtStart->setVisible(chosen && t.CanWean());
    FedtBornAtStart->setChecked(t.BornAtStart());
    const bool ages = chosen && !t.MixedAge && t.BornAtStart();
    ShowRow(ages, {FedtAge1, FedtAge2, FlblAge1, FlblAge2, FlblMonths});
    // Only the age at the start is stored; the age at the end is always shown as 12 months more,
    // so 8 shows with 20.
    FAge1->Show(t.StartAge);
    FAge2->Show(t.StartAge + 12);
    ShowRow(chosen && !t.MixedAge && !t.BornAtStart(), {FedtBirthMonth, FlblBirthMonth});
    // A start age from -11 to 0 means birth within the year: -3 is item 3, the fourth month. Any
    // other age has no birth month, and the selection is then left alone.
    if (t.StartAge >= -11 && t.StartAge <= 0)
        FedtBirthMonth->setCurrentIndex(-t.StartAge);
    const bool weanedShown = chosen && t.CanWean();
    t.FitTicksToAges();
    FedtWeanedAtStart->setVisible(weanedShown);
    FedtWeanedAtStart->setChecked(t.WeanedAtStart);
    // What another mob's run gives an edited mob is shown, not offered.
    const bool fromOtherMob = t.OpeningFromOtherMob();
    const bool weanedFromOtherMob = t.WeaningFromOtherMob();
    FedtWeanedAtStart->setEnabled(t.BornAtStart() && !weanedFromOtherMob);
    // True for young that are not yet weaned when the year starts. Page 2 turns on it: weaned here
    // brings up the wean date, purchased hides the start numbers behind a help box, and both hide
    // the wool on the back.
    const bool weanedGroup = weanedShown && !t.WeanedAtStart;
    FgrpWeaned->setVisible(weanedGroup);
    FgrpWeaned->setEnabled(!weanedFromOtherMob);
    (t.ToBeWeaned ? FrbWeanedHere : FrbPurchased)->setChecked(true);
    for (QWidget* age : std::initializer_list<QWidget*>{FedtAge1, FedtAge2, FedtBirthMonth, FedtBornAtStart})
        age->setEnabled(!fromOtherMob);
    FlblAgesFixed->setVisible(chosen && fromOtherMob);
    FlblAgesFixed->setText(t.Name + QStringLiteral(" are last year's ") + t.AgesFrom +
                           QStringLiteral(", a year older."));
    FillEnterpriseCombo();
    ShowRow(!t.Enterprise, {FlblEntName, FedtEntName});
    ShowName(*FedtEntName, t.EntName);
    FedtEnterprise->setEnabled(!IsEdit());
    FillStockClassCombo();
    ShowRow(!IsEdit(), {FedtStockClass, FlblStockClass, FlblHelpStockClasses});
    ShowName(*FedtName, t.Name);

    // Page 2.
    const bool purchaseHelp = weanedGroup && !t.ToBeWeaned;
    FpnlPurchaseHelp->setVisible(purchaseHelp);
    ShowRow(!purchaseHelp, {FedtStartNum, FlblStartNum, FedtStartWt, FlblStartWt, FlblStartWtUnit});
    const bool weanDate = weanedGroup && t.ToBeWeaned;
    ShowRow(weanDate, {FedtWeanDate, FlblWeanDate});
    if (calendar) {
        const TDateTime first = calendar->Display().StartDate();
        // The last day allowed is the day before two years from the start of the run: a run from 1
        // July 2023 allows dates up to 30 June 2025.
        const TDateTime last = IncMonth(calendar->Run().StartDate(), 24) - 1;
        FedtWeanDate->SetMin(first);
        FedtWeanDate->SetMax(last);
        if (weanDate) {
            // The template's date is moved into the range only while the field is shown; a hidden
            // date keeps its value. What the page shows and what would be saved then agree.
            t.WeanDate = std::clamp(t.WeanDate, first, last);
            FedtWeanDate->SetDate(t.WeanDate);
        }
    }
    const bool weaningFixed = weanDate && weanedFromOtherMob;
    FedtWeanDate->setEnabled(!weaningFixed);
    for (QLineEdit* start : {FedtStartNum, FedtStartWt})
        start->setEnabled(!fromOtherMob && !weaningFixed);
    const bool woolShown = t.Species == spSheep && !weanedGroup;
    const bool fleeceBalanced = FleeceBalanced();
    // Balanced again as read (a shearing ticked back), the fleece is the
    // run's once more: a figure typed while the field was offered goes.
    if (fleeceBalanced && t.FleeceBalanced && IsEdit())
        t.StartFwt = FOldMob->StartFwt;
    FedtStartFwt->setEnabled(!fromOtherMob && !fleeceBalanced);
    // Collects a sentence for each reason why start fields are locked, so the user can see where
    // the figures come from. More than one can apply, and they share one label; the label is
    // hidden when there is none.
    QStringList fixed;
    if (fromOtherMob)
        fixed << t.Name + QStringLiteral(" start the year as ") + t.AgesFrom + QStringLiteral(" end it.");
    if (weaningFixed)
        fixed << t.Name + QStringLiteral(" are weaned from ") + t.WeanedFrom +
                     QStringLiteral(": the wean date, number and weight follow the mating of ") +
                     t.WeanedFrom + QLatin1Char('.');
    if (woolShown && fleeceBalanced && !fromOtherMob)
        fixed << QStringLiteral("The wool on the back at the start is what the year's growth and "
                                "shearings leave.");
    FlblStartFixed->setText(fixed.join(QLatin1Char(' ')));
    FlblStartFixed->setVisible(!fixed.isEmpty());
    FlblStartNum->setText(weanDate ? QStringLiteral("Number Weaned") : QStringLiteral("Start Number"));
    FlblStartWt->setText(weanDate ? QStringLiteral("Wean Live Weight") : QStringLiteral("Start Live Weight"));
    FStartNum->Show(t.StartNum);
    FStartWt->SetPicture(t.Species == spSheep ? QStringLiteral("0.0") : QStringLiteral("0"));
    FStartWt->Show(t.StartLwt);
    const bool sheep = t.Species == spSheep;
    ShowRow(sheep, {FlblHelpShearing, FedtShear1, FedtShear2});
    ShowRow(woolShown, {FedtStartFwt, FlblStartFwt, FlblStartFwtUnit});
    // What a year leaves is known only from the run of a mob as read: for
    // a mob still to be made or shorn, no figure is shown.
    const bool fleeceKnown = !fleeceBalanced || t.FleeceBalanced;
    // The fleece is stored in tenths of a kilogram, so 35 shows as 3.5. A negative value means
    // that none is known, and the field is then left empty instead of showing 0.
    FStartFwt->Show(t.StartFwt < 0 || !fleeceKnown ? std::nullopt : std::optional<double>(t.StartFwt / 10.0));
    FedtShear1->setChecked(t.Shear1);
    FedtShear2->setChecked(t.Shear2);
    for (int n : {1, 2}) {
        const bool ticked = n == 1 ? t.Shear1 : t.Shear2;
        // A reference, so that moving the date below changes the template too. A ticked shearing
        // before the start of the run is moved to its first day; an unticked one keeps its date in
        // case it is ticked later.
        TDateTime& date = n == 1 ? t.ShearDate1 : t.ShearDate2;
        TTavlDateEdit* field = edtShearDate(n);
        field->setVisible(sheep && ticked);
        (n == 1 ? FedtPlaceHolder1 : FedtPlaceHolder2)->setVisible(sheep && !ticked);
        if (calendar) {
            field->SetMin(calendar->Run().StartDate());
            field->SetMax(calendar->Run().EndDate());
            if (ticked && date < calendar->Run().StartDate())
                date = calendar->Run().StartDate();
        }
        field->SetDate(WholeDay(date));
    }

    // Page 3.
    t.CanMate = t.IsFemale() && (t.MixedAge || t.MinMateAge() <= t.StartAge + 12);
    // The defaults first, and on the mating page only, with the age the
    // earlier pages settled: they may find the dams too young for a first
    // mating.
    if (PageIndex() == 2 && t.IsFemale() && !t.MatingInitialised && calendar)
        t.InitialiseMatings(calendar->Run().StartDate());
    // Repeated because the mating defaults made just above can change ticks and ages can rule them
    // out. The tests below read the ticks, so this has to come first.
    t.FitTicksToAges();
    const bool firstPossible = t.FirstMatingPossible();
    // A mating of the mob an edited mob ages from is that mob's to keep or
    // not: its dates and percent are shown and can change here, not whether
    // it is.
    FedtMated1->setEnabled(firstPossible && !(t.Mated1 && t.Shown1.Mating && !t.Shown1.Own));
    if (calendar)
        FedtMated1->setText(QStringLiteral("This mob is pregnant or lactating at Start Date (") +
                            FormatDateTime(QStringLiteral("mmmm yy"), calendar->Run().StartDate()) +
                            QLatin1Char(')'));
    // The same rule as for the first mating: a ticked one that belongs to another mob cannot be
    // unticked here, while an unticked one can still be ticked.
    FedtMated2->setEnabled(!(t.Mated2 && t.Shown2.Mating && !t.Shown2.Own));
    // One repeating mating: its dates are typed once, as the first's, and
    // the year's are shown as they follow (a disabled date shows none).
    const bool repeats = t.OneRepeatingMating();
    FlblMatingRepeats->setVisible(repeats);
    FlblMatingBeforeRun->setVisible(calendar && t.FirstMatingEndsBeforeRun(calendar->Run().StartDate()));
    FedtMateDate2->SetReadOnly(repeats);
    FedtWeanDate2->SetReadOnly(repeats);
    FedtWeanPct2->setReadOnly(repeats);
    for (QWidget* following : std::initializer_list<QWidget*>{FedtMateDate2, FedtWeanDate2, FedtWeanPct2}) {
        ShowOnButtonFace(*following, repeats);
        // Tab passes over a field that takes no typing.
        following->setFocusPolicy(repeats ? Qt::NoFocus : Qt::StrongFocus);
    }
    // Both matings go through the same steps. An unticked one has its row hidden and its fields
    // left as they were, so no birth date is predicted for it.
    for (int n : {1, 2}) {
        const bool mated = n == 1 ? t.Mated1 : t.Mated2;
        edtMated(n)->setChecked(mated);
        ShowRow(mated,
                {edtMateDate(n), edtWeanDateN(n), edtWeanPct(n), n == 1 ? FlblMateDate1 : FlblMateDate2,
                 n == 1 ? FlblWeanDate1 : FlblWeanDate2, n == 1 ? FlblWeanPct1 : FlblWeanPct2});
        if (!mated)
            continue;
        const TDateTime mate = n == 1 ? t.MateDate1 : t.MateDate2;
        const TDateTime wean = n == 1 ? t.WeanDate1 : t.WeanDate2;
        edtMateDate(n)->SetDate(mate);
        // The young are weaned from the day they are born to a year after:
        // another day typed is refused, as the mating would not take it.
        // The day shown stays the one the template holds. Asked of the model
        // only while the page is shown.
        TTavlDateEdit& weanField = *edtWeanDateN(n);
        const TDateTime born = PageIndex() == 2 ? PredictBirthDate(t, mate) : 0;
        // Both limits are widened to take in the date the template holds: with a birth on 10
        // September and a stored weaning on 5 September the field starts at 5 September. Without
        // this the field could not show its own date. A predicted birth of 0 means none, and both
        // limits are then 0.
        weanField.SetMin(born != 0 ? std::min(born, WholeDay(wean)) : 0);
        weanField.SetMax(born != 0 ? std::max(LastWeanDate(born), wean) : 0);
        weanField.SetLimitsReason(born != 0 ? YoungWord().toLower() + QStringLiteral(" born on ") +
                                                  FormatDateTime(weanField.Format(), born) +
                                                  QStringLiteral(" are weaned within the year after")
                                            : QString());
        weanField.SetDate(wean);
        const int pct = n == 1 ? t.WeanPct1 : t.WeanPct2;
        (n == 1 ? FWeanPct1 : FWeanPct2)->Show(pct < 1 ? 0 : pct);
    }
    // Turned off only when every control is filled; from here on changes count as the user's
    // again.
    FUpdating = false;

    // A new mob can leave page 1 once it has a class and either an existing enterprise or a name
    // for a new one. UpdateButtons leaves this choice alone for a new mob on page 1, so it is made
    // here.
    if (PageIndex() == 0)
        btnNext1()->setEnabled(chosen && (t.Enterprise || !t.EntName.isEmpty()));
    UpdateButtons();
}

// Sets the button texts, whether they can be pressed, and the page count in the caption, all from
// the template and without touching a field. Handlers of values that affect no other control call
// this instead of UpdateControls.
void TFrameLiteMobWizard::UpdateButtons()
{
    const TMobTemplate& t = *FNewMob;
    const int page = PageIndex();
    btnPrev1()->setText(QStringLiteral("<< Prev"));
    btnPrev1()->setVisible(true);
    btnPrev1()->setEnabled(page != 0);
    QString next = QStringLiteral("Next >>");
    // An edited mob's groups as read follow its weaning: without one, no
    // page of young follows the matings.
    const bool groupsKnown = Follows(t) && t.MaxIndex() < 0;
    if ((page == 1 && !t.CanMate) || (page == 2 && (!t.HasOffspring() || groupsKnown)))
        next = QStringLiteral("Create Mob");
    // On the last group the button ends the wizard. It speaks of several mobs if either side has a
    // group that needs a new one.
    if (page == 3 && t.SelIndex() == t.MaxIndex())
        next = t.FemaleMobs().AnyToCreate() || t.MaleMobs().AnyToCreate() ? QStringLiteral("Create Mobs")
                                                                          : QStringLiteral("Create Mob");
    if (IsEdit()) {
        // The wording chosen above is compared as text, so the two must stay the same. In an edit
        // the ending reads Close while nothing differs from the old description. The plural
        // wording is not replaced, because new mobs for the young are made then as well.
        if (next == QStringLiteral("Create Mob"))
            next = t.SameAs(*FOldMob) ? QStringLiteral("Close") : QStringLiteral("Save Changes");
        // An edit can go on from any page, page 1 included, as long as there is a mob. This
        // replaces what UpdateControls set just before.
        btnNext1()->setEnabled(FMob != nullptr);
    } else if (page != 0) {
        btnNext1()->setEnabled(true);
    }
    btnNext1()->setText(next);
    btnNext1()->setVisible(true);
    // Three pages come before the young, and MaxIndex 1 means two groups, so there are 5 pages. On
    // the second group the page index is 3 and SelIndex 1, which makes it number 5 of 5. Without
    // young there are 3 pages, or 2 if the mob cannot mate.
    const int pages = t.HasOffspring() ? t.MaxIndex() + 4 : t.CanMate ? 3 : 2;
    const int number = page + 1 + (page == 3 ? t.SelIndex() : 0);
    SetCaption((IsEdit() ? QStringLiteral("Edit") : QStringLiteral("Add")) + QStringLiteral(" Mob (") +
               QString::number(number) + QStringLiteral(" of ") + QString::number(pages) + QLatin1Char(')'));
}

// Handlers of pages 1 to 3.

void TFrameLiteMobWizard::edtEnterpriseClick()
{
    TMobTemplate& t = *FNewMob;
    // The classes offered depend on the species, so the class chosen earlier does not carry over.
    // For a new mob this hides the age rows again until another class is picked.
    t.StockClass.clear();
    const int index = FedtEnterprise->currentIndex();
    if (index < 0)
        return;
    const QString text = FedtEnterprise->itemText(index);
    // An entry with a pointer is an existing enterprise, which brings its species along. One
    // without is for a new enterprise, and its species must come from its text.
    if (auto* enterprise = static_cast<TEnterprise*>(FedtEnterprise->itemData(index).value<void*>())) {
        t.Enterprise = enterprise;
        t.Species = enterprise->Species();
    } else {
        // The word found serves twice: it decides the species, and it is the name proposed for the
        // new enterprise, made unique in the plan. The field for that name appears because the
        // template's enterprise is set to null.
        const QString word = text.contains(QStringLiteral("Beef"))   ? QStringLiteral("Beef")
                             : text.contains(QStringLiteral("Deer")) ? QStringLiteral("Deer")
                                                                     : QStringLiteral("Sheep");
        t.Species = word == QStringLiteral("Beef")   ? spBeef
                    : word == QStringLiteral("Deer") ? spDeer
                                                     : spSheep;
        TPlan* plan = Plan();
        t.EntName = plan ? plan->Enterprises().UniqueName(word, true) : word;
        t.Enterprise = nullptr;
    }
    UpdateControls();
}

// The name decides whether page 1 can be left, a test made in UpdateControls, so the full refresh
// is needed here and not just the buttons.
void TFrameLiteMobWizard::edtEntNameChange()
{
    FNewMob->EntName = TypedName(FedtEntName->text());
    UpdateControls();
}

// Applies the class picked to the template, which can change more than its name, so all controls
// are filled again. The entry's data gives the index into StockClassList, not its position in the
// list.
void TFrameLiteMobWizard::edtStockClassClick()
{
    const int index = FedtStockClass->currentIndex();
    if (index < 0)
        return;
    FNewMob->ApplyStockClass(*StockClassList.Items(FedtStockClass->itemData(index).toInt()));
    UpdateControls();
}

// Only the buttons are refreshed while the name is typed. The notes that quote the mob's name are
// renewed at the next UpdateControls.
void TFrameLiteMobWizard::edtNameChange()
{
    FNewMob->Name = TypedName(FedtName->text());
    UpdateButtons();
}

// Index 2 is mixed age and 1 finishing; any other index counts as replacement. For an edited mob
// the old description goes along, so that the choice can refer to what was read.
void TFrameLiteMobWizard::edtAgeClassClick()
{
    const int index = FedtAgeClass->currentIndex();
    FNewMob->ChooseAgeClass(index == 2, index == 1, IsEdit() ? FOldMob.get() : nullptr);
    UpdateControls();
}

void TFrameLiteMobWizard::edtBornAtStartClick()
{
    FNewMob->SetBornAtStart(FedtBornAtStart->isChecked());
    UpdateControls();
}

// The age field belongs to mobs alive at the start, whose age is at least 1. A typed 0 or less
// would stand for birth during the year and so hide the field being typed in, so it becomes 1. The
// raise is skipped when the field is hidden.
void TFrameLiteMobWizard::edtAge1Change(double Value)
{
    TMobTemplate& t = *FNewMob;
    t.StartAge = static_cast<int>(Value);
    if (t.StartAge <= 0 && !FedtAge1->isHidden())
        t.StartAge = 1;
    UpdateControls();
}

void TFrameLiteMobWizard::edtAge2Change(double Value)
{
    // The page is not made again: the first digit of an age typed here can
    // read as young of the year, which would hide the very field the rest
    // of the typing goes into.
    FNewMob->StartAge = static_cast<int>(Value) - 12;
    // Typing 24 passes through 2, a start age of -10, before it gives 12. Only the start age field
    // is renewed after each step.
    FAge1->Show(FNewMob->StartAge);
}

// Sets the age from the month and proposes a weaning date from the first of that month. Item 2
// gives a start age of -2; with a display year from 1 July and lambs at 90 days, the date becomes
// 30 November. Calves get 154 days and fawns 112.
void TFrameLiteMobWizard::edtBirthMonthClick()
{
    TMobTemplate& t = *FNewMob;
    const int item = FedtBirthMonth->currentIndex();
    const TCalendar* calendar = Cal();
    if (item < 0 || !calendar)
        return;
    t.StartAge = -item;
    // A weaning from another mob keeps its day.
    const int days = t.Species == spBeef ? 154 : t.Species == spDeer ? 112 : 90;
    if (!t.WeaningFromOtherMob())
        t.WeanDate = IncMonth(calendar->Display().StartDate(), item) + days;
    UpdateControls();
}

void TFrameLiteMobWizard::edtWeanedAtStartClick()
{
    FNewMob->WeanedAtStart = FedtWeanedAtStart->isChecked();
    UpdateControls();
}

// The two buttons exclude each other, so asking one is enough. The choice decides whether page 2
// shows a wean date or the help on purchases.
void TFrameLiteMobWizard::grpWeanedClick()
{
    FNewMob->ToBeWeaned = FrbWeanedHere->isChecked();
    UpdateControls();
}

// The date is stored as typed and the fields are not filled again. UpdateControls moves it into
// range the next time it runs.
void TFrameLiteMobWizard::edtWeanDateChange()
{
    FNewMob->WeanDate = FedtWeanDate->Date();
    UpdateButtons();
}

void TFrameLiteMobWizard::edtStartNumChange(double Value)
{
    FNewMob->StartNum = static_cast<int>(Value);
    // The last page's button tells a change from none.
    UpdateButtons();
}

void TFrameLiteMobWizard::edtStartWtChange(double Value)
{
    // Asked before the weight is stored, since the answer depends on it. Only a change in the
    // answer is worth filling all controls again; otherwise the field being typed in is left
    // alone.
    const bool balanced = FleeceBalanced();
    FNewMob->StartLwt = static_cast<float>(Value);
    // A mob without a weight opens with the fleece typed, which is offered
    // again; the last page's button tells a change from none.
    if (FleeceBalanced() != balanced)
        UpdateControls();
    else
        UpdateButtons();
}

// A typed 3.5 is stored as 35, and UpdateControls divides by 10 again to show it. Rounding to the
// nearest whole number keeps small errors of the multiplication out of the stored value.
void TFrameLiteMobWizard::edtStartFwtChange(double Value)
{
    // Kept in tenths of a kilogram, as a whole number.
    FNewMob->StartFwt = static_cast<int>(std::nearbyint(Value * 10));
    // The last page's button tells a change from none.
    UpdateButtons();
}

// A tick swaps the date with its placeholder and can change whether the opening fleece is typed or
// comes out of the run, so every control is filled again.
void TFrameLiteMobWizard::edtShearClick(int Shearing)
{
    (Shearing == 1 ? FNewMob->Shear1 : FNewMob->Shear2) = edtShear(Shearing)->isChecked();
    UpdateControls();
}

void TFrameLiteMobWizard::edtShearDateChange(int Shearing)
{
    (Shearing == 1 ? FNewMob->ShearDate1 : FNewMob->ShearDate2) = edtShearDate(Shearing)->Date();
    UpdateButtons();
}

void TFrameLiteMobWizard::edtMatedClick(int Mating)
{
    // A mating ticked beside the one repeating mating is that mating, a
    // year on or back: what the other shows stays. Another weaning: the
    // groups read no longer describe it, until the ticks are set back.
    if (FNewMob->TickMating(Mating, edtMated(Mating)->isChecked(), IsEdit() ? FOldMob.get() : nullptr))
        UpdateOffspringTargets(true);
    UpdateControls();
}

// Stores a mating date and moves the dates that depend on it. A date equal to the stored one is
// ignored, as taking it would replace a weaning date typed by hand with the default one.
void TFrameLiteMobWizard::edtMateDateChange(int Mating)
{
    TMobTemplate& t = *FNewMob;
    const TDateTime date = edtMateDate(Mating)->Date();
    if (date == (Mating == 1 ? t.MateDate1 : t.MateDate2))
        return;
    if (Mating == 1) {
        // The first mating leads the second: a mating on 1 April 2024 gets its default weaning
        // date, the second mating becomes 1 April 2025, and the second weaning lies a year after
        // the first. A change to the second mating leaves the first alone.
        t.MateDate1 = date;
        t.WeanDate1 = t.DefaultWeanDate(date);
        t.MateDate2 = IncMonth(date, 12);
        t.WeanDate2 = IncMonth(t.WeanDate1, 12);
        t.FollowRepeatingMating(1);
    } else {
        t.MateDate2 = date;
        t.WeanDate2 = t.DefaultWeanDate(date);
    }
    UpdateControls();
}

// Like the mating date, but it moves no mating. An unchanged date returns early, which spares a
// refresh of all the controls.
void TFrameLiteMobWizard::edtWeanDateNChange(int Mating)
{
    TMobTemplate& t = *FNewMob;
    const TDateTime date = edtWeanDateN(Mating)->Date();
    if (date == (Mating == 1 ? t.WeanDate1 : t.WeanDate2))
        return;
    if (Mating == 1) {
        t.WeanDate1 = date;
        // A weaning date of 0 is one not set yet, and only then does the second follow a year
        // after the first. A date already there is kept.
        if (t.WeanDate2 == 0)
            t.WeanDate2 = IncMonth(date, 12);
        t.FollowRepeatingMating(1);
    } else {
        t.WeanDate2 = date;
    }
    UpdateControls();
}

void TFrameLiteMobWizard::edtWeanPct1Change(double Value)
{
    TMobTemplate& t = *FNewMob;
    t.WeanPct1 = static_cast<int>(Value);
    // A negative percent is one not set yet. Typing 120 for the first mating then gives the second
    // 120 too; once the second has its own figure, this test no longer copies to it.
    if (t.WeanPct2 < 0)
        t.WeanPct2 = t.WeanPct1;
    t.FollowRepeatingMating(1);
    UpdateControls();
}

void TFrameLiteMobWizard::edtWeanPct2Change(double Value)
{
    FNewMob->WeanPct2 = static_cast<int>(Value);
    UpdateControls();
}

// Handlers of page 4.

void TFrameLiteMobWizard::edtMobsClick()
{
    // Stores the chosen destination in the group, in the reverse of what ShowOffspringPage does to
    // select the entry. The two must agree on the order that DestinationMobs gives the list.
    TMobTemplate& t = *FNewMob;
    TOffspring* group = t.SelOffspring();
    if (!group)
        return;
    const QStringList items = FedtMobs->Items();
    const auto count = static_cast<int>(items.size());
    const int index = FedtMobs->ItemIndex();
    if (index < 0)
        return;
    const bool female = group->IsFemale();
    // Item 0 is none, and the new entries are told by their distance from the end. In a list of 5
    // for ram lambs, 4 is mixed, 3 wether and 2 ram, and what remains, here item 1, names a mob.
    if (index == 0) {
        group->SetMobType(otNone);
    } else if (index == count - 1) {
        group->SetMobType(otNewMixed);
    } else if (index == count - 2) {
        group->SetMobType(female ? otNewFemale : otNewNeuter);
    } else if (!female && t.Species != spDeer && index == count - 3) {
        group->SetMobType(otNewMale);
    } else {
        const QString text = items.at(index);
        group->SetMobType(otExisting);
        // The count and total weight are summed up below, so they start from zero; otherwise
        // choosing the same mob twice would count its animals twice.
        group->SetExistingNum(0);
        group->SetExistingWtTot(0);
        group->SetName(text);
        // The entry stands for a new mob planned for another group, so there is no mob to look up
        // and the other groups are searched instead. Ewe Lambs [New] is looked up as Ewe Lambs; 40
        // young there at 25 kg give a count of 40 and a total of 1000 kg. The group keeps the text
        // with the mark as its name.
        if (text.contains(NewMobEntryMark)) {
            QString name = text;
            name.remove(name.indexOf(NewMobEntryMark), NewMobEntryMark.size());
            for (const TOffspringList* side : {&t.FemaleMobs(), &t.MaleMobs()})
                for (int i = 0; i < side->Count(); ++i)
                    if (const TOffspring& other = *side->Offspring(i); other.Name() == name) {
                        group->SetExistingNum(group->ExistingNum() + other.Number());
                        group->SetExistingWtTot(group->ExistingWtTot() +
                                                static_cast<float>(other.Number()) * other.Weight());
                    }
        } else if (t.Enterprise) {
            // An existing mob is found by its latest name in the run, the name DestinationMobs
            // listed. Its number and start weight are taken from the period that holds the weaning
            // date. If no period covers that day, nothing is added.
            const TCalendar* calendar = Cal();
            const int lastCode = calendar ? calendar->Run().LastCode() : 0;
            TMobList& mobs = t.Enterprise->Mobs();
            for (int i = 0; i < mobs.Count(); ++i)
                if (TMob& mob = *mobs.Mobs(i); mob.Names().MostRecent(lastCode) == text)
                    if (const TMobPeriod* period = mob.MobPeriods().GetByDate(group->WeanDate())) {
                        group->SetExistingNum(group->ExistingNum() + period->Number());
                        group->SetExistingWtTot(group->ExistingWtTot() +
                                                static_cast<float>(period->Number()) * period->StartLiveWt());
                    }
        }
    }
    // The page is filled again because the choice decides which fields can be used, whether a name
    // is proposed and what the details at the bottom say.
    ShowOffspringPage();
    UpdateButtons();
}

void TFrameLiteMobWizard::edtNumWeanedValidate()
{
    TOffspring* group = FNewMob->SelOffspring();
    if (!group)
        return;
    // Only a number that differs counts as typed. Leaving the field with the same figure must not
    // stop the side following the weaning that was read.
    if (group->Number() != FedtNumWeaned->AsInteger()) {
        if (group->Parent())
            group->Parent()->StopFollowing();
        group->SetNumberTyped(true);
    }
    group->SetNumber(FedtNumWeaned->AsInteger());
    ShowOffspringPage();
    // The other groups are brought into line with the new number, after this page has been filled
    // again. The buttons come last, as they depend on the groups that result.
    UpdateOffspringTargets(false);
    UpdateButtons();
}

// Takes a weight back only if it looks different from the proposed one. With a proposed 27.4 kg
// shown as 27, a typed 27 keeps 27.4, so passing through the field changes nothing.
void TFrameLiteMobWizard::edtWeanWtValidate()
{
    TOffspring* group = FNewMob->SelOffspring();
    if (!group)
        return;
    // A weight typed as the group's own shows is that weight, to the
    // decimals the field hides.
    const float typed = FedtWeanWt->Value();
    group->SetWeight(WeightsShowAlike(typed, group->ProposedWeight()) ? group->ProposedWeight() : typed);
    ShowOffspringPage();
    // On the last page the button says whether the edit saves a change.
    UpdateButtons();
}

// Puts the typed name through a scratch group first, so that it is compared and checked in the
// form in which it would be stored. The group itself is changed only once the name has been
// accepted.
void TFrameLiteMobWizard::edtMobNameValidate()
{
    TOffspring* group = FNewMob->SelOffspring();
    if (!group)
        return;
    // The name as the group stores it, its first letter made upper case.
    TOffspring typed(nullptr, group->Species());
    typed.SetName(TypedName(FedtMobName->Text()));
    TPlan* plan = Plan();
    // A name that equals the stored one is not checked, so leaving the field unchanged raises no
    // message. A refused name is replaced in the field by the old one. Without a plan there is
    // nothing to check against, and the name is taken.
    if (const QString refused = plan && typed.Name() != group->Name()
                                    ? WhyYoungMobNameRefused(*FNewMob, *group, typed.Name(), *plan)
                                    : QString();
        !refused.isEmpty()) {
        UserInterface().ShowMessageBox(refused, mkWarning);
        FedtMobName->SetText(group->Name());
        return;
    }
    group->SetName(typed.Name());
    // The field reads the name as it is kept.
    FedtMobName->SetText(group->Name());
}

// Item 0 is Finishing, and any other selection counts as a replacement mob. No other field on the
// page depends on it, so nothing is filled again.
void TFrameLiteMobWizard::edtMobCategoryClick()
{
    if (TOffspring* group = FNewMob->SelOffspring())
        group->SetFinishing(FedtMobCategory->ItemIndex() == 0);
}
