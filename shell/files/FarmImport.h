#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TFarm;
class TFarmData;
class TPlan;
class TStoreList;
class TStoreObject;

// One item of another farm file that can be imported: its source object,
// the scenario prefix of its caption and its picture.
struct TImportEntry
{
    TStoreObject* Source = nullptr;
    // The scenario's name and ":" for the blocks and enterprises of a
    // source with several scenarios; empty otherwise.
    QString Prefix;
    int Image = 0;

    QString Caption() const;
};

// Copies blocks, enterprises, price schedules, contracts, tax years, feeds
// and pasture types from another farm file into a farm. The file is read
// into a root of its own, which never becomes an open farm and reports no
// change to anyone; its years are moved to the farm's first run year before
// anything is listed. Everything imported is one undo step.
class TFarmImport
{
public:
    // Answers where imported blocks and enterprises go: true the Plan, false
    // the Actual, nothing when the question was closed unanswered.
    using TAskDestination = std::function<std::optional<bool>()>;

    explicit TFarmImport(TFarm& Into);
    ~TFarmImport();
    TFarmImport(const TFarmImport&) = delete;
    TFarmImport& operator=(const TFarmImport&) = delete;

    // Reads the file (the reader's error, EInOutError, passes when it
    // cannot be read: nothing is listed then), gives it the farm's
    // long-term flag, moves its dated data by whole years so that its run
    // starts in the farm's first run year, and lists its items.
    void LoadSourceFarm(const QString& FileName);

    // The source farm; nullptr before a file is loaded.
    TFarm* Source() const;
    // "Select Items to Import:  (" + the source farm's name + ")".
    QString Caption() const;
    // In list order: each scenario's blocks then its enterprises, the price
    // schedules, the contracts (by age, by month, by dry-matter age, by
    // dry-matter month, by weight gain), the tax years, the feeds by feed
    // class without calf feeds, the pasture types.
    const std::vector<TImportEntry>& Entries() const { return FEntries; }
    // The source's run starts in the same calendar month as the farm's.
    bool SameStartMonth() const { return FSameStartMonth; }
    // The source's first run month in full ("January").
    const QString& ImportStartMonthName() const { return FImportStartMonthName; }

    // The entry's source takes an edited caption as its name (the scenario
    // prefix, when typed, is no part of it); a caption of blanks changes
    // nothing. Answers the caption to show.
    QString Rename(int Entry, const QString& Text);

    // Copies the entries at the indices given (in list order) into the farm
    // as one undo step named by the caption. The scenario that blocks and
    // enterprises go into is the farm's only one, else the one Ask answers,
    // asked once before anything changes; unanswered, nothing is imported
    // and the answer is false. A copy whose name the farm's list already
    // holds is numbered (" 1", " 2" ...). After importing an enterprise from
    // a source whose run starts in another month, the user is told to check
    // the stock reconciliations.
    bool ImportSelected(const std::vector<int>& Selected, const TAskDestination& Ask);

private:
    void FillList();
    TStoreList* TargetList(QChar Code, TPlan* Destination) const;

    TFarm& FInto;
    std::unique_ptr<TFarmData> FTempFarms;
    std::vector<TImportEntry> FEntries;
    bool FSameStartMonth = true;
    QString FImportStartMonthName;
};
