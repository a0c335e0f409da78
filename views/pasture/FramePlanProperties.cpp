/*
 * Builds a form of fields for one plan and carries values both ways between them. The constructor
 * creates the fields and ties the editable ones to validate methods. Refresh finds the plan for
 * the selection, fills the fields and decides which are read-only, while a validate method writes
 * its own field back to the plan or its blocks. FPlan links the two directions: it is null when
 * the selection has no plan, and entries are then ignored. In a long-term run the pasture figures
 * come from the model's results, and their panel is hidden.
 */
#include "views/pasture/FramePlanProperties.h"

#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/StringPanel.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/DateText.h"
#include "core/calendar/DateTime.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "finance/Price.h"
#include "finance/dump/ModelSummary.h"
#include "pasture/BlockList.h"
#include "pasture/land/Paddock.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/ModelPeriodSet.h"
#include "shell/main/Guard.h"
#include "views/pasture/ViewTools.h"

#include <QLabel>
#include <QToolButton>

#include <array>
#include <cmath>

namespace {

constexpr int PlanLeft = 10;
constexpr int PlanRowWidth = 298;
constexpr int PlanRowHeight = 21;
constexpr int PlanRowStep = 24;
constexpr int PlanFieldWidth = 130;

// The method list's items in order.
constexpr TCapValMethod CapValMethods[] = {cmTax, cmStore, cmStoreFixed};

QLabel* PlanPanelHeading(QWidget* Parent, const char* Name, const QString& Text)
{
    auto* label = new QLabel(Text, Parent);
    label->setObjectName(QLatin1String(Name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->move(0, 0);
    return label;
}

} // namespace

// Members are initialised in the order the class declares them, so each panel must stay declared
// before the widgets that take it as parent here. The number and list fields start as null and are
// made in the body.
TFramePlanProperties::TFramePlanProperties(QWidget* Parent)
    : TFrameProperties(Parent), FedtArea(nullptr), FedtPrices(nullptr), FpnlCapVal(new QWidget(PanelFront())),
      FedtCapVal(nullptr), FedtCapValMonth(new TStringPanel(FpnlCapVal)),
      FbtnMonthPrev(new QToolButton(FpnlCapVal)), FbtnMonthNext(new QToolButton(FpnlCapVal)),
      FpnlPasture(new QWidget(PanelFront())), FedtStartCover(nullptr), FedtStartGreen(nullptr),
      FedtStartDead(nullptr), FedtStartStem(nullptr), FedtStartControl(nullptr)
{
    SetEditable(true);
    SetPageName(QStringLiteral("Properties"));
    SetHelpPage(QStringLiteral("modelproperties"));

    FedtArea = NumberField(PanelFront(), "edtArea", QStringLiteral("Area"), qkArea, QStringLiteral("ha"), 1,
                           &TFramePlanProperties::edtAreaValidate);
    FedtArea->move(PlanLeft, 10);
    FedtPrices = ListField(PanelFront(), "edtPrices", QStringLiteral("Schedule"),
                           &TFramePlanProperties::edtPricesValidate);
    FedtPrices->move(PlanLeft, 10 + PlanRowStep);

    FpnlCapVal->setObjectName(QStringLiteral("pnlCapVal"));
    // The top is 10 + 2 * 24 + 6 = 64, below the area row at 10 and the schedule row at 34. The
    // height of 3 * 24 = 72 holds the heading, the method and the month.
    FpnlCapVal->setGeometry(PlanLeft, 10 + 2 * PlanRowStep + 6, PlanRowWidth, 3 * PlanRowStep);
    PlanPanelHeading(FpnlCapVal, "Label1", QStringLiteral("Capital Value of Stock"));
    FedtCapVal = ListField(FpnlCapVal, "edtCapVal", QStringLiteral("Method"),
                           &TFramePlanProperties::edtCapValValidate);
    FedtCapVal->SetItems({QStringLiteral("Use Tax Values"), QStringLiteral("Use Store Prices"),
                          QStringLiteral("Use Store Prices (fixed month)")});
    FedtCapVal->SetFieldWidth(200);
    FedtCapVal->move(0, PlanRowStep);
    FedtCapValMonth->setObjectName(QStringLiteral("edtCapValMonth"));
    FedtCapValMonth->SetCaption(QStringLiteral("Month"));
    FedtCapValMonth->SetReadOnly(true);
    // The 40 left free on the right hold the arrows: the field ends at 258, and the buttons of
    // width 18 start at 260 and 279.
    FedtCapValMonth->setGeometry(0, 2 * PlanRowStep, PlanRowWidth - 40, PlanRowHeight);
    FedtCapValMonth->SetFieldWidth(PlanFieldWidth);
    // The arrows step the month: left back, right on.
    FbtnMonthPrev->setObjectName(QStringLiteral("UpDown1Prev"));
    FbtnMonthPrev->setArrowType(Qt::LeftArrow);
    FbtnMonthPrev->setGeometry(PlanRowWidth - 38, 2 * PlanRowStep, 18, PlanRowHeight);
    FbtnMonthNext->setObjectName(QStringLiteral("UpDown1Next"));
    FbtnMonthNext->setArrowType(Qt::RightArrow);
    FbtnMonthNext->setGeometry(PlanRowWidth - 19, 2 * PlanRowStep, 18, PlanRowHeight);
    connect(FbtnMonthPrev, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { btnMonthPrevClick(); }); });
    connect(FbtnMonthNext, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { btnMonthNextClick(); }); });

    FpnlPasture->setObjectName(QStringLiteral("pnlPasture"));
    // Qt's bottom() is top + height - 1, here 64 + 72 - 1 = 135, so this panel starts at 143. Its
    // six rows are the heading and five fields.
    FpnlPasture->setGeometry(PlanLeft, FpnlCapVal->geometry().bottom() + 8, PlanRowWidth, 6 * PlanRowStep);
    PlanPanelHeading(FpnlPasture, "Label2", QStringLiteral("Initial Pasture Conditions"));
    FedtStartCover = NumberField(FpnlPasture, "edtStartCover", QStringLiteral("Cover"), qkCover,
                                 QStringLiteral("kgDM/ha"), 0, &TFramePlanProperties::edtStartCoverValidate);
    // A paddock keeps an initial cover below 10000.
    FedtStartCover->SetRangeMax(TPaddock::LargestInitialCover);
    FedtStartGreen = NumberField(FpnlPasture, "edtStartGreen", QStringLiteral("Percent Green"), qkPercent,
                                 QStringLiteral("%"), 1, &TFramePlanProperties::edtStartGreenValidate);
    FedtStartDead = NumberField(FpnlPasture, "edtStartDead", QStringLiteral("Percent Dead"), qkPercent,
                                QStringLiteral("%"), 1, &TFramePlanProperties::edtStartDeadValidate);
    // Stem gets no validate method because it is shown only; nothing on this page writes it.
    FedtStartStem = NumberField(FpnlPasture, "edtStartStem", QStringLiteral("Percent Stem"), qkPercent,
                                QStringLiteral("%"), 1, nullptr);
    FedtStartControl =
        NumberField(FpnlPasture, "edtStartControl", QStringLiteral("Pasture Control"), qkPercent,
                    QStringLiteral("%"), 1, &TFramePlanProperties::edtStartControlValidate);
    // The heading has the row at 0, so cover starts at 24 and the last field, pasture control,
    // lands at 5 * 24 = 120.
    int top = PlanRowStep;
    for (TNumPanel* field :
         {FedtStartCover, FedtStartGreen, FedtStartDead, FedtStartStem, FedtStartControl}) {
        field->move(0, top);
        field->SetDisplayZero(true);
        top += PlanRowStep;
    }
    for (TNumPanel* field : {FedtStartGreen, FedtStartDead, FedtStartStem, FedtStartControl})
        field->SetRangeMax(100);
    FedtStartStem->SetReadOnly(true);
    FedtArea->SetDisplayZero(true);
}

TFramePlanProperties::~TFramePlanProperties()
{
    DetachControls(*this);
}

// Creates a number field in the page's common row size. Validate is a pointer to a member of this
// frame, run through RunGuarded when the field validates; null leaves the field without a
// callback.
TNumPanel* TFramePlanProperties::NumberField(QWidget* Parent, const char* Name, const QString& Caption,
                                             TQuantityKind Kind, const QString& Suffix, int Decimals,
                                             void (TFramePlanProperties::*Validate)())
{
    auto* field = new TNumPanel(Parent);
    field->setObjectName(QLatin1String(Name));
    field->SetCaption(Caption);
    field->SetKind(Kind);
    field->SetSuffix(Suffix);
    field->SetDecimals(Decimals);
    field->SetAllowMissing(false);
    field->resize(PlanRowWidth, PlanRowHeight);
    field->SetFieldWidth(PlanFieldWidth);
    if (Validate)
        field->SetOnValidate(
            [this, Validate](QObject*) { RunGuarded([this, Validate] { (this->*Validate)(); }); });
    return field;
}

// Creates a list field without items: the methods are filled in once by the constructor, the
// schedules at each Refresh. Unlike in NumberField, Validate must not be null, since the callback
// is set without a test.
TListPanel* TFramePlanProperties::ListField(QWidget* Parent, const char* Name, const QString& Caption,
                                            void (TFramePlanProperties::*Validate)())
{
    auto* field = new TListPanel(Parent);
    field->setObjectName(QLatin1String(Name));
    field->SetCaption(Caption);
    field->resize(PlanRowWidth, PlanRowHeight);
    field->SetFieldWidth(170);
    field->SetOnValidate(
        [this, Validate](QObject*) { RunGuarded([this, Validate] { (this->*Validate)(); }); });
    return field;
}

void TFramePlanProperties::Refresh()
{
    TFrameProperties::Refresh();
    const bool longTerm = LongTerm();
    FpnlPasture->setVisible(!longTerm);
    // Heights are taken relative to a text size of 8. A bottom of 138 gives 138 + 10 = 148 at size
    // 8, and 207 + 10 = 217 at size 12. In a long-term run the page ends below the capital value
    // panel, because the pasture panel is hidden.
    const double scale = RuveloPersist().ScreenText() / 8.0;
    const int bottom = (longTerm ? FpnlCapVal->geometry().bottom() : FpnlPasture->geometry().bottom()) + 3;
    PanelBack()->setFixedHeight(static_cast<int>(std::lround(scale * bottom)) + 10);
    show();
    EnablePrintExport(false, false);
    // Cleared before the lookup, so a selection without a plan, or a farm without automatic
    // prices, keeps nothing from the previous refresh.
    FPlan = nullptr;
    FLocalCopy.clear();
    TUndoObject* object = SelObject();
    if (auto* plan = dynamic_cast<TPlan*>(object))
        FPlan = plan;
    else if (auto* farm = dynamic_cast<TFarm*>(object))
        FPlan = farm->Plans().ActualOrPlan();
    TFarm* farm = Farm();
    if (!FPlan || !farm) {
        ShowNoPlan();
        return;
    }
    // ShowNoPlan switches the display of zeros off to leave the fields blank, so it has to be
    // switched on again once there is a plan.
    for (TNumPanel* field : NumberFields())
        field->SetDisplayZero(true);

    QStringList schedules;
    // Stays -1, which selects nothing, if the plan's own schedule is not among the farm's.
    int selected = -1;
    TPriceList& prices = farm->Schedules();
    TPrice* own = FPlan->Schedule();
    for (int i = 0; i < prices.Count(); ++i) {
        schedules << prices.Prices(i)->Name();
        if (prices.Prices(i) == own)
            selected = i;
    }
    // The offer to copy goes behind the farm's schedules: with three of them it has index 3, which
    // is no schedule's index. Its exact text is kept in FLocalCopy, by which edtPricesValidate
    // recognises it.
    if (TPrice* automatic = prices.AutoPrices()) {
        FLocalCopy = QStringLiteral("<Local copy of ") + automatic->Name() + QLatin1Char('>');
        schedules << FLocalCopy;
    }
    FedtPrices->SetItems(schedules);
    FedtPrices->SetItemIndex(selected);

    FedtArea->SetValue(FPlan->Blocks().TotalArea());

    const TCapValMethod method = FPlan->CapValMethod();
    // The reverse of CapValMethods. This line, that array and the item texts set in the
    // constructor must keep the same order, or the page would show one method and store another.
    FedtCapVal->SetItemIndex(method == cmTax ? 0 : method == cmStore ? 1 : 2);
    const bool fixed = method == cmStoreFixed;
    FedtCapValMonth->setEnabled(fixed);
    FbtnMonthPrev->setEnabled(fixed);
    FbtnMonthNext->setEnabled(fixed);
    if (fixed) {
        // A month code is year * 100 + month: 202407 gives year 2024 and month 7. A code whose
        // month falls outside 1 to 12, such as 0, shows an empty text and is not passed to
        // EncodeDate.
        const int code = FPlan->CapValMonthCode();
        const int year = code / 100;
        const int month = code - year * 100;
        FedtCapValMonth->SetText(month >= 1 && month <= 12
                                     ? FormatDateTime(QStringLiteral("mmmm yyyy"), EncodeDate(year, month, 1))
                                     : QString());
    } else {
        FedtCapValMonth->SetText(QString());
    }

    // A long-term run has no entered start, so the figures are read from the set of all the
    // model's periods. The fields are filled even though their panel is hidden.
    if (longTerm) {
        const TPastureData& pasture = FPlan->Model().Periods().All()->Data().Pasture();
        FedtStartCover->SetValue(pasture.StartCover());
        FedtStartGreen->SetValue(pasture.StartPctGreen());
        FedtStartDead->SetValue(pasture.StartPctDead());
        FedtStartStem->SetValue(pasture.StartPctStem());
        FedtStartControl->SetValue(FPlan->Model().FinalControl() * 100);
    } else {
        TBlockList& blocks = FPlan->Blocks();
        FedtStartCover->SetValue(blocks.InitialCover());
        FedtStartGreen->SetValue(blocks.InitialPctGreen());
        FedtStartDead->SetValue(blocks.InitialPctDead());
        FedtStartStem->SetValue(blocks.InitialPctStem());
        // Control is held as a fraction and shown as a percentage, 0.85 as 85;
        // edtStartControlValidate divides it again.
        FedtStartControl->SetValue(blocks.InitialControl() * 100);
    }

    const bool locked = Locked();
    FedtPrices->SetReadOnly(locked);
    FedtCapVal->SetReadOnly(locked);
    FedtArea->SetReadOnly(locked);
    // Area, schedule and method follow the lock alone. The starting pasture is also closed in a
    // long-term run, where it shows results that an entry could not change.
    for (TNumPanel* field : {FedtStartCover, FedtStartControl, FedtStartGreen, FedtStartDead})
        field->SetReadOnly(locked || longTerm);
    FedtStartStem->SetReadOnly(true);
}

std::array<TNumPanel*, 6> TFramePlanProperties::NumberFields() const
{
    return {FedtArea, FedtStartCover, FedtStartGreen, FedtStartDead, FedtStartStem, FedtStartControl};
}

void TFramePlanProperties::ShowNoPlan()
{
    // With the plan gone, a validate method that still runs finds null and writes nothing.
    FPlan = nullptr;
    FedtPrices->ClearItems();
    FedtPrices->SetItemIndex(-1);
    FedtCapVal->SetItemIndex(-1);
    FedtCapValMonth->SetText(QString());
    FedtCapValMonth->setEnabled(false);
    FbtnMonthPrev->setEnabled(false);
    FbtnMonthNext->setEnabled(false);
    FedtPrices->SetReadOnly(true);
    FedtCapVal->SetReadOnly(true);
    for (TNumPanel* field : NumberFields()) {
        // Zero display goes off before the value is set to 0, so that the field appears empty
        // instead of showing a figure.
        field->SetDisplayZero(false);
        field->SetValue(0);
        field->SetReadOnly(true);
    }
}

void TFramePlanProperties::TidyUp()
{
    TFrameProperties::TidyUp();
    // Stem is left out because it is read-only and has no validate method to run. The lists are
    // not asked either; only the number fields are committed here.
    for (TNumPanel* field : {FedtArea, FedtStartCover, FedtStartGreen, FedtStartDead, FedtStartControl})
        field->ValidateIfChanged();
}

void TFramePlanProperties::GetCSV1(QStringList& ACSV)
{
    // Without a plan the caller's list is left as it came.
    if (FPlan)
        TModelSummary(*FPlan).GetCSV1(ACSV);
}

void TFramePlanProperties::edtAreaValidate()
{
    if (!FPlan)
        return;
    TBlockList& blocks = FPlan->Blocks();
    // The total area is held by the blocks, so a plan that has none gets its first one before the
    // total is set.
    if (blocks.Count() == 0)
        blocks.AddItem();
    blocks.SetTotalArea(FedtArea->Value());
    // The blocks' shares hold their sum within an area's limit, below a
    // typed one there: the field shows what the scenario keeps, refreshed
    // or not (automatic calculation off).
    FedtArea->SetValue(blocks.TotalArea());
}

void TFramePlanProperties::edtPricesValidate()
{
    TFarm* farm = Farm();
    if (!FPlan || !farm) {
        ShowNoPlan();
        return;
    }
    for (TNumPanel* field : NumberFields())
        field->SetDisplayZero(true);
    TPriceList& prices = farm->Schedules();
    const int index = FedtPrices->ItemIndex();
    TPrice* automatic = prices.AutoPrices();
    // This item is tested before the index, which for it lies past the last schedule. Choosing it
    // adds a new schedule to the farm. SetAuto(false) follows Assign, so that the copy ends up as
    // an ordinary schedule whatever Assign carried over.
    if (automatic && !FLocalCopy.isEmpty() && FedtPrices->Text() == FLocalCopy) {
        TPrice* copy = prices.AddItem();
        copy->Assign(*automatic);
        copy->SetAuto(false);
        FPlan->SetSchedule(copy);
        return;
    }
    // An index of -1 means that nothing is chosen and leaves the plan's schedule as it was.
    if (index >= 0 && index < prices.Count())
        FPlan->SetSchedule(prices.Prices(index));
}

void TFramePlanProperties::edtCapValValidate()
{
    const int index = FedtCapVal->ItemIndex();
    // The range test guards the array, as the index is -1 while no method is selected.
    if (FPlan && index >= 0 && index < 3)
        FPlan->SetCapValMethod(CapValMethods[index]);
}

// Uses FPlan without a test, so a caller must have checked it, as both arrow methods do. The plan
// is touched after the new code is in place, not before.
void TFramePlanProperties::StepMonth(int Code)
{
    FPlan->SetCapValMonthCode(Code);
    FPlan->TouchFinancial();
}

void TFramePlanProperties::btnMonthNextClick()
{
    // The method is tested here as well as in Refresh, which disables the arrows for the other
    // methods: the month has a meaning only with a fixed month.
    if (FPlan && FPlan->CapValMethod() == cmStoreFixed)
        StepMonth(NextMonthCode(FPlan->CapValMonthCode()));
}

void TFramePlanProperties::btnMonthPrevClick()
{
    if (FPlan && FPlan->CapValMethod() == cmStoreFixed)
        StepMonth(PrevMonthCode(FPlan->CapValMonthCode()));
}

void TFramePlanProperties::edtStartCoverValidate()
{
    if (FPlan)
        FPlan->Blocks().SetInitialCover(FedtStartCover->Value());
}

void TFramePlanProperties::edtStartGreenValidate()
{
    if (FPlan)
        FPlan->Blocks().SetInitialPctGreen(FedtStartGreen->Value());
}

void TFramePlanProperties::edtStartDeadValidate()
{
    if (FPlan)
        FPlan->Blocks().SetInitialPctDead(FedtStartDead->Value());
}

void TFramePlanProperties::edtStartControlValidate()
{
    // Turns the percentage shown into the fraction the blocks hold: 85 is stored as 0.85, and the
    // field's maximum of 100 as 1.
    if (FPlan)
        FPlan->Blocks().SetInitialControl(FedtStartControl->Value() / 100);
}
