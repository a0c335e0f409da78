#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class THerd;
class THist;

// Which cells of a herd an operation takes.
enum THerdState : std::uint8_t
{
    hsFemale,
    hsMale,
    hsAll
};

// How animals are chosen for drafting.
enum TDraftRule : std::uint8_t
{
    drRandom,
    drLwtHi,
    drLwtLo,
    drAll
};

// A group of animals of one sex at one live weight.
class THerdCell
{
public:
    explicit THerdCell(THerd* AHerd) : FHerd(AHerd) {}

    THerd* Herd() const { return FHerd; }
    bool Flagged() const { return FFlagged; }
    void SetFlagged(bool Value) { FFlagged = Value; }
    bool Marked() const { return FMarked; }
    void SetMarked(bool Value) { FMarked = Value; }
    float Lwt() const { return FLwt; }
    void SetLwt(float Value) { FLwt = Value; }
    std::int32_t Number() const { return FNumber; }
    void SetNumber(std::int32_t Value) { FNumber = Value; }
    std::int32_t RandomNum() const { return FRandomNum; }
    void SetRandomNum(std::int32_t Value) { FRandomNum = Value; }
    bool IsFemale() const { return FIsFemale; }
    void SetIsFemale(bool Value) { FIsFemale = Value; }

    // Copies everything but the herd.
    void Assign(const THerdCell& X);
    bool MatchState(THerdState X) const
    {
        switch (X) {
        case hsFemale:
            return FIsFemale;
        case hsMale:
            return !FIsFemale;
        case hsAll:
            return true;
        }
        return false;
    }

private:
    THerd* FHerd;
    bool FFlagged = false;
    bool FMarked = false;
    float FLwt = 20;
    std::int32_t FNumber = 0;
    std::int32_t FRandomNum = 0;
    bool FIsFemale = false;
};

// The offspring at foot of a mob: cells of animals by sex and live weight,
// drafted by weight or at random, scaled to new totals and smoothed.
//
// Each cell gets a tie-break number when it is made, which orders cells of
// equal weight. The numbers come from a generator of the herd's own, seeded
// when the herd is made, so that they depend on nothing outside the herd.
// The random choices of the operations (random drafting, normal fills,
// scaling, smoothing) draw from the process-wide generator under a fixed or
// day-based seed, restored afterwards. Either way the same farm always gives
// the same herd.
//
// Flags select the cells of the current operation and marks the cells
// chosen for drafting; callers unflag or unmark before they select. A count
// that overflows 32 bits raises std::overflow_error.
class THerd
{
public:
    // The seed of a herd's tie-break numbers when none is given.
    static constexpr std::uint32_t DefaultTieSeed = 0x1F3D5B79u;

    explicit THerd(std::uint32_t TieSeed = DefaultTieSeed);
    ~THerd();
    THerd(const THerd&) = delete;
    THerd& operator=(const THerd&) = delete;

    int Count() const { return static_cast<int>(FCells.size()); }
    // std::out_of_range outside 0 to Count - 1.
    THerdCell* Cells(int Index) const { return FCells.at(static_cast<std::size_t>(Index)).get(); }

    void Clear();
    // A new cell at the end, or at Index.
    THerdCell* Add();
    THerdCell* Insert(int Index);
    // Clears, then copies of all of AHerd's cells.
    void Assign(const THerd& AHerd);
    // Appends copies of AHerd's cells.
    void Merge(const THerd& AHerd);
    // By live weight; equal weights by tie-break number, then in list order.
    void Sort();

    std::int32_t GetNumber(THerdState State) const;
    double GetLwtMean(THerdState State) const;
    double GetLwtSD(THerdState State) const;
    double GetLwtCV(THerdState State) const;
    std::int32_t FlaggedNum() const;
    std::int32_t MarkedNum() const;
    // The females as a percentage of all animals, 0 without animals.
    double PctFemale1() const;
    // The flagged animals heavier (lighter) than X. Sorts the herd.
    std::int32_t NumberAbove(double X);
    std::int32_t NumberBelow(double X);
    // The herd's own histogram in 1 kg bins, of every cell or only the
    // flagged ones.
    THist& GetAsHist(bool FlaggedOnly);

    // Flags the cells of the state; the others keep their flags.
    void FlagByState(THerdState X);
    void UnflagAll();
    void UnflagMarked();
    void UnmarkAll();
    // Marks (or unmarks) the N heaviest (lightest) flagged animals, splitting
    // the cell where N ends. Sorts the herd.
    void MarkTop(std::int32_t N, bool AMark);
    void MarkBottom(std::int32_t N, bool AMark);
    // Marks ASell of the flagged animals after keeping back AKeep by the rule.
    void MarkForDrafting(std::int32_t AKeep, std::int32_t ASell, TDraftRule ARule);
    // Marks ASell animals at random, females and males in their proportion.
    void MarkForDrafting1(std::int32_t ASell);
    // Removes the marked cells, appending copies to ASold when given (which
    // is cleared first).
    void DraftMarked(THerd* ASold = nullptr);

    // Raises the weights of the cells of the state to the mean Value.
    void SetLwtMean(THerdState State, double Value);
    // A new herd of about 30 cells of alternating sex around ALwtMean with
    // CV ALwtCV (held within 0.01 to 1).
    void SetNormal(std::int32_t ACount, double ALwtCV, double ALwtMean);
    void AddNormal(double ALwtMean, double ALwtCV, std::int32_t ACount, bool Female);
    // Scales every cell to a new total, single animals at random making up the
    // rounding. A herd left without animals to scale (empty, or whose cells
    // hold none) is made anew around its mean weight, or DefLwt when it has
    // none, half female. A total below 0 counts as 0.
    void ScaleTo(std::int32_t NewTotal, double DefLwt);
    // Spreads the weights at random and keeps the female and male means.
    void Smooth(std::int32_t ADay);

private:
    std::int32_t DrawTieBreak();
    THerdCell* SplitCell(THerdCell* Cell, std::int32_t N, bool After);
    // A flagged cell whose mark is AMarked, picked with a chance by its
    // number; nullptr when there is none.
    THerdCell* RandomFlaggedCell(bool AMarked);
    int IndexOf(const THerdCell* Cell) const;

    std::vector<std::unique_ptr<THerdCell>> FCells;
    std::unique_ptr<THist> FHist;
    std::uint32_t FTieSeed;
};
