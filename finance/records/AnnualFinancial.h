/*
 * Holds a year's farm accounts as a tree of small value classes under one root object. Callers
 * reach a part through the root's reference accessors and set its figures; derived figures such as
 * totals, margins and rates are computed from the entered ones at each read. The exception is the
 * grazed stock's capital values, which are stored and change only when the grazing list is updated
 * from a plan or cleared. No setter checks its value.
 */
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// A forward declaration is enough here, because the plan is only taken by reference.
class TPlan;

// A farm's annual accounts as plain entered figures: kept in memory only,
// never stored and never filled by the model. Amounts are dollars.

// The farm's client: who the accounts are for.
class TAFClient
{
public:
    // The returned reference is to the member itself: it shows later changes and must not outlive
    // the client. The same holds for the other texts here.
    const QString& Name() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }
    const QString& Phone() const { return FPhone; }
    void SetPhone(const QString& Value) { FPhone = Value; }
    const QString& Mobile() const { return FMobile; }
    void SetMobile(const QString& Value) { FMobile = Value; }
    const QString& Email() const { return FEmail; }
    void SetEmail(const QString& Value) { FEmail = Value; }

private:
    QString FName;
    QString FPhone;
    QString FMobile;
    QString FEmail;
};

// The farm as the accounts describe it.
class TAFFarm
{
public:
    const QString& Name() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }
    float AreaFreehold() const { return FAreaFreehold; }
    void SetAreaFreehold(float Value) { FAreaFreehold = Value; }
    float AreaLeasehold() const { return FAreaLeasehold; }
    void SetAreaLeasehold(float Value) { FAreaLeasehold = Value; }
    // A plain count, used by none of the derived figures.
    std::int32_t NumPaddocks() const { return FNumPaddocks; }
    void SetNumPaddocks(std::int32_t Value) { FNumPaddocks = Value; }
    // Stored as given, with no range check.
    std::int32_t FarmClass() const { return FFarmClass; }
    void SetFarmClass(std::int32_t Value) { FFarmClass = Value; }
    // Freehold + leasehold, ha.
    float AreaTotal() const { return AreaFreehold() + AreaLeasehold(); }

private:
    QString FName;
    // Both areas start at zero, so the total is defined before anything is entered.
    float FAreaFreehold = 0;
    float FAreaLeasehold = 0;
    std::int32_t FNumPaddocks = 0;
    std::int32_t FFarmClass = 0;
};

// Capital at the opening or the close of the year.
class TAFCapital
{
public:
    float Land() const { return FLand; }
    void SetLand(float Value) { FLand = Value; }
    float Plant() const { return FPlant; }
    void SetPlant(float Value) { FPlant = Value; }
    float Other() const { return FOther; }
    void SetOther(float Value) { FOther = Value; }
    // Enter debts as a positive amount, since NetAssets subtracts them. With assets of 650 and
    // liabilities of 700 the net is -50; nothing holds it at zero.
    float Liabilities() const { return FLiabilities; }
    void SetLiabilities(float Value) { FLiabilities = Value; }
    // Land + plant + other.
    float Assets() const { return Land() + Plant() + Other(); }
    // Assets - liabilities.
    float NetAssets() const { return Assets() - Liabilities(); }

private:
    float FLand = 0;
    float FPlant = 0;
    float FOther = 0;
    float FLiabilities = 0;
};

// Income besides stock.
class TAFOtherIncome
{
public:
    float CropSales() const { return FCropSales; }
    void SetCropSales(float Value) { FCropSales = Value; }
    // Enter expenses as a positive amount, since the margin subtracts them. Sales of 10000,
    // expenses of 4000 and other income of 500 give a margin of 6000 and a total of 6500.
    float CropExp() const { return FCropExp; }
    void SetCropExp(float Value) { FCropExp = Value; }
    float Other() const { return FOther; }
    void SetOther(float Value) { FOther = Value; }
    // Crop sales - crop expenses.
    float CropGM() const { return CropSales() - CropExp(); }
    // Crop gross margin + other.
    float Total() const { return CropGM() + Other(); }

private:
    float FCropSales = 0;
    float FCropExp = 0;
    float FOther = 0;
};

// The year's expenditure.
class TAFExpenditure
{
public:
    // Each line belongs to exactly one group below. A new line must be added to one of the sums
    // too, or it will be stored but missing from every total.
    float Health() const { return FHealth; }
    void SetHealth(float Value) { FHealth = Value; }
    float Power() const { return FPower; }
    void SetPower(float Value) { FPower = Value; }
    float Freight() const { return FFreight; }
    void SetFreight(float Value) { FFreight = Value; }
    float Feed() const { return FFeed; }
    void SetFeed(float Value) { FFeed = Value; }
    float Shear() const { return FShear; }
    void SetShear(float Value) { FShear = Value; }
    float Vehicle() const { return FVehicle; }
    void SetVehicle(float Value) { FVehicle = Value; }
    // Counted with general expenditure, not with repairs and maintenance.
    float Fertiliser() const { return FFertiliser; }
    void SetFertiliser(float Value) { FFertiliser = Value; }
    float Fence() const { return FFence; }
    void SetFence(float Value) { FFence = Value; }
    float Track() const { return FTrack; }
    void SetTrack(float Value) { FTrack = Value; }
    float Building() const { return FBuilding; }
    void SetBuilding(float Value) { FBuilding = Value; }
    float OtherRM() const { return FOtherRM; }
    void SetOtherRM(float Value) { FOtherRM = Value; }
    float Insurance() const { return FInsurance; }
    void SetInsurance(float Value) { FInsurance = Value; }
    float Rates() const { return FRates; }
    void SetRates(float Value) { FRates = Value; }
    float OtherStanding() const { return FOtherStanding; }
    void SetOtherStanding(float Value) { FOtherStanding = Value; }
    // In no subtotal: TotWorking adds it directly.
    float Wages() const { return FWages; }
    void SetWages(float Value) { FWages = Value; }
    float Administration() const { return FAdministration; }
    void SetAdministration(float Value) { FAdministration = Value; }
    // Reaches TotWorking through TotOther, so working expenditure is not a pure cash figure.
    float Depreciation() const { return FDepreciation; }
    void SetDepreciation(float Value) { FDepreciation = Value; }
    // Interest and rent are left out of TotWorking and are summed only by InterestAndRent.
    float Interest() const { return FInterest; }
    void SetInterest(float Value) { FInterest = Value; }
    float Rent() const { return FRent; }
    void SetRent(float Value) { FRent = Value; }
    // Health, power, freight, feed, shearing, vehicles, fertiliser.
    float TotGeneral() const
    {
        return Health() + Power() + Freight() + Feed() + Shear() + Vehicle() + Fertiliser();
    }
    // Repairs and maintenance: fences, tracks, buildings, other.
    float TotRM() const { return Fence() + Track() + Building() + OtherRM(); }
    // Standing charges: insurance, rates, other.
    float TotStanding() const { return Insurance() + Rates() + OtherStanding(); }
    // Administration + depreciation.
    float TotOther() const { return Administration() + Depreciation(); }
    // General, wages, R&M, standing and other expenditure.
    float TotWorking() const { return TotGeneral() + Wages() + TotRM() + TotStanding() + TotOther(); }
    // Added to TotWorking, this gives the whole expenditure with each entered line counted once.
    float InterestAndRent() const { return Interest() + Rent(); }

private:
    float FHealth = 0;
    float FPower = 0;
    float FFreight = 0;
    float FFeed = 0;
    float FShear = 0;
    float FVehicle = 0;
    float FFertiliser = 0;
    float FFence = 0;
    float FTrack = 0;
    float FBuilding = 0;
    float FOtherRM = 0;
    float FInsurance = 0;
    float FRates = 0;
    float FOtherStanding = 0;
    float FWages = 0;
    float FAdministration = 0;
    float FDepreciation = 0;
    float FInterest = 0;
    float FRent = 0;
};

// Labour units.
class TAFLabour
{
public:
    // Fractions are allowed: 1.5 owners and 0.5 staff make 2 units.
    float Owners() const { return FOwners; }
    void SetOwners(float Value) { FOwners = Value; }
    float Staff() const { return FStaff; }
    void SetStaff(float Value) { FStaff = Value; }
    float Total() const { return Owners() + Staff(); }

private:
    float FOwners = 0;
    float FStaff = 0;
};

// The wool sold.
class TAFWool
{
public:
    // In kg, as Rate divides the income by it: 12000 dollars for 4000 kg is 3 a kg. A negative
    // weight gives a rate of 0, like no weight.
    float Weight() const { return FWeight; }
    void SetWeight(float Value) { FWeight = Value; }
    float Income() const { return FIncome; }
    void SetIncome(float Value) { FIncome = Value; }
    // Income per kg; 0 without weight.
    float Rate() const { return FWeight > 0 ? FIncome / FWeight : 0; }

private:
    // The zero start makes Rate return 0 on a new object instead of dividing by zero.
    float FWeight = 0;
    float FIncome = 0;
};

// Stock grazed on the farm for others.
class TAFGrazing
{
public:
    // Passed unchanged to the price schedule's lookup when the capital values are updated.
    std::int32_t PriceStockClass() const { return FPriceStockClass; }
    void SetPriceStockClass(std::int32_t Value) { FPriceStockClass = Value; }
    // Selects which pair of species sums the grazing adds to. The initial 0 means sheep, so set it
    // for other stock before updating the capital values.
    std::int32_t Species() const { return FSpecies; }
    void SetSpecies(std::int32_t Value) { FSpecies = Value; }
    // Number and weight are kept separately for the opening and the close; setting one side never
    // fills in the other.
    std::int32_t OpenNum() const { return FOpenNum; }
    void SetOpenNum(std::int32_t Value) { FOpenNum = Value; }
    float OpenWt() const { return FOpenWt; }
    void SetOpenWt(float Value) { FOpenWt = Value; }
    std::int32_t CloseNum() const { return FCloseNum; }
    void SetCloseNum(std::int32_t Value) { FCloseNum = Value; }
    float CloseWt() const { return FCloseWt; }
    void SetCloseWt(float Value) { FCloseWt = Value; }
    // Descriptive only: the valuation doesn't read it.
    const QString& Location() const { return FLocation; }
    void SetLocation(const QString& Value) { FLocation = Value; }

private:
    std::int32_t FPriceStockClass = 0;
    std::int32_t FSpecies = 0;
    std::int32_t FOpenNum = 0;
    float FOpenWt = 0;
    std::int32_t FCloseNum = 0;
    float FCloseWt = 0;
    QString FLocation;
};

// The grazings of the year, with the capital value of the grazed stock at
// the opening and the close by species.
class TAFGrazingList
{
public:
    // Appends an empty grazing and returns it for the caller to fill in. The list keeps ownership,
    // so don't delete the pointer; it stays valid while more are added, and ends with Clear or the
    // list itself.
    TAFGrazing* Add();
    // Frees every grazing and zeroes the capital values.
    void Clear();
    int Count() const { return static_cast<int>(FList.size()); }
    // Throws std::out_of_range for an index past the end. A negative index turns into a huge
    // unsigned one and throws as well.
    TAFGrazing* Grazings(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }

    // From the plan's price schedule at the plan's valuation month: each
    // sheep (0), beef (1) or deer (2) grazing's value per head at its opening
    // (closing) weight times its opening (closing) number. Other species
    // count nothing.
    void UpdateCapitalValuesFromPlan(TPlan& Plan);

    // These getters return the results of the last update. Adding a grazing or changing its
    // number, weight, class or species doesn't alter them until UpdateCapitalValuesFromPlan runs
    // again.
    float CapValOpenSheep() const { return FCapValOpenSheep; }
    float CapValOpenBeef() const { return FCapValOpenBeef; }
    float CapValOpenDeer() const { return FCapValOpenDeer; }
    float CapValCloseSheep() const { return FCapValCloseSheep; }
    float CapValCloseBeef() const { return FCapValCloseBeef; }
    float CapValCloseDeer() const { return FCapValCloseDeer; }
    // Adds the stored species values, so it is only as current as they are.
    float CapValOpen() const { return FCapValOpenSheep + FCapValOpenBeef + FCapValOpenDeer; }
    float CapValClose() const { return FCapValCloseSheep + FCapValCloseBeef + FCapValCloseDeer; }

private:
    // Shared by Clear and the update, so that both reset the same six values. A further species'
    // values would have to be zeroed here too.
    void ZeroCapitalValues();

    // Each grazing is allocated separately, so growth of the vector moves only the owning pointers
    // and not the objects callers hold. It also means the list, and the accounts holding it,
    // cannot be copied.
    std::vector<std::unique_ptr<TAFGrazing>> FList;
    float FCapValOpenSheep = 0;
    float FCapValOpenBeef = 0;
    float FCapValOpenDeer = 0;
    float FCapValCloseSheep = 0;
    float FCapValCloseBeef = 0;
    float FCapValCloseDeer = 0;
};

// Owns one of each part by value, so the references it hands out last as long as it does. The part
// accessors are not const: through a const object only the start month can be read.
class TAnnualFinancial
{
public:
    // Month code of the first month.
    std::int32_t StartMonthCode() const { return FStartMonthCode; }
    // Does not steer the grazing valuation, which takes its month from the plan.
    void SetStartMonthCode(std::int32_t Value) { FStartMonthCode = Value; }

    TAFClient& Client() { return FClient; }
    TAFFarm& Farm() { return FFarm; }
    // Opening and closing capital are independent objects. Neither is derived from the other, nor
    // do the grazing list's capital values flow into them.
    TAFCapital& CapitalOpen() { return FCapitalOpen; }
    TAFCapital& CapitalClose() { return FCapitalClose; }
    TAFOtherIncome& OtherIncome() { return FOtherIncome; }
    TAFExpenditure& Expenditure() { return FExpenditure; }
    TAFLabour& Labour() { return FLabour; }
    TAFWool& Wool() { return FWool; }
    // Fill the grazings first and then update their capital values; the order matters because the
    // values are sums taken at that moment.
    TAFGrazingList& Grazings() { return FGrazings; }

private:
    std::int32_t FStartMonthCode = 0;
    TAFClient FClient;
    TAFFarm FFarm;
    TAFCapital FCapitalOpen;
    TAFCapital FCapitalClose;
    TAFOtherIncome FOtherIncome;
    TAFExpenditure FExpenditure;
    TAFLabour FLabour;
    TAFWool FWool;
    TAFGrazingList FGrazings;
};
