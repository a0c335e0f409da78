#include "livestock/Enterprise.h"

#include "core/farm/Plan.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "livestock/Exclusions.h"
#include "livestock/mob/MobList.h"

namespace {

constexpr int ReservedBytes = 32;
constexpr int ReservedBytes6326 = 24;
constexpr int ReservedTailBytes = 4;

} // namespace

TEnterprise::TEnterprise(TUndoObject* AParent)
    : TFarmObject(AParent), FMobs(std::make_unique<TMobList>(this)), FCategory(this),
      FExclusions(std::make_unique<TEntExclusions>(this)), FFutureExpansion1(this), FFutureExpansion2(this)
{}

TEnterprise::~TEnterprise() = default;

QString TEnterprise::Caption()
{
    TPlan* plan = GetPlanOf(this);
    return QStringLiteral("[") + (plan ? plan->Caption() : QString()) + QStringLiteral("] ") + Name();
}

void TEnterprise::SaveSnapshot()
{
    TFarmObject::SaveSnapshot();
    FVantoroShow.SaveSnapshot();
}

void TEnterprise::Purge(TDateTime Before)
{
    TFarmObject::Purge(Before);
    FVantoroShow.Purge(Before);
}

void TEnterprise::Undo(TDateTime BackTo)
{
    TFarmObject::Undo(BackTo);
    FVantoroShow.Undo(BackTo);
}

void TEnterprise::ReadStream(TStream& Stream)
{
    const int v = ReadingFileVersion;
    if (v > 6302)
        ReadUniqueID(Stream);
    TFarmObject::ReadStream(Stream);
    FMobs->ReadStream(Stream);
    if (v > 6131)
        FVantoroShow.ReadStream(Stream);
    if (v == 6326)
        Stream.Skip(ReservedBytes6326);
    else if (v >= 6327 && v <= 6404)
        Stream.Skip(ReservedBytes);
    if (v > 6305) {
        FCategory.ReadStream(Stream);
        FExclusions->ReadStream(Stream);
        FFutureExpansion1.ReadStream(Stream);
        FFutureExpansion2.ReadStream(Stream);
    }
    if (v >= 6354 && v <= 6404)
        Stream.Skip(ReservedTailBytes);
    if (FMobs->Count() > 0)
        FSpecies = FMobs->Mobs(0)->Species();
}

void TEnterprise::WriteStream(TStream& Stream)
{
    WriteUniqueID(Stream);
    TFarmObject::WriteStream(Stream);
    FMobs->WriteStream(Stream);
    FVantoroShow.WriteStream(Stream);
    if (SaveAs6371)
        Stream.WriteBytes(QByteArray(ReservedBytes, '\0'));
    FCategory.WriteStream(Stream);
    FExclusions->WriteStream(Stream);
    FFutureExpansion1.WriteStream(Stream);
    FFutureExpansion2.WriteStream(Stream);
    if (SaveAs6371)
        Stream.WriteBytes(QByteArray(ReservedTailBytes, '\0'));
}
