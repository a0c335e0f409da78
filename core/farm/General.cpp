/*
 * Keeps a farm's general settings as undoable values and passes their changes on to the calendar,
 * the plans and the farm's results. The central path is SetLongTerm, which adapts the plans partly
 * before and partly after the mode flag changes, then touches the farm. Reading accepts many file
 * versions and brings older layouts into the present fields, while writing knows only the newest
 * layout. SwitchedToLongTerm is one flag for the whole program, and the calendar's "no current
 * month" state is refreshed on each path that may change the mode.
 */
#include "core/farm/General.h"

#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "pasture/BlockList.h"
#include "pasture/model/PastureModel.h"

#include <stdexcept>
#include <utility>

bool SwitchedToLongTerm = false;

namespace {

// Each element needs its parent at construction, so the index pack is expanded into one
// constructor call per index and the index itself is discarded: 13 indices give 13 values with the
// same parent.
template<std::size_t... I>
std::array<TUndoSingle, sizeof...(I)> MakeSingles(TUndoObject* Parent, std::index_sequence<I...>)
{
    return {{(static_cast<void>(I), TUndoSingle(Parent))...}};
}

TUndoSingle& RangeAt(std::array<TUndoSingle, 13>& Range, int Month)
{
    // Tested while still signed: cast first, a month of -1 would become a huge index.
    if (Month < 0 || Month > 12)
        throw std::out_of_range("range month outside 0 to 12");
    return Range[static_cast<std::size_t>(Month)];
}

} // namespace

TTargetCoverInfo::TTargetCoverInfo(TUndoObject* AParent)
    : TUndoObject(AParent), FShowTarget(this), FShowRange(this), FShowPlan(this), FShowActual(this)
{
    for (TUndoBoolean* flag : {&FShowTarget, &FShowRange, &FShowPlan, &FShowActual})
        flag->SetValue(true);
}

void TTargetCoverInfo::ReadStream(TStream& Stream)
{
    // The order is that of the file, not of the members, and must stay the same as in WriteStream.
    for (TUndoBoolean* flag : {&FShowActual, &FShowPlan, &FShowRange, &FShowTarget})
        flag->ReadStream(Stream);
}

void TTargetCoverInfo::WriteStream(TStream& Stream)
{
    for (TUndoBoolean* flag : {&FShowActual, &FShowPlan, &FShowRange, &FShowTarget})
        flag->WriteStream(Stream);
}

TVantoroInfo::TVantoroInfo(TUndoObject* AParent)
    : TUndoObject(AParent), FShowFeeds(this), FShowGraphs(this), FShowLand(this), FShowSummary(this)
{
    FShowLand.SetValue(true);
}

void TVantoroInfo::ReadStream(TStream& Stream)
{
    for (TUndoBoolean* flag : {&FShowFeeds, &FShowGraphs, &FShowLand, &FShowSummary})
        flag->ReadStream(Stream);
}

void TVantoroInfo::WriteStream(TStream& Stream)
{
    for (TUndoBoolean* flag : {&FShowFeeds, &FShowGraphs, &FShowLand, &FShowSummary})
        flag->WriteStream(Stream);
}

TGeneral::TGeneral(TUndoObject* AParent)
    : TFarmObject(AParent), FOldRangeAbove(this), FOldRangeBelow(this), FTargetStartCover(this),
      FTargetEndCover(this), FAutoRun(this), FCover(this), FPriceIndex(this), FRuveloID(this),
      FFarmNameNotused(this), FVantoro(this), FLastFileName(nullptr), FLongTerm(this), FRememberFile(nullptr),
      FNewRangeAbove(MakeSingles(this, std::make_index_sequence<13>())),
      FNewRangeBelow(MakeSingles(this, std::make_index_sequence<13>()))
{
    SwitchedToLongTerm = false;
    // FCreating is still true here, so the setters that Clear calls neither convert matings nor
    // touch the farm.
    Clear();
    // SetLongTerm returns early when the flag is already false, so Clear alone may leave the
    // calendar without this update.
    UpdateCurrentIsNull();
    FCreating = false;
}

void TGeneral::Clear()
{
    // Reset before SetLongTerm(false) below, which would otherwise show its warning box while the
    // settings are merely being cleared.
    SwitchedToLongTerm = false;
    FFarmDesc.clear();
    SetRuveloID(QString());
    SetLongTerm(false);
    SetPriceIndex(0);
    SetAutoRun(true);
    for (int month = 0; month <= 12; ++month) {
        SetNewRangeAbove(month, 200);
        SetNewRangeBelow(month, 200);
    }
}

void TGeneral::SetPriceIndex(int Value)
{
    if (Value == PriceIndex())
        return;
    FPriceIndex.SetValue(Value);
    if (TFarm* farm = Farm(); farm && !FCreating)
        farm->TouchAll();
}

void TGeneral::SetLongTerm(bool Value)
{
    if (Value == LongTerm())
        return;
    // Runs while the flag still says long-term, because the values wanted are those of the
    // long-term run that is about to end.
    if (!Value && !FCreating)
        StartFromSteadyState();
    // The new mode is handed over as an argument, since LongTerm() still returns the old one at
    // this point.
    if (!FCreating)
        ConvertMatings(Value);
    FLongTerm.SetValue(Value);
    UpdateCurrentIsNull();
    // The warning needs a full round trip. Short to long sets the flag; long to short shows the
    // message and resets it, so it appears once per trip. A farm read in long-term mode and then
    // switched to short-term shows none, because reading cleared the flag.
    if (Value) {
        SwitchedToLongTerm = true;
    } else if (SwitchedToLongTerm) {
        UserInterface().ShowMessageBox(
            QStringLiteral("Switching from Short-Term to Long-Term and back may have caused changes\rto the "
                           "initial cover, and to mating numbers.\r\r(You can use Undo to revert any such "
                           "changes.)"),
            mkWarning);
        SwitchedToLongTerm = false;
    }
    TFarm* farm = Farm();
    // A short-term run has no repeated year for a crop to run over the end
    // of: such a crop becomes two, a year apart.
    if (!Value && farm && !FCreating)
        for (int i = 0; i < farm->Plans().Count(); ++i)
            farm->Plans().Plans(i)->Blocks().DuplicateWrappedCrops();
    // Comes last, after matings, starting covers and crops have all taken their new form.
    if (farm && !FCreating)
        farm->TouchAll();
}

void TGeneral::ConvertMatings(bool LongTerm)
{
    TFarm* farm = Farm();
    if (!farm)
        return;
    for (int p = 0; p < farm->Plans().Count(); ++p) {
        const TEnterpriseList& enterprises = farm->Plans().Plans(p)->Enterprises();
        for (int i = 0; i < enterprises.MobCount(); ++i)
            enterprises.Mob(i)->ConvertMatings(LongTerm);
    }
}

void TGeneral::StartFromSteadyState()
{
    TFarm* farm = Farm();
    if (!farm)
        return;
    for (int i = 0; i < farm->Plans().Count(); ++i) {
        TPlan& plan = *farm->Plans().Plans(i);
        TPastureModel& model = plan.Model();
        // All four are read before the first is written: each write makes
        // the model out of date.
        const TPastureData& start = model.Periods().All()->Data().Pasture();
        const float cover = start.StartCover();
        const float green = start.StartPctGreen();
        const float dead = start.StartPctDead();
        const float control = model.FinalControl();
        TBlockList& blocks = plan.Blocks();
        blocks.SetInitialCover(cover);
        blocks.SetInitialControl(control);
        blocks.SetInitialPctGreen(green);
        blocks.SetInitialPctDead(dead);
    }
}

void TGeneral::SetLastUsedFileName(const QString& Value)
{
    FLastFileName.SetValue(Value);
    TFarm* farm = Farm();
    if (!farm || !farm->Parent())
        return;
    // Both separators are accepted and the later one wins: in "C:\Farms/a" they stand at 2 and 8,
    // so the folder becomes "C:\Farms/", with its separator kept. If neither occurs, both searches
    // give -1.
    const qsizetype slash =
        std::max(Value.lastIndexOf(QLatin1Char('/')), Value.lastIndexOf(QLatin1Char('\\')));
    // A name without a folder (a farm's name cleared) leaves the folder the
    // user last worked in: the next dialog opens there, not in the
    // program's working folder.
    if (slash < 0)
        return;
    if (auto* data = farm->Parent()->Ancestor<TFarmData>())
        data->SetLastUsedDir(Value.left(slash + 1));
}

float TGeneral::NewRangeAbove(int Month) const
{
    // RangeAt takes a mutable array so that the setters can share its range check; the cast is
    // only used to read here.
    return RangeAt(const_cast<std::array<TUndoSingle, 13>&>(FNewRangeAbove), Month).Value();
}

void TGeneral::SetNewRangeAbove(int Month, float Value)
{
    RangeAt(FNewRangeAbove, Month).SetValue(Value);
}

float TGeneral::NewRangeBelow(int Month) const
{
    return RangeAt(const_cast<std::array<TUndoSingle, 13>&>(FNewRangeBelow), Month).Value();
}

void TGeneral::SetNewRangeBelow(int Month, float Value)
{
    RangeAt(FNewRangeBelow, Month).SetValue(Value);
}

void TGeneral::UpdateCurrentIsNull()
{
    // Has to be called after anything that can change the mode without passing through
    // SetLongTerm, such as reading or undoing. A missing farm counts as having no current month.
    TCalendar* calendar = Cal();
    if (!calendar)
        return;
    const TFarm* farm = Farm();
    calendar->SetCurrentIsNull(LongTerm() || !farm || !farm->IsRuvelo());
}

void TGeneral::WriteStream(TStream& Stream)
{
    // The order must match what ReadStream expects of the newest version. The last file name and
    // the remember switch are not written.
    TFarmObject::WriteStream(Stream);
    FRuveloID.WriteStream(Stream);
    // The stored name is refreshed from the farm just before writing; ReadStream hands it back to
    // the farm.
    if (TFarm* farm = Farm())
        FFarmNameNotused.SetValue(farm->Name());
    FFarmNameNotused.WriteStream(Stream);
    FPriceIndex.WriteStream(Stream);
    FLongTerm.WriteStream(Stream);
    FAutoRun.WriteStream(Stream);
    for (TUndoSingle& value : FNewRangeAbove)
        value.WriteStream(Stream);
    for (TUndoSingle& value : FNewRangeBelow)
        value.WriteStream(Stream);
    FVantoro.WriteStream(Stream);
    FCover.WriteStream(Stream);
}

void TGeneral::ReadStream(TStream& Stream)
{
    const int v = ReadingFileVersion;
    SwitchedToLongTerm = false;
    TCalendar* calendar = Cal();
    TFarmObject::ReadStream(Stream);
    // Older files carry the run's start here. The values are read and checked even without a
    // calendar, since the stream must move past them for the later fields to line up.
    if (v < 6136) {
        const std::int32_t month = Stream.ReadInt32();
        if (month < 1 || month > 12)
            TStream::Damaged(QStringLiteral("the run starts in a month that is none"));
        if (calendar)
            calendar->Run().SetStart1Month(month);
    }
    if (v >= 5563 && v <= 6135) {
        const std::int32_t year = Stream.ReadInt32();
        // Checked before it becomes part of a month code: the years a month
        // code can hold.
        if (year < 0 || year > 9999)
            TStream::Damaged(QStringLiteral("the run starts in the year %1").arg(year));
        if (calendar)
            calendar->Run().SetStart1Year(year);
    }
    // Waits until both month and year have been set.
    if (v < 6136 && calendar)
        calendar->Standardise();
    // Emptied first, so that a file without an identifier does not leave the previous one in
    // place. Version 5563 is such a file: it has a start year but no identifier yet.
    FRuveloID.SetValue(QString());
    if (v > 5563)
        FRuveloID.ReadStream(Stream);
    FFarmNameNotused.ReadStream(Stream);
    if (TFarm* farm = Farm())
        farm->SetName(FFarmNameNotused.Value());
    FFarmDesc.clear();
    FPriceIndex.ReadStream(Stream);
    if (v > 5160)
        FLongTerm.ReadStream(Stream);
    // These versions hold 96 bytes that are not used here; they are passed over to reach the next
    // field.
    if (v >= 5381 && v <= 5459)
        Stream.Skip(96);
    if (v > 5510)
        FAutoRun.ReadStream(Stream);
    else
        FAutoRun.SetValue(false);
    if (v >= 5548 && v <= 6135)
        Stream.Skip(1);
    FAutoRun.SetValue(true);
    // The old arrays have 24 entries, two per month, and the second of each pair is kept: month 1
    // takes entry 2 and month 12 takes entry 24. Entry 0 of the new range is not set here.
    if (v >= 5549 && v <= 6111) {
        FOldRangeAbove.ReadStream(Stream);
        for (int i = 1; i <= 12; ++i)
            SetNewRangeAbove(i, FOldRangeAbove.Value(2 * i));
    }
    if (v >= 5573 && v <= 6111) {
        FOldRangeBelow.ReadStream(Stream);
        for (int i = 1; i <= 12; ++i)
            SetNewRangeBelow(i, FOldRangeBelow.Value(2 * i));
    }
    if (v > 6111) {
        for (TUndoSingle& value : FNewRangeAbove)
            value.ReadStream(Stream);
        for (TUndoSingle& value : FNewRangeBelow)
            value.ReadStream(Stream);
    }
    if (v < 5573) {
        for (int i = 1; i <= 24; ++i) {
            FTargetStartCover.SetValue(i, 0);
            FTargetEndCover.SetValue(i, 0);
        }
    }
    // Must follow the reads above: for versions before 5577 all 13 entries end up at 200, whatever
    // was read.
    if (v < 5577) {
        for (int month = 0; month <= 12; ++month) {
            SetNewRangeAbove(month, 200);
            SetNewRangeBelow(month, 200);
        }
    }
    if (v >= 5573 && v <= 6111) {
        FTargetStartCover.ReadStream(Stream);
        FTargetEndCover.ReadStream(Stream);
    }
    // The file holds a month number, which is turned into the code of that month in the run. Zero,
    // a number outside 1 to 12 or a month not found gives code 0, meaning no current month. The
    // run's start must therefore be set already.
    if (v >= 5557 && v <= 6135) {
        const std::int32_t month = Stream.ReadInt32();
        if (calendar) {
            const TMonth* current = month > 0 && month <= 12 ? calendar->Run().CalMonths(month) : nullptr;
            calendar->SetCurrent1Code(current ? current->Code() : 0);
        }
    }
    if (v <= 5556 && calendar)
        calendar->SetCurrent1Code(0);
    // Files before 6109 have their current month moved back by one. Code 0 is left alone, as it
    // names no month.
    if (v < 6109 && calendar && calendar->StoredCurrent1Code() != 0)
        calendar->SetCurrent1Code(PrevMonthCode(calendar->StoredCurrent1Code()));
    if (v > 6131) {
        FVantoro.ReadStream(Stream);
        FCover.ReadStream(Stream);
    }
    // Needs the long-term flag, which was read straight into its field without SetLongTerm.
    UpdateCurrentIsNull();
    if (calendar)
        calendar->Run().EnsureValidStartYear();
}

void TGeneral::SaveSnapshot()
{
    TFarmObject::SaveSnapshot();
    // These two fields have no parent, so the base class does not reach them. Another field of
    // that kind needs its own line here and in Purge and Undo.
    FLastFileName.SaveSnapshot();
    FRememberFile.SaveSnapshot();
}

void TGeneral::Purge(TDateTime Before)
{
    TFarmObject::Purge(Before);
    FLastFileName.Purge(Before);
    FRememberFile.Purge(Before);
}

void TGeneral::Undo(TDateTime BackTo)
{
    // The switch that set this flag may itself be undone, so a later change to short-term should
    // not warn about it.
    SwitchedToLongTerm = false;
    TFarmObject::Undo(BackTo);
    FLastFileName.Undo(BackTo);
    FRememberFile.Undo(BackTo);
    // Undo can restore the long-term flag directly, bypassing SetLongTerm, so the calendar has to
    // be told afterwards.
    UpdateCurrentIsNull();
}
