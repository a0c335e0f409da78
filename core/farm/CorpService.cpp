/*
 * Keeps the one service pointer that the program shares and falls back to an object that answers
 * nothing.
 */
#include "core/farm/CorpService.h"

#include <utility>

namespace {

// Where no corporate database is configured, nothing is linked.
class TNoCorpService : public ICorpService
{
public:
    int FarmOfModel(int) override { return 0; }
    std::vector<TCorpFarmRecord> Farms() override { return {}; }
    std::vector<TCorpModelRecord> ModelsOfFarm(int) override { return {}; }
};

TNoCorpService NoCorpService;
ICorpService* InstalledService = nullptr;

} // namespace

ICorpService* SetCorpService(ICorpService* Service)
{
    // The former pointer is handed back so that a caller can install it again afterwards.
    return std::exchange(InstalledService, Service);
}

ICorpService& CorpService()
{
    return InstalledService ? *InstalledService : NoCorpService;
}
