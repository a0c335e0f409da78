/*
 * Keeps one scenario of a farm, with its flags, settings and parts, and the list that holds a
 * farm's scenarios. The parts are made, cleared and recalculated through FarmServices(), while the
 * plan streams them and takes them through undo itself. A change reaches NotifyChange, which marks
 * results out of date before passing the change on. In the list the first plan is the Plan and the
 * second the Actual; Normalise sets this up, and the copy methods rely on it.
 */
#include "core/Plan.h"

#include "core/Calendar.h"
#include "core/Farm.h"
#include "core/FileVersion.h"
#include "core/General.h"
#include "core/MonthCode.h"
#include "core/RuveloHeader.h"
#include "core/Stream.h"
#include "core/UserInterface.h"

#include <algorithm>
#include <cmath>

TPlan::TPlan(TUndoObject* AParent)
    : TFarmObject(AParent), FActualMilk(this), FActualMilkFat(this), FActualMilkProtein(this),
      FUseActualMilk(this), FUnlocked(this), FCapValMethod(this), FCapValMonthCode(this), FCurrent(this),
      FExpenses(this), FIsActual(this), FIsPlan(this), FSchedule(this), FSharing(this), FShow(this),
      FFutureExpansion1(this), FFutureExpansion2(this)
{
    for (TMonthSingleArray* milk : {&FActualMilk, &FActualMilkFat, &FActualMilkProtein})
        milk->SetDataType(dtTotal);
    // The enum value is the index into FParts, so each part sits under its own TPlanPart. The
    // services have to be installed before a plan is made.
    for (int part = 0; part < ppPartCount; ++part)
        FParts[part] = FarmServices().CreatePart(static_cast<TPlanPart>(part), *this);
    FSchedule.SetDataList(SchedulesList());
    FExpenses.SetDataList(ExpensesList());
    SetName(QStringLiteral("Plan"));
    SetShow(true);
    SetLocked(false);
    SetIsActual(false);
    SetIsPlan(false);
    FCapValMethod.SetValue(cmTax);
    FCapValMonthCode.SetValue(LastRunMonthCode());
    // Changes count from here on: NotifyChange returns at once while FCreating is set.
    FCreating = false;
}

TPlan::~TPlan() = default;

TUndoList* TPlan::SchedulesList() const
{
    // Farm() caches what it finds and so is not const, hence the cast. Outside a farm there is no
    // list and the result is nullptr.
    TFarm* farm = const_cast<TPlan*>(this)->Farm();
    return farm ? dynamic_cast<TUndoList*>(&farm->Part(fpSchedules)) : nullptr;
}

TUndoList* TPlan::ExpensesList() const
{
    TFarm* farm = const_cast<TPlan*>(this)->Farm();
    return farm ? dynamic_cast<TUndoList*>(&farm->Part(fpExpenses)) : nullptr;
}

// The last month of the calendar's run, or 0 without a calendar. ReadStream accepts that 0 as a
// stored value too.
int TPlan::LastRunMonthCode()
{
    const TCalendar* calendar = Cal();
    return calendar ? calendar->Run().LastCode() : 0;
}

void TPlan::NotifyChange()
{
    if (FCreating)
        return;
    FJustOptimised = false;
    FarmServices().TouchPlan(*this);
    FDenomArea.Touch();
    FDenomSU.Touch();
    for (TCacheSingle& cost : FModelCosts)
        cost.Touch();
    // Comes last, so that whoever is told of the change finds the results already marked out of
    // date.
    TFarmObject::NotifyChange();
}

// Marks the parts' results and both denominators without announcing a change; the model costs are
// left to TouchFinancial.
void TPlan::TouchAll()
{
    FarmServices().TouchPlan(*this);
    FDenomArea.Touch();
    FDenomSU.Touch();
}

void TPlan::TouchFinancial()
{
    for (TCacheSingle& cost : FModelCosts)
        cost.Touch();
}

void TPlan::RefreshSets()
{
    FarmServices().RefreshPlanSets(*this);
}

void TPlan::Clear()
{
    FarmServices().ClearPlan(*this);
}

// A farm called Hill with two plans gives "Hill" for the Actual and "Hill-Plan" for the other.
// With a single plan it is just the farm's name, and outside a farm the plan's own.
QString TPlan::Caption()
{
    TFarm* farm = Farm();
    const QString name = farm ? farm->Name() : Name();
    if (!farm || farm->Plans().Count() == 1 || IsActual())
        return name;
    return name + QStringLiteral("-Plan");
}

QString TPlan::OverrideLabel() const
{
    return IsActual() ? QStringLiteral("Actual") : QStringLiteral("Override");
}

void TPlan::SetCapValMethod(TCapValMethod Value)
{
    // The costs are marked first, so that anything reacting to the new value below does not find
    // costs of the old method.
    TouchFinancial();
    FCapValMethod.SetValue(Value);
}

void TPlan::SetCapValMonthCode(int Value)
{
    TouchFinancial();
    FCapValMonthCode.SetValue(Value);
}

bool TPlan::Active()
{
    TFarm* farm = Farm();
    return farm && farm->Active();
}

bool TPlan::Sustainable()
{
    TFarm* farm = Farm();
    // Only a long-term farm is put to the test; otherwise the answer is true and the model need
    // not run.
    if (!farm || !farm->LongTerm())
        return true;
    const auto [start, finish] = FarmServices().ModelStartFinishCover(*this);
    // The difference counts in either direction and must stay below 20 kg DM/ha: 2000 to 2019
    // passes, 2000 to 2020 does not.
    return std::fabs(start - finish) < 20;
}

int TPlan::PGRAxisRange()
{
    float largest = 0;
    if (const TCalendar* calendar = Cal()) {
        const TMonthRange& display = calendar->Display();
        // Walks the displayed months by code, since NextMonthCode and not plain addition leads
        // from one month to the next.
        for (int i = 0, code = display.Start1Code(); i < display.Count(); ++i, code = NextMonthCode(code))
            largest = std::max(largest, FarmServices().MaxAdjustedGrowthRate(*this, code));
    }
    // Goes to the next ten above the largest rate, but not below 80: 83.7 gives 90, an exact 90
    // gives 100, and 65 gives 70, which is raised to 80. Without a calendar the result is 80.
    return std::max(80, 10 * static_cast<int>(std::trunc(largest / 10)) + 10);
}

// The one list of members behind SaveSnapshot, Purge and Undo. A new undoable member has to be
// entered here, or the three pass it by and an undo leaves it at its latest value.
template<typename F> void TPlan::ForEachUndoable(F&& Action)
{
    for (TUndoObject* object : std::initializer_list<TUndoObject*>{&FActualMilk,
                                                                   &FActualMilkFat,
                                                                   &FActualMilkProtein,
                                                                   &FUseActualMilk,
                                                                   FParts[ppAccounts].get(),
                                                                   &FUnlocked,
                                                                   FParts[ppBlocks].get(),
                                                                   &FCapValMethod,
                                                                   &FCapValMonthCode,
                                                                   FParts[ppCover].get(),
                                                                   &FCurrent,
                                                                   FParts[ppEnterprises].get(),
                                                                   &FExpenses,
                                                                   &FIsActual,
                                                                   &FIsPlan,
                                                                   &FShow,
                                                                   &FSchedule,
                                                                   &FSharing,
                                                                   FParts[ppSupps].get(),
                                                                   FParts[ppQA].get(),
                                                                   FParts[ppOverseer].get()})
        Action(*object);
}

void TPlan::SaveSnapshot()
{
    TFarmObject::SaveSnapshot();
    ForEachUndoable([](TUndoObject& object) { object.SaveSnapshot(); });
}

void TPlan::Purge(TDateTime Before)
{
    TFarmObject::Purge(Before);
    ForEachUndoable([Before](TUndoObject& object) { object.Purge(Before); });
}

void TPlan::Undo(TDateTime BackTo)
{
    TFarmObject::Undo(BackTo);
    ForEachUndoable([BackTo](TUndoObject& object) { object.Undo(BackTo); });
}

// The order must match ReadStream, which takes the same fields under its version limits.
void TPlan::WriteStream(TStream& Stream)
{
    TFarmObject::WriteStream(Stream);
    FUnlocked.WriteStream(Stream);
    FIsActual.WriteStream(Stream);
    FIsPlan.WriteStream(Stream);
    FCurrent.WriteStream(Stream);
    FSchedule.WriteStream(Stream);
    for (TPlanPart part : {ppBlocks, ppCover, ppEnterprises, ppSupps, ppQA})
        FParts[part]->WriteStream(Stream);
    // The 6.3.71 program knows no store valuation: the plan itself changes,
    // undoably, so that what is saved is what the document holds.
    if (SaveAs6371 && CapValMethod() == cmStore)
        FCapValMethod.SetValue(cmStoreFixed);
    FCapValMethod.WriteStream(Stream);
    // ReadStream looks for the month code only from 6386 on, so a 6371 stream must not hold it.
    if (!SaveAs6371)
        FCapValMonthCode.WriteStream(Stream);
    FExpenses.WriteStream(Stream);
    FSharing.WriteStream(Stream);
    FParts[ppAccounts]->WriteStream(Stream);
    FFutureExpansion1.WriteStream(Stream);
    FFutureExpansion2.WriteStream(Stream);
    for (TUndoObject* milk : std::initializer_list<TUndoObject*>{&FActualMilk, &FActualMilkFat,
                                                                 &FActualMilkProtein, &FUseActualMilk})
        milk->WriteStream(Stream);
    FParts[ppOverseer]->WriteStream(Stream);
}

void TPlan::ReadStream(TStream& Stream)
{
    const int v = ReadingFileVersion;
    TFarm* farm = Farm();
    if (v > 6111) {
        TFarmObject::ReadStream(Stream);
        FUnlocked.ReadStream(Stream);
    }
    // Before 5600 these two belong to the plan's stream; from 5600 TFarm::ReadStream reads the
    // general settings before its plans.
    if (v < 5600 && farm) {
        farm->RuveloNotUsed().ReadStream(Stream);
        farm->General().ReadStream(Stream);
    }
    // Before 6112 the farm's own parts are stored inside the plan, and with the dressing out
    // first, not last as in the farm stream of later versions.
    if (v < 6112 && farm) {
        farm->Part(fpDressingOut).ReadStream(Stream);
        farm->Part(fpPastures).ReadStream(Stream);
        farm->Part(fpSchedules).ReadStream(Stream);
        farm->Part(fpFeeds).ReadStream(Stream);
    }
    // The references need their lists before Resolve looks up what was read.
    FSchedule.SetDataList(SchedulesList());
    FExpenses.SetDataList(ExpensesList());
    if (v > 6111) {
        FIsActual.ReadStream(Stream);
        FIsPlan.ReadStream(Stream);
        FCurrent.ReadStream(Stream);
        FSchedule.ReadStream(Stream);
        FSchedule.Resolve();
    } else {
        TUndoList* schedules = SchedulesList();
        // These files name no schedule for the plan, so it takes the farm's first one, or none
        // when the list is empty.
        FSchedule.SetValue(schedules && schedules->Any() ? schedules->Items(0) : nullptr);
    }
    FParts[ppBlocks]->ReadStream(Stream);
    if (v > 6133)
        FParts[ppCover]->ReadStream(Stream);
    FParts[ppEnterprises]->ReadStream(Stream);
    if (v > 6121)
        FParts[ppSupps]->ReadStream(Stream);
    if (v > 6212)
        FParts[ppQA]->ReadStream(Stream);
    if (v > 6308) {
        FCapValMethod.ReadStream(Stream);
        // The number comes straight from the file, so it is checked against the last known method
        // before anything uses it.
        if (FCapValMethod.Value() > cmStore)
            TStream::Damaged(QStringLiteral("a capital valuation method is none"));
    } else {
        FCapValMethod.SetValue(cmTax);
    }
    if (v > 6385) {
        FCapValMonthCode.ReadStream(Stream);
        // 0 is what a plan outside a farm holds.
        if (FCapValMonthCode.Value() != 0 && !IsValidMonthCode(FCapValMonthCode.Value()))
            TStream::Damaged(
                QStringLiteral("capital is valued in the month code %1").arg(FCapValMonthCode.Value()));
    } else
        FCapValMonthCode.SetValue(LastRunMonthCode());
    if (v > 6336) {
        FExpenses.ReadStream(Stream);
        // The expenses were read with the farm's parts, ahead of the plans, so the reference can
        // be looked up at once.
        FExpenses.Resolve();
        FSharing.ReadStream(Stream);
        // No list holds sharing arrangements: a stored index names none.
        FSharing.SetValue(nullptr);
    }
    if (v > 6305) {
        FParts[ppAccounts]->ReadStream(Stream);
        FFutureExpansion1.ReadStream(Stream);
        FFutureExpansion2.ReadStream(Stream);
    }
    if (v > 6345) {
        for (TUndoObject* milk : std::initializer_list<TUndoObject*>{&FActualMilk, &FActualMilkFat,
                                                                     &FActualMilkProtein, &FUseActualMilk})
            milk->ReadStream(Stream);
    }
    if (v > 6361)
        FParts[ppOverseer]->ReadStream(Stream);
    // Comes last because it converts older layouts and needs all the plan's fields in place.
    FarmServices().AfterReadPlan(*this);
}

TPlan* GetPlanOf(TUndoObject* Object)
{
    return Object ? Object->Ancestor<TPlan>() : nullptr;
}

TPlanList::TPlanList(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TPlan>()) {}

TPlan* TPlanList::AddItem()
{
    TPlan* plan = TTypedList::AddItem();
    plan->SetName(QStringLiteral("Plan"));
    UpdateCurrentIsNull();
    return plan;
}

// Applies the same rule as the end of TFarm::ReadStream, so that it also holds after a plan is
// added. Outside a farm nothing is done.
void TPlanList::UpdateCurrentIsNull()
{
    TFarm* farm = Farm();
    if (!farm)
        return;
    if (TCalendar* calendar = Cal())
        calendar->SetCurrentIsNull(farm->LongTerm() || !farm->IsRuvelo());
}

// Goes by the flag, not by name or position; nullptr when no plan carries it.
TPlan* TPlanList::Plan() const
{
    for (int i = 0; i < Count(); ++i)
        if (Plans(i)->IsPlan())
            return Plans(i);
    return nullptr;
}

TPlan* TPlanList::Actual() const
{
    for (int i = 0; i < Count(); ++i)
        if (Plans(i)->IsActual())
            return Plans(i);
    return nullptr;
}

// Still nullptr when the list has neither.
TPlan* TPlanList::ActualOrPlan() const
{
    TPlan* actual = Actual();
    return actual ? actual : Plan();
}

void TPlanList::LockAll(bool Value)
{
    for (int i = 0; i < Count(); ++i)
        Plans(i)->SetLocked(Value);
}

// Position decides: the first plan becomes the Plan and the second the Actual, whatever flags and
// names they had. An empty list gets a plan first, and further plans stay untouched. With
// EnsureBothExist a lone plan is copied to make the Actual.
void TPlanList::Normalise(bool EnsureBothExist)
{
    if (!Any())
        AddItem();
    TPlan* plan = Plans(0);
    plan->SetName(QStringLiteral("Plan"));
    plan->SetIsPlan(true);
    plan->SetIsActual(false);
    if (Count() == 1 && EnsureBothExist) {
        // TPlan::ReadStream chooses fields by ReadingFileVersion, so the copy is made under the
        // current version, not that of a file being read.
        TReadingVersionScope version(CurrentFileVersion);
        AddItem()->Assign(*plan);
    }
    if (Count() > 1) {
        TPlan* actual = Plans(1);
        actual->SetName(QStringLiteral("Actual"));
        actual->SetIsPlan(false);
        actual->SetIsActual(true);
    }
    UpdateNames();
}

void TPlanList::UpdateNames()
{
    // A lone plan ends up as "Farm", replacing the "Plan" that Normalise gave it just before. With
    // three or more plans the names stay.
    if (Count() == 1) {
        Plans(0)->SetName(QStringLiteral("Farm"));
    } else if (Count() == 2) {
        Plans(0)->SetName(QStringLiteral("Plan"));
        Plans(1)->SetName(QStringLiteral("Actual"));
    }
}

void TPlanList::CopyActualToPlan()
{
    TBusyCursorScope busy;
    // Makes sure both plans exist, so the pointers used below are not null. If there was only one
    // plan, the Actual is fresh from it and the copy back brings nothing new.
    Normalise(true);
    TReadingVersionScope version(CurrentFileVersion);
    TPlan* plan = Plan();
    plan->Assign(*Actual());
    // The role is set again after the copy, because Plan() and Actual() find their plans by these
    // flags and two plans must not claim the same one.
    plan->SetIsPlan(true);
    plan->SetIsActual(false);
    plan->SetName(QStringLiteral("Plan"));
}

void TPlanList::CopyPlanToActual()
{
    TBusyCursorScope busy;
    Normalise(true);
    TReadingVersionScope version(CurrentFileVersion);
    // Looked up after Normalise, which may only just have made the Actual.
    TPlan* actual = Actual();
    actual->Assign(*Plan());
    actual->SetIsPlan(false);
    actual->SetIsActual(true);
    actual->SetName(QStringLiteral("Actual"));
}
