#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class TSale;
class TSaleGrades;

// The animals of a works sale that fall in one carcass-weight band of the
// works price, with their mean carcass weight.
class TSaleGrade
{
public:
    explicit TSaleGrade(TSaleGrades* AParent) : FParent(AParent) {}

    TSaleGrades* Parent() const { return FParent; }
    std::int32_t Number() const { return FNumber; }
    void SetNumber(std::int32_t Value) { FNumber = Value; }
    // Kg per head.
    float CarcassWt() const { return FCarcassWt; }
    void SetCarcassWt(float Value) { FCarcassWt = Value; }
    bool Any() const { return FNumber > 0; }

    // The sale's works price per head at the grade's carcass weight: with
    // the band's increment, less the works charges; 0 outside a sale or
    // without a price class.
    float PricePerHead() const;
    float PriceTotal() const { return PricePerHead() * static_cast<float>(FNumber); }
    float PricePerKg() const;

private:
    TSaleGrades* FParent;
    std::int32_t FNumber = 0;
    float FCarcassWt = 0;
};

// A works sale's carcass grades. Not stored: the mob run makes them again
// on every run.
class TSaleGrades
{
public:
    explicit TSaleGrades(TSale* AParent) : FParent(AParent) {}

    TSale* Parent() const { return FParent; }
    TSaleGrade* Add();
    void Clear() { FGrades.clear(); }
    int Count() const { return static_cast<int>(FGrades.size()); }
    // std::out_of_range outside 0 to Count - 1.
    TSaleGrade* Grades(int Index) const { return FGrades.at(static_cast<std::size_t>(Index)).get(); }

    std::int32_t TotNumber() const;
    // Weighted by the grades' numbers; 0 without animals.
    float CarcassWt() const;
    float PriceTotal() const;
    float PricePerHead() const;
    float PricePerKg() const;

    // Makes the grades add up to Total: heads are taken off (or put on) one
    // a grade a pass, from the middle grade outwards, and only from grades
    // that hold animals. Grades that add up to nothing stay as they are. The
    // passes are counted, not made: the time is the grades', whatever the
    // difference.
    void FixNumbers(std::int32_t Total);

private:
    TSale* FParent;
    std::vector<std::unique_ptr<TSaleGrade>> FGrades;
};
