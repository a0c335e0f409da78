/*
 * Models a herd as cells, each a number of animals sharing a weight, sex, flag and mark, and
 * derives counts, weight statistics and histograms from them. Drafting runs in steps: flags choose
 * the candidates, the marking methods choose among the flagged cells and split one where a number
 * falls inside it, and DraftMarked then takes the marked cells out. Other methods build, scale or
 * jitter the herd and afterwards shift the weights back to the wanted mean. Random choices run
 * under explicit seeds, so equal herds and requests give equal results, and the number and order
 * of draws are part of that result.
 */
#include "livestock/Herd.h"

#include "core/undo/Random.h"
#include "core/undo/UndoHist.h"
#include "livestock/Hist.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// The seeds of the herd's random choices: fixed, so that a run always gives
// the same herd.
constexpr std::uint32_t DraftingSeed = 31101963u;
// Used by ScaleTo alone; DraftingSeed serves both MarkForDrafting and SetNormal.
constexpr std::uint32_t ScalingSeed = 36910113u;

std::int32_t CheckedCount(double Value)
{
    // The test is written as a negated range so that NaN, which fails every comparison, also
    // throws. Fractions are cut off, so callers round first where that matters.
    if (!(Value >= std::numeric_limits<std::int32_t>::min() &&
          Value <= std::numeric_limits<std::int32_t>::max()))
        throw std::overflow_error("A number of animals in a herd is beyond 32 bits");
    return static_cast<std::int32_t>(Value);
}

// A standard normal deviate by Box and Muller, of which a random half is
// moved down by one.
double NormalDeviate()
{
    const double u1 = RandomFloat();
    const double u2 = RandomFloat();
    // A first draw of zero has no logarithm and gives 0 instead. With draws of 0.5 and 0, z is
    // about 1.18, and the third draw leaves it there or makes it 0.18. The shift lowers the
    // average by a half, which SetNormal and Smooth take out again through SetLwtMean.
    double z = u1 > 0 ? std::sqrt(-2 * std::log(u1)) * std::cos(6.283185307179586 * u2) : 0;
    if (RandomFloat() > 0.5)
        z -= 1;
    return z;
}

// Draws and drops a few reals, more or fewer by the herd's size and the
// number asked for, so that different requests start at different points of
// the seeded sequence.
void DiscardDraws(std::int64_t Count)
{
    for (std::int64_t i = 0; i < Count; ++i)
        RandomFloat();
}

} // namespace

void THerdCell::Assign(const THerdCell& X)
{
    // The tie-break number is copied as well, replacing the one drawn by Add or Insert, so copies
    // and split-off cells sort beside their source.
    FNumber = X.FNumber;
    FLwt = X.FLwt;
    FFlagged = X.FFlagged;
    FMarked = X.FMarked;
    FRandomNum = X.FRandomNum;
    FIsFemale = X.FIsFemale;
}

THerd::THerd(std::uint32_t TieSeed) : FTieSeed(TieSeed) {}

THerd::~THerd() = default;

std::int32_t THerd::DrawTieBreak()
{
    // FTieSeed carries the state of this herd's own sequence from call to call; the advanced seed
    // is read back while the scope is still open.
    TRandSeedScope seed(FTieSeed);
    const auto number = static_cast<std::int32_t>(Random(2147483647u));
    FTieSeed = RandSeed;
    return number;
}

void THerd::Clear()
{
    FCells.clear();
}

THerdCell* THerd::Add()
{
    // The herd owns its cells through pointers, so a cell keeps its address while the vector
    // grows. The marking loops rely on this when they split a cell they are holding.
    FCells.push_back(std::make_unique<THerdCell>(this));
    THerdCell* cell = FCells.back().get();
    cell->SetRandomNum(DrawTieBreak());
    return cell;
}

THerdCell* THerd::Insert(int Index)
{
    if (Index < 0 || Index > Count())
        throw std::out_of_range("A herd cell index is out of range");
    auto at = FCells.insert(FCells.begin() + Index, std::make_unique<THerdCell>(this));
    THerdCell* cell = at->get();
    cell->SetRandomNum(DrawTieBreak());
    return cell;
}

void THerd::Assign(const THerd& AHerd)
{
    // Without this check, Clear would empty the source before it is copied.
    if (&AHerd == this)
        return;
    Clear();
    Merge(AHerd);
}

void THerd::Merge(const THerd& AHerd)
{
    // The count is fixed beforehand, so merging a herd into itself doubles it instead of running
    // on without end.
    const int count = AHerd.Count();
    for (int i = 0; i < count; ++i)
        Add()->Assign(*AHerd.FCells[static_cast<std::size_t>(i)]);
}

void THerd::Sort()
{
    // Lightest first, with equal weights ordered by tie-break number rather than by insertion.
    // Split cells agree in both, and the stable sort keeps their relative order.
    std::stable_sort(FCells.begin(), FCells.end(), [](const auto& A, const auto& B) {
        if (A->Lwt() != B->Lwt())
            return A->Lwt() < B->Lwt();
        return A->RandomNum() < B->RandomNum();
    });
}

int THerd::IndexOf(const THerdCell* Cell) const
{
    for (std::size_t i = 0; i < FCells.size(); ++i)
        if (FCells[i].get() == Cell)
            return static_cast<int>(i);
    return -1;
}

// Figures

std::int32_t THerd::GetNumber(THerdState State) const
{
    // Summed in 64 bits so that the total cannot wrap before CheckedCount tests it.
    std::int64_t sum = 0;
    for (const auto& cell : FCells)
        if (cell->MatchState(State))
            sum += cell->Number();
    return CheckedCount(static_cast<double>(sum));
}

double THerd::GetLwtMean(THerdState State) const
{
    double number = 0;
    double weight = 0;
    for (const auto& cell : FCells)
        if (cell->MatchState(State)) {
            // Each cell counts by its animals: 10 at 50 and 30 at 60 give 2300 / 40 = 57.5. With
            // no animals the result is 0, which ScaleTo takes to mean that no weight is known.
            number += cell->Number();
            weight += cell->Number() * static_cast<double>(cell->Lwt());
        }
    return number > 0 ? weight / number : 0;
}

double THerd::GetLwtSD(THerdState State) const
{
    const std::int32_t number = GetNumber(State);
    if (number == 0)
        return 0;
    const double mean = GetLwtMean(State);
    double sum = 0;
    for (const auto& cell : FCells)
        if (cell->MatchState(State))
            sum += cell->Number() * (cell->Lwt() - mean) * (cell->Lwt() - mean);
    // Divided by the full number, not one less: 10 at 50 and 30 at 60 give 750 / 40 = 18.75, a
    // deviation of about 4.33.
    const double variance = sum / number;
    return variance < 0 ? 0 : std::sqrt(variance);
}

double THerd::GetLwtCV(THerdState State) const
{
    const double mean = GetLwtMean(State);
    return mean > 0 ? GetLwtSD(State) / mean : 0;
}

std::int32_t THerd::FlaggedNum() const
{
    std::int64_t sum = 0;
    for (const auto& cell : FCells)
        if (cell->Flagged())
            sum += cell->Number();
    return CheckedCount(static_cast<double>(sum));
}

std::int32_t THerd::MarkedNum() const
{
    std::int64_t sum = 0;
    for (const auto& cell : FCells)
        if (cell->Marked())
            sum += cell->Number();
    return CheckedCount(static_cast<double>(sum));
}

double THerd::PctFemale1() const
{
    const double females = GetNumber(hsFemale);
    const double total = females + GetNumber(hsMale);
    return total > 0 ? females * 100 / total : 0;
}

std::int32_t THerd::NumberAbove(double X)
{
    // Sorting lets the walk start at the heaviest cell and stop at the first one not strictly
    // above X, but it also reorders the herd, so positions held by a caller no longer apply.
    Sort();
    std::int64_t sum = 0;
    for (auto i = FCells.size(); i-- > 0 && FCells[i]->Lwt() > X;)
        if (FCells[i]->Flagged())
            sum += FCells[i]->Number();
    return CheckedCount(static_cast<double>(sum));
}

std::int32_t THerd::NumberBelow(double X)
{
    Sort();
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < FCells.size() && FCells[i]->Lwt() < X; ++i)
        if (FCells[i]->Flagged())
            sum += FCells[i]->Number();
    return CheckedCount(static_cast<double>(sum));
}

THist& THerd::GetAsHist(bool FlaggedOnly)
{
    if (!FHist)
        FHist = std::make_unique<THist>();
    // One histogram is kept and refilled, so a reference returned earlier shows the figures of the
    // latest call and lasts only as long as the herd.
    FHist->Clear();
    FHist->SetUnitsPerBin(1);
    for (const auto& cell : FCells)
        if (!FlaggedOnly || cell->Flagged()) {
            const std::int32_t bin = TruncHistBin(cell->Lwt());
            FHist->SetPrivateData(bin, FHist->Data(bin) + static_cast<float>(cell->Number()));
        }
    return *FHist;
}

// Selection and drafting

void THerd::FlagByState(THerdState X)
{
    // Flags are only added; to select one state alone, call UnflagAll first, as MarkForDrafting1
    // does.
    for (const auto& cell : FCells)
        if (cell->MatchState(X))
            cell->SetFlagged(true);
}

void THerd::UnflagAll()
{
    for (const auto& cell : FCells)
        cell->SetFlagged(false);
}

void THerd::UnflagMarked()
{
    for (const auto& cell : FCells)
        if (cell->Marked())
            cell->SetFlagged(false);
}

void THerd::UnmarkAll()
{
    for (const auto& cell : FCells)
        cell->SetMarked(false);
}

THerdCell* THerd::SplitCell(THerdCell* Cell, std::int32_t N, bool After)
{
    // Cell keeps N animals and the new cell takes the others with the same weight, sex, flag and
    // mark: 10 split at 4 leaves 4 here and 6 there. N is not checked, so callers make sure it is
    // below the cell's number.
    THerdCell* rest = After ? Insert(IndexOf(Cell) + 1) : Add();
    rest->Assign(*Cell);
    rest->SetNumber(Cell->Number() - N);
    Cell->SetNumber(N);
    return rest;
}

void THerd::MarkTop(std::int32_t N, bool AMark)
{
    if (N <= 0)
        return;
    Sort();
    // Split-off cells go to the end, below the walk.
    for (auto i = FCells.size(); i-- > 0;) {
        THerdCell* cell = FCells[i].get();
        if (!cell->Flagged())
            continue;
        // N is what is still to be marked. With flagged cells of 20 and 15 from the top and N at
        // 25, the 20 are marked, then the 15 split into 5 marked and 10 left as they were. If too
        // few are flagged, all flagged cells are marked.
        if (N < cell->Number())
            SplitCell(cell, N, false);
        cell->SetMarked(AMark);
        if (N == cell->Number())
            return;
        N -= cell->Number();
    }
}

void THerd::MarkBottom(std::int32_t N, bool AMark)
{
    if (N <= 0)
        return;
    Sort();
    // Split-off cells go to the end, beyond the walk.
    const std::size_t count = FCells.size();
    for (std::size_t i = 0; i < count; ++i) {
        THerdCell* cell = FCells[i].get();
        if (!cell->Flagged())
            continue;
        if (N < cell->Number())
            SplitCell(cell, N, false);
        cell->SetMarked(AMark);
        if (N == cell->Number())
            return;
        N -= cell->Number();
    }
}

THerdCell* THerd::RandomFlaggedCell(bool AMarked)
{
    std::int64_t total = 0;
    for (const auto& cell : FCells)
        if (cell->Flagged() && cell->Marked() == AMarked)
            total += cell->Number();
    // The draw is made even for an empty selection, with a range of 0.
    const std::uint32_t range = total > 0 ? static_cast<std::uint32_t>(std::min<std::int64_t>(
                                                total, std::numeric_limits<std::uint32_t>::max()))
                                          : 0;
    const std::int64_t wanted = Random(range);
    std::int64_t running = 0;
    for (const auto& cell : FCells)
        if (cell->Flagged() && cell->Marked() == AMarked) {
            // The draw counts through animals, not cells, so larger cells are picked more often.
            // With cells of 5, 0 and 3 and a draw of 6, the running sum goes 5, 5, 8 and the third
            // is taken. A cell without animals is never returned.
            running += cell->Number();
            if (running >= wanted && cell->Number() > 0)
                return cell.get();
        }
    return nullptr;
}

void THerd::MarkForDrafting(std::int32_t AKeep, std::int32_t ASell, TDraftRule ARule)
{
    // Earlier marks are not cleared here. MarkForDrafting1 needs that for its second call, but
    // other callers should start unmarked, since DraftMarked takes every marked cell.
    const std::int32_t flagged = FlaggedNum();
    ASell = std::min(ASell, flagged);
    if (ASell <= 0)
        return;
    // When the whole selection goes, no choice is needed, so cells are neither split nor sorted
    // and nothing is drawn.
    if (AKeep == 0 && (ARule == drAll || ASell == flagged)) {
        for (const auto& cell : FCells)
            if (cell->Flagged())
                cell->SetMarked(true);
        return;
    }
    const std::int32_t wanted = CheckedCount(static_cast<double>(ASell) + AKeep);
    switch (ARule) {
    case drLwtHi:
        // Marking both groups and then unmarking the kept one leaves those next in line: keeping
        // 10 and selling 20 marks the heaviest 30, then frees the heaviest 10, so the 11th to 30th
        // are sold. With only 25 flagged, the kept 10 come first and 15 are sold.
        MarkTop(wanted, true);
        MarkTop(AKeep, false);
        break;
    case drLwtLo:
        MarkBottom(wanted, true);
        MarkBottom(AKeep, false);
        break;
    case drRandom: {
        TRandSeedScope seed(DraftingSeed);
        // The herd's size and the request move the starting point: 30 cells drop 2 + 1 = 3 draws
        // and a sale of 12 drops 5 + 1 = 6.
        DiscardDraws(Count() % 7 + 1);
        DiscardDraws(ASell % 7 + 1);
        std::int32_t n = wanted;
        while (n > 0 && GetNumber(hsAll) > 0) {
            // Whole cells are taken at random and only the last is split. Each pass marks a cell
            // that holds animals, which removes it from the next choice, so the loop ends.
            THerdCell* cell = RandomFlaggedCell(false);
            if (!cell)
                break;
            if (n < cell->Number())
                SplitCell(cell, n, false);
            cell->SetMarked(true);
            n -= cell->Number();
        }
        n = AKeep;
        while (n > 0 && GetNumber(hsAll) > 0) {
            // The kept animals are chosen at random from those just marked and lose their mark.
            THerdCell* cell = RandomFlaggedCell(true);
            if (!cell)
                break;
            if (n < cell->Number())
                SplitCell(cell, n, false);
            cell->SetMarked(false);
            n -= cell->Number();
        }
        break;
    }
    case drAll:
        break;
    }
}

void THerd::MarkForDrafting1(std::int32_t ASell)
{
    // Sales follow the herd's sex ratio, and males take the remainder so that the two parts add up
    // to ASell. With half of each sex and 25 to sell, 12.5 rounds to the even 12 females, leaving
    // 13 males.
    const std::int32_t females = CheckedCount(std::nearbyint(PctFemale1() * ASell / 100));
    UnflagAll();
    FlagByState(hsFemale);
    MarkForDrafting(0, females, drRandom);
    // The females keep their marks but lose their flags, so the second call cannot choose or
    // unmark them. The caller's own flags are lost, and the males stay flagged.
    UnflagAll();
    FlagByState(hsMale);
    MarkForDrafting(0, CheckedCount(static_cast<double>(ASell) - females), drRandom);
}

void THerd::DraftMarked(THerd* ASold)
{
    // ASold must be another herd, as its cells are dropped before the copying starts. Without one,
    // the marked animals are simply removed.
    if (ASold)
        ASold->Clear();
    std::vector<std::unique_ptr<THerdCell>> kept;
    for (auto& cell : FCells) {
        if (!cell->Marked()) {
            kept.push_back(std::move(cell));
            continue;
        }
        if (ASold)
            ASold->Add()->Assign(*cell);
    }
    // This destroys the marked cells, so pointers to them end here; the kept ones retain their
    // addresses and order.
    FCells = std::move(kept);
}

// Shape

void THerd::SetLwtMean(THerdState State, double Value)
{
    // Every matching cell moves by the same amount, so the spread is unchanged. If those cells
    // hold no animals, the mean reads 0 and Value is added in full.
    const double difference = Value - GetLwtMean(State);
    if (difference == 0)
        return;
    for (const auto& cell : FCells)
        if (cell->MatchState(State))
            cell->SetLwt(static_cast<float>(cell->Lwt() + difference));
}

void THerd::SetNormal(std::int32_t ACount, double ALwtCV, double ALwtMean)
{
    Clear();
    const double cv = std::max(std::min(ALwtCV, 1.0), 0.01);
    // The animals are spread over about 30 cells, with the fraction carried to the next cell: 45
    // animals give 1.5 a cell, placed as 1, 2, 1, 2 and so on. Below 30 animals, some cells hold
    // none.
    const auto per = static_cast<float>(ACount / 30.0);
    float carry = 0;
    TRandSeedScope seed(DraftingSeed);
    std::int64_t placed = 0;
    while (placed < ACount) {
        THerdCell* cell = Add();
        cell->SetIsFemale(Count() % 2 == 1);
        cell->SetLwt(static_cast<float>(ALwtMean + cv * ALwtMean * NormalDeviate()));
        const double sum = static_cast<double>(per) + carry;
        const double whole = std::trunc(sum);
        carry = static_cast<float>(sum - whole);
        // The last cell takes no more than what is left, so the total is exactly ACount.
        const auto number =
            static_cast<std::int32_t>(std::min<double>(whole, static_cast<double>(ACount - placed)));
        cell->SetNumber(number);
        placed += number;
    }
    SetLwtMean(hsAll, ALwtMean);
}

void THerd::AddNormal(double ALwtMean, double ALwtCV, std::int32_t ACount, bool Female)
{
    // The fill's own tie-break numbers follow on from this herd's.
    THerd fill(static_cast<std::uint32_t>(DrawTieBreak()));
    // Filled in a separate herd because SetNormal clears the one it works on. It also reseeds, so
    // two fills of equal size, mean and variation get the same weights.
    fill.SetNormal(ACount, ALwtCV, ALwtMean);
    for (const auto& cell : fill.FCells)
        cell->SetIsFemale(Female);
    Merge(fill);
}

void THerd::ScaleTo(std::int32_t NewTotal, double DefLwt)
{
    // A herd holds no fewer than no animals.
    NewTotal = std::max(NewTotal, 0);
    // Taken before the numbers change, because rounding alters each cell's share and so the mean;
    // it is restored at the end.
    const double mean = GetLwtMean(hsAll);
    const std::int32_t number = GetNumber(hsAll);
    if (number > 0) {
        const double factor = static_cast<double>(NewTotal) / number;
        // Rounding cell by cell can miss the total: three cells of 5 scaled to 20 become 7 each,
        // 21 in all, and one animal is taken off below.
        for (const auto& cell : FCells)
            cell->SetNumber(CheckedCount(std::nearbyint(cell->Number() * factor)));
    }
    // Scaled to zero, the cells stay with no animals in them. A later increase finds no mean
    // weight and starts afresh from DefLwt.
    if (!FCells.empty() && NewTotal == 0)
        return;
    // Single animals go only to cells that hold some: a herd without any
    // (empty, or whose cells hold none) is made anew.
    if (GetNumber(hsAll) == 0) {
        Clear();
        // The old mean survives when a small total merely rounds every cell to zero, as with three
        // cells of 1 scaled to 1.
        const double weight = mean > 0 ? mean : DefLwt;
        const std::int32_t half = NewTotal / 2;
        AddNormal(weight, 0.1, half, true);
        AddNormal(weight, 0.1, NewTotal - half, false);
        return;
    }
    // RandomFlaggedCell chooses only among flagged cells, so all are flagged and stay so. Marks
    // are untouched, and marked cells are passed over when single animals are added or removed.
    for (const auto& cell : FCells)
        cell->SetFlagged(true);
    TRandSeedScope seed(ScalingSeed);
    DiscardDraws(Count() % 7 + 1);
    DiscardDraws(NewTotal % 7 + 1);
    std::int32_t held = GetNumber(hsAll);
    while (held < NewTotal) {
        THerdCell* cell = RandomFlaggedCell(false);
        if (!cell)
            break;
        cell->SetNumber(cell->Number() + 1);
        ++held;
    }
    while (held > NewTotal) {
        // The chosen cell holds at least one animal, so no number falls below zero.
        THerdCell* cell = RandomFlaggedCell(false);
        if (!cell)
            break;
        cell->SetNumber(cell->Number() - 1);
        --held;
    }
    SetLwtMean(hsAll, mean);
}

void THerd::Smooth(std::int32_t ADay)
{
    const double males = GetLwtMean(hsMale);
    const double females = GetLwtMean(hsFemale);
    // The day is the seed, so the same herd on the same day always gets the same jitter.
    TRandSeedScope seed(static_cast<std::uint32_t>(ADay));
    for (const auto& cell : FCells)
        cell->SetLwt(static_cast<float>(cell->Lwt() + 1.05 * NormalDeviate()));
    // Restored for each sex separately, so the jitter changes the spread but not the average
    // weight of either.
    SetLwtMean(hsMale, males);
    SetLwtMean(hsFemale, females);
}
