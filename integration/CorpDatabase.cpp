/*
 * Makes the calls to the corporate database service and turns the answers into records, bytes or
 * plain values. Each call gets its own client from Service, and the list answers go to a reader
 * together with the operation's name. Dates go out through ServiceDateText, and the events answer
 * passes through RemoveControlReferences before it is read. The calls share no connection or
 * session.
 */
#include "integration/CorpDatabase.h"

#include "core/app/RuveloPersist.h"
#include "core/stream/Stream.h"
#include "integration/IntegrationError.h"
#include "integration/ReplyReader.h"
#include "integration/RuveloService.h"

#include <QRegularExpression>

#include <cmath>
#include <pwd.h>
#include <unistd.h>

namespace {

// A client of the service the settings name now.
std::unique_ptr<IRuveloService> Service()
{
    // The setting is read on every call, so a changed address takes effect with the next one.
    // Callers use the client as a temporary, which lives until the end of their statement.
    return ConnectIntegrationService(true, RuveloPersist().AsCommonString(QStringLiteral("WebServiceURL")));
}

// The control characters whose references the events answer may hold and
// the reader cannot take: all but tab, line feed, carriage return and 133.
bool IsRemovedControl(int Code)
{
    // The gap between the last two ranges keeps 133; 0 and everything from 160 up are kept as
    // well.
    return (Code >= 1 && Code <= 8) || Code == 11 || Code == 12 || (Code >= 14 && Code <= 31) ||
           (Code >= 127 && Code <= 132) || (Code >= 134 && Code <= 159);
}

} // namespace

void LoadDBFarms(std::vector<TDBFarm>& List)
{
    const QString operation = QStringLiteral("GetAllFarms");
    ReadFarms(operation, Service()->GetAllFarms(), List);
}

void LoadDBFarmsForUser(std::vector<TDBFarm>& List)
{
    const QString operation = QStringLiteral("GetFarmsForUser");
    ReadFarms(operation, Service()->GetFarmsForUser(WindowsUserName()), List);
}

void LoadDBFarmModels(int FarmId, std::vector<TDBFarmModel>& List)
{
    const QString operation = QStringLiteral("GetModelsForFarm");
    ReadFarmModels(operation, Service()->GetModelsForFarm(FarmId), FarmId, List);
}

int DBFarmOfModel(int ModelId)
{
    return Service()->GetFarmFromModel(ModelId);
}

void LoadDBModelBinary(int ModelId, TStream& Stream)
{
    const QByteArray bytes = Service()->GetFarmModelBinary(ModelId);
    if (bytes.isEmpty())
        ThrowUnreadableAnswer(QStringLiteral("GetFarmModelBinary"), QStringLiteral("it holds no bytes."));
    Stream.WriteBytes(bytes);
}

int NewDBModelId(int FarmId, const QString& ModelName)
{
    return Service()->GetNewModelId(FarmId, ModelName);
}

QString SaveDBFarmModel(int ModelId, bool IsCanonical, const QString& ModelXML, const TStream& Stream)
{
    return Service()->SaveFarmModel(ModelId, IsCanonical, ModelXML, Stream.Data());
}

QString SaveDBFarmForecast(int FarmId, const QString& ForecastXML)
{
    return Service()->SaveFarmForecast(FarmId, ForecastXML);
}

void LoadDBFarmEvents(int FarmId, std::vector<std::unique_ptr<TDBFarmEvent>>& List, TDateTime FromChangeDate,
                      TDateTime EventDateStart, TDateTime EventDateEnd)
{
    if (FromChangeDate == 0)
        FromChangeDate = EventDateStart;
    const QString answer =
        Service()->GetCorpEvents(FarmId, ServiceDateText(FromChangeDate), ServiceDateText(EventDateStart),
                                 ServiceDateText(EventDateEnd));
    ReadFarmEvents(QStringLiteral("GetCorpEvents"), RemoveControlReferences(answer), List);
}

void LoadDBCorpMobs(int FarmId, std::vector<std::unique_ptr<TDBCorpMob>>& List, TDateTime FromChangeDate,
                    TDateTime EventDateStart, TDateTime EventDateEnd)
{
    const QString answer =
        Service()->GetCorpEventsMobs(FarmId, ServiceDateText(FromChangeDate), ServiceDateText(EventDateStart),
                                     ServiceDateText(EventDateEnd));
    ReadCorpMobs(QStringLiteral("GetCorpEventsMobs"), answer, List);
}

QString WindowsUserName()
{
    // The entry lies in storage that a later lookup may overwrite, so the name is copied at once.
    // Without an entry the USER variable is used, which gives an empty text when it is not set.
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

int SafeStrToInt(const QString& Text)
{
    bool ok = false;
    // Text such as "12.5" or a number too large for an int also gives 0, so a caller cannot tell
    // these from a real 0.
    const int value = Text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

double SafeStrToFloat(const QString& Text)
{
    bool ok = false;
    const double value = Text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

QString ServiceDateText(TDateTime Value)
{
    // Case matters in the pattern: MM is the month, mm the minute, and HH the hour from 0 to 23.
    return DateTimeToQt(Value).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString RemoveControlReferences(const QString& Text)
{
    // Built once and reused. Lower-case digits and decimal references do not match and stay in the
    // text.
    static const QRegularExpression reference(QStringLiteral("&#x([0-9A-F]+);"));
    QString result;
    result.reserve(Text.size());
    // Start of the text not copied yet. A reference that is kept does not move it, so it is copied
    // along with the piece around it.
    qsizetype from = 0;
    for (auto match = reference.globalMatch(Text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const QString digits = found.captured(1);
        bool ok = false;
        // Digits too large for an int clear ok, and the reference stays.
        const int code = digits.toInt(&ok, 16);
        // Written without leading zeros, as the answer writes them.
        if (!ok || digits.startsWith(QLatin1Char('0')) || !IsRemovedControl(code))
            continue;
        // In "a&#x1F;b" the reference runs from 1 to 7: "a" is copied, from becomes 7, and the
        // tail "b" completes "ab".
        result += QStringView(Text).mid(from, found.capturedStart() - from);
        from = found.capturedEnd();
    }
    result += QStringView(Text).mid(from);
    return result;
}
