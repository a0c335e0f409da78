#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

class QWidget;
class TEnterprise;
class TFarm;
class TFarmData;

// The window that brings a farm's Actual scenario up to date from the
// corporate stock recording system.
class ICorpImportWindow
{
public:
    virtual ~ICorpImportWindow() = default;

    // Shows the window modally; true when the update completed.
    virtual bool Execute() = 0;
    // The model changed while the window is open.
    virtual void Refresh() = 0;
};

// The operations that the main window and its file commands ask of other
// parts of the program: linking transfers across the open farms, adding or
// dropping a year of a farm's run, merging two enterprises, mailing a farm
// file, showing the show-day window and updating from the stock recording
// system. The window owns one set; a part that is built installs its own
// operation in place of the stand-in.
//
// Linking transfers, the year operations and the merge are the model's;
// mail goes to the desktop's mail program. The stand-in of the update from
// the stock recording system raises ENotAvailable with the message that the
// operation is not available, before it changes anything.
struct TShellHooks
{
    // Re-links the transfers between mobs across all open farms.
    std::function<void(TFarmData& Data)> ResolveAllTransfers;
    // Drops the first (last) Months months from the farm's run.
    std::function<void(TFarm& Farm, int Months)> DropFirstYear;
    std::function<void(TFarm& Farm, int Months)> DropLastYear;
    // The run grows by Months months at its end as the next year of
    // farming: blocks, supplements and mixed-age mobs repeat their last
    // year, a mob of one age goes on as the mob a year older did, and the
    // young of the new year get mobs of their own.
    std::function<void(TFarm& Farm, int Months)> Extend;
    // Into takes over From's mobs, with the links of their other mobs and
    // the weaning destinations of their matings.
    std::function<void(TEnterprise& Into, TEnterprise& From)> MergeEnterprises;
    // Sends a saved farm file by mail; an empty recipient lets the user
    // choose one.
    std::function<void(const QString& FileName, const QString& Recipient)> MailFile;
    // Shows the show-day demonstration window, modally. Empty while there is
    // none: the command then says so before it closes any farm.
    std::function<void(QWidget* Parent)> Showday;
    // Makes the update window for a farm linked to the corporate database,
    // owned by Owner.
    std::function<std::unique_ptr<ICorpImportWindow>(QWidget* Owner, TFarm& Farm)> CreateCorpImport;
    // Shows the edition's splash window as the main window first opens.
    // Empty while there is none: no splash shows.
    std::function<void(QWidget* Parent)> ShowSplashScreen;
};

// The operations and stand-ins described above.
TShellHooks DefaultShellHooks();

// The message of a stand-in: Part + " is not available in this version of
// the program."
QString NotAvailableMessage(const QString& Part);
// The error of a stand-in: the part it stands in for is not built. It is
// shown as information, not as a failure.
class ENotAvailable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Raises ENotAvailable with that message: the stand-in of a command or
// operation, which stops before it changes anything.
[[noreturn]] void RaiseNotAvailable(const QString& Part);
