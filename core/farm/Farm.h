#pragma once

#include "core/calendar/Calendar.h"
#include "core/farm/Slope.h"
#include "core/undo/FarmObject.h"
#include "core/undo/UndoValues.h"
#include "livestock/Species.h"

#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class TAnnualFinancial;
class TBirthSpreadList;
class TContactList;
class TContractLists;
class TCorpFarm;
class TDairyShareList;
class TDressingOut;
class TExclusions;
class TExpensesList;
class TFeedList;
class TGeneral;
class TLocalPrices;
class TMilkContractList;
class TMobEvent;
class TNoteList;
class TPastureList;
class TPlanList;
class TPriceList;
class TRuveloHeader;
class TTarget;
class TTaxYearList;
class TUtilisationList;

enum TDairyRegion : std::uint8_t
{
    drUnassigned,
    drNorthland,
    drWaikato,
    drTaranaki,
    drManawatu,
    drHawkesBay,
    drCanterbury,
    drWestCoast,
    drSouthland
};

enum TDairyTerrain : std::uint8_t
{
    dtFlat,
    dtFlatRolling,
    dtRolling,
    dtSteep
};

// One farm file in memory: the unit that is opened, saved, closed, undone
// and renamed as a whole. It owns its scenarios (plans), its calendar, its
// general settings and every farm-wide list. Any change below it marks it
// unsaved. The byte layout of its stream is in FarmStream.cpp.
class TFarm : public TFarmObject
{
public:
    explicit TFarm(TUndoObject* AParent = nullptr);
    ~TFarm() override;

    TFarm* AsFarm() override { return this; }
    TCalendar* OwnCalendar() override { return &FCal; }

    void NotifyChange() override;
    // Reads the farm stream. Whatever a damaged stream makes go wrong on the
    // way, only EFileFormatError (or another EInOutError) leaves it.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;
    void SaveSnapshot() override;
    void Purge(TDateTime Before) override;
    void Undo(TDateTime BackTo) override;

    QString Caption() override { return Name(); }
    bool CanDelete() override { return false; }
    bool CanDuplicate() override { return false; }
    bool CanRename() override { return true; }
    QChar Code() const override { return QLatin1Char('F'); }
    // A rename: asks before it breaks transfers to unloaded farms, and
    // re-links the transfers of the open farms.
    void SetName(const QString& Value) override;

    // Reads the file; the single-file steps (names, ".rvd" to ".rvx", the
    // saved flag) follow a successful read.
    void LoadFromFile(const QString& FileName);
    // The warning that a farm saved by the version that could spoil crop
    // types gets when it is opened with crops; empty for other versions.
    static QString CropFaultWarning(const QString& SavedBy);
    // Renews the saved-by text and writes the file; replaced only when the
    // whole write succeeded.
    void SaveToFile(const QString& FileName);

    // A new empty farm with the defaults of the New command.
    void Clear();
    void PurgeOlderThanFiveMinutes();
    void TouchAll();
    void TouchFinancial();
    void RefreshSets();

    // The run's length and place in time (FarmYears.cpp). Each is one undo
    // step of its caller.
    // The run grows by AMonths months at its end: blocks, target,
    // supplements and mobs continue from their extension templates, and a
    // plan continued from a template plan gains next year's young mobs. A
    // run that would end after December 2100 (CanExtend) raises
    // std::range_error and nothing changes.
    void Extend(int AMonths);
    // Whether the run can grow by AMonths months: no run month lies past
    // December of LastRunYear, the last year monthly values are kept for.
    bool CanExtend(int AMonths) const;
    // Why the run cannot grow: "The run would end after December 2100: ..."
    static QString RunEndsTooLateMessage();
    // Everything extends from itself: the new months repeat the same months
    // a year earlier.
    void SetExtensionSourcesFromSelf();
    // A year added is the next year of farming: as SetExtensionSourcesFromSelf,
    // but a mob of one age continues as the mob a year older of its
    // enterprise did (none when there is no such mob), so that Extend gives
    // the young of the new year mobs of their own.
    void SetExtensionSourcesForNextYear();
    // The first AMonths months go: the state at the new first month becomes
    // the opening (pasture, mobs' numbers and weights, supplements on hand).
    // Nothing for no months or for all of them.
    void DropFirstYear(int AMonths);
    // The last AMonths months go. Nothing for no months or for all of them.
    void DropLastYear(int AMonths);
    // All dated data by whole years.
    void MoveYear(int Years);

    TGeneral& General() const { return *FGeneral; }
    TPlanList& Plans() const { return *FPlans; }
    TContactList& Contacts() const { return *FContacts; }
    TContractLists& Contracts() const { return *FContracts; }
    TCorpFarm& Corp() const { return *FCorp; }
    TLocalPrices& Prices() const { return *FPrices; }
    TNoteList& Notes() const { return *FNotes; }
    TTarget& Target() const { return *FTarget; }
    TRuveloHeader& RuveloNotUsed() const { return *FRuvelo; }

    TUtilisationList& Utilisations() const { return *FUtilisations; }
    TExpensesList& Expenses() const { return *FExpenses; }
    TDairyShareList& DairyShares() const { return *FDairyShares; }
    TPastureList& Pastures() const { return *FPastures; }
    TFeedList& Feeds() const { return *FFeeds; }
    TPriceList& Schedules() const { return *FSchedules; }
    TDressingOut& DressingOut() const { return *FDressingOut; }
    TBirthSpreadList& BirthSpreads() const { return *FBirthSpreads; }
    TTaxYearList& TaxYears() const { return *FTaxYears; }
    TMilkContractList& MilkContracts1() const { return *FMilkContracts; }
    TExclusions& Exclusions() const { return *FExclusions; }
    // The farm's annual accounts, made at the first read; never stored.
    TAnnualFinancial& AnnualFinancial();

    QString FileName() const { return FFileName.Value(); }
    void SetFileName(const QString& Value) { FFileName.SetValue(Value); }
    QString FileNameWithPath() const { return FFileNameWithPath.Value(); }
    void SetFileNameWithPath(const QString& Value) { FFileNameWithPath.SetValue(Value); }
    bool Saved() const { return FSaved.Value(); }
    void SetSaved(bool Value) { FSaved.SetValue(Value); }
    // Saved, and the display range its file holds noted: the range shown is
    // no change of the farm's (moving it keeps the saved flag), but a save
    // writes it, so a range moved from the file's is something to save.
    void MarkSaved();
    // What a save would write differs from the farm's file: an unsaved
    // change, or a display range other than the one the file holds.
    bool HasChangesToSave() const;
    // While the model computes or links transfers, what it writes are its
    // results, not edits: the farm keeps its saved flag. Counted, as such
    // work nests; TFarmRunScope pairs the calls.
    void BeginRun() { ++FRunDepth; }
    void EndRun() { --FRunDepth; }
    QString SavedBy() const { return FSavedBy.Value(); }
    void SetSavedBy(const QString& Value) { FSavedBy.SetValue(Value); }
    QString ScenarioName() const { return FScenarioName.Value(); }
    void SetScenarioName(const QString& Value) { FScenarioName.SetValue(Value); }

    int FarmClass() const { return FFarmClass.Value(); }
    void SetFarmClass(int Value) { FFarmClass.SetValue(Value); }
    QString FarmClassAsString() const;
    TSlope Slope() const;
    int PriceRegion() const { return FPriceRegion.Value(); }
    void SetPriceRegion(int Value) { FPriceRegion.SetValue(Value); }
    bool HideMinCover() const { return FHideMinCover.Value(); }
    void SetHideMinCover(bool Value) { FHideMinCover.SetValue(Value); }
    TDairyRegion DairyRegion() const { return static_cast<TDairyRegion>(FDairyRegion.Value()); }
    void SetDairyRegion(TDairyRegion Value);
    TDairyTerrain Terrain() const { return static_cast<TDairyTerrain>(FTerrain.Value()); }
    void SetTerrain(TDairyTerrain Value);
    QString TerrainAsString() const;

    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool Value) { FExpanded = Value; }
    bool IncludeInReports() const { return FIncludeInReports; }
    void SetIncludeInReports(bool Value);
    bool Converted() const { return FConverted; }
    // Cleared once the farm is saved in the current form.
    void SetConverted(bool Value) { FConverted = Value; }
    bool Loading() const { return FLoading; }
    void SetLoading(bool Value) { FLoading = Value; }
    bool HasDefaultName() const { return FHasDefaultName; }
    void SetHasDefaultName(bool Value) { FHasDefaultName = Value; }
    bool UseAusModel() const { return FUseAusModel; }
    void SetUseAusModel(bool Value) { FUseAusModel = Value; }
    bool Silent() const { return FSilent; }
    void SetSilent(bool Value) { FSilent = Value; }
    // Diagnostic markers that the standard farm generator and the show-day
    // run append as they go; never stored.
    const QString& Trace() const { return FTrace; }
    void SetTrace(const QString& Value) { FTrace = Value; }
    void AppendTrace(const QString& Marker) { FTrace += Marker; }
    // The change in gross margin of the last show-day run; never stored.
    float SHDollars() const { return FSHDollars; }
    void SetSHDollars(float Value) { FSHDollars = Value; }
    bool LongTerm() const;

    // Some scenario has an enterprise (of a species in the set).
    bool AnyEnterprises() const;
    bool AnyBySpecies(TSpeciesSet Species) const;
    // The plan list holds both a Plan and an Actual scenario.
    bool IsRuvelo() const;
    // No other open farm has the same name.
    bool IsUnique() const;
    // The chosen one among the open farms of the same name.
    bool Active() const;
    void Activate();
    QString NamePlusScenario() const;
    QString CompareName() const;

    // The conversions of older layouts that the reader makes
    // (FarmStream.cpp). Files before 6112: the general settings' end-of-month
    // targets become the Plan's cover events, its start-of-run target the
    // Plan's initial cover.
    void ConvertOldPlans();
    // Files before 6123 hold no target: it is made from the general
    // settings' ranges and the Plan's covers, which are then cleared.
    void ConvertTarget();
    // Files before 6302 kept the local prices in each schedule.
    void MoveScheduleLocalPrices();
    // The rest of a version-4 file, converted into one Plan scenario
    // (core/farm/v4/); the farm is then marked converted.
    void ReadVersion4(TStream& Stream);

    // The price region that files before 6305 derive from the farm class;
    // nothing for a class outside the table.
    static std::optional<int> PriceRegionOfClass(int Class);

    // The open farms beside this one, this one included; this one alone
    // when it is not open.
    std::vector<TFarm*> OpenFarms();

private:
    void ReadFields(TStream& Stream);

    // The open farms of the same name, this one included, in list order.
    std::vector<TFarm*> Namesakes() const;
    // Some block of some plan holds a crop.
    bool AnyCrops() const;
    // Before a rename: the other ends on open farms of this farm's
    // transfers, and the farms named by ends that are not open, each once.
    void CollectTransferLinks(std::vector<TMobEvent*>& Linked, QStringList& Unloaded);
    // Asks whether to rename all the same; true for OK.
    bool ConfirmBreakingTransfers(const QStringList& Unloaded);
    // The farm reference of another farm's end of a transfer names this
    // farm by its new name, and that end's mob runs again.
    void PointTransferAtThisFarm(TMobEvent& Event);

    bool FExpanded = true;
    TUndoString FFileName;
    TUndoString FFileNameWithPath;
    std::unique_ptr<TPlanList> FPlans;
    std::unique_ptr<TContactList> FContacts;
    std::unique_ptr<TContractLists> FContracts;
    std::unique_ptr<TCorpFarm> FCorp;
    bool FConverted = false;
    TUndoByte FDairyRegion;
    TUndoInteger FFarmClass;
    TUndoBoolean FHideMinCover;
    TUndoInteger FPriceRegion;
    std::unique_ptr<TRuveloHeader> FRuvelo;
    std::unique_ptr<TGeneral> FGeneral;
    bool FIncludeInReports = true;
    bool FLoading = false;
    TCalendar FCal;
    std::unique_ptr<TNoteList> FNotes;
    // Without a parent, so that saving does not mark the farm unsaved; the
    // farm undoes them itself.
    TUndoBoolean FSaved;
    // The display range the farm's file holds, as read or last written; a
    // count of 0 while the farm has no file of its own.
    int FFileDisplayStart = 0;
    int FFileDisplayCount = 0;
    TUndoString FSavedBy;
    TUndoString FScenarioName;
    std::unique_ptr<TTarget> FTarget;
    TUndoByte FTerrain;
    std::unique_ptr<TLocalPrices> FPrices;
    TUndoInteger FFutureExpansion2;
    std::unique_ptr<TUtilisationList> FUtilisations;
    std::unique_ptr<TExpensesList> FExpenses;
    std::unique_ptr<TDairyShareList> FDairyShares;
    std::unique_ptr<TPastureList> FPastures;
    std::unique_ptr<TFeedList> FFeeds;
    std::unique_ptr<TPriceList> FSchedules;
    std::unique_ptr<TDressingOut> FDressingOut;
    std::unique_ptr<TBirthSpreadList> FBirthSpreads;
    std::unique_ptr<TTaxYearList> FTaxYears;
    std::unique_ptr<TMilkContractList> FMilkContracts;
    std::unique_ptr<TExclusions> FExclusions;
    std::unique_ptr<TAnnualFinancial> FAnnualFinancial;
    bool FActive = false;
    bool FHasDefaultName = false;
    bool FUseAusModel = false;
    bool FSilent = false;
    QString FTrace;
    float FSHDollars = 0;
    int FRunDepth = 0;
};

// Keeps farms' saved flags through a model run or the linking of
// transfers, exception-safely; a null farm is left out.
class TFarmRunScope
{
public:
    explicit TFarmRunScope(TFarm* Farm) { Add(Farm); }
    ~TFarmRunScope()
    {
        for (TFarm* farm : FFarms)
            farm->EndRun();
    }
    TFarmRunScope(const TFarmRunScope&) = delete;
    TFarmRunScope& operator=(const TFarmRunScope&) = delete;

    void Add(TFarm* Farm)
    {
        if (!Farm)
            return;
        Farm->BeginRun();
        FFarms.push_back(Farm);
    }

private:
    std::vector<TFarm*> FFarms;
};
