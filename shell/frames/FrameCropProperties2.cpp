/*
 * Shows one crop in a form of fields and writes the user's entries back to it. Refresh rebuilds
 * the feed list and date limits, then FillFields copies the crop's values into the fields. Each
 * validate or change handler passes one entry to the crop's setter and calls FillFields again, so
 * totals, costs and dependent fields follow. FFilling is set while fields are being filled, which
 * stops the handlers from taking the program's own values for user edits. The comment goes another
 * way: typing only sets FCommentChanged, and the text is stored when the box loses focus or TidyUp
 * runs.
 */
#include "shell/frames/FrameCropProperties2.h"

#include "controls/fields/CodePageGuard.h"
#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/StringPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/fields/UnreadTyping.h"
#include "core/app/TextRoutines.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "pasture/FeedList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "shell/main/Guard.h"

#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

constexpr int RowHeight = 21;
constexpr int FieldWidth = 160;
constexpr int NumberWidth = 70;

// A month later or earlier, the day kept where the month has it.
TDateTime AddMonths(TDateTime Date, int Months)
{
    // A TDateTime counts days from 30 December 1899, and the cast drops the time of day. So
    // 45000.75 is 15 March 2023, and one month on gives 45031, 15 April. A day the target month
    // lacks becomes its last: 31 January plus one month is 28 or 29 February.
    const QDate base = QDate(1899, 12, 30).addDays(static_cast<qint64>(Date));
    return static_cast<TDateTime>(QDate(1899, 12, 30).daysTo(base.addMonths(Months)));
}

void ShowNumber(TNumPanel* Field, float Value, int Decimals, bool ZeroShown)
{
    Field->SetDecimals(Decimals);
    Field->SetDisplayZero(ZeroShown);
    Field->SetValue(Value);
}

void SetCaptionRed(TNumPanel* Field, bool Red)
{
    // The field's present font is taken and only its colour changed, so a size that ScaleControl
    // gave it survives.
    TControlFont font = Field->Font();
    font.Color = Red ? clRed : clWindowText;
    Field->SetFont(font);
}

} // namespace

// The number fields start as null because NumberField makes them in the body. Every handler runs
// through RunGuarded and captures this, which is why the destructor has to detach them.
TFrameCropProperties2::TFrameCropProperties2(QWidget* Parent)
    : TFrameProperties(Parent), FedtName(new TStringPanel(PanelFront())),
      FcbxFeedType(new TListPanel(PanelFront())), FedtArea(nullptr),
      FlblDate1(new QLabel(QStringLiteral("Date In"), PanelFront())),
      FedtDate1(new TTavlDateEdit(PanelFront())),
      FlblDate2(new QLabel(QStringLiteral("Date Out"), PanelFront())),
      FedtDate2(new TTavlDateEdit(PanelFront())), FedtDays(nullptr),
      FedtFollowedBy(new TListPanel(PanelFront())), FedtYield(nullptr), FedtTotalYield(nullptr),
      FedtTotalUtilised(nullptr), FedtDryMatter(nullptr),
      FlblModel(new QLabel(QStringLiteral("Model"), PanelFront())), FlblOverride(new QLabel(PanelFront())),
      FedtCropCost(nullptr), FedtActualCrop(nullptr), FedtRegrassingCost(nullptr), FedtActualRegrass(nullptr),
      FedtTotalCost(nullptr), FedtComment(new QPlainTextEdit(PanelFront()))
{
    SetPageName(QStringLiteral("Crop Properties"));
    SetPageTitle(QStringLiteral("Properties"));
    SetEditable(true);
    SetMiniature(true);
    SetShowPopout(false);

    // Name and list fields share one shape: 230 wide overall, with 110 of it for the entry itself.
    const auto text = [this](TEditPanel* Field, const char* Name, const QString& Caption, int X, int Y) {
        Field->setObjectName(QLatin1String(Name));
        Field->SetCaption(Caption);
        Field->setGeometry(X, Y, FieldWidth + 70, RowHeight);
        Field->SetFieldWidth(FieldWidth - 50);
    };
    text(FedtName, "edtName", QStringLiteral("Name"), 4, 5);
    FedtName->SetOnValidate([this](QObject*) { RunGuarded([this] { edtNameValidate(); }); });
    text(FcbxFeedType, "cbxFeedType", QStringLiteral("Feed Type"), 3, 29);
    FcbxFeedType->SetOnValidate([this](QObject*) { RunGuarded([this] { cbxFeedTypeValidate(); }); });
    FedtArea = NumberField("edtArea", QStringLiteral("Area"), qkArea, 1, 3, 53,
                           &TFrameCropProperties2::edtAreaValidate);
    FedtArea->SetSuffix(QStringLiteral("ha"));
    FlblDate1->setGeometry(4, 79, 60, RowHeight);
    FedtDate1->setObjectName(QStringLiteral("edtDate1"));
    FedtDate1->setGeometry(66, 77, 110, RowHeight);
    FlblDate2->setGeometry(4, 103, 60, RowHeight);
    FedtDate2->setObjectName(QStringLiteral("edtDate2"));
    FedtDate2->setGeometry(66, 101, 110, RowHeight);
    for (TTavlDateEdit* date : {FedtDate1, FedtDate2})
        date->SetFormat(QStringLiteral("dd mmm yy"));
    // The dates report through OnChange, not OnValidate, so a date set by the program could arrive
    // here too; the FFilling test in the handlers turns it away.
    FedtDate1->SetOnChange([this](QObject*) { RunGuarded([this] { edtDate1Change(); }); });
    FedtDate2->SetOnChange([this](QObject*) { RunGuarded([this] { edtDate2Change(); }); });
    FedtDays = NumberField("edtDays", QStringLiteral("Days"), qkDays, 0, 4, 126,
                           &TFrameCropProperties2::edtDaysValidate);
    text(FedtFollowedBy, "edtFollowedBy", QStringLiteral("Followed by"), 3, 150);
    // The order matters: FillFields and edtFollowedByValidate take index 0 as regrassing and index
    // 1 as not.
    FedtFollowedBy->SetItems({QStringLiteral("New Pasture"), QStringLiteral("Another Crop")});
    FedtFollowedBy->SetOnValidate([this](QObject*) { RunGuarded([this] { edtFollowedByValidate(); }); });

    FedtYield = NumberField("edtYield", QStringLiteral("Yield"), qkYield, 1, 240, 5,
                            &TFrameCropProperties2::edtYieldValidate);
    FedtTotalYield =
        NumberField("edtTotalYield", QStringLiteral("Total Yield"), qkFeedAmount, 0, 240, 29, nullptr);
    FedtTotalUtilised =
        NumberField("edtTotalUtilised", QStringLiteral("Total Utilised"), qkFeedAmount, 0, 240, 53, nullptr);
    FedtDryMatter =
        NumberField("edtDryMatter", QStringLiteral("Dry Matter"), qkWeightTotal, 0, 240, 77, nullptr);
    FedtDryMatter->SetSuffix(QStringLiteral("%"));
    FlblModel->setGeometry(330, 102, 60, 16);
    FlblOverride->setObjectName(QStringLiteral("lblOverride"));
    FlblOverride->setGeometry(410, 102, 60, 16);
    FedtCropCost = NumberField("edtCropCost", QStringLiteral("Crop Cost $"), qkMoney, 0, 240, 118, nullptr);
    FedtRegrassingCost =
        NumberField("edtRegrassingCost", QStringLiteral("Regrassing $"), qkMoney, 0, 240, 142, nullptr);
    FedtTotalCost =
        NumberField("edtTotalCost", QStringLiteral("Total Cost $"), qkMoney, 0, 240, 166, nullptr);
    // The actual costs carry no caption, since each stands on the same row as its model cost (118
    // and 142).
    FedtActualCrop = NumberField("edtActualCrop", QString(), qkMoney, 0, 400, 118,
                                 &TFrameCropProperties2::edtActualCropValidate);
    FedtActualRegrass = NumberField("edtActualRegrass", QString(), qkMoney, 0, 400, 142,
                                    &TFrameCropProperties2::edtActualRegrassValidate);
    for (TNumPanel* actual : {FedtActualCrop, FedtActualRegrass}) {
        // An actual cost may be left without a value, which is kept apart from a cost of 0.
        actual->SetAllowMissing(true);
        actual->resize(NumberWidth + 4, RowHeight);
        actual->SetFieldWidth(NumberWidth);
    }
    // The yield's units are long ("tonnes DM/ha").
    for (TNumPanel* unit : {FedtYield, FedtTotalYield, FedtTotalUtilised}) {
        // This replaces the 160 and 70 that NumberField gave, so it has to come after the fields
        // are made.
        unit->resize(220, RowHeight);
        unit->SetFieldWidth(140);
    }
    // These six only show results. They have no handler, and FillFields never opens them, whatever
    // the lock.
    for (TNumPanel* shown :
         {FedtTotalYield, FedtTotalUtilised, FedtDryMatter, FedtCropCost, FedtRegrassingCost, FedtTotalCost})
        shown->SetReadOnly(true);

    PanelBack()->resize(480, 280);
    (new QLabel(QStringLiteral("Comment:"), PanelFront()))->setGeometry(4, 192, 80, 16);
    FedtComment->setObjectName(QStringLiteral("edtComment"));
    FedtComment->setGeometry(4, 208, 470, 64);
    FedtComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Filling the box with setPlainText raises textChanged as well; FFilling keeps that from
    // counting as typing.
    connect(FedtComment, &QPlainTextEdit::textChanged, this, [this] {
        if (!FFilling)
            FCommentChanged = true;
    });
    // QPlainTextEdit has no signal for the end of editing, so the loss of focus is watched for
    // instead.
    FedtComment->installEventFilter(this);
    GuardCodePage(*FedtComment);
}

TFrameCropProperties2::~TFrameCropProperties2()
{
    // The handlers call members of this class. They are taken off while the object is still whole,
    // since a field losing focus or changing during the teardown would otherwise call into a frame
    // already partly destroyed.
    FedtComment->removeEventFilter(this);
    FedtComment->disconnect(this);
    // The list type is spelled out because the pointers are of different classes, from which a
    // bare braced list could not deduce one. The fields left out were never given a handler.
    for (TEditPanel* field :
         std::initializer_list<TEditPanel*>{FedtName, FcbxFeedType, FedtArea, FedtDays, FedtFollowedBy,
                                            FedtYield, FedtActualCrop, FedtActualRegrass})
        field->SetOnValidate(nullptr);
    for (TTavlDateEdit* date : {FedtDate1, FedtDate2}) {
        date->SetOnChange(nullptr);
        date->SetOnExit(nullptr);
    }
}

// Makes a number field in the common size and ties it to a handler of this class, given as a
// member pointer. Passing null makes a field that reports nothing.
TNumPanel* TFrameCropProperties2::NumberField(const char* Name, const QString& Caption, TQuantityKind Kind,
                                              int Decimals, int X, int Y,
                                              void (TFrameCropProperties2::*Validate)())
{
    auto* field = new TNumPanel(PanelFront());
    field->setObjectName(QLatin1String(Name));
    field->SetCaption(Caption);
    field->SetKind(Kind);
    field->SetDecimals(Decimals);
    field->setGeometry(X, Y, 160, RowHeight);
    field->SetFieldWidth(NumberWidth);
    if (Validate)
        field->SetOnValidate(
            [this, Validate](QObject*) { RunGuarded([this, Validate] { (this->*Validate)(); }); });
    return field;
}

// Null when nothing is selected or the selection is not a crop, so each caller tests the result
// before using it.
TCrop* TFrameCropProperties2::Crop() const
{
    return dynamic_cast<TCrop*>(SelObject());
}

void TFrameCropProperties2::Refresh()
{
    TFrameProperties::Refresh();
    setVisible(true);
    EnablePrintExport(false, false);
    TCrop* crop = Crop();
    if (!crop)
        return;
    // FFeeds and the names are built in step, so a list index is an index into FFeeds, not into
    // the farm's feeds. With feeds A, B and C, where B is buy-only, the list holds A and C, and
    // index 1 means C.
    FFeeds.clear();
    QStringList names;
    if (TFarm* farm = Farm()) {
        const TFeedList& feeds = farm->Feeds();
        for (int i = 0; i < feeds.Count(); ++i)
            if (TFeed* feed = feeds.Feeds(i); feed->FeedClass() != fcBuyOnly) {
                FFeeds.push_back(feed);
                names << feed->Name();
            }
    }
    // The earlier value is put back at the end instead of false, so a fill inside another fill
    // does not let edits through too early.
    const bool filling = FFilling;
    FFilling = true;
    FcbxFeedType->SetItems(names);
    if (const TCalendar* calendar = Cal()) {
        for (TTavlDateEdit* date : {FedtDate1, FedtDate2}) {
            // A crop may go in up to six months before the run: a run starting on 1 July takes
            // dates from 1 January. Without a calendar the limits stay as they were.
            date->SetMin(AddMonths(calendar->Run().StartDate(), -6));
            date->SetMax(calendar->Run().EndDate());
        }
    }
    // A comment being typed stays until it is left: the refresh that an
    // earlier change brings does not take it away.
    const bool typing = FCommentChanged && HasTypingFocus(*FedtComment);
    // The comment shown again where the box holds it already (after a
    // save) leaves the box as it is, its cursor where the user left it.
    if (!typing) {
        if (FedtComment->toPlainText() != crop->Comment())
            FedtComment->setPlainText(crop->Comment());
        // The modified mark is left to text the user typed, so text filled in from the crop does
        // not count as unsaved.
        FedtComment->document()->setModified(false);
    }
    const bool closed = Locked() || !Editable();
    FedtComment->setReadOnly(closed);
    FedtComment->setStyleSheet(closed ? QStringLiteral("QPlainTextEdit { background: palette(button); }")
                                      : QStringLiteral("QPlainTextEdit { background: white; }"));
    FFilling = filling;
    // Stays set only while the user is still in the box, so that leaving it later still stores the
    // text.
    FCommentChanged = typing;
    FillFields();
}

// Reads everything from the crop again, not just the field edited, because one entry can change
// several others. It runs after each accepted edit and at the end of Refresh.
void TFrameCropProperties2::FillFields()
{
    TCrop* crop = Crop();
    if (!crop)
        return;
    const bool filling = FFilling;
    FFilling = true;
    const bool locked = Locked();
    TFeed* feed = crop->Feed();
    const auto at = std::find(FFeeds.begin(), FFeeds.end(), feed);
    // A crop without a feed, or with a buy-only feed that the list leaves out, shows no choice
    // (-1).
    FcbxFeedType->SetItemIndex(at == FFeeds.end() ? -1 : static_cast<int>(at - FFeeds.begin()));
    FcbxFeedType->SetReadOnly(locked);
    const bool cash = feed && feed->FeedClass() == fcCashCrop;
    ShowNumber(FedtDryMatter, feed ? feed->DM() : 0, 0, true);
    // For a cash crop the dry matter and the utilised yield are greyed out, though still filled.
    FedtDryMatter->SetEnabled(!cash);
    FedtName->SetText(crop->Name());
    ShowNumber(FedtDays, static_cast<float>(crop->Days()), 0, true);
    // The days move the harvest, and the actual costs the crop's cost; a
    // locked scenario keeps its names as the tree keeps them.
    FedtName->SetReadOnly(locked);
    FedtDays->SetReadOnly(locked);
    FedtActualCrop->SetReadOnly(locked);
    FedtActualRegrass->SetReadOnly(locked);
    const bool followed = !(feed && feed->FeedClass() == fcConserved);
    FedtFollowedBy->setVisible(followed);
    // Filling writes to the crop here. Once the choice is hidden for a conserved feed, an earlier
    // "New Pasture" could no longer be seen or undone, so it is cleared, and before the choice and
    // the costs are read below.
    if (!followed && crop->Regrassing())
        crop->SetRegrassing(false);
    FedtFollowedBy->SetReadOnly(locked);
    ShowNumber(FedtArea, crop->Area(), 1, true);
    FedtArea->SetReadOnly(locked);
    ShowNumber(FedtYield, crop->RawYieldPerHa(), 1, true);
    FedtYield->SetReadOnly(locked);
    FedtDate1->SetDate(crop->Date1());
    FedtDate2->SetDate(crop->Date2());
    FedtDate1->SetReadOnly(locked);
    FedtDate2->SetReadOnly(locked);
    const float total = crop->RawYield();
    const float utilised = crop->UtilisedYield();
    // Small amounts keep one decimal: 8.4 is shown as 8.4 but 12.4 as 12. Exactly 10 still has the
    // decimal.
    ShowNumber(FedtTotalYield, total, total > 10 ? 0 : 1, true);
    ShowNumber(FedtTotalUtilised, utilised, utilised > 10 ? 0 : 1, true);
    FedtTotalUtilised->SetEnabled(!cash);
    FedtFollowedBy->SetItemIndex(crop->Regrassing() ? 0 : 1);
    // A red caption points out an area or yield that is still 0.
    SetCaptionRed(FedtArea, crop->Area() == 0);
    SetCaptionRed(FedtYield, crop->RawYieldPerHa() == 0);
    if (feed) {
        // The yield is per hectare and the totals are not: "tonnes DM/ha" beside "tonnes DM".
        FedtYield->SetSuffix(feed->UnitName() + QStringLiteral("/ha"));
        FedtTotalYield->SetSuffix(feed->UnitName());
        FedtTotalUtilised->SetSuffix(feed->UnitName());
    }
    const bool applies = crop->CostApplies();
    // Where no crop cost applies, the field gets a 0 it is told not to display, and is disabled.
    ShowNumber(FedtCropCost, applies ? crop->ProductionCostModel() : 0, 0, applies);
    FedtCropCost->SetEnabled(applies);
    ShowNumber(FedtRegrassingCost, crop->RegrassingCostModel(), 0, true);
    const TPlan* plan = GetPlanOf(crop);
    // Heads the column of actual costs with the plan's own label, or "Actual" for a crop outside a
    // plan.
    FlblOverride->setText(plan ? plan->OverrideLabel() : QStringLiteral("Actual"));
    for (auto [field, actual] : {std::pair{FedtActualCrop, &crop->ProductionCostActual()},
                                 std::pair{FedtActualRegrass, &crop->RegrassingCostActual()}}) {
        // A missing cost sets only the mark and passes no number, while an actual cost of 0 is
        // shown as 0.
        field->SetIsMissing(actual->Missing());
        if (!actual->Missing())
            ShowNumber(field, actual->Value(), 0, true);
    }
    // The total is taken from the crop's figures, not from the rounded fields: 100.4 and 50.4 give
    // 151, although the parts read 100 and 50.
    ShowNumber(FedtTotalCost, crop->ProductionCostBest() + crop->RegrassingCostBest(), 0, true);
    FFilling = filling;
}

// Popping the view out or changing its month calls this first, so a comment still being typed is
// stored before the view moves on.
void TFrameCropProperties2::TidyUp()
{
    TFrameProperties::TidyUp();
    // Asked before the crop: an undone crop is gone by now, and then no
    // comment waits for it.
    if (FCommentChanged)
        StoreComment();
}

void TFrameCropProperties2::StoreComment()
{
    TCrop* crop = Crop();
    if (!crop || !FCommentChanged)
        return;
    // Cleared before the crop is told, so that a refresh or second call set off by SetComment
    // finds no comment waiting.
    FCommentChanged = false;
    crop->SetComment(FedtComment->toPlainText());
    // What the box holds is the crop's now: nothing typed is left to save.
    FedtComment->document()->setModified(false);
}

bool TFrameCropProperties2::eventFilter(QObject* Watched, QEvent* Event)
{
    // The event is only observed and still goes on to the base class, so the box handles its loss
    // of focus as usual.
    if (Watched == FedtComment && Event->type() == QEvent::FocusOut)
        RunGuarded([this] { edtCommentExit(); });
    return TFrameProperties::eventFilter(Watched, Event);
}

void TFrameCropProperties2::edtCommentExit()
{
    StoreComment();
}

void TFrameCropProperties2::cbxFeedTypeValidate()
{
    TCrop* crop = Crop();
    if (FFilling || !crop || Locked())
        return;
    const int index = FcbxFeedType->ItemIndex();
    // No choice, or an index outside the list, takes the feed away from the crop.
    if (index < 0 || index >= static_cast<int>(FFeeds.size())) {
        crop->SetFeed(nullptr);
    } else {
        TFeed* feed = FFeeds[static_cast<std::size_t>(index)];
        crop->SetFeed(feed);
        // A name that already contains the feed's name is kept: "Maize 2" stays when Maize is
        // chosen. Choosing Turnips for it renames the crop after the new feed, made unique among
        // the block's crops if it has a block.
        if (!crop->Name().contains(feed->Name())) {
            TBlock* block = crop->Block();
            crop->SetName(block ? block->Crops().UniqueName(feed->Name(), true) : feed->Name());
        }
    }
    FillFields();
}

void TFrameCropProperties2::edtNameValidate()
{
    if (TCrop* crop = Crop(); crop && !FFilling && !Locked())
        crop->SetName(TypedName(FedtName->Text()));
    // Runs even when nothing was stored, so in a locked plan the typed text gives way to the
    // crop's own name. The area, yield, followed-by and actual cost handlers do the same.
    FillFields();
}

void TFrameCropProperties2::edtAreaValidate()
{
    if (TCrop* crop = Crop(); crop && !FFilling && !Locked())
        crop->SetArea(FedtArea->Value());
    FillFields();
}

void TFrameCropProperties2::edtYieldValidate()
{
    // Only the yield per hectare is entered; the totals come back from the crop in the refill.
    if (TCrop* crop = Crop(); crop && !FFilling && !Locked())
        crop->SetRawYieldPerHa(FedtYield->Value());
    FillFields();
}

void TFrameCropProperties2::edtFollowedByValidate()
{
    if (TCrop* crop = Crop(); crop && !FFilling && !Locked())
        crop->SetRegrassing(FedtFollowedBy->ItemIndex() == 0);
    FillFields();
}

void TFrameCropProperties2::edtActualCropValidate()
{
    if (TCrop* crop = Crop(); crop && !FFilling && !Locked()) {
        TMissingSingle& actual = crop->ProductionCostActual();
        // An emptied field removes the actual cost instead of storing 0, which would count as a
        // real figure.
        if (FedtActualCrop->IsMissing())
            actual.SetMissing(true);
        else
            actual.SetValue(FedtActualCrop->Value());
    }
    FillFields();
}

void TFrameCropProperties2::edtActualRegrassValidate()
{
    if (TCrop* crop = Crop(); crop && !FFilling && !Locked()) {
        TMissingSingle& actual = crop->RegrassingCostActual();
        if (FedtActualRegrass->IsMissing())
            actual.SetMissing(true);
        else
            actual.SetValue(FedtActualRegrass->Value());
    }
    FillFields();
}

void TFrameCropProperties2::edtDaysValidate()
{
    TCrop* crop = Crop();
    if (!crop || FFilling || Locked())
        return;
    const int days = FedtDays->AsInteger();
    // Zero or a negative count is not stored, and the refill puts the crop's own days back.
    if (days > 0) {
        // Both end days count: 10 days from 1 March end on 10 March, not the 11th. The end is then
        // held to the last day of the run.
        TDateTime last = crop->Date1() + days - 1;
        if (const TCalendar* calendar = Cal())
            last = std::min(last, calendar->Run().EndDate());
        crop->SetDate2(last);
    }
    FillFields();
}

void TFrameCropProperties2::edtDate1Change()
{
    TCrop* crop = Crop();
    if (!crop || FFilling || Locked())
        return;
    crop->SetDate1(FedtDate1->Date());
    // The dates are compared as the crop kept them, not as typed. If the crop now goes in after it
    // comes out, the way out moves to a month later: in on 15 March with out on 1 March gives out
    // on 15 April. Equal dates are left alone.
    if (crop->Date1() > crop->Date2())
        crop->SetDate2(AddMonths(crop->Date1(), 1));
    FillFields();
}

void TFrameCropProperties2::edtDate2Change()
{
    TCrop* crop = Crop();
    if (!crop || FFilling || Locked())
        return;
    crop->SetDate2(FedtDate2->Date());
    // The mirror of edtDate1Change: the date just entered stands and the other one gives way. Out
    // on 31 March with in on 10 April moves the start to the last day of February.
    if (crop->Date2() < crop->Date1())
        crop->SetDate1(AddMonths(crop->Date2(), -1));
    FillFields();
}
