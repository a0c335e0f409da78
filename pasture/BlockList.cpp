#include "pasture/BlockList.h"

#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Plan.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "pasture/CoverData.h"

#include <algorithm>

namespace {

// The code of the month of calendar month Month in the run's first year; 0
// when the run is shorter or there is no calendar.
int FirstYearCode(const TCalendar* Calendar, int Month)
{
    if (!Calendar)
        return 0;
    const TMonthList& months = Calendar->Run().Months();
    for (int i = 0; i < std::min(12, months.Count()); ++i)
        if (months.Months(i)->Month() == Month)
            return months.Months(i)->Code();
    return 0;
}

} // namespace

TBlockList::TBlockList(TUndoObject* AParent)
    : TItemlessList(AParent, QStringLiteral("blocks")), FActualEndCoverTmp(this)
{
    FActualEndCoverTmp.SetDataType(dtSimple);
}

void TBlockList::SetInitialCover(float Value)
{
    FInitialCover = Value;
    NotifyChange();
}

void TBlockList::ConvertCovers()
{
    TPlan* plan = GetPlanOf(this);
    if (!plan)
        return;
    TCoverEventList& events = plan->Cover().Events();
    for (int i = 0; i < FActualEndCoverTmp.ValidCount(); ++i) {
        const TMonthSingle* item = FActualEndCoverTmp.ValidItems(i);
        if (item->Value() <= 0 || item->MonthCode() <= 99999)
            continue;
        TCoverEvent* event =
            events.FindOrCreateOn(static_cast<int>(SubPeriodEndDate(item->MonthCode(), item->SubCode())));
        event->SetAverageOnly(true);
        event->SetCover(item->Value());
    }
}

void TBlockList::ReadStream(TStream& Stream)
{
    const int v = ReadingFileVersion;
    TItemlessList::ReadStream(Stream);
    FActualEndCoverTmp.Clear();
    if (v >= 6112 && v <= 6135) {
        for (int month = 1; month <= 12; ++month) {
            const float cover = Stream.ReadSingle();
            if (const int code = FirstYearCode(Cal(), month))
                FActualEndCoverTmp.SetByCode(code, cover);
        }
    } else if (v >= 6136 && v <= 6383) {
        FActualEndCoverTmp.ReadStream(Stream);
    }
}

void TBlockList::WriteStream(TStream& Stream)
{
    TItemlessList::WriteStream(Stream);
    if (SaveAs6371)
        FActualEndCoverTmp.WriteStream(Stream);
}
