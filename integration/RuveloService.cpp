/*
 * Implements IRuveloService over SOAP. Each operation turns its arguments into named texts and
 * passes them to the one TSoapClient; String, Integer or the decoding in GetFarmModelBinary then
 * makes the return value from the answer. They differ over a missing result: texts and bytes come
 * back empty, while a number is an error. ConnectIntegrationService settles the address and hands
 * out the client behind its interface.
 */
#include "integration/RuveloService.h"

#include "integration/IntegrationError.h"
#include "integration/SoapClient.h"

// This text and the next are built during static initialisation, whose order between source files
// is not fixed, so a static object elsewhere must not read them while it is being constructed.
const QString RuveloServiceNamespace = QStringLiteral("http://ruvelo.example/integration/");
const QString BuiltInServiceAddress =
    QStringLiteral("http://localhost/RuveloIntegrationWS/RuveloService.svc?wsdl");

namespace {

QString Text(int Value)
{
    return QString::number(Value);
}

// Needed beside the int overload: without it a bool would convert to int and be sent as 1 or 0.
QString Text(bool Value)
{
    return Value ? QStringLiteral("true") : QStringLiteral("false");
}

class TRuveloServiceClient : public IRuveloService
{
public:
    TRuveloServiceClient(const QString& Address, bool UseWSDL, int TimeoutMs)
        : FClient({RuveloServiceNamespace, QStringLiteral("IRuveloService"), QStringLiteral("RuveloService"),
                   QStringLiteral("BasicHttpBinding_IRuveloService")},
                  Address, UseWSDL, TimeoutMs)
    {}

    QString GetAllFarms() override { return String(QStringLiteral("GetAllFarms"), {}); }
    QString GetItemCodes(const QString& SpeciesName, const QString& SubCategoryName) override
    {
        return String(QStringLiteral("GetItemCodes"), {{QStringLiteral("SpeciesName"), SpeciesName},
                                                       {QStringLiteral("SubCategoryName"), SubCategoryName}});
    }
    QString GetFarmsForUser(const QString& Username) override
    {
        return String(QStringLiteral("GetFarmsForUser"), {{QStringLiteral("Username"), Username}});
    }
    QString GetModelsForFarm(int FarmId) override
    {
        return String(QStringLiteral("GetModelsForFarm"), {{QStringLiteral("FarmId"), Text(FarmId)}});
    }
    int GetNewModelId(int FarmId, const QString& ModelName) override
    {
        // The id is returned as the service sends it, 0 or less included; judging it is left to
        // the caller.
        return Integer(QStringLiteral("GetNewModelId"),
                       {{QStringLiteral("FarmId"), Text(FarmId)}, {QStringLiteral("ModelName"), ModelName}});
    }
    QString SaveFarmModel(int FarmModelId, bool IsCanonical, const QString& ModelXML,
                          const QByteArray& ModelBinary) override
    {
        // The bytes travel as base64, where 3 bytes become 4 characters: 01 02 03 is sent as AQID.
        // That text is pure ASCII, so fromLatin1 loses nothing.
        return String(QStringLiteral("SaveFarmModel"),
                      {{QStringLiteral("FarmModelId"), Text(FarmModelId)},
                       {QStringLiteral("IsCanonical"), Text(IsCanonical)},
                       {QStringLiteral("ModelXML"), ModelXML},
                       {QStringLiteral("ModelBinary"), QString::fromLatin1(ModelBinary.toBase64())}});
    }
    QByteArray GetFarmModelBinary(int FarmModelId) override
    {
        const QString operation = QStringLiteral("GetFarmModelBinary");
        // No result and an empty result both give empty bytes, so the caller cannot tell them
        // apart.
        const auto result = FClient.Call(operation, {{QStringLiteral("FarmModelId"), Text(FarmModelId)}});
        if (!result)
            return {};
        // Decoding is strict: by default QByteArray skips characters outside the base64 alphabet,
        // which would turn a damaged answer into wrong bytes without notice. White space around
        // the text would count as such a character, hence trimmed.
        const auto decoded = QByteArray::fromBase64Encoding(result->trimmed().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            ThrowUnreadableAnswer(operation, QStringLiteral("its bytes are not in base64."));
        return *decoded;
    }
    QString GetFarmModelXML(int FarmModelId) override
    {
        return String(QStringLiteral("GetFarmModelXML"),
                      {{QStringLiteral("FarmModelId"), Text(FarmModelId)}});
    }
    int GetFarmFromModel(int FarmModelId) override
    {
        return Integer(QStringLiteral("GetFarmFromModel"),
                       {{QStringLiteral("FarmModelId"), Text(FarmModelId)}});
    }
    QString SaveFarmForecast(int FarmId, const QString& ForecastXML) override
    {
        return String(QStringLiteral("SaveFarmForecast"), {{QStringLiteral("FarmId"), Text(FarmId)},
                                                           {QStringLiteral("ForecastXML"), ForecastXML}});
    }
    QString GetCorpEvents(int FarmId, const QString& FromChangeDateStr, const QString& EventDateStartStr,
                          const QString& EventDateEndStr) override
    {
        return String(QStringLiteral("GetCorpEvents"),
                      EventArguments(FarmId, FromChangeDateStr, EventDateStartStr, EventDateEndStr));
    }
    QString GetCorpEventsMobs(int FarmId, const QString& FromChangeDateStr, const QString& EventDateStartStr,
                              const QString& EventDateEndStr) override
    {
        return String(QStringLiteral("GetCorpEventsMobs"),
                      EventArguments(FarmId, FromChangeDateStr, EventDateStartStr, EventDateEndStr));
    }

private:
    // Shared by GetCorpEvents and GetCorpEventsMobs, so that both send the same four names. The
    // dates go out as the caller wrote them; their form is not checked here.
    static std::vector<TSoapArgument> EventArguments(int FarmId, const QString& FromChangeDateStr,
                                                     const QString& EventDateStartStr,
                                                     const QString& EventDateEndStr)
    {
        return {{QStringLiteral("FarmId"), Text(FarmId)},
                {QStringLiteral("FromChangeDateStr"), FromChangeDateStr},
                {QStringLiteral("EventDateStartStr"), EventDateStartStr},
                {QStringLiteral("EventDateEndStr"), EventDateEndStr}};
    }

    // An answer without a result is an empty text.
    QString String(const QString& Operation, const std::vector<TSoapArgument>& Arguments)
    {
        return FClient.Call(Operation, Arguments).value_or(QString());
    }

    int Integer(const QString& Operation, const std::vector<TSoapArgument>& Arguments)
    {
        // Unlike in String, a missing result raises an error, since a number returned in its place
        // could be taken for an id.
        const auto result = FClient.Call(Operation, Arguments);
        if (!result)
            ThrowUnreadableAnswer(Operation, QStringLiteral("it holds no result."));
        bool ok = false;
        // Spaces around the number are allowed, so " 12 " gives 12; an empty text, 12.5 or a
        // number outside the range of int is refused.
        const int value = result->trimmed().toInt(&ok);
        if (!ok)
            ThrowUnreadableAnswer(Operation, QStringLiteral("\"%1\" is not a whole number.").arg(*result));
        return value;
    }

    TSoapClient FClient;
};

// A service description's address without its query.
QString EndPointOfDescription(const QString& Description)
{
    // RuveloService.svc?wsdl becomes RuveloService.svc; an address without a question mark comes
    // back unchanged.
    const qsizetype query = Description.indexOf(QLatin1Char('?'));
    return query < 0 ? Description : Description.left(query);
}

} // namespace

std::unique_ptr<IRuveloService> ConnectIntegrationService(bool UseWSDL, const QString& Address, int TimeoutMs,
                                                          const QString& BuiltIn)
{
    // An address of spaces counts as empty. One that is given is used in either mode as it stands:
    // even with UseWSDL false its query is kept, since only the built-in address is cut.
    QString address = Address.trimmed();
    if (address.isEmpty())
        address = UseWSDL ? BuiltIn : EndPointOfDescription(BuiltIn);
    return std::make_unique<TRuveloServiceClient>(address, UseWSDL, TimeoutMs);
}
