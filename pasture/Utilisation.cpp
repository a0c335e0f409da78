/*
 * Stores percentages of usable pasture by calendar month and sets up the farm's built-in
 * schedules. An edit goes through SetByMonth, which checks the value, stores it and then touches
 * the farm if IsInUse finds a block on the schedule. The defaults are filled through that same
 * setter, after the list is emptied.
 */
#include "pasture/Utilisation.h"

#include "core/app/QuantityKind.h"
#include "core/farm/Farm.h"
#include "core/stream/Stream.h"
#include "finance/Price.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/Pasture.h"

#include <array>

namespace {

struct TBuiltInSchedule
{
    const char* Name;
    std::array<float, 12> ByMonth;
};

const std::array<TBuiltInSchedule, 2> DefaultSchedules{{
    {"100%", {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
    {"Dairy Default", {100, 100, 100, 100, 95, 90, 90, 90, 95, 100, 100, 100}},
}};

} // namespace

TUtilisation::TUtilisation(TUndoObject* AParent) : TFarmObject(AParent), FSystem(this), FByMonth(this) {}

void TUtilisation::SetByMonth(int Month, float Value)
{
    // A refused value leaves the stored one as it was.
    if (!WithinKind(qkPercent, Value)) {
        NotifyChange();
        return;
    }
    FByMonth.SetValue(Month, Value);
    // A schedule that no block follows affects no result, so the farm is left untouched.
    if (TFarm* farm = Farm(); farm && IsInUse())
        farm->TouchAll();
}

bool TUtilisation::IsInUse()
{
    return AnyBlockOfFarm(Farm(), [this](TBlock& Block) { return Block.Utilisation() == this; });
}

void TUtilisation::ReadStream(TStream& Stream)
{
    // Must read in the order WriteStream writes: base fields, percentages, then the system flag.
    TFarmObject::ReadStream(Stream);
    FByMonth.ReadStream(Stream);
    FSystem.ReadStream(Stream);
}

void TUtilisation::WriteStream(TStream& Stream)
{
    TFarmObject::WriteStream(Stream);
    FByMonth.WriteStream(Stream);
    FSystem.WriteStream(Stream);
}

TUtilisationList::TUtilisationList(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TUtilisation>()) {}

TUtilisation* TUtilisationList::AddItem()
{
    // Chosen before the new item joins the list, so that item cannot take part in the comparison.
    const QString name = UniqueName(QStringLiteral("Utilisation"), true);
    TUtilisation* utilisation = TTypedList::AddItem();
    utilisation->SetName(name);
    NotifyChange();
    return utilisation;
}

qint64 TUtilisationList::MinItemBytes() const
{
    return 4 + 12 * 4 + 1;
}

void LoadDefaultUtilisations(TUtilisationList& List)
{
    List.Clear();
    for (const TBuiltInSchedule& schedule : DefaultSchedules) {
        TUtilisation* utilisation = List.AddItem();
        utilisation->SetName(QString::fromLatin1(schedule.Name));
        utilisation->SetSystem(true);
        // Months count from 1 and the table from 0: June of "Dairy Default" is ByMonth[5], 90.
        for (int m = 1; m <= 12; ++m)
            utilisation->SetByMonth(m, schedule.ByMonth[static_cast<std::size_t>(m - 1)]);
    }
}

void LoadFarmDefaults(TFarm& Farm)
{
    Farm.Feeds().LoadDefaults();
    Farm.Pastures().LoadDefaults();
    LoadDefaultSchedules(Farm);
    LoadDefaultUtilisations(Farm.Utilisations());
}
