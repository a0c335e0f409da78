#pragma once

#include <QString>

#include <unordered_map>
#include <unordered_set>
#include <vector>

class TMob;
class TMobList;
class TPlan;

// Which mobs send animals to each mob, by the transfers the open farms keep
// (those the system made itself stand for links kept elsewhere). Made by one
// scan of every mob of every open farm when first read, and kept until
// forgotten: the farm data root keeps one for its farms and forgets it on
// any change outside a cluster run, so that the clusters of one recompute
// share one scan.
class TTransferIndex
{
public:
    // A transfer out of Source to a mob.
    struct TSource
    {
        TMob* Source;
        TPlan* SourcePlan;
    };

    void Forget();
    // The transfers into M; the first read after Forget scans the open
    // farms of M's farm.
    const std::vector<TSource>& SourcesOf(const TMob* M);
    // How many scans the index has made.
    int Scans() const { return FScans; }

    // While one lives, the changes that reach the root keep the index: for
    // the edits that change no transfer nor what it names, as a number typed
    // in a grid, which changes, adds or deletes sales and purchases. Without
    // it an edit of one mob would scan every mob of the open farms again.
    class TKeepScope
    {
    public:
        explicit TKeepScope(TTransferIndex* Index) : FIndex(Index)
        {
            if (FIndex)
                ++FIndex->FKeep;
        }
        ~TKeepScope()
        {
            if (FIndex)
                --FIndex->FKeep;
        }
        TKeepScope(const TKeepScope&) = delete;
        TKeepScope& operator=(const TKeepScope&) = delete;

    private:
        TTransferIndex* FIndex;
    };
    bool KeptThroughChanges() const { return FKeep > 0; }

private:
    void Build(const TMob* M);

    bool FBuilt = false;
    int FKeep = 0;
    int FScans = 0;
    std::unordered_map<const TMob*, std::vector<TSource>> FSources;
};

// The mobs that must run together: a transfer out of one mob is a transfer
// into another (possibly on another open farm), weaned offspring go to
// destination mobs, calves to calving destinations, and in a long-term farm
// one mob ages into another at the year's end. What one mob's run writes
// into a transfer or a mating is read by another's. The cluster gathers
// every mob linked to the one being read and runs them all, pass after
// pass, until nothing that one passes to another changes any more.
//
// Mobs downstream of a mob (those it passes animals or figures to) are
// always gathered; those upstream only when their own periods are out of
// date. The list refers to the mobs; it owns none.
class TMobCluster
{
public:
    TMobCluster() = default;
    TMobCluster(const TMobCluster&) = delete;
    TMobCluster& operator=(const TMobCluster&) = delete;

    void Clear();
    int Count() const { return static_cast<int>(FList.size()); }
    TMob* Mobs(int Index) const { return FList.at(static_cast<std::size_t>(Index)); }
    TMob* GetMob(int Index) const { return Mobs(Index); }
    bool Contains(const TMob* Mob) const { return FIn.contains(Mob); }

    // Appended unless already in the list.
    void AddMob(TMob* Mob);
    // Appended unless already in the list or its run periods are intact.
    void AddOutOfDateMob(TMob* Mob);
    // The mobs linked to one mob.
    void AddLinkedMobs(TMob* M);
    // The closure of the links around AMob, AMob first. The links into a
    // mob are found in indexes built once for the whole closure, so that no
    // mob rescans every mob of every open farm; a circle of links ends at a
    // mob already gathered.
    void BuildAroundMob(TMob* AMob);
    // The closure of every link around AMob, AMob first: the sources too,
    // intact or not. A run of these mobs gives the same figures whichever
    // of them was read, or edited, first: a cluster settles within a
    // tolerance, so the last bits of its figures depend on how many passes
    // it made, and with that on every mob it ran.
    void BuildLinkedSet(TMob* AMob);

    // Runs the gathered mobs in list order, pass after pass, each pass from
    // the gains the user set, until a pass leaves the four stability flags
    // set, for at most MaxPasses passes. A cluster still running in its
    // last pass has every mob marked unstable and writes one line to the
    // debug log: the first mob's scenario, the number of mobs, the last
    // pass and the flags left clear ("Plan 6 13 AK"). However the run ends,
    // also by an exception, which then reaches the caller, every mob's
    // periods end intact and the mob's stock and money periods out of date.
    void RunMobs();
    // Marks every gathered mob's results out of date, and what gathers them
    // (their enterprises and plans, in whichever open farm), and on a plan
    // with supplements every mob's share of the demand, without running
    // anything.
    void TouchResults();
    static constexpr int MaxPasses = 14;
    bool Running() const { return FRunning; }
    // Of the last run: the passes made and the flags its last pass left
    // clear, as the debug line names them.
    int Passes() const { return FPasses; }
    const QString& UnstableFlags() const { return FUnstableFlags; }

private:
    using TMobsByMob = std::unordered_map<const TMob*, std::vector<TMob*>>;

    // The indexes, built on first use within one closure.
    const std::vector<TTransferIndex::TSource>& TransferSourcesOf(const TMob* M);
    const std::vector<TMob*>& WeanSourcesOf(const TMob* M, const TMobList& List);
    const std::vector<TMob*>& AgeingMobsOf(const TMob* M, const TMobList& List);
    void ForgetIndexes();
    // A mob that passes animals or figures to one gathered: always in a
    // linked set, else only when out of date.
    void AddSourceMob(TMob* Mob);
    // Puts the mobs in the farms' order, then each after the mobs that send
    // it animals or figures; a circle of links is broken at a transfer or a
    // weaning, so that a mob always runs after the mob it ages from.
    void OrderByFlow();
    void ForgetOtherRuns();
    void RunPass(bool FirstTime);
    // The clean-up after every run; after a failed one the mobs' run
    // periods stay out of date.
    void FinishRun(bool Failed);
    // Marks the enterprises and plans that gather the mobs, each once.
    void TouchGatherers();

    std::vector<TMob*> FList;
    std::unordered_set<const TMob*> FIn;
    bool FBuilding = false;
    bool FWholeSet = false;
    // For mobs outside the root's open farms.
    TTransferIndex FOwnTransfers;
    std::unordered_map<const TMobList*, TMobsByMob> FWeanSources;
    std::unordered_map<const TMobList*, TMobsByMob> FAgeingMobs;
    bool FRunning = false;
    int FPasses = 0;
    QString FUnstableFlags;
};
