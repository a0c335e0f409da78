/*
 * Answers the model's questions about farms and saved models from the corporate database, copying
 * just the id and name of each record in the order read.
 */
#include "integration/CorpServiceClient.h"

#include "integration/CorpDatabase.h"

int TCorpServiceClient::FarmOfModel(int ModelId)
{
    return DBFarmOfModel(ModelId);
}

std::vector<TCorpFarmRecord> TCorpServiceClient::Farms()
{
    std::vector<TDBFarm> farms;
    LoadDBFarms(farms);
    std::vector<TCorpFarmRecord> records;
    records.reserve(farms.size());
    for (const TDBFarm& farm : farms)
        records.push_back({farm.FarmId, farm.FarmName});
    return records;
}

std::vector<TCorpModelRecord> TCorpServiceClient::ModelsOfFarm(int FarmId)
{
    std::vector<TDBFarmModel> models;
    LoadDBFarmModels(FarmId, models);
    std::vector<TCorpModelRecord> records;
    records.reserve(models.size());
    for (const TDBFarmModel& model : models)
        records.push_back({model.FarmModelId, model.ModelName});
    return records;
}

// SetCorpService hands back the service it replaces, which the destructor reinstalls, so nested
// scopes must end in reverse order. Service is held by address and must outlive the scope.
TCorpServiceScope::TCorpServiceScope(ICorpService& Service) : FPrevious(SetCorpService(&Service)) {}

TCorpServiceScope::~TCorpServiceScope()
{
    SetCorpService(FPrevious);
}
