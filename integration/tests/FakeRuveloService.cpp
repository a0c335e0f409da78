/*
 * Plays a SOAP web service on a loopback port from a thread of its own, so that tests can talk to
 * it over real HTTP. The constructor returns once the port is open; run() then gathers a
 * connection's bytes until a request is whole and hands it to Answer(). That records the request,
 * applies the failure the test has set, and otherwise reads or changes the tables in FData, all
 * under FLock. List answers are XML documents of their own, sent as escaped text inside the SOAP
 * envelope. FakeMob and FakeEvent supply records for the tables.
 */
#include "integration/tests/FakeRuveloService.h"

#include <QDateTime>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <sstream>

namespace {

const char* const Namespace = "http://ruvelo.example/integration/";

// The element names of the records; only their positions are read.
const char* const MobFields[] = {"MobId",          "MobCode",     "MobEventDate",   "MobItemCode",
                                 "MobDescription", "OnAgistment", "MobAgistedFrom", "MobSex",
                                 "MobYearBorn",    "MobTally",    "MobType",        "MobCategory",
                                 "MobSubCategory"};

QString EventFieldName(int Index)
{
    return QStringLiteral("Field%1").arg(Index);
}

std::string Utf8(const QString& Text)
{
    return Text.toStdString();
}

QString LocalName(const pugi::xml_node& Node)
{
    const QString name = QString::fromUtf8(Node.name());
    // "s:Body" has its colon at 1 and gives "Body". Without a colon indexOf gives -1, so the copy
    // starts at 0 and the whole name stays.
    return name.mid(name.indexOf(QLatin1Char(':')) + 1);
}

// Passes over text and comments. A parent without an element gives a null node, which has no
// children either, so calls can be nested without a check in between.
pugi::xml_node FirstElement(const pugi::xml_node& Parent)
{
    for (pugi::xml_node child : Parent.children())
        if (child.type() == pugi::node_element)
            return child;
    return {};
}

QByteArray Text(const pugi::xml_document& Document)
{
    std::ostringstream out;
    // pugixml writes an XML declaration itself when the document has no such node, so the list
    // texts begin with one too.
    Document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return QByteArray::fromStdString(out.str());
}

// A list answer: a document element holding one element per record, each
// holding one element per value.
class TListWriter
{
public:
    explicit TListWriter(const char* Root) { FRoot = FDocument.append_child(Root); }

    pugi::xml_node Record(const char* Name) { return FRoot.append_child(Name); }
    static void Value(pugi::xml_node Record, const QString& Name, const QString& Text)
    {
        // pugixml copies both strings, so the temporaries need to last only for this statement. It
        // also escapes the text when the document is saved.
        Record.append_child(Utf8(Name).c_str()).text().set(Utf8(Text).c_str());
    }
    QString Result() const { return QString::fromUtf8(Text(FDocument)); }

private:
    pugi::xml_document FDocument;
    // A handle into FDocument, valid only while that document lives.
    pugi::xml_node FRoot;
};

QByteArray HttpAnswer(int Status, const QByteArray& Reason, const QByteArray& Type, const QByteArray& Body)
{
    // The length is counted in bytes, so Body must already be encoded. "Connection: close" agrees
    // with run(), which disconnects after writing one answer.
    return "HTTP/1.1 " + QByteArray::number(Status) + ' ' + Reason + "\r\nContent-Type: " + Type +
           "\r\nContent-Length: " + QByteArray::number(Body.size()) + "\r\nConnection: close\r\n\r\n" + Body;
}

// Fill receives the empty Body element and adds the content. The node belongs to the local
// document and must not be kept after Fill returns.
QByteArray Envelope(const std::function<void(pugi::xml_node Body)>& Fill)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node envelope = document.append_child("s:Envelope");
    envelope.append_attribute("xmlns:s") = "http://schemas.xmlsoap.org/soap/envelope/";
    Fill(envelope.append_child("s:Body"));
    return Text(document);
}

QByteArray Fault(const QString& Why)
{
    return HttpAnswer(500, "Internal Server Error", "text/xml; charset=utf-8",
                      Envelope([&](pugi::xml_node Body) {
                          pugi::xml_node fault = Body.append_child("s:Fault");
                          // The prefix in this value is the one Envelope() binds to the SOAP
                          // namespace; change both together.
                          fault.append_child("faultcode").text().set("s:Client");
                          pugi::xml_node text = fault.append_child("faultstring");
                          text.append_attribute("xml:lang") = "en-NZ";
                          text.text().set(Utf8(Why).c_str());
                      }));
}

// Result is the result element's text; nothing leaves the element out.
QByteArray Success(const QString& Operation, const std::optional<QString>& Result)
{
    return Envelope([&](pugi::xml_node Body) {
        pugi::xml_node response = Body.append_child(Utf8(Operation + "Response").c_str());
        // Declared as the default namespace, so the Result element below inherits it.
        response.append_attribute("xmlns") = Namespace;
        // An empty string still writes an empty Result element; only nullopt leaves it out. A
        // list's own markup is escaped here, so the client has to parse the Result text as a
        // second document.
        if (Result)
            response.append_child(Utf8(Operation + "Result").c_str()).text().set(Utf8(*Result).c_str());
    });
}

// With Short each record lacks its name.
QString Farms(const std::vector<std::pair<int, QString>>& List, bool Short)
{
    TListWriter writer("Farms");
    for (const auto& [id, name] : List) {
        pugi::xml_node record = writer.Record("Farm");
        TListWriter::Value(record, QStringLiteral("FarmId"), QString::number(id));
        if (!Short)
            TListWriter::Value(record, QStringLiteral("FarmName"), name);
    }
    return writer.Result();
}

} // namespace

TFakeRuveloService::TFakeRuveloService()
{
    // The thread uses the members at once; they are all constructed before this body runs.
    start();
    // Waits until run() has stored the port. Without this the addresses could be read while FPort
    // is still 0.
    FReady.acquire();
}

TFakeRuveloService::~TFakeRuveloService()
{
    // The thread must have ended before the members are destroyed, as run() and Answer() work on
    // them.
    quit();
    wait();
}

// Reads FPort without the lock: it is written once, before FReady is released. Answer() relies on
// this, as it calls here while holding FLock.
QString TFakeRuveloService::EndPointAddress() const
{
    return QStringLiteral("http://127.0.0.1:%1/RuveloIntegrationWS/RuveloService.svc").arg(FPort);
}

QString TFakeRuveloService::DescriptionAddress() const
{
    return EndPointAddress() + QStringLiteral("?wsdl");
}

QStringList TFakeRuveloService::Operations()
{
    QStringList operations;
    // Requests() returns a copy made under the lock, so the loop runs without it. Besides GETs,
    // POSTs whose body could not be parsed have no operation and are passed over.
    for (const TFakeRequest& request : Requests())
        if (!request.Operation.isEmpty())
            operations << request.Operation;
    return operations;
}

void TFakeRuveloService::run()
{
    // Created here and not as a member, so that the server and its sockets belong to this thread
    // and their signals are handled by its event loop.
    QTcpServer server;
    // Port 0 lets the system choose a free one, so several services can run side by side.
    server.listen(QHostAddress::LocalHost, 0);
    FPort = server.serverPort();
    QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            // Each connection has its own buffer, shared by the calls of its handler and freed
            // along with the handler.
            auto received = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
                received->append(socket->readAll());
                const qsizetype headEnd = received->indexOf("\r\n\r\n");
                // A request may arrive in pieces. Until the blank line ending the head is there,
                // the bytes just stay in the buffer.
                if (headEnd < 0)
                    return;
                const QByteArray head = received->left(headEnd);
                // Stays 0 without a Content-Length header, so a GET is answered as soon as its
                // head is complete.
                qsizetype length = 0;
                for (const QByteArray& line : head.split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                // With the head ending at 100 and a length of 50, the body starts at 104 and the
                // request is whole at 154 bytes.
                if (received->size() < headEnd + 4 + length)
                    return;
                bool close = false;
                bool silent = false;
                const QByteArray answer = Answer(head, received->mid(headEnd + 4, length), close, silent);
                // Keeps bytes that arrive later from having the same request recorded and answered
                // again.
                received->clear();
                // The socket stays open, so the client sees neither an answer nor a close from
                // this side.
                if (silent)
                    return;
                if (close) {
                    socket->abort();
                    return;
                }
                socket->write(answer);
                // Closes once the written bytes have been sent, whereas abort() above closes at
                // once.
                socket->disconnectFromHost();
            });
        }
    });
    // The port is already listening, so a client connecting before exec() runs waits in the queue.
    FReady.release();
    exec();
}

QByteArray TFakeRuveloService::Answer(const QByteArray& Head, const QByteArray& Body, bool& Close,
                                      bool& Silent)
{
    // Held for the whole request, so a test sees the tables before or after it, not halfway. The
    // mutex is not recursive: calling With(), Requests() or Operations() from here would deadlock.
    std::lock_guard lock(FLock);
    TFakeRequest request;
    const QList<QByteArray> lines = Head.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.Method = first.value(0);
    request.Path = first.value(1);
    request.Head = Head;
    request.Body = Body;
    for (const QByteArray& line : lines)
        if (line.toLower().startsWith("soapaction:"))
            request.Action = QString::fromUtf8(line.mid(11).trimmed()).remove(QLatin1Char('"'));

    pugi::xml_document document;
    if (request.Method == "POST" && document.load_buffer(Body.constData(), static_cast<size_t>(Body.size()),
                                                         pugi::parse_default, pugi::encoding_utf8)) {
        // Goes from the document to the envelope, to the envelope's first element and to the first
        // element in that. Body must therefore come first in the envelope.
        pugi::xml_node call = FirstElement(FirstElement(FirstElement(document)));
        request.Operation = LocalName(call);
        for (pugi::xml_node argument : call.children())
            if (argument.type() == pugi::node_element)
                request.Arguments.insert(LocalName(argument), QString::fromUtf8(argument.child_value()));
    }
    // Recorded before a failure is chosen, so tests also see the requests that were made to fail.
    FData.Requests.push_back(request);

    const QString operation = request.Method == "GET" ? QStringLiteral("wsdl") : request.Operation;
    // An empty FailOperation spares the description, so a client can still find the end point;
    // naming "wsdl" makes the description itself fail.
    const bool failing = FData.FailOperation == operation ||
                         (FData.FailOperation.isEmpty() && operation != QLatin1String("wsdl"));
    const TFakeFailure failure = failing ? FData.Failure : TFakeFailure::None;
    // These failures return before the tables are touched, so a failed save changes nothing. The
    // others reach the default and take effect further down.
    switch (failure) {
    case TFakeFailure::Fault:
        return Fault(FData.FaultText);
    case TFakeFailure::HttpError:
        return HttpAnswer(503, "Service Unavailable", "text/html",
                          "<html><body>Service Unavailable</body></html>");
    case TFakeFailure::Drop:
        Close = true;
        return {};
    case TFakeFailure::Silent:
        Silent = true;
        return {};
    default:
        break;
    }

    if (request.Method == "GET") {
        // Two ports are listed, and the first leads to another address. A client has to pick the
        // port by its name to arrive here.
        const QByteArray description =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
            "<wsdl:definitions name=\"RuveloService\" xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\" "
            "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\">"
            "<wsdl:service name=\"RuveloService\">"
            "<wsdl:port name=\"OtherBinding\"><soap:address "
            "location=\"http://127.0.0.1:1/wrong\"/></wsdl:port>"
            "<wsdl:port name=\"BasicHttpBinding_IRuveloService\" "
            "binding=\"tns:BasicHttpBinding_IRuveloService\">"
            "<soap:address location=\"" +
            EndPointAddress().toUtf8() + "\"/></wsdl:port></wsdl:service></wsdl:definitions>";
        return HttpAnswer(200, "OK", "text/xml; charset=utf-8", description);
    }

    // A missing argument gives an empty string, and integer() below turns that, or a text that is
    // no number, into 0.
    const auto argument = [&](const char* Name) {
        return request.Arguments.value(QString::fromLatin1(Name));
    };
    const auto integer = [&](const char* Name) { return argument(Name).toInt(); };
    const bool shortRecord = failure == TFakeFailure::ShortRecord;
    // The values of a record, the last left out for a short record.
    const auto values = [&](TListWriter& Writer, const char* Name, const QStringList& Texts,
                            const std::function<QString(int)>& FieldName) {
        pugi::xml_node record = Writer.Record(Name);
        // A mob's 13 texts give 12 elements when short. An empty list gives -1, and the loop does
        // not run.
        const int count = static_cast<int>(Texts.size()) - (shortRecord ? 1 : 0);
        for (int i = 0; i < count; ++i)
            TListWriter::Value(record, FieldName(i), Texts[i]);
    };

    // Stays unset where a model has nothing to return, which Success() turns into a response
    // without a Result element.
    std::optional<QString> result;
    if (operation == QLatin1String("GetAllFarms")) {
        result = Farms(FData.AllFarms, shortRecord);
    } else if (operation == QLatin1String("GetFarmsForUser")) {
        // An unknown user gets an empty entry in the map and so an empty list, not a fault.
        result = Farms(FData.FarmsByUser[argument("Username")], shortRecord);
    } else if (operation == QLatin1String("GetItemCodes")) {
        result = QStringLiteral("<ItemCodes/>");
    } else if (operation == QLatin1String("GetModelsForFarm")) {
        TListWriter writer("Models");
        for (const TFakeModel& model : FData.Models)
            if (model.FarmId == integer("FarmId"))
                values(writer, "Model",
                       {QString::number(model.Id), model.Date, model.Name,
                        model.Canonical ? QStringLiteral("true") : QStringLiteral("false")},
                       [](int i) {
                           return QStringList{"FarmModelId", "ModelDate", "ModelName", "IsCanonical"}[i];
                       });
        result = writer.Result();
    } else if (operation == QLatin1String("GetNewModelId")) {
        // No model is added and no number is used up in this case.
        if (failure == TFakeFailure::ZeroModelId) {
            result = QStringLiteral("0");
        } else {
            TFakeModel model;
            // Numbers rise by one from the value set in the tables, 100 by default.
            model.Id = FData.NextModelId++;
            model.FarmId = integer("FarmId");
            model.Name = argument("ModelName");
            model.Date = QDateTime::currentDateTime().toString(Qt::ISODate);
            FData.Models.push_back(model);
            result = QString::number(model.Id);
        }
    } else if (operation == QLatin1String("SaveFarmModel")) {
        // Saving needs a model that is already in the table, from GetNewModelId or put there by
        // the test; otherwise the answer stays "Failed".
        result = QStringLiteral("Failed");
        for (TFakeModel& model : FData.Models)
            if (model.Id == integer("FarmModelId")) {
                model.Canonical = argument("IsCanonical") == QLatin1String("true");
                model.Xml = argument("ModelXML");
                model.Bytes = QByteArray::fromBase64(argument("ModelBinary").toLatin1());
                result = QStringLiteral("Saved");
            }
    } else if (operation == QLatin1String("GetFarmModelBinary")) {
        if (failure != TFakeFailure::NoBytes)
            for (const TFakeModel& model : FData.Models)
                if (model.Id == integer("FarmModelId"))
                    result = QString::fromLatin1(model.Bytes.toBase64());
    } else if (operation == QLatin1String("GetFarmModelXML")) {
        for (const TFakeModel& model : FData.Models)
            if (model.Id == integer("FarmModelId"))
                result = model.Xml;
    } else if (operation == QLatin1String("GetFarmFromModel")) {
        result = QStringLiteral("0");
        for (const TFakeModel& model : FData.Models)
            if (model.Id == integer("FarmModelId"))
                result = QString::number(model.FarmId);
    } else if (operation == QLatin1String("SaveFarmForecast")) {
        FData.Forecasts[integer("FarmId")] = argument("ForecastXML");
        result = QStringLiteral("Saved");
    } else if (operation == QLatin1String("GetCorpEventsMobs")) {
        TListWriter writer("Mobs");
        // MobFields has 13 names and is indexed without a check, so a mob record must not hold
        // more values than that.
        for (const QStringList& mob : FData.MobsByFarm[integer("FarmId")])
            values(writer, "Mob", mob, [](int i) { return QString::fromLatin1(MobFields[i]); });
        result = writer.Result();
    } else if (operation == QLatin1String("GetCorpEvents")) {
        TListWriter writer("Events");
        // A copy, so that the comments changed below do not grow in the table with each call.
        for (QStringList event : FData.EventsByFarm[integer("FarmId")]) {
            // A marker holds the place, because pugixml would escape the references' ampersands if
            // they were set as text. The comment "ab" becomes "ab@refs@ab", and the marker is
            // replaced after the list is written out.
            if (failure == TFakeFailure::ControlReferences)
                event[feComments] += QStringLiteral("@refs@") + event[feComments];
            values(writer, "Event", event, EventFieldName);
        }
        result = writer.Result();
        // The references stand in the record's text as the service writes
        // them, escaped once more by the envelope.
        if (failure == TFakeFailure::ControlReferences)
            result->replace(QStringLiteral("@refs@"), QStringLiteral("&#x1F;&#x7;&#x9;"));
    } else {
        return Fault(QStringLiteral("The operation %1 is unknown.").arg(operation));
    }

    QByteArray body = Success(operation, result);
    // Cut before HttpAnswer() counts the length: a body of 300 bytes goes out as 150 with a
    // matching header, so the HTTP exchange is complete and just the XML is broken.
    if (failure == TFakeFailure::BadXml)
        body.truncate(body.size() / 2);
    return HttpAnswer(200, "OK", "text/xml; charset=utf-8", body);
}

// The 13 texts stand in the order of MobFields; the empty one is MobAgistedFrom. FakeMob("N1",
// "1102") has the description "Mob N1".
QStringList FakeMob(const QString& Code, const QString& ItemCode)
{
    return {QStringLiteral("1"),
            Code,
            QStringLiteral("2012-07-01T00:00:00"),
            ItemCode,
            QStringLiteral("Mob ") + Code,
            QStringLiteral("false"),
            QString(),
            QStringLiteral("Female"),
            QStringLiteral("2010"),
            QStringLiteral("100"),
            QStringLiteral("Breeding"),
            QStringLiteral("Sheep"),
            QStringLiteral("Ewes")};
}

QStringList FakeEvent(const QString& Key, const QString& ChangeType, const QString& MobCode,
                      const QString& EventType, const QString& EventDate, int Count)
{
    QStringList values;
    // Positions 12 to 20, 24 to 29 and 31 start as "0", the rest empty. Position 30, feSplitsTo,
    // is left out of the zeros, so it reads as empty and not as 0.
    for (int i = 0; i < 32; ++i)
        values << ((i >= 12 && i <= 20) || (i >= 24 && i <= 31 && i != 30) ? QStringLiteral("0") : QString());
    values[feChangeDate] = QStringLiteral("2013-01-01T00:00:00");
    values[feDBKey] = Key;
    values[feChangeType] = ChangeType;
    values[3] = QStringLiteral("1");
    values[feCorpMobCode] = MobCode;
    values[feEventType] = EventType;
    values[feEventDate] = EventDate;
    values[feCount] = QString::number(Count);
    values[feCrutched] = QStringLiteral("0");
    return values;
}
