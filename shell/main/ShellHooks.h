#pragma once

#include <QString>

#include <functional>

class TEnterprise;
class TFarm;
class TFarmData;

// The operations that the main window and its file commands ask of other
// parts of the program: linking transfers across the open farms, dropping a
// year from a farm's run, merging two enterprises, mailing a farm file and
// importing from another farm file. The window owns one set; a part that is
// built installs its own operation in place of the stand-in.
//
// Linking transfers, the year operations and the merge are the model's. The
// stand-ins of mailing and importing raise std::runtime_error with the
// message that the operation is not available, before they change anything.
struct TShellHooks
{
    // Re-links the transfers between mobs across all open farms.
    std::function<void(TFarmData& Data)> ResolveAllTransfers;
    // Drops the first (last) Months months from the farm's run.
    std::function<void(TFarm& Farm, int Months)> DropFirstYear;
    std::function<void(TFarm& Farm, int Months)> DropLastYear;
    // Into takes over From's mobs, with the links of their other mobs and
    // the weaning destinations of their matings.
    std::function<void(TEnterprise& Into, TEnterprise& From)> MergeEnterprises;
    // Sends a saved farm file by mail; an empty recipient lets the user
    // choose one.
    std::function<void(const QString& FileName, const QString& Recipient)> MailFile;
    // Shows the dialog that copies items from another farm file.
    std::function<void()> Import;
};

// The operations and stand-ins described above.
TShellHooks DefaultShellHooks();

// The message of a stand-in: Part + " is not available in this version of
// the program."
QString NotAvailableMessage(const QString& Part);
