/*
 * Fills the default hook table with lambdas that forward to the farm model or the mailer; the
 * corporate import one throws ENotAvailable, and only when called.
 */
#include "shell/main/ShellHooks.h"

#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "livestock/Enterprise.h"
#include "shell/files/Mailer4.h"

#include <stdexcept>

QString NotAvailableMessage(const QString& Part)
{
    return Part + QStringLiteral(" is not available in this version of the program.");
}

void RaiseNotAvailable(const QString& Part)
{
    // toStdString encodes as UTF-8, so what() must be read back as UTF-8.
    throw ENotAvailable(NotAvailableMessage(Part).toStdString());
}

TShellHooks DefaultShellHooks()
{
    // Showday and ShowSplashScreen stay empty; calling an empty std::function throws
    // std::bad_function_call, so test them first.
    TShellHooks hooks;
    hooks.ResolveAllTransfers = [](TFarmData& Data) { Data.ResolveAllTransfers(); };
    hooks.DropFirstYear = [](TFarm& Farm, int Months) { Farm.DropFirstYear(Months); };
    hooks.DropLastYear = [](TFarm& Farm, int Months) { Farm.DropLastYear(Months); };
    hooks.Extend = [](TFarm& Farm, int Months) {
        // Set before Extend runs, so the sources are in place when the run grows.
        Farm.SetExtensionSourcesForNextYear();
        Farm.Extend(Months);
    };
    hooks.MergeEnterprises = [](TEnterprise& Into, TEnterprise& From) { Into.MergeFrom(From); };
    hooks.MailFile = [](const QString& FileName, const QString& Recipient) { MailFile(FileName, Recipient); };
    // The return type is spelled out because the body has no return and would deduce void.
    hooks.CreateCorpImport = [](QWidget*, TFarm&) -> std::unique_ptr<ICorpImportWindow> {
        RaiseNotAvailable(QStringLiteral("Updating from the stock recording system"));
    };
    return hooks;
}
