// The farm stream: the content of every farm file, of each entry of a group
// file and of the backups. The order of the fields is the format; each field
// that a version added or removed is read only for the versions that have it.

#include "core/Contact.h"
#include "core/ContractLists.h"
#include "core/CorpFarm.h"
#include "core/Errors.h"
#include "core/Farm.h"
#include "core/FileVersion.h"
#include "core/General.h"
#include "core/LocalPrices.h"
#include "core/Note.h"
#include "core/Plan.h"
#include "core/ProductInfo.h"
#include "core/RuveloHeader.h"
#include "core/Stream.h"
#include "core/Target.h"
#include "core/TextRoutines.h"
#include "core/UndoList.h"

namespace {

// The first six UTF-16LE code units of "\u00A9RUVELO00000": written, then
// skipped when read.
constexpr unsigned char Mark[12] = {0xA9, 0x00, 0x52, 0x00, 0x55, 0x00, 0x56, 0x00, 0x45, 0x00, 0x4C, 0x00};

// The version number that heads the stream. SaveAs6371 is asked first, so it wins when SaveAs645
// is set too. ReadStream picks its fields by this number, so WriteStream has to leave out just
// what that version does not hold.
std::int16_t VersionWritten()
{
    if (SaveAs6371)
        return 6371;
    return SaveAs645 ? 6405 : CurrentFileVersion;
}

// The refusal of a version no edition can read, or an empty text.
QString RefusalOfVersion(int Version)
{
    if (Version < 4000)
        return QStringLiteral(
            "This file cannot be opened as it was created by Tavinell 3 or earlier. (You can "
            "use Tavinell 4 to convert it into a useable format.)");
    if (Version >= 5000 && Version <= 5069)
        return QStringLiteral(
            "This file cannot be opened as it was created by an early pre-release version of Tavinell 5.");
    if (Version > CurrentFileVersion)
        return QStringLiteral("You will need to upgrade to a newer version in order to open this file - try "
                              "\"Check for Updates\" in the Help menu.");
    // Versions 4000 to 4999 pass here and are refused by ReadStream itself, after its file code
    // check.
    return QString();
}

// A part that turns out not to be a list stays as it is.
void ClearList(TUndoObject& List)
{
    if (auto* list = dynamic_cast<TUndoList*>(&List))
        list->Clear();
}

// Sets a flag for the duration of a scope, also when it ends by an exception.
class TFlagScope
{
public:
    explicit TFlagScope(bool& Flag) : FFlag(Flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};

} // namespace

// The fields go out in the order in which ReadStream takes them for the version written. A field
// added, moved or dropped here needs the same step there, with a version limit, or all that
// follows is read from the wrong place.
void TFarm::WriteStream(TStream& Stream)
{
    Stream.WriteInt16(VersionWritten());
    Stream.WriteBytes(reinterpret_cast<const char*>(Mark), sizeof Mark);
    Stream.WriteInt32(ProductInfo().FileCode());
    // This field goes out twice, here and again near the end, and ReadStream takes it at both
    // places.
    FFutureExpansion2.SetValue(0);
    FFutureExpansion2.WriteStream(Stream);
    FSavedBy.WriteStream(Stream);
    WriteUniqueID(Stream);
    FCal.WriteStream(Stream);
    FFarmClass.WriteStream(Stream);
    FPriceRegion.WriteStream(Stream);
    FContracts->WriteStream(Stream);
    Part(fpUtilisations).WriteStream(Stream);
    // ReadStream expects expenses and dairy shares for versions 6337 to 6404 only: 6371 lies in
    // that range, 6405 does not.
    if (SaveAs6371) {
        Part(fpExpenses).WriteStream(Stream);
        Part(fpDairyShares).WriteStream(Stream);
    }
    FGeneral->WriteStream(Stream);
    for (TFarmPart part : {fpPastures, fpSchedules, fpFeeds, fpDressingOut})
        Part(part).WriteStream(Stream);
    if (SaveAs6371)
        Part(fpBirthSpreads).WriteStream(Stream);
    FPlans->WriteStream(Stream);
    FTarget->WriteStream(Stream);
    FNotes->WriteStream(Stream);
    FPrices->WriteStream(Stream);
    Part(fpTaxYears).WriteStream(Stream);
    if (SaveAs6371)
        Part(fpMilkContracts).WriteStream(Stream);
    Part(fpExclusions).WriteStream(Stream);
    FContacts->WriteStream(Stream);
    FDairyRegion.WriteStream(Stream);
    FHideMinCover.WriteStream(Stream);
    Stream.WriteInt16(0);
    FFutureExpansion2.WriteStream(Stream);
    FTerrain.WriteStream(Stream);
    FFileName.WriteStream(Stream);
    FFileNameWithPath.WriteStream(Stream);
    // ReadStream expects the scenario name from 6372 and FCorp from 6378, so a 6371 stream ends
    // before them.
    if (!SaveAs6371) {
        FScenarioName.WriteStream(Stream);
        FCorp->WriteStream(Stream);
    }
}

void TFarm::ReadStream(TStream& Stream)
{
    TFlagScope loading(FLoading);
    TReadingVersionScope version(CurrentFileVersion);
    FConverted = false;

    const int v = Stream.ReadInt16();
    // Shared through ReadingFileVersion because TPlan::ReadStream chooses its own fields by it.
    ReadingFileVersion = static_cast<std::int16_t>(v);
    if (const QString refusal = RefusalOfVersion(v); !refusal.isEmpty())
        throw EFileFormatError(refusal);
    // The old plans go only once the version is accepted; a farm refused above keeps them.
    FPlans->Clear();

    if (v > 6309)
        Stream.Skip(sizeof Mark);
    // Files up to 6305 hold no code and count as code 0, so they pass only in an edition whose own
    // code is 0.
    std::int32_t fileCode = 0;
    if (v > 6305) {
        fileCode = Stream.ReadInt32();
        FFutureExpansion2.ReadStream(Stream);
    }
    if (fileCode != ProductInfo().FileCode())
        throw EFileFormatError(ProductInfo().Name() + QStringLiteral(" cannot open ") +
                               TProductInfo::FileTypeName(fileCode) + QStringLiteral(" files."));
    // Version-4 files carry no file code, so an edition that does not open
    // code 0 has refused them above with its own message.
    if (v <= 4999)
        throw EFileFormatError(QStringLiteral("This file was created by Tavinell 4. This version of Ruvelo "
                                              "cannot open Tavinell 4 files yet."));

    if (v > 6337)
        FSavedBy.ReadStream(Stream);
    if (v > 6302)
        ReadUniqueID(Stream);
    if (v > 6135)
        FCal.ReadStream(Stream);
    if (v >= 6208)
        FFarmClass.ReadStream(Stream);
    else
        FFarmClass.SetValue(0);
    // The class has to be known by now: a file before 6305 takes its price region from it, and
    // where the class gives no region FPriceRegion keeps the value it had.
    if (v >= 6305) {
        FPriceRegion.ReadStream(Stream);
    } else if (const auto region = PriceRegionOfClass(FarmClass())) {
        FPriceRegion.SetValue(*region);
    }
    if (v >= 6300)
        FContracts->ReadStream(Stream);
    else
        FContracts->Clear();
    if (v >= 6336)
        Part(fpUtilisations).ReadStream(Stream);
    else
        FarmServices().SetDefault(*this, fpUtilisations);
    if (v >= 6337 && v <= 6404) {
        Part(fpExpenses).ReadStream(Stream);
        Part(fpDairyShares).ReadStream(Stream);
    } else {
        // In files from 6321 to 6336 the shares are stored further down and are read after this
        // default is set.
        FarmServices().SetDefault(*this, fpDairyShares);
    }

    if (v >= 5600 && v <= 6135)
        FRuvelo->ReadStream(Stream);
    // Before 5600 the general settings lie inside the plan, where TPlan::ReadStream reads them.
    if (v >= 5600)
        FGeneral->ReadStream(Stream);
    // From 6112 the farm holds these parts itself, ahead of the plans, because a plan resolves its
    // schedule against the farm's list while it is read.
    if (v >= 6112) {
        for (TFarmPart part : {fpPastures, fpSchedules, fpFeeds, fpDressingOut})
            Part(part).ReadStream(Stream);
        if (v >= 6313 && v <= 6404)
            Part(fpBirthSpreads).ReadStream(Stream);
        FPlans->ReadStream(Stream);
    } else {
        // Files from 5600 to 6111 hold two plans, older ones a single plan. A first plan without
        // blocks or enterprises is dropped, and the second then counts as the Plan; if both stay,
        // the second becomes the Actual.
        if (v >= 5600) {
            TPlan* plan = FPlans->AddItem();
            plan->ReadStream(Stream);
            plan->SetIsPlan(true);
            plan->SetLocked(false);
            plan->SetName(QStringLiteral("Plan"));
            if (!FarmServices().PlanHasContent(*plan))
                FPlans->DeleteItem(FPlans->IndexOf(plan));
        }
        TPlan* second = FPlans->AddItem();
        second->ReadStream(Stream);
        second->SetLocked(false);
        const bool actual = FPlans->Count() >= 2;
        second->SetName(actual ? QStringLiteral("Actual") : QStringLiteral("Plan"));
        second->SetIsActual(actual);
        second->SetIsPlan(!actual);
        FarmServices().ConvertOldPlans(*this);
    }
    {
        // More is still to be read by the file's version, so ReadingFileVersion is put back to
        // what it was before Normalise.
        const std::int16_t reading = ReadingFileVersion;
        FPlans->Normalise(false);
        ReadingFileVersion = reading;
    }

    if (v >= 6123)
        FTarget->ReadStream(Stream);
    else
        FarmServices().ConvertTarget(*this);
    if (v >= 6126)
        FNotes->ReadStream(Stream);
    else
        FNotes->Clear();
    if (IsRuvelo())
        FarmServices().EnsureAutoPrice(*this);
    if (v >= 6302)
        FPrices->ReadStream(Stream);
    // Comes after the plans, since it looks for the Actual's schedule, and after the farm's own
    // prices.
    FarmServices().MoveScheduleLocalPrices(*this);
    if (v >= 6309)
        Part(fpTaxYears).ReadStream(Stream);
    else
        FarmServices().SetDefault(*this, fpTaxYears);
    // The contracts are read only to bring the stream to the field behind them; the list is then
    // emptied. A 6360 file takes the first branch, a 6330 file the second, and a 6320 file stores
    // none.
    if (v < 6405) {
        if (v >= 6354)
            Part(fpMilkContracts).ReadStream(Stream);
        else if (v >= 6325)
            FarmServices().ReadOldMilkPriceYears(*this, Stream);
        ClearList(Part(fpMilkContracts));
    }
    FCal.SetCurrentIsNull(LongTerm() || !IsRuvelo());

    if (v >= 6304)
        Part(fpExclusions).ReadStream(Stream);
    if (v >= 6306) {
        FContacts->ReadStream(Stream);
        FDairyRegion.ReadStream(Stream);
        if (FDairyRegion.Value() > drSouthland)
            TStream::Damaged(QStringLiteral("a dairy region is none"));
    }
    if (v >= 6321 && v <= 6336)
        Part(fpDairyShares).ReadStream(Stream);
    if (v >= 6306) {
        FHideMinCover.ReadStream(Stream);
        // Steps over the 16-bit zero that WriteStream puts here.
        Stream.Skip(2);
        FFutureExpansion2.ReadStream(Stream);
    }
    if (v >= 6344) {
        FTerrain.ReadStream(Stream);
        if (FTerrain.Value() > dtSteep)
            TStream::Damaged(QStringLiteral("a terrain is none"));
    } else {
        FTerrain.SetValue(dtFlat);
    }
    // Done before the stored file names are read below, so the name comes from what FileName()
    // gives at this point.
    if (v < 6307 || Name().isEmpty())
        TFarmObject::SetName(FarmNameFromFileName(FileName()));
    if (v >= 6350) {
        FFileName.ReadStream(Stream);
        FFileNameWithPath.ReadStream(Stream);
    }
    if (v >= 6372)
        FScenarioName.ReadStream(Stream);
    if (v >= 6378)
        FCorp->ReadStream(Stream);
    FarmServices().AfterRead(*this);
}
