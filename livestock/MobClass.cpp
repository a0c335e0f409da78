/*
 * Describes a mob by dam breed, sire breed, sex, category and breeding flag, and derives growth
 * and weight figures from them. The scalers and mature weights average the two breeds, so each
 * parent counts for half. Changes pass up to the owning parent, which is told to touch its mature
 * liveweights. Streaming handles the five fields in one fixed order.
 */
#include "livestock/MobClass.h"

#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"

#include <typeinfo>

TMobClass::TMobClass(TUndoObject* AParent)
    : TUndoObject(AParent), FDamBreed(this), FSireBreed(this), FSex(this), FCategory(this), FIsBreeding(this)
{
    FIsBreeding.SetValue(false);
}

QString TMobClass::BreedAsString() const
{
    if (FDamBreed.Breed() == FSireBreed.Breed())
        return FSireBreed.Name();
    return FSireBreed.ShortName() + QStringLiteral(" x ") + FDamBreed.ShortName();
}

float TMobClass::FleeceScaler() const
{
    return (FDamBreed.WoolGrowthFactor() + FSireBreed.WoolGrowthFactor()) / 2;
}

float TMobClass::LambPctScaler() const
{
    return (FDamBreed.FecundityFactor() + FSireBreed.FecundityFactor()) / 2;
}

bool TMobClass::IsDairy() const
{
    return FDamBreed.Breed() == brDairyCross || FSireBreed.Breed() == brDairyCross;
}

float TMobClass::HybridVigour() const
{
    // Only crossbred sheep gain the 5% lift; the mature weight methods apply it once, to the
    // average. Female weights of 60 and 70 give 130 * 1.05 / 2 = 68.25.
    return FDamBreed.Breed() != FSireBreed.Breed() && FSex.Species() == spSheep ? 1.05f : 1.0f;
}

float TMobClass::MatureWtUnadjusted() const
{
    const float h = HybridVigour();
    if (FSex.IsMale())
        return (FDamBreed.MatureWtMale() + FSireBreed.MatureWtMale()) * h / 2;
    if (FSex.IsNeuter())
        return (FDamBreed.MatureWtNeuter() + FSireBreed.MatureWtNeuter()) * h / 2;
    if (FSex.IsMixed()) {
        // A mixed mob counts as half female and half male within each breed before the breeds are
        // averaged.
        const float dam = (FDamBreed.MatureWtFemale() + FDamBreed.MatureWtMale()) / 2;
        const float sire = (FSireBreed.MatureWtFemale() + FSireBreed.MatureWtMale()) / 2;
        return (dam + sire) * h / 2;
    }
    return MatureWtFemaleUnadjusted();
}

float TMobClass::MatureWtFemaleUnadjusted() const
{
    return (FDamBreed.MatureWtFemale() + FSireBreed.MatureWtFemale()) * HybridVigour() / 2;
}

// Males and neuters match each other, a mixed mob matches any sex, and females never match males
// or neuters. Breed and category play no part.
bool TMobClass::IsLike(const TMobClass& Other) const
{
    if (FSex.IsFemale())
        return Other.FSex.IsFemale() || Other.FSex.IsMixed();
    if (FSex.IsMale() || FSex.IsNeuter())
        return !Other.FSex.IsFemale();
    return FSex.IsMixed();
}

void TMobClass::SetDefaultCategory()
{
    switch (FSex.Species()) {
    case spSheep:
        SetCategory(tcFlock);
        break;
    case spBeef:
        SetCategory(tcBeef);
        break;
    case spDeer:
        // One wapiti parent is enough to make the mob wapiti.
        SetCategory(FDamBreed.Breed() == brWapiti || FSireBreed.Breed() == brWapiti ? tcWapiti : tcRed);
        break;
    case spDairy:
        break;
    }
    SetIsBreeding(false);
}

void TMobClass::NotifyChange()
{
    TUndoObject::NotifyChange();
    if (!Parent())
        return;
    // A mob without a parent stops above, but a parent that is not an IMobClassOwner raises
    // bad_cast.
    auto* owner = dynamic_cast<IMobClassOwner*>(Parent());
    if (!owner)
        throw std::bad_cast();
    owner->TouchMatureLwts();
}

void TMobClass::ReadStream(TStream& Stream)
{
    FDamBreed.ReadStream(Stream);
    FSireBreed.ReadStream(Stream);
    FSex.ReadStream(Stream);
    // Must follow the breeds and sex, because the default category for older files is worked out
    // from them.
    ReadCategory(Stream);
}

void TMobClass::ReadCategory(TStream& Stream)
{
    // Versions up to and including 6131 consume no bytes here; 6132 onwards read the category,
    // then the breeding flag.
    if (ReadingFileVersion <= 6131) {
        SetDefaultCategory();
        return;
    }
    const std::uint8_t category = Stream.ReadByte();
    // Checked before storing, so an out-of-range byte never reaches FCategory.
    if (category >= TarnwickCategoryCount)
        TStream::Damaged(QStringLiteral("it names an unknown stock category (%1)").arg(category));
    FCategory.SetValue(category);
    FIsBreeding.ReadStream(Stream);
}

void TMobClass::WriteStream(TStream& Stream)
{
    FDamBreed.WriteStream(Stream);
    FSireBreed.WriteStream(Stream);
    FSex.WriteStream(Stream);
    FCategory.WriteStream(Stream);
    FIsBreeding.WriteStream(Stream);
}
