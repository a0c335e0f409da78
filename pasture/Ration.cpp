/*
 * Converts a mob's ration lines between feed units, DM, share of intake and cost, per head or for
 * the whole mob. The conversions read a line through its per-head amount, which applies the line's
 * rule and caps the result at the mob's daily intake. Head number and intake come from the parent
 * ration, which asks its mob for the month it stands for. Writes set the rule before the amount,
 * and those per head or per cent are then turned into a daily total. A feed must be set before its
 * amount, because a change of feed clears it.
 */
#include "pasture/Ration.h"

#include "core/app/NumberText.h"
#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "livestock/Mob.h"
#include "pasture/FeedList.h"

#include <algorithm>

namespace {

TFeedList* FeedsOf(TUndoObject& Object)
{
    TFarm* farm = FindFarm(&Object);
    return farm ? &farm->Feeds() : nullptr;
}

// kg of standard DM in one unit of the feed; 0 when its unit size, DM or
// MD is missing.
float StdDMPerUnit(const TFeed& Feed)
{
    // A feed with MD 10.8 counts kilo for kilo: a unit of size 1000 at 30 % DM holds 300 kg. At MD
    // 5.4 the same unit counts as 150 kg.
    return Feed.DM() * Feed.UnitSize() / 100 * Feed.MD() / 10.8f;
}

} // namespace

// Ration lines

TRationItem::TRationItem(TUndoObject* AParent) : TFarmObject(AParent), FAmount(this), FFeed(this), FRule(this)
{
    FFeed.SetDataList(FeedsOf(*this));
    TSuppressScope quiet(*this);
    FRule.SetValue(rrDailyTotal);
}

TMobMonthFigures TRationItem::Figures()
{
    auto* ration = dynamic_cast<TRation*>(Parent());
    return ration ? ration->Figures() : TMobMonthFigures{};
}

void TRationItem::SetValue(float Value)
{
    if (Value >= 0)
        FAmount.SetValue(Value);
}

void TRationItem::SetFeed(TFeed* Value)
{
    // Choosing the same feed again must keep the amount, so this returns before the reset below;
    // an amount in another feed's units would mean nothing.
    if (Value == Feed())
        return;
    FFeed.SetValue(Value);
    // The index too: the line is found again in the farm's last feed list
    // when an older file is read.
    const TUndoList* feeds = FFeed.DataList();
    FFeed.SetPIndex(feeds && Value ? feeds->IndexOf(Value) : -1);
    SetValue(0);
}

void TRationItem::ResolveFeed()
{
    FFeed.SetDataList(FeedsOf(*this));
    FFeed.ResolveChecked("feed");
}

float TRationItem::AmountPerHead()
{
    const TFeed* feed = Feed();
    if (!feed)
        return 0;
    const TMobMonthFigures figures = Figures();
    const float intake = figures.DailyDMPerHead;
    // No line feeds a head more than it eats in a day.
    const float cap = feed->DMToUnits1(true, intake);
    float amount = 0;
    switch (Rule()) {
    case rrDailyTotal:
        // A total of 200 units for an average of 100 head is 2 each. Without figures or head the
        // line gives nothing, which also avoids dividing by 0.
        amount = figures.Any && figures.AvgNumber > 0 ? Value() / figures.AvgNumber : 0;
        break;
    case rrDailyPerHead:
        amount = Value();
        break;
    case rrPercentOfDemand:
        amount = feed->DMToUnits1(true, Value() / 100 * intake);
        break;
    }
    // The cap acts on reading: the stored amount may be larger, and more of it counts if the
    // intake rises.
    return std::min(amount, cap);
}

// The value stands per head just long enough to be converted: 2 units for an average of 150 head
// become a daily total of 300. The conversion reads through the cap, so a value above the intake
// is stored already cut.
void TRationItem::SetAmountPerHead(float Value)
{
    SetRule(rrDailyPerHead);
    SetValue(Value);
    ConvertToAmountRule();
}

float TRationItem::AmountTotal()
{
    // Goes through the per-head amount even under the daily-total rule, so the cap holds here too:
    // 300 units for 100 head capped at 2 each give 200.
    return AmountPerHead() * Figures().AvgNumber;
}

void TRationItem::SetAmountTotal(float Value)
{
    SetRule(rrDailyTotal);
    SetValue(Value);
}

float TRationItem::AmountDMPerHead()
{
    const TFeed* feed = Feed();
    return feed ? feed->UnitsToDM1(true, AmountPerHead()) : 0;
}

void TRationItem::SetAmountDMPerHead(float Value)
{
    if (const TFeed* feed = Feed())
        SetAmountPerHead(feed->DMToUnits1(true, Value));
}

float TRationItem::AmountDMTotal()
{
    const TFeed* feed = Feed();
    return feed ? feed->UnitsToDM1(true, AmountTotal()) : 0;
}

void TRationItem::SetAmountDMTotal(float Value)
{
    if (const TFeed* feed = Feed())
        SetAmountTotal(feed->DMToUnits1(true, Value));
}

float TRationItem::AmountPercent()
{
    const float intake = Figures().DailyDMPerHead;
    return intake > 0 ? AmountDMPerHead() * 100 / intake : 0;
}

void TRationItem::SetAmountPercent(float Value)
{
    SetRule(rrPercentOfDemand);
    SetValue(std::clamp(Value, 0.0f, 100.0f));
    ConvertToAmountRule();
}

float TRationItem::Cost()
{
    const TFeed* feed = Feed();
    return feed ? feed->CashPrice() * AmountPerHead() : 0;
}

float TRationItem::AsStdDM()
{
    const TFeed* feed = Feed();
    return feed ? StdDMPerUnit(*feed) * AmountPerHead() : 0;
}

void TRationItem::SetAsStdDM(float Value)
{
    if (const TFeed* feed = Feed(); feed && StdDMPerUnit(*feed) > 0) {
        SetRule(rrDailyPerHead);
        // With 8.5 kg of standard DM in a unit, 1.7 kg becomes 0.2 units a head.
        SetValue(Value / StdDMPerUnit(*feed));
    }
    ConvertToAmountRule();
}

void TRationItem::ConvertToAmountRule()
{
    if (Rule() == rrDailyTotal)
        return;
    // Must be read before the rule changes, because AmountTotal goes by the current rule;
    // afterwards a per-head number would be taken for the mob's total. An average number of 0
    // gives a total of 0.
    const float total = AmountTotal();
    SetRule(rrDailyTotal);
    SetValue(total);
}

void TRationItem::ReadStream(TStream& Stream)
{
    FFeed.ReadStream(Stream);
    ResolveFeed();
    if (ReadingFileVersion > 5555) {
        const std::uint8_t rule = Stream.ReadByte();
        // Refused here because the switch in AmountPerHead has no case for other values: an
        // unknown rule would quietly feed nothing.
        if (rule >= RationRuleCount)
            TStream::Damaged(QStringLiteral("it names an unknown ration rule (%1)").arg(rule));
        FRule.SetValue(rule);
    } else {
        FRule.SetValue(rrDailyPerHead);
    }
    FAmount.ReadStream(Stream);
}

void TRationItem::WriteStream(TStream& Stream)
{
    FFeed.WriteStream(Stream);
    FRule.WriteStream(Stream);
    FAmount.WriteStream(Stream);
}

// Rations

TRation::TRation(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TRationItem>()) {}

TMob* TRation::Mob() const
{
    return dynamic_cast<TMob*>(Parent());
}

int TRation::MonthCode()
{
    const TCalendar* calendar = Cal();
    if (!calendar || FCalHm < 1 || FCalHm > 24)
        return 0;
    // Two halves share a month: 1 and 2 give January, 23 and 24 December. FCalHm starts at 0, so a
    // ration has no month until it is set.
    return NextCodeOfMonth(calendar->Run().Start1Code(), (FCalHm + 1) / 2);
}

TMobMonthFigures TRation::Figures()
{
    TMob* mob = Mob();
    const int code = MonthCode();
    return mob && code != 0 ? mob->MonthFigures(code) : TMobMonthFigures{};
}

TRationItem* TRation::AddItem()
{
    TRationItem* item = TTypedList::AddItem();
    NotifyChange();
    return item;
}

// The first match wins; later lines of the same feed are passed over until MergeMultipleEntries
// joins them. A null feed finds the first line that has none.
TRationItem* TRation::FindByFeed(const TFeed* Feed) const
{
    for (int i = 0; i < Count(); ++i)
        if (RationItem(i)->Feed() == Feed)
            return RationItem(i);
    return nullptr;
}

TRationItem* TRation::FindOrCreateByFeed(TFeed* Feed)
{
    if (TRationItem* found = FindByFeed(Feed))
        return found;
    TRationItem* item = AddItem();
    item->SetFeed(Feed);
    return item;
}

float TRation::AmountPerHead(const TFeed* Feed)
{
    TRationItem* item = FindByFeed(Feed);
    return item ? item->AmountPerHead() : 0;
}

void TRation::SetAmountPerHead(TFeed* Feed, float Value)
{
    FindOrCreateByFeed(Feed)->SetAmountPerHead(Value);
}

float TRation::AmountTotal(const TFeed* Feed)
{
    TRationItem* item = FindByFeed(Feed);
    return item ? item->AmountTotal() : 0;
}

void TRation::SetAmountTotal(TFeed* Feed, float Value)
{
    FindOrCreateByFeed(Feed)->SetAmountTotal(Value);
}

float TRation::AmountPercent(const TFeed* Feed)
{
    TRationItem* item = FindByFeed(Feed);
    return item ? item->AmountPercent() : 0;
}

void TRation::SetAmountPercent(TFeed* Feed, float Value)
{
    FindOrCreateByFeed(Feed)->SetAmountPercent(Value);
}

float TRation::AmountDMPerHead(const TFeed* Feed)
{
    TRationItem* item = FindByFeed(Feed);
    return item ? item->AmountDMPerHead() : 0;
}

void TRation::SetAmountDMPerHead(TFeed* Feed, float Value)
{
    FindOrCreateByFeed(Feed)->SetAmountDMPerHead(Value);
}

float TRation::AmountDMTotal(const TFeed* Feed)
{
    TRationItem* item = FindByFeed(Feed);
    return item ? item->AmountDMTotal() : 0;
}

void TRation::SetAmountDMTotal(TFeed* Feed, float Value)
{
    FindOrCreateByFeed(Feed)->SetAmountDMTotal(Value);
}

float TRation::Cost()
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += RationItem(i)->Cost();
    return sum;
}

float TRation::AsStdDM()
{
    float sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += RationItem(i)->AsStdDM();
    return sum;
}

TFeed* TRation::FeedAt(int Index) const
{
    TFeedList* feeds = FeedsOf(*const_cast<TRation*>(this));
    return feeds && Index >= 0 && Index < feeds->Count() ? feeds->Feeds(Index) : nullptr;
}

// Adds up all lines of the feed, unlike the per-feed readings above, which use the first one.
// SetAsStdDMFeed leaves later lines alone, so merge duplicates first if the two must agree.
float TRation::AsStdDMFeed(int Index)
{
    const TFeed* feed = FeedAt(Index);
    float sum = 0;
    if (feed)
        for (int i = 0; i < Count(); ++i)
            if (RationItem(i)->Feed() == feed)
                sum += RationItem(i)->AsStdDM();
    return sum;
}

void TRation::SetAsStdDMFeed(int Index, float Value)
{
    TFeed* feed = FeedAt(Index);
    if (!feed)
        return;
    FindOrCreateByFeed(feed)->SetAsStdDM(Value);
}

QString TRation::AsString()
{
    const float stdDM = AsStdDM();
    return stdDM > 0 ? FormatFloat(QStringLiteral("0.0"), stdDM) : QString();
}

void TRation::SetAsString(const QString& Text)
{
    QString text = Text.trimmed();
    if (text.isEmpty())
        text = QStringLiteral("0");
    ScaleRations(static_cast<float>(ReadTypedNumber(text)));
}

void TRation::RemoveEmpties()
{
    // Runs backwards because a deletion shifts the later lines down.
    for (int i = Count() - 1; i >= 0; --i)
        if (RationItem(i)->Value() == 0)
            DeleteItem(i);
}

void TRation::ScaleRations(float NewStdDM)
{
    if (NewStdDM == 0) {
        Clear();
        NotifyChange();
        return;
    }
    if (Any()) {
        // Lines that add up to 0 have no proportions to keep, so the ration goes on to the default
        // feed's line below.
        if (const float old = AsStdDM(); old > 0) {
            for (int i = 0; i < Count(); ++i) {
                TRationItem& item = *RationItem(i);
                // Read before the amount and rule are overwritten. Lines worth 3 and 1 kg scaled
                // to 6 kg become 4.5 and 1.5; the old total is taken once, before the loop, so
                // lines already changed do not alter the factor.
                const float perHead = item.AmountPerHead();
                item.SetValue(NewStdDM * perHead / old);
                item.SetRule(rrDailyPerHead);
            }
            return;
        }
    }
    TRationItem* item = AddItem();
    item->SetRule(rrDailyPerHead);
    TFeed* feed = FeedAt(DefaultFeed());
    item->SetFeed(feed);
    if (feed && feed->UnitSize() > 0 && feed->DM() > 0 && feed->MD() > 0) {
        item->SetValue(NewStdDM / StdDMPerUnit(*feed));
    } else {
        UserInterface().ShowMessage(QStringLiteral("Definition of ") + (feed ? feed->Name() : QString()) +
                                    QStringLiteral(" is incomplete. ") +
                                    QStringLiteral("Please check the Feeds Database."));
        item->SetValue(0);
        // Takes out the line just added, along with any other line standing at 0.
        RemoveEmpties();
    }
}

void TRation::MergeMultipleEntries()
{
    for (int i = 0; i < Count(); ++i) {
        TRationItem& first = *RationItem(i);
        for (int j = i + 1; j < Count(); ++j) {
            TRationItem& later = *RationItem(j);
            if (later.Feed() != first.Feed())
                continue;
            // Amounts are added as stored, so lines of one feed must share a rule first, which
            // ConvertToAmountRule gives them. Feeds X 3, Y 1, X 2 become X 5, Y 1, X 0, and
            // RemoveEmpties then drops the 0.
            first.SetValue(first.Value() + later.Value());
            later.SetValue(0);
        }
    }
    RemoveEmpties();
}

void TRation::ConvertToAmountRule()
{
    for (int i = 0; i < Count(); ++i)
        RationItem(i)->ConvertToAmountRule();
}

void TRation::ResolveFeeds()
{
    for (int i = 0; i < Count(); ++i)
        RationItem(i)->ResolveFeed();
}

// Mirrors TRationItem::ReadStream and its version test: 4 bytes of index, 4 of amount and 1 of
// rule. A change there must be counted here.
qint64 TRation::MinItemBytes() const
{
    // Feed index, the rule from 5556 on, amount.
    return ReadingFileVersion > 5555 ? 9 : 8;
}
