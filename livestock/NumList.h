#pragma once

#include <QString>

#include <vector>

// Samples from which a live-weight histogram is built, with their statistics
// and the bin width that suits their spread.

// The bin width for values spread over Range: 1, 2, 10, 20, 100 ... upward
// and 0.5, 0.1, 0.05 ... downward, so that the range spans 5 to 30 bins. A
// range that is not above 0 is taken as 1.
float DefaultBinSizeOfRange(double Range);

// A list of plain samples.
class TNumList
{
public:
    const QString& Header() const { return FHeader; }
    void SetHeader(const QString& Value) { FHeader = Value; }
    const QString& Units() const { return FUnits; }
    void SetUnits(const QString& Value) { FUnits = Value; }

    int Count() const { return static_cast<int>(FList.size()); }
    bool NotEmpty() const { return !FList.empty(); }
    // std::out_of_range outside 0 to Count - 1.
    float Data(int Index) const { return FList.at(static_cast<std::size_t>(Index)); }
    void SetData(int Index, float Value) { FList.at(static_cast<std::size_t>(Index)) = Value; }

    void Clear() { FList.clear(); }
    void Add(float Value) { FList.push_back(Value); }
    // Adds all of D's values.
    void Append(const TNumList& D);
    // Clears, takes D's header and units and appends D.
    void Assign(const TNumList& D);

    // Each 0 when the list is empty.
    double Total() const;
    double Mean() const;
    float Min() const;
    float Max() const;
    // Max - Min when Min is below Max, else 0.
    float Range() const;
    // The population variance; VarianceS divides by Count - 1 and is 0 for
    // fewer than two values.
    double Variance() const;
    double StDev() const;
    double VarianceS() const;
    double StDevS() const;

    // Ascending.
    void Sort();

    // The decimals to show values of this spread with: the least i for which
    // 10 x 10^-i is at most the range (a range not above 0 counts as 1).
    int DefaultDps() const;
    float DefaultBinSize() const { return DefaultBinSizeOfRange(Range()); }

private:
    double SumOfSquares() const;

    std::vector<float> FList;
    QString FHeader;
    QString FUnits;
};

// An observation with its weight.
class TNumListPair
{
public:
    TNumListPair(float AObs, float AWeight) : FObs(AObs), FWeight(AWeight) {}
    float Obs() const { return FObs; }
    float Weight() const { return FWeight; }
    float Product() const { return FObs * FWeight; }

private:
    float FObs;
    float FWeight;
};

// A list of weighted samples.
class TWeightedNumList
{
public:
    int Count() const { return static_cast<int>(FList.size()); }
    bool Any() const { return !FList.empty(); }
    // std::out_of_range outside 0 to Count - 1.
    const TNumListPair& Items(int Index) const { return FList.at(static_cast<std::size_t>(Index)); }

    void Clear() { FList.clear(); }
    void Add(float Obs, float Weight) { FList.emplace_back(Obs, Weight); }

    // Over the observations, 0 when the list is empty.
    float Min() const;
    float Max() const;
    float Range() const;

    double TotalWeight() const;
    double TotalProduct() const;
    // TotalProduct / TotalWeight, 0 when the total weight is not above 0.
    double Mean() const;

    // Ascending by observation; equal observations keep their order.
    void Sort();
    float DefaultBinSize() const { return DefaultBinSizeOfRange(Range()); }

    // The weighted mean of the top (or bottom) Pct per cent by weight: sorts
    // the list, then takes items from the highest (lowest) observation until
    // their weight exceeds Pct per cent of the total; the item that crosses
    // is taken in full.
    double GetPercentileMean(bool Top, double Pct);

    // "-" for an empty list, else Value by the number picture SFormat.
    QString Format(const QString& SFormat, double Value) const;

private:
    std::vector<TNumListPair> FList;
};
