// The farm stream: the content of every farm file, of each entry of a group
// file and of the backups. The order of the fields is the format; each field
// that a version added or removed is read only for the versions that have it.

#include "core/app/FlagScope.h"
#include "core/app/ProductInfo.h"
#include "core/app/TextRoutines.h"
#include "core/app/UserInterface.h"
#include "core/calendar/MonthCode.h"
#include "core/calendar/RunYears.h"
#include "core/farm/Contact.h"
#include "core/farm/CorpFarm.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmFileKind.h"
#include "core/farm/General.h"
#include "core/farm/Note.h"
#include "core/farm/Plan.h"
#include "core/farm/RuveloHeader.h"
#include "core/farm/Target.h"
#include "core/farm/v4/Version4Farm.h"
#include "core/prices/ContractLists.h"
#include "core/prices/LocalPrices.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/BirthSpread.h"
#include "finance/DairyShare.h"
#include "finance/DressingOut.h"
#include "finance/Expenses.h"
#include "finance/MilkContracts.h"
#include "finance/Price.h"
#include "finance/TaxYears.h"
#include "livestock/Exclusions.h"
#include "pasture/BlockList.h"
#include "pasture/CoverData.h"
#include "pasture/FeedList.h"
#include "pasture/Pasture.h"
#include "pasture/Utilisation.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace {

// The first six UTF-16LE code units of "\u00A9RUVELO00000": written, then
// skipped when read.
constexpr unsigned char Mark[12] = {0xA9, 0x00, 0x52, 0x00, 0x55, 0x00, 0x56, 0x00, 0x45, 0x00, 0x4C, 0x00};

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
    return QString();
}

// Whether the mark every file since version 6310 carries follows.
bool MarkFollows(const TStream& Stream)
{
    const QByteArray mark = QByteArray::fromRawData(reinterpret_cast<const char*>(Mark), sizeof Mark);
    return Stream.Data().mid(Stream.Position(), sizeof Mark) == mark;
}

// The code of the month of calendar month Month in the run's first twelve
// months; 0 when the run is shorter.
int FirstYearCode(const TMonthRange& Run, int Month)
{
    const TMonthList& months = Run.Months();
    for (int i = 0; i < std::min(12, months.Count()); ++i)
        if (months.Months(i)->Month() == Month)
            return months.Months(i)->Code();
    return 0;
}

// A farm keeps its monthly values for the run's years only: a run that
// lies outside them (written by hand, or by another program) is refused
// before any monthly value is read, with the years it may lie within.
void CheckRunYears(const TCalendar& Cal)
{
    const TMonthRange& run = Cal.Run();
    if (WithinRunYears(run.Start1Code()) && WithinRunYears(run.LastCode()))
        return;
    throw EFileFormatError(
        QStringLiteral("This file cannot be opened: its run lies in the years %1 to %2, and "
                       "a farm's run lies within %3.")
            .arg(YearOfCode(run.Start1Code()))
            .arg(YearOfCode(run.LastCode()))
            .arg(RunYearsText()));
}

} // namespace

void TFarm::WriteStream(TStream& Stream)
{
    Stream.WriteInt16(VersionWritten());
    Stream.WriteBytes(reinterpret_cast<const char*>(Mark), sizeof Mark);
    Stream.WriteInt32(ProductInfo().FileCode());
    FFutureExpansion2.SetValue(0);
    FFutureExpansion2.WriteStream(Stream);
    FSavedBy.WriteStream(Stream);
    WriteUniqueID(Stream);
    FCal.WriteStream(Stream);
    FFarmClass.WriteStream(Stream);
    FPriceRegion.WriteStream(Stream);
    FContracts->WriteStream(Stream);
    FUtilisations->WriteStream(Stream);
    if (SaveAs6371) {
        FExpenses->WriteStream(Stream);
        FDairyShares->WriteStream(Stream);
    }
    FGeneral->WriteStream(Stream);
    FPastures->WriteStream(Stream);
    FSchedules->WriteStream(Stream);
    FFeeds->WriteStream(Stream);
    FDressingOut->WriteStream(Stream);
    if (SaveAs6371)
        FBirthSpreads->WriteStream(Stream);
    FPlans->WriteStream(Stream);
    FTarget->WriteStream(Stream);
    FNotes->WriteStream(Stream);
    FPrices->WriteStream(Stream);
    FTaxYears->WriteStream(Stream);
    if (SaveAs6371)
        FMilkContracts->WriteStream(Stream);
    FExclusions->WriteStream(Stream);
    FContacts->WriteStream(Stream);
    FDairyRegion.WriteStream(Stream);
    FHideMinCover.WriteStream(Stream);
    Stream.WriteInt16(0);
    FFutureExpansion2.WriteStream(Stream);
    FTerrain.WriteStream(Stream);
    FFileName.WriteStream(Stream);
    FFileNameWithPath.WriteStream(Stream);
    if (!SaveAs6371) {
        FScenarioName.WriteStream(Stream);
        FCorp->WriteStream(Stream);
    }
}

bool BeginsAFarmStream(const QByteArray& Head)
{
    // The first fields in TFarm::ReadFields' order, with its tests.
    TStream stream(Head);
    try {
        const int v = stream.ReadInt16();
        if (v > CurrentFileVersion)
            return MarkFollows(stream);
        if (!RefusalOfVersion(v).isEmpty())
            return false;
        if (v > 6309)
            stream.Skip(sizeof Mark);
        // An older farm begins with its version alone.
        return v <= 6305 || !TProductInfo::FileTypeName(stream.ReadInt32()).isEmpty();
    } catch (const EInOutError&) {
        // Too short to hold those fields.
        return false;
    }
}

void TFarm::ReadStream(TStream& Stream)
{
    // A count or weight that passes its range, a table looked up out of its
    // bounds, an allocation no memory holds: a file the fields were read
    // from has led somewhere no file should, and is refused.
    const auto refuse = [](const QString& Why) { TStream::Damaged(Why); };
    try {
        ReadFields(Stream);
    } catch (const EInOutError&) {
        throw;
    } catch (const std::overflow_error&) {
        refuse(QStringLiteral("its numbers are beyond range"));
    } catch (const std::range_error&) {
        refuse(QStringLiteral("its numbers are beyond range"));
    } catch (const std::bad_alloc&) {
        refuse(QStringLiteral("it holds more than can be read"));
    } catch (const std::exception& error) {
        refuse(QStringLiteral("it cannot be read (%1)").arg(QString::fromLocal8Bit(error.what())));
    }
}

void TFarm::ReadFields(TStream& Stream)
{
    TFlagScope loading(FLoading);
    TReadingVersionScope version(CurrentFileVersion);
    FConverted = false;

    const int v = Stream.ReadInt16();
    ReadingFileVersion = static_cast<std::int16_t>(v);
    // Any two bytes read as some version; a text or a picture mostly as one
    // past this program's. A later version's file carries the mark, so
    // without it the file is no farm, and upgrading would not open it.
    if (v > CurrentFileVersion && !MarkFollows(Stream))
        throw EFileFormatError(QStringLiteral("This file is not a farm file."));
    if (const QString refusal = RefusalOfVersion(v); !refusal.isEmpty())
        throw EFileFormatError(refusal);
    FPlans->Clear();

    if (v > 6309)
        Stream.Skip(sizeof Mark);
    std::int32_t fileCode = 0;
    if (v > 6305) {
        fileCode = Stream.ReadInt32();
        FFutureExpansion2.ReadStream(Stream);
    }
    if (fileCode != ProductInfo().FileCode()) {
        // A code no edition writes names no kind of file to refuse.
        const QString kind = TProductInfo::FileTypeName(fileCode);
        if (kind.isEmpty())
            throw EFileFormatError(QStringLiteral("This file is not a Ruvelo farm."));
        throw EFileFormatError(ProductInfo().Name() + QStringLiteral(" cannot open ") + kind +
                               QStringLiteral(" files."));
    }
    if (v > 6337)
        FSavedBy.ReadStream(Stream);
    if (v > 6302)
        ReadUniqueID(Stream);
    if (v > 6135) {
        FCal.ReadStream(Stream);
        CheckRunYears(FCal);
    }
    if (v >= 6208)
        FFarmClass.ReadStream(Stream);
    else
        FFarmClass.SetValue(0);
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
        FUtilisations->ReadStream(Stream);
    else
        LoadDefaultUtilisations(*FUtilisations);
    if (v >= 6337 && v <= 6404) {
        FExpenses->ReadStream(Stream);
        FDairyShares->ReadStream(Stream);
    } else {
        FDairyShares->AddDefaultScheme();
    }
    // Version-4 files carry no file code, so an edition that does not open
    // code 0 has refused them above with its own message.
    if (v <= 4999) {
        ReadVersion4(Stream);
        return;
    }

    if (v >= 5600 && v <= 6135)
        FRuvelo->ReadStream(Stream);
    if (v >= 5600)
        FGeneral->ReadStream(Stream);
    CheckRunYears(FCal);
    if (v >= 6112) {
        FPastures->ReadStream(Stream);
        FSchedules->ReadStream(Stream);
        FFeeds->ReadStream(Stream);
        FDressingOut->ReadStream(Stream);
        if (v >= 6313 && v <= 6404)
            FBirthSpreads->ReadStream(Stream);
        FPlans->ReadStream(Stream);
    } else {
        if (v >= 5600) {
            TPlan* plan = FPlans->AddItem();
            plan->ReadStream(Stream);
            plan->SetIsPlan(true);
            plan->SetLocked(false);
            plan->SetName(QStringLiteral("Plan"));
            if (!plan->HasContent())
                FPlans->DeleteItem(FPlans->IndexOf(plan));
        }
        TPlan* second = FPlans->AddItem();
        second->ReadStream(Stream);
        second->SetLocked(false);
        const bool actual = FPlans->Count() >= 2;
        second->SetName(actual ? QStringLiteral("Actual") : QStringLiteral("Plan"));
        second->SetIsActual(actual);
        second->SetIsPlan(!actual);
        // Each record brought its own copy of the farm's lists: the last read
        // is the farm's.
        for (int i = 0; i < FPlans->Count(); ++i)
            FPlans->Plans(i)->ResolveFeedsEtc();
        ConvertOldPlans();
    }
    {
        const std::int16_t reading = ReadingFileVersion;
        FPlans->Normalise(false);
        ReadingFileVersion = reading;
    }

    if (v >= 6123)
        FTarget->ReadStream(Stream);
    else
        ConvertTarget();
    if (v >= 6126)
        FNotes->ReadStream(Stream);
    else
        FNotes->Clear();
    if (IsRuvelo())
        FSchedules->EnsureAutoPriceExists();
    if (v >= 6302)
        FPrices->ReadStream(Stream);
    MoveScheduleLocalPrices();
    {
        // Every value read would drop the financial results of every mob.
        TSuspendScope reading(*FTaxYears);
        if (v >= 6309)
            FTaxYears->ReadStream(Stream);
        else
            FTaxYears->AddDefaultYears();
    }
    if (v < 6405) {
        if (v >= 6354)
            FMilkContracts->ReadStream(Stream);
        else if (v >= 6325)
            FMilkContracts->ReadAndOrganisePriceYears(Stream);
        FMilkContracts->Clear();
    }
    FCal.SetCurrentIsNull(LongTerm() || !IsRuvelo());

    if (v >= 6304)
        FExclusions->ReadStream(Stream);
    if (v >= 6306) {
        FContacts->ReadStream(Stream);
        FDairyRegion.ReadStream(Stream);
        if (FDairyRegion.Value() > drSouthland)
            TStream::Damaged(QStringLiteral("a dairy region is none"));
    }
    if (v >= 6321 && v <= 6336)
        FDairyShares->ReadStream(Stream);
    if (v >= 6306) {
        FHideMinCover.ReadStream(Stream);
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
    FFeeds->SortByFeedClass();
}

void TFarm::ReadVersion4(TStream& Stream)
{
    TBusyCursorScope busy;
    FGeneral->SetPriceIndex(0);
    TPlan* plan = FPlans->AddItem();
    plan->SetName(QStringLiteral("Plan"));
    plan->SetIsPlan(true);
    const TVersion4Farm converted = ReadVersion4Farm(Stream, *this, *plan);
    FGeneral->SetFarmDesc(converted.Description);
    FCal.Run().SetStart1Month(converted.StartMonth);
    FGeneral->SetAutoRun(true);
    FGeneral->SetLongTerm(converted.LongTerm);
    // The scenario named and the feeds in the order a current file keeps
    // them, so that the farm reads back as it is saved.
    FPlans->Normalise(false);
    FFeeds->SortByFeedClass();
    FConverted = true;
}

void TFarm::ConvertOldPlans()
{
    // The general settings' end-of-month targets of files before 6112 become
    // the Plan's cover events on each month's last day, and its start-of-run
    // target the Plan's initial cover.
    TPlan* plan = FPlans->Plan();
    if (!plan)
        return;
    const TMonthRange& run = FCal.Run();
    for (int month = 1; month <= 12; ++month) {
        const float cover = FGeneral->TargetEndCoverM(month);
        const int code = FirstYearCode(run, month);
        if (cover > 0 && code)
            plan->Cover().Events().FindOrCreateOn(static_cast<int>(MonthEndDate(code)))->SetBestCover(cover);
    }
    if (const float start = FGeneral->TargetStartCoverM(run.Start1Month()); start > 0)
        plan->Blocks().SetInitialCover(start);
}

void TFarm::ConvertTarget()
{
    // Files before 6123 hold no target. The month before the run and the
    // run's first twelve months take the general settings' ranges; the month
    // before, the Plan's initial cover; each month, the cover measured on its
    // last day, else the pasture model's cover then. The Plan's cover
    // assessments are then cleared: they held targets, not measurements.
    const TMonthRange& run = FCal.Run();
    TPlan* plan = FPlans->Plan();

    const int before = PrevMonthCode(run.Start1Code());
    FTarget->SetRangeAbove(before, FGeneral->NewRangeAbove(0));
    FTarget->SetRangeBelow(before, FGeneral->NewRangeBelow(0));
    if (plan)
        FTarget->SetTargetCover(before, plan->Blocks().InitialCover());

    const TMonthList& months = run.Months();
    for (int i = 1; i <= std::min(12, months.Count()); ++i) {
        const int code = months.Months(i - 1)->Code();
        FTarget->SetRangeAbove(code, FGeneral->NewRangeAbove(i));
        FTarget->SetRangeBelow(code, FGeneral->NewRangeBelow(i));
        if (plan)
            FTarget->SetTargetCover(code, plan->Blocks().DisplayEndCover(code, 0));
    }
    if (plan)
        plan->Cover().Clear();
}

void TFarm::MoveScheduleLocalPrices()
{
    // Files before 6302 kept the local prices in each schedule: the farm
    // takes those of the Actual's schedule (else the first schedule's), and
    // no schedule keeps its own.
    const TPrice* source = nullptr;
    if (TPlan* actual = FPlans->Actual())
        source = actual->Schedule();
    else if (FSchedules->Any())
        source = FSchedules->Prices(0);
    if (source && source->LocalPrices())
        FPrices->CopyFrom(*source->LocalPrices());
    for (int i = 0; i < FSchedules->Count(); ++i)
        FSchedules->Prices(i)->FreeLocalPrices();
}
