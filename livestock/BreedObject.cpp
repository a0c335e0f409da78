/*
 * Turns the one ordinal a holder stores into the breed's figures. The getters fetch a row of a
 * constant table through RowOf, while species comes from the ordinal's range and the male and
 * neuter weights are multiples of the female weight. SetBreed changes the ordinal undoably and
 * then calls the handler; ReadStream checks the ordinal and stores it without that call.
 */
#include "livestock/BreedObject.h"

#include "core/stream/Stream.h"

#include <array>

namespace {

// Rows are found by position, so their order must match TBreedType: brTexel is ordinal 6 and Texel
// is the seventh row. A breed added to the enum needs its row at the same place.
struct TBreedRow
{
    const char* Name;
    const char* ShortName;
    float MatureWtFemale;
    float FecundityFactor;
    float WoolGrowthFactor;
    // Codes repeat between species and even within dairy, where three crossbreeds share code 1, so
    // a code cannot be turned back into a breed.
    int OverseerBreed;
};

// Cattle weights are kept as the float nearest to the figure over 0.7.
const std::array<TBreedRow, BreedCount> BreedTable = {{
    {"Romney", "Rom", 80, 0.92f, 1.04f, 11},
    {"Coopworth", "Coop", 90, 1, 0.96f, 2},
    {"Perendale", "Peren", 70, 0.96f, 0.85f, 9},
    {"Corriedale", "Corr", 75, 0.92f, 1.04f, 3},
    {"Merino", "Mer", 74, 0.88f, 1.06f, 7},
    {"Oxford", "Oxfd", 107, 1, 0.75f, 8},
    {"Texel", "Texel", 90, 1, 0.66f, 14},
    {"Dorset Down", "Dorst", 100, 1, 0.55f, 4},
    {"Suffolk", "Suff", 100, 1, 0.6f, 13},
    {"Poll Dorset", "Poll", 95, 1, 0.6f, 10},
    {"South Down", "SDown", 75, 1, 0.5f, 12},
    {"Border Leicester", "Border", 95, 1, 0.88f, 0},
    {"Cheviot", "Chev", 55, 1, 0.58f, 1},
    {"Beef Type", "Beef", static_cast<float>(535 / 0.7), 1, 1, 1},
    {"Dairy Cross", "Dairy", static_cast<float>(600 / 0.7), 1, 1, 5},
    {"Friesian", "Fries", static_cast<float>(650 / 0.7), 1, 1, 6},
    {"Angus", "Angus", static_cast<float>(520 / 0.7), 1, 1, 0},
    {"Hereford", "Herfd", static_cast<float>(550 / 0.7), 1, 1, 7},
    {"Simmental", "Simtl", static_cast<float>(650 / 0.7), 1, 1, 11},
    {"Charolais", "Char", static_cast<float>(675 / 0.7), 1, 1, 3},
    {"South Devon", "SDvn", static_cast<float>(640 / 0.7), 1, 1, 12},
    {"Limousin", "Lim", static_cast<float>(542.5 / 0.7), 1, 1, 9},
    {"Blonde d'Aquitane", "Blond", static_cast<float>(650 / 0.7), 1, 1, 2},
    {"Maine Anjou", "Maine", static_cast<float>(700 / 0.7), 1, 1, 10},
    {"Chianina", "Chia", static_cast<float>(625 / 0.7), 1, 1, 4},
    {"Jersey", "Jersy", static_cast<float>(485 / 0.7), 1, 1, 8},
    {"Red Deer", "Red", 130, 1, 1, 1},
    {"Red x Wapiti", "RxW", 150, 1, 1, 2},
    {"Wapiti", "Wap", 170, 1, 1, 3},
    {"Friesian", "Fries", static_cast<float>(650 / 0.7), 1, 1, 0},
    {"Jersey", "Jersy", static_cast<float>(485 / 0.7), 1, 1, 2},
    {"Kiwi X", "KiwiX", static_cast<float>(567.5 / 0.7), 1, 1, 1},
    {"Friesian X(F12J4)", "F12J4", static_cast<float>(608.5 / 0.7), 1, 1, 1},
    {"Jersey X (J12F4)", "J12F4", static_cast<float>(526 / 0.7), 1, 1, 1},
    {"Ayrshire", "Ayr", static_cast<float>(567.5 / 0.7), 1, 1, 3},
    {"Other Dairy", "Other", static_cast<float>(567.5 / 0.7), 1, 1, 3},
}};

const TBreedRow UnknownBreed = {"", "", 0, 1, 1, 0};

// The range test comes before the cast, since a negative ordinal would become a huge index.
const TBreedRow& RowOf(int Breed)
{
    return Breed >= 0 && Breed < BreedCount ? BreedTable[static_cast<std::size_t>(Breed)] : UnknownBreed;
}

} // namespace

// The tests rely on the enum being grouped by species: 12 (brCheviot) is the last sheep, 25
// (brJersey) the last beef breed and 28 (brWapiti) the last deer. A new breed must go inside its
// group, and if it ends the group the bound here must move to it.
TSpecies BreedSpecies(int Breed)
{
    if (Breed <= brCheviot)
        return spSheep;
    if (Breed <= brJersey)
        return spBeef;
    if (Breed <= brWapiti)
        return spDeer;
    return spDairy;
}

TBreedObject::TBreedObject(TUndoObject* AParent) : TUndoObject(AParent), FBreed(this) {}

void TBreedObject::SetBreed(TBreedType Value)
{
    if (Value == Breed())
        return;
    // The value is stored before the handler runs, so the handler reads the new breed from its
    // Sender.
    FBreed.SetValue(Value);
    if (FOnChange)
        FOnChange(this);
}

QString TBreedObject::Name() const
{
    return QString::fromLatin1(RowOf(FBreed.Value()).Name);
}

QString TBreedObject::ShortName() const
{
    return QString::fromLatin1(RowOf(FBreed.Value()).ShortName);
}

float TBreedObject::MatureWtFemale() const
{
    return RowOf(FBreed.Value()).MatureWtFemale;
}

float TBreedObject::FecundityFactor() const
{
    return RowOf(FBreed.Value()).FecundityFactor;
}

float TBreedObject::WoolGrowthFactor() const
{
    return RowOf(FBreed.Value()).WoolGrowthFactor;
}

int TBreedObject::OverseerBreed() const
{
    return RowOf(FBreed.Value()).OverseerBreed;
}

float TBreedObject::MatureWtMale() const
{
    // Multiplied in double and rounded once to float. A Romney gives 80 * 1.3 = 104, a Red Deer
    // 130 * 2 = 260 and an Angus 742.86 * 1.4 = 1040.
    const double female = MatureWtFemale();
    switch (Species()) {
    case spSheep:
        return static_cast<float>(female * 1.3);
    case spDeer:
        return static_cast<float>(female * 2.0);
    default:
        return static_cast<float>(female * 1.4);
    }
}

float TBreedObject::MatureWtNeuter() const
{
    // A Romney gives 80 * 1.15 = 92. Beef and dairy use 1.4 / 1.25 = 1.12, so an Angus gives 832.
    // Deer have no neuter weight and return 0, which a caller must not divide by.
    const double female = MatureWtFemale();
    switch (Species()) {
    case spSheep:
        return static_cast<float>(female * 1.15);
    case spDeer:
        return 0;
    default:
        return static_cast<float>(female * 1.4 / 1.25);
    }
}

void TBreedObject::ReadStream(TStream& Stream)
{
    // Read as a plain byte so that the ordinal can be checked before the undoable field takes it.
    const std::uint8_t ordinal = Stream.ReadByte();
    if (ordinal >= BreedCount)
        TStream::Damaged(QStringLiteral("it names an unknown breed (%1)").arg(ordinal));
    FBreed.SetValue(ordinal);
}

void TBreedObject::WriteStream(TStream& Stream)
{
    FBreed.WriteStream(Stream);
}
