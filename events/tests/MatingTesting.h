#pragma once

#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/tests/TempSettings.h"
#include "core/undo/UndoList.h"
#include "events/mating/Mating.h"
#include "events/mating/MatingList.h"
#include "events/tests/EventTesting.h"
#include "livestock/mob/MobList.h"

#include <array>
#include <memory>

// A mating of a species as the species classes answer and make one: the
// sire breed, the lactation length and the mating date of the species in the
// run's first year (the next year when the run starts after that month).
// The birth and wean weights are set by the test.
class TTestMating : public TMating
{
public:
    explicit TTestMating(TUndoObject* AParent, TSpecies ASpecies = spSheep)
        : TMating(AParent), FSpecies(ASpecies)
    {
        struct TDefaults
        {
            TBreedType Sire;
            int LactDays;
            int Month;
            int Day;
        };
        constexpr std::array<TDefaults, SpeciesCount> defaults = {{{brRomney, 90, 4, 16},
                                                                   {brBeefType, 154, 11, 6},
                                                                   {brRedDeer, 112, 4, 1},
                                                                   {brFriesian1, 154, 11, 6}}};
        const TDefaults& d = defaults.at(ASpecies);
        TSuppressScope quiet(*this);
        Mate().SireBreed().SetBreed(d.Sire);
        SetLactDays(d.LactDays);
        if (TCalendar* cal = Cal()) {
            const int year = cal->Run().Start1Year() + (cal->Run().Start1Month() > d.Month ? 1 : 0);
            SetMateDate(EncodeDate(year, d.Month, d.Day));
        }
    }

    int BirthSpreadDays() override { return Spread; }
    float BirthWt() override { return BirthWeight; }
    float GetConceptusWt(TDateTime) override { return 0; }
    int GestationDays() const override { return std::array{147, 279, 229, 282}.at(FSpecies); }
    float GetMEPreg(TDateTime, float) override { return 0; }
    float GetMELact(TDateTime, float, float) override { return 0; }
    float GetMEBaby(TDateTime) override { return 0; }
    TSpecies Species() const override { return FSpecies; }
    float TailToWeanSurvivalPct() const override
    {
        return std::array{97.0f, 99.0f, 95.0f, 99.0f}.at(FSpecies);
    }
    float WeanWtSexFactor() const override { return std::array{1.068f, 1.07f, 1.0f, 1.07f}.at(FSpecies); }
    float WeanWtModel() override { return WeanWeight; }

    int Spread = 17;
    float BirthWeight = 5;
    float WeanWeight = 30;

private:
    TSpecies FSpecies;
};

// The class of test matings of a species, for a mating list.
template<TSpecies S> std::unique_ptr<TUndoObject> MakeTestMating(TUndoObject* AParent)
{
    return std::make_unique<TTestMating>(AParent, S);
}

inline TUndoClass TestMatingClass(TSpecies Species)
{
    constexpr std::array<TUndoClass, SpeciesCount> classes = {
        &MakeTestMating<spSheep>, &MakeTestMating<spBeef>, &MakeTestMating<spDeer>, &MakeTestMating<spDairy>};
    return classes.at(Species);
}

// A mob of Romney ewes that counts how often it is touched; its mating list
// makes sheep matings.
class TMatingMob : public TTestMob
{
public:
    explicit TMatingMob(TUndoObject* AParent = nullptr) : TTestMob(AParent)
    {
        TSuppressScope quiet(*this);
        MobClass().SireBreed()->SetBreed(brRomney);
        MobClass().DamBreed()->SetBreed(brRomney);
        Matings().SetMatingClass(TestMatingClass(spSheep));
    }
    void NotifyChange() override
    {
        ++Touches;
        TTestMob::NotifyChange();
    }

    int Touches = 0;
};

using TMatingMobList = TTypedList<TMatingMob>;

// A farm with a Plan and an Actual whose run and display are the twelve
// months from July 2012; the Plan holds a mob list of ewe mobs of Romney
// class, and matings are made in its first mob. The settings are the
// defaults.
class MatingFarm : public ::testing::Test
{
protected:
    MatingFarm()
    {
        TCalendar& cal = *Farm.OwnCalendar();
        cal.Run().SetStart1Code(201207);
        cal.Run().SetCount(12);
        cal.Display().SetStart1Code(201207);
        cal.Display().SetCount(12);
        Farm.Plans().Normalise(true);
        Mobs = std::make_unique<TMobList>(Farm.Plans().Plan());
        Mob = AddMob();
    }

    TMatingMob* AddMob()
    {
        auto* mob = static_cast<TMatingMob*>(Mobs->Add(std::make_unique<TMatingMob>(Mobs.get())));
        mob->MobSex = sxEwe;
        mob->MobName = QStringLiteral("Ewes");
        return mob;
    }
    // A young mob of the start age, whose ewes may be mated from the date.
    void MakeYoung(TTestMob& AMob, int StartAge, TDateTime EarliestMate = 0)
    {
        AMob.IsMixedAge = false;
        AMob.MobStartAge = StartAge;
        AMob.EarliestMate = EarliestMate;
    }
    std::unique_ptr<TTestMating> MakeMating(TSpecies Species = spSheep, TUndoObject* Owner = nullptr)
    {
        return std::make_unique<TTestMating>(Owner ? Owner : Mob, Species);
    }
    void SetLongTerm(bool Value) { Farm.General().SetLongTerm(Value); }

    TTempSettings Settings;
    TLocaleScope Locale{QLocale(QLocale::English, QLocale::NewZealand)};
    TManualClock Clock;
    TFarm Farm;
    std::unique_ptr<TMobList> Mobs;
    TMatingMob* Mob = nullptr;
};
