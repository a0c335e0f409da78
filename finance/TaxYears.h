#pragma once

#include "core/calendar/UndoArray.h"
#include "core/undo/FarmObject.h"
#include "livestock/BreedObject.h"
#include "livestock/SexObject.h"

// Seven livestock tax values of one species or breed group, dollars per head.
class TTaxValueGroup : public TFarmObject
{
public:
    static constexpr int ValueCount = 7;

    explicit TTaxValueGroup(TUndoObject* AParent = nullptr);

    // std::out_of_range outside 0 to 6.
    float ByIndex(int Index) const;
    void SetByIndex(int Index, float Value);
    void Clear();

    // The seven values, no name.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoArray<TUndoSingle, ValueCount> FTaxValues;
};

// The livestock tax values of one year, named by the year.
class TTaxYear : public TFarmObject
{
public:
    explicit TTaxYear(TUndoObject* AParent = nullptr);

    QChar Code() const override { return QLatin1Char('*'); }
    // The year that values stock: the tax years' current year.
    bool IsInUse() override;

    TTaxValueGroup& Sheep() { return FSheep; }
    TTaxValueGroup& Beef() { return FBeef; }
    TTaxValueGroup& Friesian() { return FFriesian; }
    TTaxValueGroup& Jersey() { return FJersey; }
    TTaxValueGroup& RedDeer() { return FRedDeer; }
    TTaxValueGroup& Wapiti() { return FWapiti; }

    // The digits of the name read as a number; 0 when there are none.
    int Year() const;
    // The value per head of an animal of a sex, breeding or not, of a dam
    // breed and an age in months.
    float CapitalValue(TSexType Sex, bool Breeding, TBreedType Breed, float AgeMonths);
    void Clear();

    // Name, then the sheep, beef, Friesian, Jersey, red deer and wapiti values.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TTaxValueGroup FSheep;
    TTaxValueGroup FBeef;
    TTaxValueGroup FFriesian;
    TTaxValueGroup FJersey;
    TTaxValueGroup FRedDeer;
    TTaxValueGroup FWapiti;
};

// The farm's tax years, and the one that values its stock.
class TTaxYearList : public TFarmList
{
public:
    static constexpr int FirstDefaultYear = 2006;
    static constexpr int LastDefaultYear = 2012;

    explicit TTaxYearList(TUndoObject* AParent = nullptr);

    TTaxYear* Years(int Index) const { return static_cast<TTaxYear*>(Items(Index)); }

    // The year nearest the calendar year of the run's last month, the first
    // of equally near ones; cached until TouchCurrentYear or a change of the
    // list. nullptr for an empty list.
    TTaxYear* CurrentYear(int RunLastYear);
    // The same for the owning farm's run; nullptr outside a farm.
    TTaxYear* CurrentYear();
    // The cached current year; nullptr when not looked up.
    TTaxYear* CachedCurrentYear() const { return FCurrentYear; }
    void TouchCurrentYear() { FCurrentYear = nullptr; }

    // The built-in years 2006 to 2012, each appended with its values.
    void AddDefaultYears();
    // Appends the built-in year Year (2006 to 2012); nothing for another year.
    void AddDefaultYear(int Year);
    // The year entry of that year; nullptr when none.
    TTaxYear* FindByYear(int Year) const;
    // Adds the built-in year when the list lacks it.
    void UpdateYear(int Year);

    // A change of a tax value makes every plan of the farm drop its financial
    // results before it is passed on.
    void NotifyChange() override;

protected:
    qint64 MinItemBytes() const override { return 4 + 6 * 7 * 4; }

private:
    TTaxYear* FCurrentYear = nullptr;
};
