#pragma once

#include "core/undo/FarmObject.h"
#include "core/undo/MissingValue.h"

#include <array>

// What the outside nutrient-budget model needs of a block: its climate,
// soil, topography, irrigation and fertiliser nutrients, each blank until
// entered. Nothing in the model reads them.
class TOverseerBlockFields : public TFarmObject
{
public:
    static constexpr int SoilOrderCount = 13;
    static constexpr int TopographyCount = 4;
    static constexpr int FutureIntegerCount = 8;
    static constexpr int FutureSingleCount = 10;

    explicit TOverseerBlockFields(TUndoObject* AParent = nullptr);

    // Whether the inputs were ever written out; kept outside the undo
    // history.
    bool Any() const { return FAny.Value(); }

    // Km from the coast.
    TMissingSingle& KmFromCoast() { return FKmFromCoast; }
    TMissingSingle& Rainfall() { return FRainfall; }
    // 1 to 13.
    TMissingInteger& SoilOrder() { return FSoilOrder; }
    TMissingSingle& Temperature() { return FTemperature; }
    // 1 to 4.
    TMissingInteger& Topography() { return FTopography; }
    TMissingSingle& IrrigRate() { return FIrrigRate; }
    TMissingSingle& FertP() { return FFertP; }
    TMissingSingle& FertK() { return FFertK; }
    TMissingSingle& FertCa() { return FFertCa; }
    TMissingSingle& FertMg() { return FFertMg; }
    TMissingSingle& FertNa() { return FFertNa; }
    TMissingSingle& FertS() { return FFertS; }
    // Calendar months 1 to 12.
    TMissingInteger& IrrigMonth1() { return FIrrigMonth1; }
    TMissingInteger& IrrigMonth2() { return FIrrigMonth2; }
    // Reserved, indexed 1 to 8 and 1 to 10; std::out_of_range outside.
    TMissingInteger& FutureInteger(int Index);
    TMissingSingle& FutureSingle(int Index);

    // The names of the values; empty when blank or not in the table.
    QString SoilOrderAsString() const;
    QString TopographyAsString() const;
    // The month's full name in the user's locale.
    QString IrrigMonth1AsString() const;
    QString IrrigMonth2AsString() const;

    // Each value as its flag and its 4 bytes: any, distance from the coast,
    // rainfall, soil order, temperature, topography, irrigation rate, the
    // six nutrients P, K, Ca, Mg, Na, S, the irrigation months, the 8
    // reserved integers, the 10 reserved floats. Writing sets any.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    // Every optional value in the order of the record.
    std::array<TMissingObject*, 32> Record();

    // Without a parent: writing the record out is no change of the block.
    TUndoBoolean FAny;
    TMissingSingle FKmFromCoast;
    TMissingSingle FRainfall;
    TMissingInteger FSoilOrder;
    TMissingSingle FTemperature;
    TMissingInteger FTopography;
    TMissingSingle FIrrigRate;
    TMissingSingle FFertP;
    TMissingSingle FFertK;
    TMissingSingle FFertCa;
    TMissingSingle FFertMg;
    TMissingSingle FFertNa;
    TMissingSingle FFertS;
    TMissingInteger FIrrigMonth1;
    TMissingInteger FIrrigMonth2;
    std::array<TMissingInteger, FutureIntegerCount> FFutureInteger;
    std::array<TMissingSingle, FutureSingleCount> FFutureSingle;
};
