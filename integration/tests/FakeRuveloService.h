#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QThread>

#include <map>
#include <mutex>
#include <semaphore>
#include <vector>

// A model saved in the fake database.
struct TFakeModel
{
    int Id = 0;
    int FarmId = 0;
    QString Name;
    // As the answer writes it: "2013-03-05T14:07:00".
    QString Date;
    bool Canonical = false;
    QByteArray Bytes;
    QString Xml;
};

// One request as it came in.
struct TFakeRequest
{
    QByteArray Method;
    QByteArray Path;
    // The SOAPAction header without its quotes.
    QString Action;
    QByteArray Head;
    QByteArray Body;
    // The element in the envelope's body, and its children's texts.
    QString Operation;
    QMap<QString, QString> Arguments;
};

// What the service does wrong, for every call of FailOperation (of every
// call when that is empty).
enum class TFakeFailure
{
    None,
    // HTTP 500 with a SOAP fault whose faultstring is FaultText.
    Fault,
    // HTTP 503 with a text page.
    HttpError,
    // The answer's XML text is cut short.
    BadXml,
    // Every record of a list lacks its last value.
    ShortRecord,
    // GetNewModelId answers 0.
    ZeroModelId,
    // GetFarmModelBinary answers no bytes.
    NoBytes,
    // The events answer writes "&#x1F;", "&#x7;" and "&#x9;" into each
    // event's comments, as references, and the comments once more after
    // them.
    ControlReferences,
    // The connection is closed without an answer.
    Drop,
    // Nothing is answered while the service lives.
    Silent
};

// The service's tables and what it was asked: set and read by the tests,
// read and written by the service's thread, always under the lock.
struct TFakeData
{
    std::vector<std::pair<int, QString>> AllFarms;
    std::map<QString, std::vector<std::pair<int, QString>>> FarmsByUser;
    std::vector<TFakeModel> Models;
    // The records of the stock recording system by farm, each the texts of
    // its values in order (13 for a mob, 32 for an event).
    std::map<int, std::vector<QStringList>> MobsByFarm;
    std::map<int, std::vector<QStringList>> EventsByFarm;
    std::map<int, QString> Forecasts;
    int NextModelId = 100;

    TFakeFailure Failure = TFakeFailure::None;
    QString FailOperation;
    QString FaultText = QStringLiteral("The database is closed for maintenance");

    std::vector<TFakeRequest> Requests;
};

// The corporate database's web service, played on a loopback port by a
// thread of its own, so that a client blocking the test's thread is
// answered. It serves its service description (whose port names its own
// end point) to a GET and the twelve operations to SOAP POSTs.
class TFakeRuveloService : private QThread
{
public:
    TFakeRuveloService();
    ~TFakeRuveloService() override;

    // ".../RuveloService.svc?wsdl" and ".../RuveloService.svc" on 127.0.0.1.
    QString DescriptionAddress() const;
    QString EndPointAddress() const;

    // Runs Change on the tables under the lock.
    template<class Fn> auto With(Fn Change)
    {
        std::lock_guard lock(FLock);
        return Change(FData);
    }
    std::vector<TFakeRequest> Requests()
    {
        return With([](TFakeData& Data) { return Data.Requests; });
    }
    // The operations asked for, in order (the description's reads left out).
    QStringList Operations();

private:
    void run() override;
    // The whole answer to a whole request; empty to answer nothing, Close
    // set to close the connection without an answer.
    QByteArray Answer(const QByteArray& Head, const QByteArray& Body, bool& Close, bool& Silent);

    std::mutex FLock;
    TFakeData FData;
    quint16 FPort = 0;
    std::binary_semaphore FReady{0};
};

// The texts of a mob record in order; each test changes what it needs.
QStringList FakeMob(const QString& Code, const QString& ItemCode);
// The texts of an event record in order: change date, key, change type,
// mob id, mob code, event type, event date, count; the rest empty or 0.
QStringList FakeEvent(const QString& Key, const QString& ChangeType, const QString& MobCode,
                      const QString& EventType, const QString& EventDate, int Count);
// The position of a value of an event record.
enum TFakeEventField
{
    feChangeDate = 0,
    feDBKey = 1,
    feChangeType = 2,
    feCorpMobCode = 4,
    feEventType = 5,
    feEventDate = 6,
    feCount = 7,
    feTransferParty = 10,
    feAgistmentParty = 11,
    feAvgWeight = 18,
    feComments = 22,
    feCrutched = 23,
    feSplitsTo = 30
};
