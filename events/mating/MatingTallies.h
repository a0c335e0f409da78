#pragma once

#include <cstdint>

// Offspring of one sex split: how many females and males.
class TMatingTally
{
public:
    std::int32_t Female() const { return FFemale; }
    std::int32_t Male() const { return FMale; }
    std::int32_t Offspring() const { return FFemale + FMale; }

    void IncFemale(std::int32_t N) { FFemale += N; }
    void IncMale(std::int32_t N) { FMale += N; }
    // Half (cut toward zero) to the females, the rest to the males.
    void IncOffspring(std::int32_t N)
    {
        FFemale += N / 2;
        FMale += N - N / 2;
    }
    void Clear()
    {
        FFemale = 0;
        FMale = 0;
    }

private:
    std::int32_t FFemale = 0;
    std::int32_t FMale = 0;
};

// The offspring that died and that were weaned early in one phase.
class TMatingTallyPeriod
{
public:
    TMatingTally& Died() { return FDied; }
    const TMatingTally& Died() const { return FDied; }
    TMatingTally& Weaned() { return FWeaned; }
    const TMatingTally& Weaned() const { return FWeaned; }
    void Clear()
    {
        FDied.Clear();
        FWeaned.Clear();
    }

private:
    TMatingTally FDied;
    TMatingTally FWeaned;
};

// The offspring of a mating that died or were weaned before tailing, between
// tailing and weaning, and on the wean day, as the enterprise counts them
// from its mobs' disposals. Never stored.
class TMatingTallies
{
public:
    TMatingTallyPeriod& PreTail() { return FPreTail; }
    const TMatingTallyPeriod& PreTail() const { return FPreTail; }
    TMatingTallyPeriod& PreWean() { return FPreWean; }
    const TMatingTallyPeriod& PreWean() const { return FPreWean; }
    TMatingTallyPeriod& WeanDay() { return FWeanDay; }
    const TMatingTallyPeriod& WeanDay() const { return FWeanDay; }
    void Clear()
    {
        FPreTail.Clear();
        FPreWean.Clear();
        FWeanDay.Clear();
    }

private:
    TMatingTallyPeriod FPreTail;
    TMatingTallyPeriod FPreWean;
    TMatingTallyPeriod FWeanDay;
};
