/*
 * Holds three parallel month arrays, the cover target and the margins above and below it, and
 * derives the upper and lower limits from them on demand. Clearing, shifting, trimming and
 * extending run over all three so that they stay in step. Extending and loading old points go
 * through the calendar's run to turn calendar months into month codes, and so store nothing when
 * there is no calendar.
 */
#include "core/farm/Target.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "pasture/periods/FarmPeriodList.h"

#include <algorithm>

namespace {

// The code of the run's first month of calendar month Month; 0 when the run
// has none.
int RunCodeOfMonth(const TMonthRange& Run, int Month)
{
    const TMonthList& months = Run.Months();
    // The scan stops at the first match: in a 24-month run from July, month 7 gives the first
    // July, not the second.
    for (int i = 0; i < months.Count(); ++i)
        if (months.Months(i)->Month() == Month)
            return months.Months(i)->Code();
    return 0;
}

} // namespace

TTarget::TTarget(TUndoObject* AParent)
    : TFarmObject(AParent), FTargetCover(this), FRangeAbove(this), FRangeBelow(this)
{
    FTargetCover.SetDataType(dtEndPoint);
}

void TTarget::NotifyChange()
{
    TFarmObject::NotifyChange();
    if (TFarm* farm = Farm()) {
        const TPlanList& plans = farm->Plans();
        for (int i = 0; i < plans.Count(); ++i)
            plans.Plans(i)->Periods().Touch();
    }
}

float TTarget::MaxCover(int Code) const
{
    return TargetCover(Code) + RangeAbove(Code);
}

float TTarget::MinCover(int Code) const
{
    // A target of 1500 with a range below of 1800 gives -300, which becomes 0.
    return std::max(TargetCover(Code) - RangeBelow(Code), 0.0f);
}

void TTarget::Clear()
{
    FTargetCover.Clear();
    FRangeAbove.Clear();
    FRangeBelow.Clear();
}

void TTarget::MoveYear(int Years)
{
    FTargetCover.MoveYear(Years);
    FRangeAbove.MoveYear(Years);
    FRangeBelow.MoveYear(Years);
}

void TTarget::DropAfter(int Code)
{
    FTargetCover.DropAfter(Code);
    FRangeAbove.DropAfter(Code);
    FRangeBelow.DropAfter(Code);
}

void TTarget::DropBefore(int Code)
{
    // If Code is a July, start is the June before it, and that June survives in all three arrays.
    const int start = PrevMonthCode(Code);
    FTargetCover.DropBefore(start);
    FRangeAbove.DropBefore(start);
    FRangeBelow.DropBefore(start);
}

void TTarget::Extend(int Months)
{
    TCalendar* cal = Cal();
    TCalendar* sourceCal = FExtendTemplate ? FExtendTemplate->Cal() : nullptr;
    if (!cal || !sourceCal || Months <= 0)
        return;
    const TMonthList& run = cal->Run().Months();
    // With 24 months in the run and Months at 12 this covers indexes 12 to 23. Asking for more
    // months than the run holds starts at 0 rather than at a negative index.
    for (int i = std::max(run.Count() - Months, 0); i < run.Count(); ++i) {
        const TMonth* month = run.Months(i);
        // The source month is sought in the template's own calendar, so its code may differ from
        // the code being filled. When there is none, the month keeps its values.
        const TMonth* source = sourceCal->Run().SecondLastByCalMonth(month->Month());
        if (!source)
            continue;
        const int from = source->Code();
        SetMonth(month->Code(), FExtendTemplate->RangeAbove(from), FExtendTemplate->RangeBelow(from),
                 FExtendTemplate->TargetCover(from));
    }
}

void TTarget::SetMonth(int Code, float Above, float Below, float Cover)
{
    SetRangeAbove(Code, Above);
    SetRangeBelow(Code, Below);
    SetTargetCover(Code, Cover);
}

void TTarget::ReadStream(TStream& Stream)
{
    if (ReadingFileVersion >= 6136) {
        // Below comes before above here, while SetMonth and the old points take above first.
        FTargetCover.ReadStream(Stream);
        FRangeBelow.ReadStream(Stream);
        FRangeAbove.ReadStream(Stream);
        return;
    }
    // Each point lands on a month of the farm's run; outside a farm there is
    // no run to place them on and they are only read past.
    TCalendar* cal = Cal();
    for (int i = 0; i <= 12; ++i) {
        TOldTargetPoint point;
        // The point is read before the calendar is tested, so all thirteen leave the stream even
        // when none can be stored.
        point.ReadStream(Stream);
        if (!cal)
            continue;
        const TMonthRange& run = cal->Run();
        // Points 1 to 12 are calendar months, not positions in the run: in a run from July, point
        // 1 lands on January. A month the run lacks gives 0 and its point is dropped.
        const int code = i == 0 ? PrevMonthCode(run.Start1Code()) : RunCodeOfMonth(run, i);
        if (code != 0)
            SetMonth(code, point.RangeAbove(), point.RangeBelow(), point.TargetCover());
    }
}

void TTarget::WriteStream(TStream& Stream)
{
    FTargetCover.WriteStream(Stream);
    FRangeBelow.WriteStream(Stream);
    FRangeAbove.WriteStream(Stream);
}

TOldTargetPoint::TOldTargetPoint(TUndoObject* AParent)
    : TFarmObject(AParent), FRangeAbove(this), FRangeBelow(this), FTargetCover(this)
{}

void TOldTargetPoint::ReadStream(TStream& Stream)
{
    FRangeAbove.ReadStream(Stream);
    FRangeBelow.ReadStream(Stream);
    FTargetCover.ReadStream(Stream);
}

void TOldTargetPoint::WriteStream(TStream& Stream)
{
    FRangeAbove.WriteStream(Stream);
    FRangeBelow.WriteStream(Stream);
    FTargetCover.WriteStream(Stream);
}
