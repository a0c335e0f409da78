/*
 * Shares out newborn offspring over an ordered list of destinations, each taking by a rule:
 * everything, a number, or those born up to a date. AddCalves spreads one day's count, while
 * ApplyToCalvingRecords walks calving records, sets the mob each goes to and splits a record where
 * a number fills up. Both call TidyUp first, so the walk ends at an item that takes the rest, and
 * both measure a number against day tallies that neither of them clears. Other methods edit the
 * list when the run gains or loses months.
 */
#include "events/mating/DestMobList.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/MonthCode.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/mating/CalvingRecord.h"
#include "events/mating/MatingRound.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"

#include <array>

namespace {

// The share of the female calves kept as heifers.
constexpr double HeiferShare = 0.28;

// The words of the rules: of the first item, and of any later one.
constexpr std::array<const char*, DestMobRuleCount> FirstRuleWords = {"All", "First", "Born by"};
// Both tables are indexed by the rule's byte, so their order must match TDestMobRule.
constexpr std::array<const char*, DestMobRuleCount> LaterRuleWords = {"Remainder", "Next", "Born by"};

} // namespace

// Items

TDestMobItem::TDestMobItem(TUndoObject* AParent)
    : TUndoObject(AParent), FName(this), FRule(this), FUntilDate(this), FNumber(this)
{
    TSuppressScope quiet(*this);
    FRule.SetValue(dmrAll);
}

QString TDestMobItem::UntilDateAsString() const
{
    return FormatDateTime(QStringLiteral("dd mmm yy"), UntilDate());
}

int TDestMobItem::MonthCode()
{
    if (UntilDate() != 0)
        return DateToMonthCode(UntilDate());
    const TCalendar* cal = FindCalendar(this);
    return cal ? cal->Run().Start1Code() : 0;
}

QString TDestMobItem::RuleAsString() const
{
    const auto* list = dynamic_cast<const TDestMobList*>(Parent());
    const bool first = !list || list->IndexOf(this) <= 0;
    const auto& words = first ? FirstRuleWords : LaterRuleWords;
    return QString::fromLatin1(words.at(Rule()));
}

// Each call adds an entry, even for a date already held, and WeanedInRange needs the entries in
// date order.
void TDestMobItem::AddCalves(std::int32_t Number, TDateTime Date)
{
    FDays.push_back(TWeanDay{Date, Number});
}

std::int32_t TDestMobItem::Weaned() const
{
    std::int64_t sum = 0;
    for (const TWeanDay& day : FDays)
        sum += day.Weaned;
    return ClampCount(sum);
}

std::int32_t TDestMobItem::WeanedInRange(TDateTime D1, TDateTime D2) const
{
    std::int64_t sum = 0;
    for (const TWeanDay& day : FDays) {
        // Stopping at the first later day relies on that order: with 10, 12 and 15 June held, 11
        // to 14 June counts the 12th alone.
        if (day.Date > D2)
            break;
        if (day.Date >= D1)
            sum += day.Weaned;
    }
    return ClampCount(sum);
}

// The day tallies and the Complete and NewlyCreated flags are working state and are not copied.
void TDestMobItem::Assign(const TDestMobItem& Other)
{
    SetName(Other.Name());
    SetUntilDate(Other.UntilDate());
    SetRule(Other.Rule());
    SetNumber(Other.Number());
}

void TDestMobItem::ReadStream(TStream& Stream)
{
    FName.ReadStream(Stream);
    FUntilDate.SetValue(Stream.ReadDate());
    if (ReadingFileVersion >= 6341) {
        const std::uint8_t rule = Stream.ReadByte();
        // Rule() casts the byte unchecked and RuleAsString indexes a table of three with it, so
        // only 0, 1 and 2 may pass.
        if (rule >= DestMobRuleCount)
            TStream::Damaged(QStringLiteral("a calving destination names an unknown rule (%1)").arg(rule));
        FRule.SetValue(rule);
        FNumber.ReadStream(Stream);
    }
}

void TDestMobItem::WriteStream(TStream& Stream)
{
    FName.WriteStream(Stream);
    FUntilDate.WriteStream(Stream);
    FRule.WriteStream(Stream);
    FNumber.WriteStream(Stream);
}

// The list

TDestMobList::TDestMobList(TUndoObject* AParent)
    : TTypedList(AParent, ClassOf<TDestMobItem>()), FInitialised(this)
{
    TSuppressScope quiet(*this);
    FInitialised.SetValue(false);
}

TMobList* TDestMobList::MobList() const
{
    const auto* mob = dynamic_cast<const TMob*>(Parent());
    return mob ? mob->MobList() : nullptr;
}

TDestMobItem* TDestMobList::Last() const
{
    return Count() > 0 ? Mobs(Count() - 1) : nullptr;
}

// Unlike AddMob this leaves the initialised flag alone, so TidyUp can add an item without marking
// the list as set up.
TDestMobItem* TDestMobList::Append(TDestMobRule ARule, const QString& AName)
{
    TDestMobItem* item = AddItem();
    item->SetRule(ARule);
    item->SetName(AName);
    return item;
}

TDestMobItem* TDestMobList::AddMob()
{
    TDestMobItem* item = AddItem();
    SetInitialised(true);
    return item;
}

void TDestMobList::SetLastToAll()
{
    if (TDestMobItem* last = Last())
        last->SetRule(dmrAll);
}

void TDestMobList::Assign(const TDestMobList& Other)
{
    // Clear would otherwise empty the source before it is copied.
    if (&Other == this)
        return;
    Clear();
    for (int i = 0; i < Other.Count(); ++i)
        AddItem()->Assign(*Other.Mobs(i));
}

bool TDestMobList::Includes(const QString& Name) const
{
    for (int i = 0; i < Count(); ++i)
        if (Mobs(i)->Name() == Name)
            return true;
    return false;
}

std::int32_t TDestMobList::Weaned() const
{
    std::int64_t sum = 0;
    for (int i = 0; i < Count(); ++i)
        sum += Mobs(i)->Weaned();
    return ClampCount(sum);
}

void TDestMobList::ClearDays()
{
    for (int i = 0; i < Count(); ++i)
        Mobs(i)->ClearDays();
}

// An item's date counts here as the day it starts: with items dated 1 August and 1 September, 15
// August gives the first. Of two equal dates the item nearer the front wins.
QString TDestMobList::MobOn(TDateTime Date) const
{
    const TDestMobItem* found = nullptr;
    for (int i = 0; i < Count(); ++i) {
        const TDestMobItem* item = Mobs(i);
        if (item->UntilDate() <= Date && (!found || item->UntilDate() > found->UntilDate()))
            found = item;
    }
    return found ? found->Name() : QString();
}

bool TDestMobList::IsEndOfPeriod(TDateTime Date) const
{
    for (int i = 0; i < Count(); ++i)
        if (Mobs(i)->UntilDate() == Date + 1)
            return true;
    return false;
}

void TDestMobList::Update(const QString& Name, TDateTime Date)
{
    for (int i = 0; i < Count(); ++i)
        if (Mobs(i)->UntilDate() == Date) {
            Mobs(i)->SetName(Name);
            return;
        }
    TDestMobItem* item = AddItem();
    item->SetUntilDate(Date);
    item->SetName(Name);
}

void TDestMobList::TidyUp()
{
    for (int i = 0; i < Count(); ++i)
        if (Mobs(i)->Rule() == dmrAll) {
            while (Count() > i + 1)
                DeleteItem(Count() - 1);
            return;
        }
    // The appended item has no name, so ApplyToCalvingRecords sends what reaches it to no mob.
    Append(dmrAll, QString());
}

void TDestMobList::Initialise(bool IsFemale, std::int32_t NCalves, const QString& HfrName,
                              const QString& BobbyName)
{
    Clear();
    // The number item must come before the one that takes all, or it would never be reached. Of
    // 200 female calves the heifer mob takes the first 56 and the bobby mob the other 144.
    if (IsFemale)
        Append(dmrNumber, HfrName)->SetNumber(RoundCount(NCalves * HeiferShare));
    Append(dmrAll, BobbyName);
    SetInitialised(true);
}

// Passes the day's count down the list, each item keeping what its rule allows. With a number of
// 28, 20 already weaned and 15 arriving, room is 8: the item takes 8 and the other 7 go on to the
// next.
void TDestMobList::AddCalves(std::int32_t Number, TDateTime Date)
{
    TidyUp();
    std::int32_t left = Number;
    for (int i = 0; i < Count(); ++i) {
        TDestMobItem* item = Mobs(i);
        switch (item->Rule()) {
        case dmrAll:
            item->AddCalves(left, Date);
            // Under this rule and the number rule the until date follows the last day received;
            // under the date rule it is the condition itself and stays as set.
            item->SetUntilDate(Date);
            return;
        case dmrNumber: {
            const std::int32_t room = ClampCount(std::int64_t(item->Number()) - item->Weaned());
            if (room <= 0)
                break;
            if (room >= left) {
                item->AddCalves(left, Date);
                item->SetUntilDate(Date);
                return;
            }
            item->AddCalves(room, Date);
            item->SetUntilDate(Date);
            left -= room;
            break;
        }
        case dmrDate:
            if (Date <= item->UntilDate()) {
                item->AddCalves(left, Date);
                return;
            }
            break;
        }
    }
}

void TDestMobList::ApplyToCalvingRecords(TCalvingRecordList& ACalvingRecords, bool AIsFemale)
{
    TidyUp();
    // Only the flags are reset. Tallies left in the items still count towards their numbers, so a
    // fresh allocation needs ClearDays first.
    for (int i = 0; i < Count(); ++i)
        Mobs(i)->SetComplete(false);
    const TMobList* mobs = MobList();
    // An item without a name (the name of a deleted mob) sends its calves to
    // no mob, rather than to whichever mob has no name either.
    const auto take = [mobs](TDestMobItem& Item, TCalvingRecord& Record) {
        // Reads the record's count as it stands, so a split must have set its numbers before this
        // is called.
        Item.AddCalves(Record.NumBest(), Record.DateInt());
        const bool named = mobs && !Item.Name().isEmpty();
        Record.SetToMob(named ? mobs->FindByName(Item.Name(), Record.MonthCode()) : nullptr);
    };
    // Records split on the way are inserted before the one met, so the walk
    // meets the remainder next.
    for (int r = 0; r < ACalvingRecords.Count(); ++r) {
        TCalvingRecord* record = ACalvingRecords.Records(r);
        if (record->IsFemale() != AIsFemale)
            continue;
        const std::int32_t n = record->NumBest();
        for (int i = 0; i < Count(); ++i) {
            TDestMobItem* item = Mobs(i);
            if (item->Complete())
                continue;
            if (item->Rule() == dmrAll) {
                take(*item, *record);
                break;
            }
            if (item->Rule() == dmrDate) {
                // An item passed by its date is closed for the rest of the walk, so the records
                // need to come in date order.
                if (record->DateInt() > item->UntilDate()) {
                    item->SetComplete(true);
                    continue;
                }
                take(*item, *record);
                break;
            }
            const std::int32_t weaned = item->Weaned();
            // The record is larger than the room left. With a number of 28, 20 weaned and a record
            // of 15, part is 8: a copy with 8 goes in at r and is taken, while the record keeps 7,
            // moves to r + 1 and is offered to the later items on the next pass.
            if (std::int64_t(weaned) + n > item->Number()) {
                if (weaned >= item->Number())
                    continue;
                const std::int32_t part = item->Number() - weaned;
                auto copy = std::make_unique<TCalvingRecord>(&ACalvingRecords);
                copy->Assign(*record);
                // An actual count is split in preference to the model's; either way the two parts
                // add up to n.
                if (record->NumActual().Exists()) {
                    copy->NumActual().SetValue(part);
                    record->NumActual().SetValue(n - part);
                } else {
                    copy->SetNumModel(part);
                    record->SetNumModel(n - part);
                }
                auto* split = static_cast<TCalvingRecord*>(ACalvingRecords.Insert(r, std::move(copy)));
                ACalvingRecords.NotifyChange();
                take(*item, *split);
                item->SetComplete(true);
                break;
            }
            take(*item, *record);
            if (std::int64_t(weaned) + n == item->Number())
                item->SetComplete(true);
            break;
        }
    }
}

// Handles only a gain of a full year. With a run ending in May of year 6, the present last item is
// closed at May of year 5, and the template's items beyond May of year 4 are added a year later.
void TDestMobList::Extend(TDestMobList& Template, int Months)
{
    TCalendar* cal = Cal();
    if (Months != 12 || !cal)
        return;
    const TDateTime end = cal->Run().EndDate();
    if (TDestMobItem* last = Last()) {
        last->SetRule(dmrDate);
        last->SetUntilDate(IncMonth(end, -12));
    }
    const TDateTime cutOff = IncMonth(end, -24);
    // Fixed before anything is appended, so a list given itself as template does not go on to copy
    // its own additions.
    const int count = Template.Count();
    int from = 0;
    // Everything up to the last dated item that ended by the cut-off is left out, number items
    // among them included.
    for (int i = 0; i < count; ++i)
        if (Template.Mobs(i)->Rule() == dmrDate && Template.Mobs(i)->UntilDate() <= cutOff)
            from = i + 1;
    for (int i = from; i < count; ++i) {
        const TDestMobItem* model = Template.Mobs(i);
        if (model->NewlyCreated())
            continue;
        // An item without a date stays without one.
        const TDateTime until = model->UntilDate() == 0 ? 0 : IncMonth(model->UntilDate(), 12);
        TDestMobItem* item = Append(model->Rule(), model->Name());
        item->SetNumber(model->Number());
        item->SetUntilDate(until);
        item->SetNewlyCreated(true);
    }
    SetLastToAll();
}

// Removes the items up to the last dated one that ends in or before the month, along with any
// number items ahead of it. Deleting from the highest index down keeps the lower ones valid.
void TDestMobList::DropBefore(int Code)
{
    int last = -1;
    for (int i = 0; i < Count(); ++i)
        if (Mobs(i)->Rule() == dmrDate && Mobs(i)->MonthCode() <= Code)
            last = i;
    for (int i = last; i >= 0; --i)
        DeleteItem(i);
    SetLastToAll();
}

// Walking backwards leaves first at the frontmost item dated after the month; that item and all
// behind it go. An item ending exactly on the month's last day has nothing left to hand on and
// takes all.
void TDestMobList::DropAfter(int Code)
{
    const TDateTime monthEnd = MonthEndDate(Code);
    int first = Count();
    for (int i = Count() - 1; i >= 0; --i) {
        TDestMobItem* item = Mobs(i);
        if (item->Rule() == dmrDate && item->MonthCode() > Code)
            first = i;
        else if (item->UntilDate() == monthEnd)
            item->SetRule(dmrAll);
    }
    while (Count() > first)
        DeleteItem(Count() - 1);
    SetLastToAll();
}

// Has to run after Extend and before TidyUpAfterExtend, which clears the flag looked for here.
void TDestMobList::FindWeanMobs()
{
    const TMobList* mobs = MobList();
    if (!mobs)
        return;
    for (int i = 0; i < Count(); ++i) {
        TDestMobItem* item = Mobs(i);
        if (!item->NewlyCreated())
            continue;
        // The item is a year after the one it was copied from, which named
        // a mob as it was then.
        const int code = item->MonthCode();
        for (int k = 0; k < mobs->Count(); ++k) {
            TMob* mob = mobs->Mobs(k);
            const TMob* model = mob->ExtendTemplate();
            // A month code less 100 is the same month a year earlier. If the mob's template bore
            // the item's name then, the item takes the mob's own name in its month.
            if (model && model->Names().MostRecent(code - 100) == item->Name())
                item->SetName(mob->Names().MostRecent(code));
        }
    }
}

void TDestMobList::TidyUpAfterExtend()
{
    for (int i = 0; i < Count(); ++i)
        Mobs(i)->SetNewlyCreated(false);
}

void TDestMobList::ConvertScheme()
{
    SetInitialised(true);
    if (Count() == 0) {
        TidyUp();
        return;
    }
    // Going forward, each item reads the next one's date before that is overwritten. Dates of 1
    // August, 1 September and 1 October become until 1 September, until 1 October and the rest.
    for (int i = 0; i + 1 < Count(); ++i) {
        Mobs(i)->SetRule(dmrDate);
        Mobs(i)->SetUntilDate(Mobs(i + 1)->UntilDate());
    }
    SetLastToAll();
}

void TDestMobList::ReadStream(TStream& Stream)
{
    TTypedList::ReadStream(Stream);
    // Older files have no flag after the items; ConvertScheme sets it.
    if (ReadingFileVersion < 6341)
        ConvertScheme();
    else
        FInitialised.ReadStream(Stream);
}

void TDestMobList::WriteStream(TStream& Stream)
{
    TTypedList::WriteStream(Stream);
    FInitialised.WriteStream(Stream);
}
