#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// The corporate database's web service, operation by operation. The XML
// texts it answers are read by the wrappers of CorpDatabase.h; every failure
// raises ECorpServiceError.
class IRuveloService
{
public:
    virtual ~IRuveloService() = default;

    virtual QString GetAllFarms() = 0;
    virtual QString GetItemCodes(const QString& SpeciesName, const QString& SubCategoryName) = 0;
    virtual QString GetFarmsForUser(const QString& Username) = 0;
    virtual QString GetModelsForFarm(int FarmId) = 0;
    // 0 or less: refused.
    virtual int GetNewModelId(int FarmId, const QString& ModelName) = 0;
    virtual QString SaveFarmModel(int FarmModelId, bool IsCanonical, const QString& ModelXML,
                                  const QByteArray& ModelBinary) = 0;
    // Empty when the answer holds no bytes.
    virtual QByteArray GetFarmModelBinary(int FarmModelId) = 0;
    virtual QString GetFarmModelXML(int FarmModelId) = 0;
    virtual int GetFarmFromModel(int FarmModelId) = 0;
    virtual QString SaveFarmForecast(int FarmId, const QString& ForecastXML) = 0;
    virtual QString GetCorpEvents(int FarmId, const QString& FromChangeDateStr,
                                  const QString& EventDateStartStr, const QString& EventDateEndStr) = 0;
    virtual QString GetCorpEventsMobs(int FarmId, const QString& FromChangeDateStr,
                                      const QString& EventDateStartStr, const QString& EventDateEndStr) = 0;
};

// The namespace of the service's contract; each operation's action is this,
// "IRuveloService/" and the operation's name.
extern const QString RuveloServiceNamespace;
// The service description of a test installation: the address an empty
// setting stands for.
extern const QString BuiltInServiceAddress;
// How long a call may take, from sending to the whole answer.
inline constexpr int CorpServiceTimeoutMs = 30000;

// A client of the service at Address: with UseWSDL the address of the
// service description, whose port "BasicHttpBinding_IRuveloService" of the
// service "RuveloService" names the end point; without it the end point
// itself. An empty address is the built-in one, BuiltIn (its description, or
// its end point without the description's query). Nothing is sent until the
// first call.
std::unique_ptr<IRuveloService> ConnectIntegrationService(bool UseWSDL, const QString& Address,
                                                          int TimeoutMs = CorpServiceTimeoutMs,
                                                          const QString& BuiltIn = BuiltInServiceAddress);
