/*
 * Keeps one shared services pointer: reading it while null throws, and setting it returns the
 * previous one for restoring.
 */
#include "core/farm/FarmServices.h"

#include <stdexcept>
#include <utility>

namespace {

IFarmServices* Installed = nullptr;

} // namespace

IFarmServices& FarmServices()
{
    if (!Installed)
        throw std::logic_error("the farm model's services are not installed");
    return *Installed;
}

IFarmServices* SetFarmServices(IFarmServices* Services)
{
    return std::exchange(Installed, Services);
}
