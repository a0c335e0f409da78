/*
 * Keeps a farm's pasture cover assessments: a list of master paddocks, each with a name, area and
 * place in the walk, and a list of dated events holding one cover per paddock or a single average.
 * Each paddock cover refers to a master paddock for its area, so masters are read before events,
 * and deleting a master first removes its covers from every event. An event's figure is the
 * area-weighted mean of its paddock covers unless it is marked average-only. The event list keeps
 * a current date, which FindNearest sets and which the lookups of the current event, and the sort
 * of paddocks by cover, then rely on.
 */
#include "pasture/CoverData.h"

#include "core/app/NumberText.h"
#include "core/app/QuantityKind.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/FileWrite.h"
#include "core/stream/Stream.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// A field of comma text: quoted, its quotes doubled, when it holds a blank,
// a control character, a comma or a quote.
QString CommaField(const QString& Text)
{
    bool quote = false;
    for (const QChar c : Text)
        if (c <= QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('"'))
            quote = true;
    if (!quote)
        return Text;
    QString quoted = Text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The text in the ANSI code page, Windows-1252, as the farm file's strings:
// "?" for a character the code page lacks.
QByteArray AnsiBytes(const QString& Text)
{
    QByteArray bytes;
    bytes.reserve(Text.size());
    // Going by code points gives one byte for a character outside the basic plane, where going by
    // QChar would give two for its surrogate pair.
    for (const char32_t c : Text.toUcs4())
        bytes.append(static_cast<char>(AnsiFromChar(c)));
    return bytes;
}

// The last day of a month part.
int EndDay(int Code, int SubCode)
{
    return static_cast<int>(SubPeriodEndDate(Code, SubCode));
}

} // namespace

// TMasterPaddock

TMasterPaddock::TMasterPaddock(TUndoObject* AParent)
    : TUndoObject(AParent), FArea(this), FName(this), FWalkOrder(this)
{
    // Numbering from the paddocks already listed puts a new one last in the walk: with three
    // listed it takes 4.
    const auto* list = dynamic_cast<const TUndoList*>(AParent);
    FWalkOrder.SetValue(list ? list->Count() + 1 : 1);
}

// Gives nullptr when the parent is not a master paddock list, so the setters test it before they
// touch the list.
TMasterPaddockList* TMasterPaddock::List() const
{
    return dynamic_cast<TMasterPaddockList*>(const_cast<TUndoObject*>(Parent()));
}

// An area outside the limits of its kind is dropped without notice. An accepted one marks the list
// unsorted, as its order by area may no longer hold.
void TMasterPaddock::SetArea(float Value)
{
    if (!WithinKind(qkArea, Value))
        return;
    FArea.SetValue(Value);
    if (TMasterPaddockList* list = List())
        list->SetSorted(psNone);
}

void TMasterPaddock::SetName(const QString& Value)
{
    FName.SetValue(Value);
    if (TMasterPaddockList* list = List())
        list->SetSorted(psNone);
}

// Moves the paddock in the walk and lets the list close up the numbers. The new number usually
// ties with another paddock's, and FTempDelta settles the tie. With A, B, C at 1, 2, 3, moving A
// to 3 gives it delta 1, so it sorts after C and the walk becomes B, C, A. Moving C to 1 gives it
// delta -1, so it sorts before A.
void TMasterPaddock::SetWalkOrder(int Value)
{
    if (Value == WalkOrder())
        return;
    // Must come before the write, since it compares the new number with the old one.
    FTempDelta = Value > WalkOrder() ? 1 : -1;
    FWalkOrder.SetValue(Value);
    if (TMasterPaddockList* list = List()) {
        list->RenumberWalkOrder();
        list->SetSorted(psNone);
    }
}

// The order name, area, walk order is the file layout and must match WriteStream.
void TMasterPaddock::ReadStream(TStream& Stream)
{
    FName.ReadStream(Stream);
    FArea.ReadStream(Stream);
    FWalkOrder.ReadStream(Stream);
}

void TMasterPaddock::WriteStream(TStream& Stream)
{
    FName.WriteStream(Stream);
    FArea.WriteStream(Stream);
    FWalkOrder.WriteStream(Stream);
}

// TMasterPaddockList

bool TMasterPaddockList::ReverseSort = false;

TMasterPaddockList::TMasterPaddockList(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TMasterPaddock>())
{}

TCoverData* TMasterPaddockList::Data() const
{
    return dynamic_cast<TCoverData*>(const_cast<TUndoObject*>(Parent()));
}

// Removes the paddock's covers from every event before the paddock itself, so no cover is left
// referring to it, then closes the gap in the walk: 1, 3, 4 becomes 1, 2, 3. An index out of range
// does nothing.
void TMasterPaddockList::DeleteItem(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    const TMasterPaddock* master = Paddocks(Index);
    if (TCoverData* data = Data()) {
        TCoverEventList& events = data->Events();
        for (int e = 0; e < events.Count(); ++e) {
            TCoverPaddockList& covers = events.Events(e)->Paddocks();
            // Runs backwards because a deletion shifts the later covers down. StoredMaster is
            // compared rather than Master, which would give a cover without a paddock the first
            // one and so change it.
            for (int c = covers.Count() - 1; c >= 0; --c)
                if (covers.Paddocks(c)->StoredMaster() == master)
                    covers.DeleteItem(c);
        }
    }
    TTypedList::DeleteItem(Index);
    RenumberWalkOrder();
}

// Sorting again by the key already in force flips the direction; another key keeps the present
// direction. ReverseSort is static, so all lists share it.
void TMasterPaddockList::SortBy(TPaddockSort Key,
                                const std::function<int(TMasterPaddock&, TMasterPaddock&)>& Compare)
{
    if (FSorted == Key)
        ReverseSort = !ReverseSort;
    const bool reverse = ReverseSort;
    Sort([&Compare, reverse](TUndoObject* A, TUndoObject* B) {
        const int result = Compare(static_cast<TMasterPaddock&>(*A), static_cast<TMasterPaddock&>(*B));
        return reverse ? -result : result;
    });
    FSorted = Key;
}

namespace {

// Needs only operator<, so it serves numbers and strings alike; values of which neither is less
// count as equal.
template<class T> int Order(const T& A, const T& B)
{
    return A < B ? -1 : (B < A ? 1 : 0);
}

// Equal walk numbers fall back on the deltas: a paddock moved up the numbers (1) goes after one
// that stayed (0), and one moved down (-1) goes before it.
int CompareWalk(const TMasterPaddock& A, const TMasterPaddock& B, int DeltaA, int DeltaB)
{
    if (const int byOrder = Order(A.WalkOrder(), B.WalkOrder()))
        return byOrder;
    return Order(DeltaA, DeltaB);
}

} // namespace

void TMasterPaddockList::SortByArea()
{
    SortBy(psArea, [](TMasterPaddock& A, TMasterPaddock& B) { return Order(A.Area(), B.Area()); });
}

void TMasterPaddockList::SortByName()
{
    SortBy(psName, [](TMasterPaddock& A, TMasterPaddock& B) {
        // Upper-casing both names makes the order ignore case.
        return Order(A.Name().toUpper(), B.Name().toUpper());
    });
}

void TMasterPaddockList::SortByWalkOrder()
{
    SortBy(psWalk, [](TMasterPaddock& A, TMasterPaddock& B) {
        return CompareWalk(A, B, A.FTempDelta, B.FTempDelta);
    });
}

// Sorts by the covers of the current event. FindCurrent is used rather than Current so that
// sorting never adds an event; a paddock without a cover there, or every paddock when there is no
// such event, counts as 0.
void TMasterPaddockList::SortByCover()
{
    const TCoverEvent* current = Data() ? Data()->Events().FindCurrent() : nullptr;
    const auto coverOf = [current](const TMasterPaddock& Master) {
        const TCoverPaddock* cover = current ? current->Paddocks().FindByPaddockObject(&Master) : nullptr;
        return cover ? cover->Cover() : 0.0f;
    };
    SortBy(psCover,
           [&coverOf](TMasterPaddock& A, TMasterPaddock& B) { return Order(coverOf(A), coverOf(B)); });
}

// Makes the walk numbers run 1, 2, 3 and so on without gaps or ties, while leaving the paddocks in
// their present list order. It notes each place in FTempOrder, sorts by walk, numbers the result
// and sorts back by the noted places.
void TMasterPaddockList::RenumberWalkOrder()
{
    for (int i = 0; i < Count(); ++i)
        Paddocks(i)->FTempOrder = i;
    // Forgets key and direction, so the next sort by any key runs ascending.
    FSorted = psNone;
    ReverseSort = false;
    Sort([](TUndoObject* A, TUndoObject* B) {
        auto& a = static_cast<TMasterPaddock&>(*A);
        auto& b = static_cast<TMasterPaddock&>(*B);
        return CompareWalk(a, b, a.FTempDelta, b.FTempDelta);
    });
    for (int i = 0; i < Count(); ++i) {
        Paddocks(i)->FWalkOrder.SetValue(i + 1);
        // The delta has done its work once the numbers are distinct; left set, it would sway a
        // later tie.
        Paddocks(i)->FTempDelta = 0;
    }
    Sort([](TUndoObject* A, TUndoObject* B) {
        return Order(static_cast<TMasterPaddock*>(A)->FTempOrder,
                     static_cast<TMasterPaddock*>(B)->FTempOrder);
    });
}

float TMasterPaddockList::TotalArea() const
{
    float total = 0;
    for (int i = 0; i < Count(); ++i)
        total += Paddocks(i)->Area();
    return total;
}

// Longest by count of characters, not by drawn width; the first wins a tie, and an empty list
// gives an empty string.
QString TMasterPaddockList::LongestName() const
{
    QString longest;
    for (int i = 0; i < Count(); ++i)
        if (Paddocks(i)->Name().size() > longest.size())
            longest = Paddocks(i)->Name();
    return longest;
}

// TCoverPaddock

TCoverPaddock::TCoverPaddock(TUndoObject* AParent) : TStoreObject(AParent), FCover(this), FMaster(this)
{
    FMaster.SetDataList(MasterList());
}

// Looks up through the ancestors for the cover data; nullptr when there is none above this cover.
TMasterPaddockList* TCoverPaddock::MasterList() const
{
    auto* data = const_cast<TCoverPaddock*>(this)->Ancestor<TCoverData>();
    return data ? &data->Paddocks() : nullptr;
}

// Not a plain getter: a cover without a paddock is given the first master and keeps it. Code that
// must not change the cover uses StoredMaster instead. The result is still nullptr when there are
// no masters.
TMasterPaddock* TCoverPaddock::Master()
{
    if (!StoredMaster()) {
        if (TMasterPaddockList* masters = MasterList(); masters && masters->Any())
            FMaster.SetValue(masters->Paddocks(0));
    }
    return StoredMaster();
}

float TCoverPaddock::Area() const
{
    const TMasterPaddock* master = StoredMaster();
    return master ? master->Area() : 0;
}

// Resolves the reference at once, so the master paddocks must already have been read, as
// TCoverData::ReadStream sees to.
void TCoverPaddock::ReadStream(TStream& Stream)
{
    FCover.ReadStream(Stream);
    FMaster.SetDataList(MasterList());
    FMaster.ReadStream(Stream);
    FMaster.Resolve();
}

void TCoverPaddock::WriteStream(TStream& Stream)
{
    FCover.WriteStream(Stream);
    FMaster.SetDataList(MasterList());
    FMaster.WriteStream(Stream);
}

// TCoverPaddockList

TCoverPaddockList::TCoverPaddockList(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TCoverPaddock>()) {}

TCoverPaddock* TCoverPaddockList::FindByPaddockObject(const TMasterPaddock* Master) const
{
    // Without this test a null Master would match the first cover that has no paddock stored.
    if (!Master)
        return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (Paddocks(i)->StoredMaster() == Master)
            return Paddocks(i);
    return nullptr;
}

// MasterIndex counts in the master list, not in this list of covers.
TCoverPaddock* TCoverPaddockList::FindByPaddock(int MasterIndex) const
{
    const auto* data = const_cast<TCoverPaddockList*>(this)->Ancestor<TCoverData>();
    if (!data || MasterIndex < 0 || MasterIndex >= data->Paddocks().Count())
        return nullptr;
    return FindByPaddockObject(data->Paddocks().Paddocks(MasterIndex));
}

TCoverPaddock* TCoverPaddockList::FindOrCreateByPaddock(int MasterIndex)
{
    if (TCoverPaddock* found = FindByPaddock(MasterIndex))
        return found;
    auto* data = Ancestor<TCoverData>();
    // Tested again because nullptr from FindByPaddock means either that the paddock has no cover
    // yet or that the index is out of range, and only the first may add one.
    if (!data || MasterIndex < 0 || MasterIndex >= data->Paddocks().Count())
        return nullptr;
    TCoverPaddock* cover = AddItem();
    cover->SetMaster(data->Paddocks().Paddocks(MasterIndex));
    return cover;
}

void TCoverPaddockList::SortByCover()
{
    Sort([](TUndoObject* A, TUndoObject* B) {
        return Order(static_cast<TCoverPaddock*>(A)->Cover(), static_cast<TCoverPaddock*>(B)->Cover());
    });
}

// TCoverEvent

TCoverEvent::TCoverEvent(TUndoObject* AParent)
    : TFarmObject(AParent), FAverageOnly(this), FCover(this), FEventDate(this), FPaddocks(this)
{}

// Mean cover weighted by area. Paddocks with no area or no cover above 0 are left out of both
// sums, so one not assessed does not pull the mean down: 2 ha at 2000, 1 ha at 2600 and 3 ha at 0
// give 6600 / 3 = 2200.
float TCoverEvent::AverageCover() const
{
    double weighted = 0;
    double area = 0;
    for (int i = 0; i < FPaddocks.Count(); ++i) {
        const TCoverPaddock* cover = FPaddocks.Paddocks(i);
        if (cover->Area() > 0 && cover->Cover() > 0) {
            weighted += static_cast<double>(cover->Cover()) * cover->Area();
            area += cover->Area();
        }
    }
    return area > 0 ? static_cast<float>(weighted / area) : 0;
}

float TCoverEvent::BestCover() const
{
    return AverageOnly() ? Cover() : AverageCover();
}

// Turns the event into an average-only one. The paddock covers stay in the event, but BestCover no
// longer uses them.
void TCoverEvent::SetBestCover(float Value)
{
    // Comparing whole parts means a mean of 2200.4 written back as 2200 changes nothing, and the
    // event goes on using its paddock covers.
    if (std::trunc(Value) == std::trunc(BestCover()) || !WithinKind(qkCover, Value))
        return;
    FCover.SetValue(Value);
    FAverageOnly.SetValue(true);
}

// A paddock-by-paddock event counts as filled once it has any entry, even one with a cover of 0;
// PurgeEmpties therefore removes such entries before it asks.
bool TCoverEvent::Empty() const
{
    return AverageOnly() ? !(BestCover() > 0) : !FPaddocks.Any();
}

float TCoverEvent::MaxCover() const
{
    float largest = 0;
    for (int i = 0; i < FPaddocks.Count(); ++i)
        if (FPaddocks.Paddocks(i)->Area() > 0)
            largest = std::max(largest, FPaddocks.Paddocks(i)->Cover());
    return largest;
}

// Takes the same paddocks as AverageCover, so this is the area that mean rests on.
float TCoverEvent::TotArea() const
{
    float area = 0;
    for (int i = 0; i < FPaddocks.Count(); ++i) {
        const TCoverPaddock* cover = FPaddocks.Paddocks(i);
        if (cover->Area() > 0 && cover->Cover() > 0)
            area += cover->Area();
    }
    return area;
}

QString TCoverEvent::Caption()
{
    return FormatDateTime(QStringLiteral("dd mmm yy"), EventDate()) + QStringLiteral(" Cover ") +
           FormatFloat(QStringLiteral("0"), BestCover());
}

int TCoverEvent::MonthCode() const
{
    return DateToMonthCode(EventDate());
}

// Days 1 to 10 are part 1, 11 to 20 part 2 and the rest of the month part 3, however long the
// month is.
int TCoverEvent::SubCode() const
{
    const int day = DateOf(EventDate()).day();
    return day <= 10 ? 1 : (day <= 20 ? 2 : 3);
}

// Ties the event to the end of a month part near it, with the distance in days. Up to day 5 that
// is the end of the month before, then the 10th up to day 15, the 20th up to day 25, and after
// that this month's end. So 3 March gives February's part 3 at 3 days, 14 March gives part 1 at 4
// days, and 28 March gives part 3 at 3 days.
TCoverEvent::TBoundary TCoverEvent::BoundaryCodes() const
{
    const QDate date = DateOf(EventDate());
    const int days = date.daysInMonth();
    int day = date.day();
    if (days == 28 && day == 25)
        day = 24;
    const int code = MonthCode();
    if (day <= 5)
        return {PrevMonthCode(code), 3, day};
    if (day <= 15)
        return {code, 1, std::abs(day - 10)};
    if (day <= 25)
        return {code, 2, std::abs(day - 20)};
    return {code, 3, days - day};
}

void TCoverEvent::ReadStream(TStream& Stream)
{
    FEventDate.ReadStream(Stream);
    FPaddocks.ReadStream(Stream);
    // Files before 6384 do not hold these two fields; reading them there would consume the bytes
    // of whatever follows.
    if (ReadingFileVersion >= 6384) {
        FAverageOnly.ReadStream(Stream);
        FCover.ReadStream(Stream);
    }
}

void TCoverEvent::WriteStream(TStream& Stream)
{
    FEventDate.WriteStream(Stream);
    FPaddocks.WriteStream(Stream);
    // Must leave out exactly what ReadStream skips for the older layout, or a reader would lose
    // its place in the stream.
    if (!SaveAs6371) {
        FAverageOnly.WriteStream(Stream);
        FCover.WriteStream(Stream);
    }
}

// TCoverEventList

TCoverEventList::TCoverEventList(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TCoverEvent>()) {}

TCoverEvent* TCoverEventList::AddItem()
{
    return static_cast<TCoverEvent*>(Add(FClass(this)));
}

TCoverEvent* TCoverEventList::FindOn(int Day) const
{
    for (int i = 0; i < Count(); ++i)
        if (Events(i)->DateInt() == Day)
            return Events(i);
    return nullptr;
}

bool TCoverEventList::EventOn(int Day) const
{
    return FindOn(Day) != nullptr;
}

// Reuses the day's event where there is one, so repeated calls do not pile up events on the same
// day.
TCoverEvent* TCoverEventList::FindOrCreateOn(int Day)
{
    if (TCoverEvent* found = FindOn(Day))
        return found;
    TCoverEvent* event = AddItem();
    event->SetEventDate(Day);
    return event;
}

void TCoverEventList::DeleteOn(int Day)
{
    if (const TCoverEvent* found = FindOn(Day))
        DeleteItem(IndexOf(found));
}

// Asks for a filled event less than 16 days away on either side; exactly 16 days is too far.
bool TCoverEventList::AnyNear(TDateTime Date) const
{
    for (int i = 0; i < Count(); ++i)
        if (!Events(i)->Empty() && std::fabs(Events(i)->EventDate() - Date) < 16)
            return true;
    return false;
}

// Makes the closest event less than 16 days away the current one, or adds an event on Date when
// there is none. Unlike AnyNear it accepts empty events. On equal distances the one earlier in the
// list wins.
void TCoverEventList::FindNearest(TDateTime Date)
{
    const TCoverEvent* nearest = nullptr;
    double distance = std::numeric_limits<double>::max();
    for (int i = 0; i < Count(); ++i) {
        const double d = std::fabs(Events(i)->EventDate() - Date);
        if (d < 16 && d < distance) {
            nearest = Events(i);
            distance = d;
        }
    }
    if (nearest) {
        FCurrentDate = nearest->EventDate();
        return;
    }
    AddItem()->SetEventDate(Date);
    FCurrentDate = Date;
}

// Matches the date exactly, time of day included, which works because FindNearest copies the
// event's own date. Gives nullptr rather than adding an event, as Current does.
TCoverEvent* TCoverEventList::FindCurrent() const
{
    for (int i = 0; i < Count(); ++i)
        if (Events(i)->EventDate() == FCurrentDate)
            return Events(i);
    return nullptr;
}

TCoverEvent* TCoverEventList::Current()
{
    if (TCoverEvent* found = FindCurrent())
        return found;
    TCoverEvent* event = AddItem();
    event->SetEventDate(FCurrentDate);
    return event;
}

// SubCode 0 stands for the whole month.
bool TCoverEventList::AnyByMonth(int Code, int SubCode) const
{
    for (int i = 0; i < Count(); ++i)
        if (Events(i)->MonthCode() == Code && (SubCode == 0 || Events(i)->SubCode() == SubCode))
            return true;
    return false;
}

bool TCoverEventList::AnyByEndMonth(int Code, int SubCode) const
{
    return EventOn(EndDay(Code, SubCode));
}

float TCoverEventList::CoverByEndMonth(int Code, int SubCode) const
{
    const TCoverEvent* event = FindOn(EndDay(Code, SubCode));
    return event ? event->BestCover() : 0;
}

// A value of 0 or less deletes the event on that day, together with any paddock covers it holds.
void TCoverEventList::SetCoverByEndMonth(int Code, int SubCode, float Value)
{
    const int day = EndDay(Code, SubCode);
    if (Value > 0)
        FindOrCreateOn(day)->SetBestCover(Value);
    else
        DeleteOn(day);
}

// The day of the latest event before Day that passes Enough and is not before the start of the
// run. When there is none the result is the day before the run starts: for a start on day 1000
// that is 999. The events need not be sorted.
int TCoverEventList::PreviousDate(int Day)
{
    const TCalendar* calendar = Cal();
    const int first = calendar ? calendar->Run().StartDateInt() : 0;
    int latest = first - 1;
    for (int i = 0; i < Count(); ++i) {
        const int day = Events(i)->DateInt();
        if (day < Day && day >= first && day > latest && Events(i)->Enough())
            latest = day;
    }
    return latest;
}

// Drops covers of exactly 0 first, since an event is empty only once its entries are gone; an
// event whose covers are all 0 then goes too. An average-only event with a cover above 0 stays.
// Both loops run backwards because deletions shift later items.
void TCoverEventList::PurgeEmpties()
{
    for (int i = Count() - 1; i >= 0; --i) {
        TCoverPaddockList& covers = Events(i)->Paddocks();
        for (int c = covers.Count() - 1; c >= 0; --c)
            if (covers.Paddocks(c)->Cover() == 0)
                covers.DeleteItem(c);
        if (Events(i)->Empty())
            DeleteItem(i);
    }
}

void TCoverEventList::SortByDate()
{
    Sort([](TUndoObject* A, TUndoObject* B) {
        return Order(static_cast<TCoverEvent*>(A)->DateInt(), static_cast<TCoverEvent*>(B)->DateInt());
    });
}

// TCoverData

TCoverData::TCoverData(TUndoObject* AParent) : TUndoObject(AParent), FEvents(this), FPaddocks(this) {}

void TCoverData::Clear()
{
    // Events go first, so that no cover still refers to a paddock being removed.
    FEvents.Clear();
    FPaddocks.Clear();
}

// Writes a row for each paddock cover, so an event with only an average adds none. The dates hold
// blanks and therefore come out quoted. Master gives a cover without a paddock the first one, so
// exporting can change the data.
void TCoverData::Export(const QString& FileName)
{
    QString text = QStringLiteral("Date,Paddock,Area,Cover\r\n");
    for (int e = 0; e < FEvents.Count(); ++e) {
        TCoverEvent* event = FEvents.Events(e);
        const QString date = CommaField(FormatDateTime(QStringLiteral("dd mmm yy"), event->EventDate()));
        for (int c = 0; c < event->Paddocks().Count(); ++c) {
            TCoverPaddock* cover = event->Paddocks().Paddocks(c);
            const TMasterPaddock* master = cover->Master();
            const QStringList fields = {
                date, CommaField(master ? master->Name() : QString()),
                CommaField(FormatFloat(QStringLiteral("0.0"), master ? master->Area() : 0)),
                CommaField(FormatFloat(QStringLiteral("0.0"), cover->Cover()))};
            text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
        }
    }
    const QByteArray bytes = AnsiBytes(text);
    // An empty reason means the write succeeded; anything else is passed on in the exception.
    if (const QString reason = WriteWholeFile(FileName, bytes); !reason.isEmpty())
        throw EInOutError(QStringLiteral("Cannot write \"%1\": %2").arg(FileName, reason));
}

void TCoverData::ReadStream(TStream& Stream)
{
    // Declared outside the block so that the stored version stays in force while the lists below
    // are read. Data that does not stand alone carries no version and is read under the one
    // already in force.
    std::optional<TReadingVersionScope> version;
    if (FStandAlone) {
        const std::int16_t stored = Stream.ReadInt16();
        // A file newer than this program is refused before anything of its lists is read.
        if (stored > CurrentFileVersion)
            throw EFileFormatError(
                QStringLiteral("You will need to upgrade to a newer version in order to open this file."));
        version.emplace(stored);
    }
    // Paddocks come first because each cover looks up its master as it is read.
    FPaddocks.ReadStream(Stream);
    FEvents.ReadStream(Stream);
}

// Saving also tidies the live data, as the purge removes empty events and zero covers from memory.
// The version number goes in front only for stand-alone data, matching ReadStream.
void TCoverData::WriteStream(TStream& Stream)
{
    FEvents.PurgeEmpties();
    if (FStandAlone)
        Stream.WriteInt16(VersionWritten());
    FPaddocks.WriteStream(Stream);
    FEvents.WriteStream(Stream);
}
