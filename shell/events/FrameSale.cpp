/*
 * Extends the disposal editor with a sale's destination, weight, prices and table of grades.
 * Refresh and RefreshMeans both go through LoadSale, which copies the sale into the fields for the
 * age part being viewed; Refresh then settles which fields may be edited. The field handlers write
 * back to that same part, picked by ViewAge() at the time of the edit. The grades table stores
 * nothing: it asks for each cell through a callback that reads the current sale.
 */
#include "shell/events/FrameSale.h"

#include "controls/FairReport.h"
#include "controls/FairReportBand.h"
#include "controls/ReportCell.h"
#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/widgets/PanelButton.h"
#include "core/farm/Plan.h"
#include "events/EventList.h"
#include "events/dispose/Sale.h"
#include "events/dispose/SaleGrades.h"
#include "finance/ScheduleIncrement.h"
#include "finance/StockPriceClass.h"
#include "livestock/Mob.h"
#include "shell/events/EditorLook.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Shared by the three bands of the table and its header captions, which have to agree; a new
// column also needs a case in FairReportGradesGetCell.
constexpr int GradeCols = 6;

// Entry picks one of two forms. An entry field is 60 wide, editable, and may be left missing; a
// model field is 110 wide and read-only, its 58-wide value leaving 52 for the caption.
TNumPanel* PriceField(QWidget* Parent, const char* Name, const QString& Caption, TQuantityKind Kind,
                      int Decimals, bool Entry)
{
    auto* field = new TNumPanel(Parent);
    field->setObjectName(QLatin1String(Name));
    field->SetCaption(Caption);
    field->SetKind(Kind);
    field->SetDecimals(Decimals);
    field->setFixedSize(Entry ? 60 : 110, 21);
    field->SetFieldWidth(58);
    field->SetReadOnly(!Entry);
    field->SetAllowMissing(Entry);
    return field;
}

// Changes a copy of the font and sets it back, so the field's other font settings are kept.
void Bold(TNumPanel* Field, bool Value)
{
    TControlFont font = Field->FieldFont();
    font.Font.setBold(Value);
    Field->SetFieldFont(font);
}

} // namespace

// FrowWeight and FpnlPrices are parents of fields built in this same list. Members are initialised
// in the order the class declares them, not the order written here, so both must stay declared
// before those fields.
TFrameSale::TFrameSale(QWidget* Parent)
    : TFrameDispose(Parent), FedtDest(new TListPanel(Panel3())), FrowWeight(new QWidget(Panel3())),
      FedtSellWt(new TNumPanel(FrowWeight)), FlblCarcass(new QLabel(QStringLiteral("Carcass"), FrowWeight)),
      FpnlPrices(new QWidget(Panel3())), FlblModel(new QLabel(QStringLiteral("Model"), FpnlPrices)),
      FlblOverride(new QLabel(QStringLiteral("Actual"), FpnlPrices)),
      FLabel2(new QLabel(QStringLiteral("I"), FpnlPrices)),
      FedtActualSellWt(PriceField(FpnlPrices, "edtActualSellWt", QString(), qkLiveWeight, 1, true)),
      FedtSellPricePerKg(
          PriceField(FpnlPrices, "edtSellPricePerKg", QStringLiteral("$/kg"), qkPrice, 2, false)),
      FedtSellPricePerHead(
          PriceField(FpnlPrices, "edtSellPricePerHead", QStringLiteral("$/head"), qkPrice, 2, false)),
      FedtSellTotPrice(
          PriceField(FpnlPrices, "edtSellTotPrice", QStringLiteral("$ Total"), qkMoney, 0, false)),
      FedtActualPricePerKg(PriceField(FpnlPrices, "edtActualPricePerKg", QString(), qkPrice, 2, true)),
      FedtActualPricePerHead(PriceField(FpnlPrices, "edtActualPricePerHead", QString(), qkPrice, 2, true)),
      FedtActualPriceTotal(PriceField(FpnlPrices, "edtActualPriceTotal", QString(), qkMoney, 0, true)),
      FlblPast1(new QLabel(PanelFront())),
      FlblWithholding(new QLabel(QStringLiteral("NB. Sale is in withholding period."), pnlBottomRight())),
      FbtnGrades(new TPanelButton(pnlComment())), FFairReportGrades(new TFairReport(PanelFront()))
{
    SetIncoming(false);
    FedtDest->setObjectName(QStringLiteral("edtDest"));
    FedtDest->SetCaption(QStringLiteral("To"));
    FedtDest->SetReadOnlyColor(clResultField);
    FedtDest->setFixedSize(140, 21);
    FedtDest->SetFieldWidth(100);
    FedtDest->SetOnValidate(Guarded([this] { edtDestValidate(); }));
    // AddField is called in display order: the destination, the weight row, then the price block.
    AddField(FedtDest);

    FrowWeight->setObjectName(QStringLiteral("rowWeight"));
    auto* weight = new QHBoxLayout(FrowWeight);
    weight->setContentsMargins(0, 0, 0, 0);
    weight->setSpacing(4);
    FedtSellWt->setObjectName(QStringLiteral("edtSellWt"));
    FedtSellWt->SetCaption(QStringLiteral("Weight"));
    FedtSellWt->SetKind(qkLiveWeight);
    FedtSellWt->SetReadOnly(true);
    FedtSellWt->SetSuffix(QStringLiteral("kg"));
    FedtSellWt->setFixedSize(140, 21);
    FedtSellWt->SetFieldWidth(100);
    weight->addWidget(FedtSellWt);
    FlblCarcass->setObjectName(QStringLiteral("lblCarcass"));
    weight->addWidget(FlblCarcass);
    weight->addStretch(1);
    AddField(FrowWeight);

    // The price block: kept, never shown.
    FpnlPrices->setObjectName(QStringLiteral("pnlPrices"));
    auto* prices = new QGridLayout(FpnlPrices);
    prices->setContentsMargins(0, 0, 0, 0);
    prices->setSpacing(2);
    FlblModel->setObjectName(QStringLiteral("lblModel"));
    FlblOverride->setObjectName(QStringLiteral("lblOverride"));
    FLabel2->setObjectName(QStringLiteral("Label2"));
    prices->addWidget(FlblModel, 0, 0);
    prices->addWidget(FlblOverride, 0, 1);
    prices->addWidget(FLabel2, 1, 0);
    prices->addWidget(FedtActualSellWt, 1, 1);
    prices->addWidget(FedtSellPricePerKg, 2, 0);
    prices->addWidget(FedtActualPricePerKg, 2, 1);
    prices->addWidget(FedtSellPricePerHead, 3, 0);
    prices->addWidget(FedtActualPricePerHead, 3, 1);
    prices->addWidget(FedtSellTotPrice, 4, 0);
    prices->addWidget(FedtActualPriceTotal, 4, 1);
    FedtActualSellWt->SetSuffix(QStringLiteral("kg"));
    FedtActualSellWt->SetOnValidate(Guarded([this] { edtActualSellWtValidate(); }));
    FedtActualPricePerKg->SetOnValidate(Guarded([this] { edtActualPricePerKgValidate(); }));
    FedtActualPricePerHead->SetOnValidate(Guarded([this] { edtActualPricePerHeadValidate(); }));
    FedtActualPriceTotal->SetOnValidate(Guarded([this] { edtActualPriceTotalValidate(); }));
    AddField(FpnlPrices);
    FpnlPrices->hide();

    edtDraft()->SetCaption(QStringLiteral("Draft"));

    FlblPast1->setObjectName(QStringLiteral("lblPast1"));
    FlblPast1->setWordWrap(true);
    PaintText(FlblPast1, clRed);
    FlblPast1->hide();
    // Index 0 puts the notice above everything else in the card's body.
    BodyLayout()->insertWidget(0, FlblPast1);

    FlblWithholding->setObjectName(QStringLiteral("lblWithholding"));
    FlblWithholding->setWordWrap(true);
    PaintText(FlblWithholding, clRed);
    FlblWithholding->hide();
    MeansLayout()->addWidget(FlblWithholding, 4, 0, 1, 3);

    FbtnGrades->setObjectName(QStringLiteral("btnGrades"));
    FbtnGrades->SetCaption(QStringLiteral("Grades"));
    // As a toggle the button holds the state itself; btnGradesClick reads Down() and keeps no flag
    // of its own.
    FbtnGrades->SetToggle(true);
    FbtnGrades->setFixedSize(50, 20);
    FbtnGrades->SetOnClick(Guarded([this] { btnGradesClick(); }));
    pnlComment()->layout()->addWidget(FbtnGrades);
    FbtnGrades->hide();

    FFairReportGrades->setObjectName(QStringLiteral("FairReportGrades"));
    FFairReportGrades->ColHeader().SetRowCount(1);
    FFairReportGrades->ColHeader().SetColCount(GradeCols);
    // A starting size only. Refresh sets the row count from the grades of a works sale.
    FFairReportGrades->Data().SetRowCount(10);
    FFairReportGrades->Data().SetColCount(GradeCols);
    FFairReportGrades->Total().SetRowCount(1);
    FFairReportGrades->Total().SetColCount(GradeCols);
    FFairReportGrades->SetReadOnly(true);
    FFairReportGrades->SetOnGetCell(
        [this](TFairReport*, TReportCell& ACell) { FairReportGradesGetCell(ACell); });
    // The table stands right after Panel1, the panel it changes places with, so it opens in the
    // same spot.
    BodyLayout()->insertWidget(BodyLayout()->indexOf(Panel1()) + 1, FFairReportGrades, 1);
    FFairReportGrades->hide();
}

TFrameSale::~TFrameSale() = default;

// Gives nullptr both without an event and for an event of another kind, so each caller tests the
// result before using it.
TSale* TFrameSale::Sale() const
{
    return dynamic_cast<TSale*>(Event());
}

void TFrameSale::Refresh()
{
    // The inherited Refresh takes up the selected event, so Sale() may only be asked after it.
    TFrameDispose::Refresh();
    TSale* sale = Sale();
    LoadSale();
    const TPlan* plan = Mob() ? GetPlanOf(Mob()) : nullptr;
    FlblOverride->setText(plan ? plan->OverrideLabel() : QStringLiteral("Actual"));

    const bool locked = FrameLocked();
    const bool imported = sale && sale->CRS().Any();
    edtDraft()->SetReadOnly(locked || !sale);
    // An imported sale keeps its number sold, while its drafting order can still be changed.
    edtSell()->SetReadOnly(locked || imported || !sale);
    FlblPast1->hide();
    // A sale in the past or the current month has its sell rule locked and the reason shown,
    // except in the long-term view. This comes after the general setting above and can only
    // tighten it.
    if (sale && !LongTerm() && !sale->IsFuture()) {
        edtSell()->SetReadOnly(true);
        FlblPast1->setText(
            QStringLiteral("Rule cannot be edited because sale is in ") +
            (sale->IsPast() ? QStringLiteral("the past") : QStringLiteral("the current month")) +
            QLatin1Char('.'));
        FlblPast1->show();
    }
    // The sell amount follows its rule, as the disposal's fields have it.
    FedtDest->SetReadOnly(locked || !sale);
    for (TNumPanel* field :
         {FedtActualSellWt, FedtActualPricePerKg, FedtActualPricePerHead, FedtActualPriceTotal}) {
        // A transfer has no price of its own to enter, so its actual fields are locked like those
        // of an imported sale. They keep the plain face colour, though; the read-only colour is
        // for locked views and imported sales.
        const bool readOnly = locked || imported || !sale || (sale && sale->Dest() == sdTransfer);
        field->SetReadOnly(readOnly);
        field->SetReadOnlyColor(locked || imported ? clReadOnlyField : clBtnFace);
    }
    // The row count is set before the table is refreshed, so each grade has a row: seven grades
    // give seven rows. For other destinations the count stays as it was.
    if (sale && sale->Dest() == sdWorks)
        FFairReportGrades->Data().SetRowCount(sale->Grades().Count());
    FFairReportGrades->Refresh();
}

// True when both sides agree: the minor part viewed on an offspring sale, or another part on a
// sale that is not of offspring. Viewing the minor part of an adult sale gives true == false, so
// no match.
bool TFrameSale::ViewMatchesSale() const
{
    const TSale* sale = Sale();
    return sale && (ViewAge() == saMinor) == sale->IsOffspring();
}

// Runs on every refresh and again whenever the means are refreshed, so it must be repeatable: it
// sets each field outright and writes nothing to the sale.
void TFrameSale::LoadSale()
{
    TSale* sale = Sale();
    if (!sale) {
        FbtnGrades->SetEnabled(false);
        FlblWithholding->hide();
        return;
    }
    const bool grades = sale->Dest() == sdWorks && ViewMatchesSale();
    FbtnGrades->SetEnabled(grades);
    // Setting the button up does not by itself swap the panels here, so the click handler is
    // called to do it. Otherwise the table would stay open in place of Panel1 behind a disabled
    // button.
    if (!grades && FbtnGrades->Down()) {
        FbtnGrades->SetDown(false);
        btnGradesClick();
    }

    // The order of the items is the key: index 0 is the store and 1 the works, here and in
    // edtDestValidate. Any other destination, such as a transfer, selects no item.
    FedtDest->SetItems({QStringLiteral("Store"), QStringLiteral("Works")});
    switch (sale->Dest()) {
    case sdStore:
        FedtDest->SetItemIndex(0);
        break;
    case sdWorks:
        FedtDest->SetItemIndex(1);
        break;
    default:
        FedtDest->SetItemIndex(-1);
        break;
    }

    // The sale keeps separate figures for each age part; everything below is read from the one in
    // view.
    TDisposeAge& part = sale->Sold(ViewAge());
    FlblCarcass->setText(part.IsWorks() ? QStringLiteral("Carcass") : QStringLiteral("Live"));
    FedtSellWt->SetDecimals(Mob() ? Mob()->DisplayLwtDecimals() : 1);
    FedtSellWt->SetValue(part.ModelWt());
    FedtActualSellWt->SetValue(part.ActualWt());

    // Pairs each entry field with the form of price it stands for, so the loops below can tell
    // which one the user entered.
    const std::pair<TNumPanel*, TPriceUserField> entries[] = {{FedtActualPricePerKg, pufPricePerKg},
                                                              {FedtActualPricePerHead, pufPricePerHead},
                                                              {FedtActualPriceTotal, pufPriceTotal}};
    if (sale->Dest() == sdTransfer) {
        for (TNumPanel* field : {FedtSellPricePerKg, FedtSellPricePerHead, FedtSellTotPrice})
            field->SetValue(0);
        // The actual prices are marked missing and not set to zero, since a zero would read as a
        // price entered.
        for (const auto& [field, form] : entries) {
            field->SetIsMissing(true);
            field->SetReadOnly(true);
        }
    } else {
        FedtSellPricePerHead->SetValue(part.ModelPricePerHead());
        FedtSellPricePerKg->SetValue(part.ModelPricePerKg());
        FedtSellTotPrice->SetValue(part.ModelPriceTotal());
        FedtActualPricePerHead->SetValue(part.ActualPricePerHead());
        FedtActualPricePerKg->SetValue(part.ActualPricePerKg());
        FedtActualPriceTotal->SetValue(part.ActualPriceTotal());
        // The values are loaded first and then covered by the missing mark when the part has no
        // actual price. Only the form the user entered is bold: with pufPricePerKg, $/kg is bold
        // and the other two are plain.
        for (const auto& [field, form] : entries) {
            if (!part.HasActualPrice())
                field->SetIsMissing(true);
            Bold(field, part.HasActualPrice() && part.UserField() == form);
        }
    }

    // The sale editor shows no prices.
    FpnlPrices->hide();
    FbtnGrades->hide();

    const TEventList* list = sale->List();
    // The warning depends on the sale's date and the withholding known to its list; a sale without
    // a list shows none.
    FlblWithholding->setVisible(list && list->WithholdOn(sale->EventDate()));
}

void TFrameSale::RefreshMeans()
{
    // The part viewed may have changed, so the weight and prices are loaded again after the
    // inherited figures.
    TFrameDispose::RefreshMeans();
    LoadSale();
}

void TFrameSale::edtDestValidate()
{
    TSale* sale = Sale();
    if (!sale)
        return;
    SetLastUsedControl(FedtDest);
    // An index of -1 falls to the default and leaves the destination alone, so a transfer is not
    // turned into a store or works sale by a field that shows no choice.
    switch (FedtDest->ItemIndex()) {
    case 0:
        sale->SetDest(sdStore);
        break;
    case 1:
        sale->SetDest(sdWorks);
        break;
    default:
        break;
    }
}

void TFrameSale::edtActualSellWtValidate()
{
    TSale* sale = Sale();
    if (!sale)
        return;
    SetLastUsedControl(FedtActualSellWt);
    // Written to the part in view only; the sale's other part keeps its own weight.
    sale->Sold(ViewAge()).SetActualWt(FedtActualSellWt->Value());
}

void TFrameSale::edtActualPricePerKgValidate()
{
    TSale* sale = Sale();
    if (!sale)
        return;
    TDisposeAge& part = sale->Sold(ViewAge());
    // The value goes in first and the flag last, so the flag has the final say. Emptying the field
    // clears it, and the next LoadSale then shows all three actual prices as missing. The per-head
    // and total handlers keep the same order.
    part.SetActualPricePerKg(FedtActualPricePerKg->Value());
    part.SetHasActualPrice(!FedtActualPricePerKg->IsMissing());
}

void TFrameSale::edtActualPricePerHeadValidate()
{
    TSale* sale = Sale();
    if (!sale)
        return;
    TDisposeAge& part = sale->Sold(ViewAge());
    part.SetActualPricePerHead(FedtActualPricePerHead->Value());
    part.SetHasActualPrice(!FedtActualPricePerHead->IsMissing());
}

void TFrameSale::edtActualPriceTotalValidate()
{
    TSale* sale = Sale();
    if (!sale)
        return;
    TDisposeAge& part = sale->Sold(ViewAge());
    part.SetActualPriceTotal(FedtActualPriceTotal->Value());
    part.SetHasActualPrice(!FedtActualPriceTotal->IsMissing());
}

// Table and panel are always shown as opposites. LoadSale calls this too, after changing the
// button, so it must depend on nothing but Down().
void TFrameSale::btnGradesClick()
{
    const bool down = FbtnGrades->Down();
    FFairReportGrades->setVisible(down);
    Panel1()->setVisible(!down);
}

void TFrameSale::TidyUp()
{
    TFrameDispose::TidyUp();
    // The sale is asked for after the inherited TidyUp, which commits edits of its own first.
    TSale* sale = Sale();
    if (!sale)
        return;
    // Only the field being typed in can hold an unread number. ValidateIfChanged runs its handler,
    // which writes the sale, so this has to happen while the event is still shown.
    for (TNumPanel* field :
         {FedtActualSellWt, FedtActualPricePerKg, FedtActualPricePerHead, FedtActualPriceTotal})
        if (field->Focused() && field->Editable())
            field->ValidateIfChanged();
}

// Called for one cell at a time. The look is set first for every cell; a cell given no value
// afterwards stays blank, and so does a zero, because of SetBlankZero.
void TFrameSale::FairReportGradesGetCell(TReportCell& ACell)
{
    TSale* sale = Sale();
    ACell.SetFrameVisible(true);
    ACell.SetColor(clCream);
    ACell.SetBlankZero(true);
    const int col = ACell.Col();
    if (col == 0)
        ACell.SetShaded(true);
    switch (ACell.BandType()) {
    case btColHeader: {
        static const char* const headers[GradeCols] = {"Cwt Range", "Count", "Av.Cwt kg",
                                                       "$/kg Cwt",  "$/Hd",  "$ Total"};
        ACell.SetText(QLatin1String(headers[col]));
        break;
    }
    case btData: {
        // The table can have more rows than the sale has grades. With ten rows and six grades,
        // rows 6 to 9 stop here and stay blank instead of reading past the end of the list.
        if (!sale || ACell.Row() >= sale->Grades().Count())
            break;
        const TSaleGrade& grade = *sale->Grades().Grades(ACell.Row());
        switch (col) {
        case 0: {
            const TStockPriceClass* priceClass = sale->PriceClass();
            const TScheduleIncrementList* increments = priceClass ? priceClass->Increments() : nullptr;
            // A grade has no label of its own: it takes the range of the increment at the same
            // index in the price class. With no price class, or fewer increments than grades, the
            // label is left blank.
            if (increments && ACell.Row() < increments->Count())
                ACell.SetText(increments->Increments(ACell.Row())->RangeLabel());
            break;
        }
        case 1:
            ACell.SetAsInteger(grade.Number());
            break;
        case 2:
            // An average means something only for a grade that holds animals, so the weight and
            // the two prices are skipped for an empty one. The count and the total need no such
            // test, as their zeros are blanked.
            if (grade.Any()) {
                ACell.SetDecimals(1);
                ACell.SetAsFloat(grade.CarcassWt());
            }
            break;
        case 3:
            if (grade.Any()) {
                ACell.SetDecimals(2);
                ACell.SetAsFloat(grade.PricePerKg());
            }
            break;
        case 4:
            if (grade.Any()) {
                ACell.SetDecimals(2);
                ACell.SetAsFloat(grade.PricePerHead());
            }
            break;
        default:
            // The last column, index 5: the grade's money total, shown without setting decimals.
            ACell.SetAsFloat(grade.PriceTotal());
            break;
        }
        break;
    }
    case btTotal: {
        if (!sale)
            break;
        // The totals come from the grade list itself and not from adding up cells. The average
        // weight and prices could not be had by adding the rows: 10 head at 20 kg and 30 at 24 kg
        // average 23 kg, not 22 or 44.
        const TSaleGrades& grades = sale->Grades();
        switch (col) {
        case 0:
            ACell.SetText(QStringLiteral("Total"));
            break;
        case 1:
            ACell.SetAsInteger(grades.TotNumber());
            break;
        case 2:
            ACell.SetDecimals(1);
            ACell.SetAsFloat(grades.CarcassWt());
            break;
        case 3:
            ACell.SetDecimals(2);
            ACell.SetAsFloat(grades.PricePerKg());
            break;
        case 4:
            ACell.SetDecimals(2);
            ACell.SetAsFloat(grades.PricePerHead());
            break;
        default:
            ACell.SetAsFloat(grades.PriceTotal());
            break;
        }
        break;
    }
    default:
        break;
    }
}
