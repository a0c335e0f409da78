#pragma once

#include "core/undo/UndoValues.h"
#include "livestock/Species.h"

#include <cstdint>
#include <functional>

// The breeds of the livestock model, stored as one byte. The species follows
// from the ordinal: sheep, then beef, deer and dairy breeds.
enum TBreedType : std::uint8_t
{
    brRomney,
    brCoopworth,
    brPerendale,
    brCorriedale,
    brMerino,
    brOxford,
    brTexel,
    brDorsetDown,
    brSuffolk,
    brPollDorset,
    brSouthdown,
    brBorderL,
    brCheviot,
    brBeefType,
    brDairyCross,
    brFriesian,
    brAngus,
    brHereford,
    brSimmental,
    brCharolais,
    brSouthDevon,
    brLimousin,
    brBlonde,
    brMaineAnjou,
    brChianina,
    brJersey,
    brRedDeer,
    brRedxWap,
    brWapiti,
    brFriesian1,
    brJersey1,
    brKiwiX,
    brFriesianX,
    brJerseyX,
    brAyrshire,
    brOtherDairy
};

inline constexpr int BreedCount = 36;

// The species a breed ordinal belongs to; dairy for every ordinal past the deer.
TSpecies BreedSpecies(int Breed);

// An undoable holder of one breed: a mob class keeps its dam and sire breeds in
// these so that a change is undoable and climbs the tree like any other farm
// data. In a stream a breed is one byte, its ordinal.
class TBreedObject : public TUndoObject
{
public:
    using TChangeEvent = std::function<void(TBreedObject* Sender)>;

    explicit TBreedObject(TUndoObject* AParent = nullptr);

    TBreedType Breed() const { return static_cast<TBreedType>(FBreed.Value()); }
    // Setting the breed it holds does nothing; a change is recorded and
    // notified, then OnChange is called.
    void SetBreed(TBreedType Value);

    // The table of the breed. An ordinal outside the table (never read from a
    // file) has an empty name, no weight, factors of 1 and code 0.
    TSpecies Species() const { return BreedSpecies(FBreed.Value()); }
    QString Name() const;
    QString ShortName() const;
    float MatureWtFemale() const;
    float FecundityFactor() const;
    float WoolGrowthFactor() const;
    // The breed's code in the nutrient-budget model's breed list.
    int OverseerBreed() const;
    float MatureWtMale() const;
    float MatureWtNeuter() const;

    const TChangeEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TChangeEvent Handler) { FOnChange = std::move(Handler); }

    // Refuses a breed ordinal outside the table as a damaged file.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    TUndoByte FBreed;
    TChangeEvent FOnChange;
};
