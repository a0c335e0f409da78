/*
 * Works out the statistics behind a live-weight histogram, for plain and for weighted samples.
 * Nothing is cached: each figure is computed from the list again, so a change to the samples needs
 * no follow-up call. The figures build on one another, StDev on Variance, Variance on SumOfSquares
 * and that on Mean, while the range decides the bin width and the decimals.
 */
#include "livestock/NumList.h"

#include "core/app/NumberText.h"

#include <algorithm>
#include <cmath>

float DefaultBinSizeOfRange(double Range)
{
    double r = Range > 0 ? Range : 1;
    double size = 1;
    double factor = 2;
    const auto nextFactor = [&factor] { factor = factor == 2 ? 5 : 2; };
    // r x size stays equal to the range while the factors 2 and 5 alternate: 100 becomes 50 at
    // size 2, then 10 at size 10. A step down from above 30 leaves more than 6, so the second loop
    // never undoes this one.
    while (r > 30) {
        r /= factor;
        size *= factor;
        nextFactor();
    }
    // A range of 1 becomes 2 at size 0.5, then 10 at size 0.1.
    while (r < 5) {
        r *= factor;
        size /= factor;
        nextFactor();
    }
    return static_cast<float>(size);
}

void TNumList::Append(const TNumList& D)
{
    if (&D == this) {
        // A vector may not insert its own range, as growing invalidates the iterators; hence the
        // copy.
        const std::vector<float> copy = D.FList;
        FList.insert(FList.end(), copy.begin(), copy.end());
        return;
    }
    FList.insert(FList.end(), D.FList.begin(), D.FList.end());
}

void TNumList::Assign(const TNumList& D)
{
    // Without this return, Clear would empty D too.
    if (&D == this)
        return;
    Clear();
    FHeader = D.FHeader;
    FUnits = D.FUnits;
    Append(D);
}

double TNumList::Total() const
{
    double sum = 0;
    for (float value : FList)
        sum += value;
    return sum;
}

double TNumList::Mean() const
{
    return FList.empty() ? 0 : Total() / Count();
}

float TNumList::Min() const
{
    return FList.empty() ? 0 : *std::min_element(FList.begin(), FList.end());
}

float TNumList::Max() const
{
    return FList.empty() ? 0 : *std::max_element(FList.begin(), FList.end());
}

float TNumList::Range() const
{
    const float low = Min();
    const float high = Max();
    return low < high ? high - low : 0;
}

double TNumList::SumOfSquares() const
{
    // The values 2, 4 and 6 have mean 4 and sum to 8 here, so Variance is 8 / 3 and VarianceS 8 /
    // 2 = 4.
    const double mean = Mean();
    double sum = 0;
    for (float value : FList)
        sum += (mean - value) * (mean - value);
    return sum;
}

double TNumList::Variance() const
{
    return FList.empty() ? 0 : SumOfSquares() / Count();
}

double TNumList::StDev() const
{
    return std::sqrt(Variance());
}

double TNumList::VarianceS() const
{
    return Count() < 2 ? 0 : SumOfSquares() / (Count() - 1);
}

double TNumList::StDevS() const
{
    return std::sqrt(VarianceS());
}

void TNumList::Sort()
{
    std::sort(FList.begin(), FList.end());
}

int TNumList::DefaultDps() const
{
    // For a range of 0.5 the steps are 10, 1 and 0.1, giving 2 decimals; a range of 25 gives 0.
    const double range = Range() > 0 ? Range() : 1;
    int decimals = 0;
    // A range of a denormal float still ends within the double's exponents.
    while (10.0 / std::pow(10.0, decimals) > range)
        ++decimals;
    return decimals;
}

float TWeightedNumList::Min() const
{
    if (FList.empty())
        return 0;
    float low = FList.front().Obs();
    for (const TNumListPair& pair : FList)
        low = std::min(low, pair.Obs());
    return low;
}

float TWeightedNumList::Max() const
{
    if (FList.empty())
        return 0;
    float high = FList.front().Obs();
    for (const TNumListPair& pair : FList)
        high = std::max(high, pair.Obs());
    return high;
}

float TWeightedNumList::Range() const
{
    const float low = Min();
    const float high = Max();
    return low < high ? high - low : 0;
}

double TWeightedNumList::TotalWeight() const
{
    double sum = 0;
    for (const TNumListPair& pair : FList)
        sum += pair.Weight();
    return sum;
}

double TWeightedNumList::TotalProduct() const
{
    double sum = 0;
    for (const TNumListPair& pair : FList)
        sum += pair.Product();
    return sum;
}

double TWeightedNumList::Mean() const
{
    const double weight = TotalWeight();
    return weight > 0 ? TotalProduct() / weight : 0;
}

void TWeightedNumList::Sort()
{
    std::stable_sort(FList.begin(), FList.end(),
                     [](const TNumListPair& A, const TNumListPair& B) { return A.Obs() < B.Obs(); });
}

double TWeightedNumList::GetPercentileMean(bool Top, double Pct)
{
    Sort();
    if (FList.empty())
        return 0;
    const double wanted = TotalWeight() * Pct / 100;
    if (wanted == 0)
        return 0;
    double weight = 0;
    double product = 0;
    const int count = Count();
    // The weight is tested before an item is added, so a share met exactly takes one more:
    // observations 1, 2, 3 weighing 10, 10, 20 give a bottom 25 per cent of 10, and the first two
    // items are averaged to 1.5.
    for (int i = 0; i < count && weight <= wanted; ++i) {
        const TNumListPair& pair = FList[static_cast<std::size_t>(Top ? count - 1 - i : i)];
        weight += pair.Weight();
        product += pair.Product();
    }
    return weight > 0 ? product / weight : 0;
}

QString TWeightedNumList::Format(const QString& SFormat, double Value) const
{
    return FList.empty() ? QStringLiteral("-") : FormatFloat(SFormat, Value);
}
