#pragma once

#include <QString>

#include <vector>

// A farm of the corporate database.
struct TCorpFarmRecord
{
    int FarmId = 0;
    QString FarmName;
};

// A farm model saved in the corporate database.
struct TCorpModelRecord
{
    int FarmModelId = 0;
    QString ModelName;
};

// What the farm's corporate link asks of the corporate database. The
// integration layer installs the web service's client at start; the model
// never talks to the network itself. A failure of the service reaches the
// caller as the exception the client raises.
class ICorpService
{
public:
    virtual ~ICorpService() = default;

    // The farm a saved model belongs to; 0 when the service knows none.
    virtual int FarmOfModel(int ModelId) = 0;
    // Every corporate farm.
    virtual std::vector<TCorpFarmRecord> Farms() = 0;
    // The saved models of a farm.
    virtual std::vector<TCorpModelRecord> ModelsOfFarm(int FarmId) = 0;
};

// Installs the service (not owned; it must outlive its installation);
// nullptr installs the default again, which knows no farm and no model.
// Answers the one installed before (nullptr for the default).
ICorpService* SetCorpService(ICorpService* Service);
// The installed service, or the default.
ICorpService& CorpService();
