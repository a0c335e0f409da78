#include "shell/main/ShellHooks.h"

#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "livestock/Enterprise.h"

#include <stdexcept>

namespace {

[[noreturn]] void NotAvailable(const char* Part)
{
    throw std::runtime_error(NotAvailableMessage(QLatin1String(Part)).toStdString());
}

} // namespace

QString NotAvailableMessage(const QString& Part)
{
    return Part + QStringLiteral(" is not available in this version of the program.");
}

TShellHooks DefaultShellHooks()
{
    TShellHooks hooks;
    hooks.ResolveAllTransfers = [](TFarmData& Data) { Data.ResolveAllTransfers(); };
    hooks.DropFirstYear = [](TFarm& Farm, int Months) { Farm.DropFirstYear(Months); };
    hooks.DropLastYear = [](TFarm& Farm, int Months) { Farm.DropLastYear(Months); };
    hooks.MergeEnterprises = [](TEnterprise& Into, TEnterprise& From) { Into.MergeFrom(From); };
    hooks.MailFile = [](const QString&, const QString&) { NotAvailable("Sending a farm by mail"); };
    hooks.Import = [] { NotAvailable("Importing from another farm file"); };
    return hooks;
}
