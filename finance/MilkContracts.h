#pragma once

#include "core/undo/FarmObject.h"

#include <QString>

#include <cstdint>

// How a milk price season is priced, stored as one byte.
enum TMilkPriceType : std::uint8_t
{
    mpFull,
    mpSimple
};

class TMilkPriceYear;

// The prices of one month of a fully priced season.
class TMilkPriceMonth : public TFarmObject
{
public:
    explicit TMilkPriceMonth(TUndoObject* AParent = nullptr);

    // Dollars per kg of milk solids.
    float Solids() const { return FSolids.Value(); }
    void SetSolids(float Value) { FSolids.SetValue(Value); }
    // Milk solids, percent of volume.
    float SolidsPct() const { return FSolidsPct.Value(); }
    void SetSolidsPct(float Value) { FSolidsPct.SetValue(Value); }
    // The component ratio.
    float CCR() const { return FCCR.Value(); }
    void SetCCR(float Value) { FCCR.SetValue(Value); }

    // The volume that gives that much milk solids; 0 without a percentage.
    float ExpectedVolume(float MilkSolids) const;
    // The fat and protein prices that the solids price stands for, at the
    // season's value component ratio.
    float Fat() const;
    float Pro() const;

    // Where the month falls, by its place in its season: the season's
    // months run from June of the season's year to the September after, its
    // value-add months are March and September of the year after. Month is
    // the calendar month (0 outside a season), NextYear whether it falls in
    // the year after the season's; Year1 is then the season's year plus one.
    TMilkPriceYear* Season() const;
    int Month() const;
    bool NextYear() const;
    int Year() const;
    int Year1() const;
    int MonthCode1() const { return Year1() * 100 + Month(); }
    // "mmm", or "mmm yy" when the year is above 0.
    QString Caption() override;

    // Fat and protein prices; solids; solids percent (files of 6327 on);
    // component ratio (files of 6328 on).
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoSingle FSolids;
    TUndoSingle FSolidsPct;
    TUndoSingle FCCR;
};

class TMilkPriceMonthList : public TFarmList
{
public:
    explicit TMilkPriceMonthList(TUndoObject* AParent = nullptr);
    TMilkPriceMonth* Months(int Index) const { return static_cast<TMilkPriceMonth*>(Items(Index)); }
    // nullptr when empty.
    TMilkPriceMonth* Last() const { return Count() > 0 ? Months(Count() - 1) : nullptr; }
    // A month's price less the month before's; 0 for the first.
    float FatIncrease(int Index) const;
    float ProteinIncrease(int Index) const;
    float SolidsIncrease(int Index) const;
    // The place of a calendar month; -1 when none falls in it.
    int IndexByMonth(int Month) const;
    // Sets the month's value, and that of each month after it that held the
    // same value as it, up to the first that held another.
    void UpdateCCR(int Index, float Value);
    void UpdateSolidsPct(int Index, float Value);
    void UpdateSolidsPrice(int Index, float Value);

protected:
    qint64 MinItemBytes() const override { return 12; }
};

// One milk price season.
class TMilkPriceYear : public TFarmObject
{
public:
    explicit TMilkPriceYear(TUndoObject* AParent = nullptr);

    virtual TMilkPriceType PriceType() const = 0;

    // Dollars per kg of milk solids.
    float DairyNZLevy() const { return FDairyNZLevy.Value(); }
    void SetDairyNZLevy(float Value) { FDairyNZLevy.SetValue(Value); }
    // The calendar year in which the season starts.
    int Year() const { return FYear.Value(); }
    void SetYear(int Value) { FYear.SetValue(Value); }
    bool Enabled() const { return FEnabled.Value(); }
    void SetEnabled(bool Value) { FEnabled.SetValue(Value); }

    // "(using 2008-09 prices)"; " prices" only after a name of fewer than
    // 10 characters.
    QString UsingLabel() const;

protected:
    TUndoSingle FDairyNZLevy;
    TUndoInteger FYear;
    TUndoBoolean FEnabled;
};

// A season priced month by month: June of its year to the September after,
// and two value-add payments.
class TFullMilkPriceYear : public TMilkPriceYear
{
public:
    static constexpr int MonthCount = 16;

    explicit TFullMilkPriceYear(TUndoObject* AParent = nullptr);

    TMilkPriceType PriceType() const override { return mpFull; }
    TMilkPriceMonthList& Months() { return FMonths; }
    TMilkPriceMonthList& ValueAdd() { return FValueAdd; }
    float LitreCharge() const { return FLitreCharge.Value(); }
    void SetLitreCharge(float Value) { FLitreCharge.SetValue(Value); }
    // The value component ratio.
    float VCR() const { return FVCR.Value(); }
    void SetVCR(float Value) { FVCR.SetValue(Value); }

    // Name; the months; the value-add months; litre charge (files of 6327
    // on); levy (6344 on); VCR (6328 on); year and enabled flag (6329 on).
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TMilkPriceMonthList FMonths;
    TMilkPriceMonthList FValueAdd;
    TUndoSingle FLitreCharge;
    TUndoSingle FVCR;
};

// A season at one standard price and one value-add price.
class TSimpleMilkPriceYear : public TMilkPriceYear
{
public:
    explicit TSimpleMilkPriceYear(TUndoObject* AParent = nullptr);

    TMilkPriceType PriceType() const override { return mpSimple; }
    float Standard() const { return FStandard.Value(); }
    void SetStandard(float Value) { FStandard.SetValue(Value); }
    float ValueAdd() const { return FValueAdd.Value(); }
    void SetValueAdd(float Value) { FValueAdd.SetValue(Value); }
    float Total() const { return Standard() + ValueAdd(); }

    // Name; standard price; value-add price.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoSingle FStandard;
    TUndoSingle FValueAdd;
};

// The seasons of a contract, each of its own kind.
class TMilkPriceYearList : public TFarmList
{
public:
    explicit TMilkPriceYearList(TUndoObject* AParent = nullptr);

    TMilkPriceYear* Years(int Index) const { return static_cast<TMilkPriceYear*>(Items(Index)); }
    // A new season of the kind at the end of the list.
    TMilkPriceYear* AddYear(TMilkPriceType Pricing);
    // The built-in season of the kind: "Fonterra 2007-08" or "Simple Milk
    // Prices 2008-09".
    TMilkPriceYear* AddDefault(TMilkPriceType Pricing);
    // The season of the highest year, the first of equal ones; nullptr when
    // the list is empty.
    TMilkPriceYear* MostRecent1() const;

    // A 32-bit count, then each season: its kind (files of 6345 on; full
    // before), then its record. A kind other than full or simple is refused
    // as a damaged file.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

    // The kind byte of a season of the version being read.
    static TMilkPriceType ReadPriceType(TStream& Stream);
    static qint64 MinSeasonBytes();
};

// A named milk price contract with its seasons.
class TMilkContract : public TFarmObject
{
public:
    explicit TMilkContract(TUndoObject* AParent = nullptr);

    TMilkPriceType Pricing() const { return static_cast<TMilkPriceType>(FPricing.Value()); }
    void SetPricing(TMilkPriceType Value) { FPricing.SetValue(Value); }
    TMilkPriceYearList& Years() { return FYears; }

    // Name; pricing (files of 6355 on); the seasons.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoByte FPricing;
    TMilkPriceYearList FYears;
};

// The farm's milk price contracts: read from the files that held them so that
// the stream stays aligned; no result depends on them.
class TMilkContractList : public TFarmList
{
public:
    explicit TMilkContractList(TUndoObject* AParent = nullptr);

    TMilkContract* Contracts(int Index) const { return static_cast<TMilkContract*>(Items(Index)); }
    // A fully priced contract "Fonterra" and a simply priced one "Simple",
    // each with its built-in season.
    void AddDefaultContracts();
    // Reads the bare list of seasons of files of 6325 to 6353 and files each
    // season into a contract of its kind, made when the list lacks one.
    void ReadAndOrganisePriceYears(TStream& Stream);

    // The farm's financial results are out of date after the change is
    // passed on.
    void NotifyChange() override;

protected:
    qint64 MinItemBytes() const override { return 4 + 4; }
};
