#include "shell/main/ShellHooks.h"

#include "core/farm/FarmData.h"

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
    hooks.DropFirstYear = [](TFarm&, int) { NotAvailable("Dropping a year"); };
    hooks.DropLastYear = [](TFarm&, int) { NotAvailable("Dropping a year"); };
    hooks.MergeEnterprises = [](TEnterprise&, TEnterprise&) { NotAvailable("Merging enterprises"); };
    hooks.MailFile = [](const QString&, const QString&) { NotAvailable("Sending a farm by mail"); };
    hooks.Import = [] { NotAvailable("Importing from another farm file"); };
    return hooks;
}
