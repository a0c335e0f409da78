#pragma once

#include "core/farm/CorpService.h"

// The model's way to the corporate database: each question is a call of the
// web service (CorpDatabase.h) at the address the settings name then.
class TCorpServiceClient : public ICorpService
{
public:
    int FarmOfModel(int ModelId) override;
    std::vector<TCorpFarmRecord> Farms() override;
    std::vector<TCorpModelRecord> ModelsOfFarm(int FarmId) override;
};

// Installs a service for the life of the scope and puts the previous one
// back after it.
class TCorpServiceScope
{
public:
    explicit TCorpServiceScope(ICorpService& Service);
    ~TCorpServiceScope();
    TCorpServiceScope(const TCorpServiceScope&) = delete;
    TCorpServiceScope& operator=(const TCorpServiceScope&) = delete;

private:
    ICorpService* FPrevious;
};
