/*
 * Runs the SOAP client against a fake service on this machine and checks both sides of the
 * exchange. A test prepares the fake's data or a failure, makes a client through
 * ConnectIntegrationService and calls an operation. It then compares the answer or the error's
 * message, and often the requests the fake recorded. With the description in use, a client sends a
 * GET for it before its first POST; without it, the POST goes straight to the end point. The
 * recorded requests are therefore read by position.
 */
#include "integration/IntegrationError.h"
#include "integration/RuveloService.h"
#include "integration/tests/CorpTesting.h"
#include "integration/tests/FakeRuveloService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The deadline of the call that tests the deadline itself. Every other
// call keeps the program's own, which a busy machine's loopback never
// reaches.
constexpr int ShortTimeoutMs = 1500;

// The fake service's failures and the errors they raise come from the
// corporate fixture.
class SoapClientTest : public CorpServiceFixture
{
protected:
    // The address has to match the flag: the description's when it is to be read, otherwise the
    // end point's own. In Client()->Call() the client lives until the end of the whole expression,
    // long enough for the call.
    std::unique_ptr<IRuveloService> Client(bool UseWSDL = true, int TimeoutMs = CorpServiceTimeoutMs)
    {
        return ConnectIntegrationService(
            UseWSDL, UseWSDL ? Fake.DescriptionAddress() : Fake.EndPointAddress(), TimeoutMs);
    }
};

TEST_F(SoapClientTest, ACallReadsTheDescriptionThenPostsADocumentStyleEnvelope)
{
    // The fake's data must be in place before the call, as the answer is made from it.
    Fake.With([](TFakeData& Data) {
        Data.FarmsByUser[QStringLiteral("ann")] = {{12, QStringLiteral("Hill Station")}};
    });
    const QString answer = Client()->GetFarmsForUser(QStringLiteral("ann"));
    EXPECT_TRUE(answer.contains(QStringLiteral("<FarmName>Hill Station</FarmName>"))) << answer.toStdString();

    const std::vector<TFakeRequest> requests = Fake.Requests();
    // An assertion that stops the test, since the lines below index both requests.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Method, "GET");
    EXPECT_EQ(requests[0].Path, "/RuveloIntegrationWS/RuveloService.svc?wsdl");
    const TFakeRequest& call = requests[1];
    EXPECT_EQ(call.Method, "POST");
    EXPECT_EQ(call.Path, "/RuveloIntegrationWS/RuveloService.svc")
        << "the port's address, not another port's";
    // The action is the namespace, the interface and the operation joined as they are, which gives
    // a proper address only because the namespace ends in a slash, as the next check demands.
    EXPECT_EQ(call.Action, RuveloServiceNamespace + "IRuveloService/GetFarmsForUser");
    EXPECT_TRUE(RuveloServiceNamespace.startsWith("http") && RuveloServiceNamespace.endsWith('/'));
    // Header names may come in either case, so the whole head is lowered before the search.
    EXPECT_TRUE(call.Head.toLower().contains("content-type: text/xml; charset=utf-8"))
        << call.Head.toStdString();
    EXPECT_TRUE(call.Body.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    EXPECT_EQ(call.Operation, "GetFarmsForUser");
    EXPECT_EQ(call.Arguments.value("Username"), "ann");
}

TEST_F(SoapClientTest, ArgumentsOfEveryKindTravelAsTheirTexts)
{
    const std::unique_ptr<IRuveloService> client = Client(false);
    // The name mixes a letter outside Latin-1 with characters that XML must escape, so a wrong
    // encoding or a missing escape shows up in what the fake received.
    const int id = client->GetNewModelId(12, QStringLiteral("Tōtara <& \"Base\">"));
    ASSERT_EQ(id, 100);
    QByteArray bytes;
    // All 256 byte values, zero included: bytes treated as text somewhere on the way would not
    // come back equal.
    for (int i = 0; i < 256; ++i)
        bytes.append(static_cast<char>(i));
    EXPECT_EQ(client->SaveFarmModel(id, true, QStringLiteral("<data PropFormat=\"attr\"/>"), bytes), "Saved");
    EXPECT_EQ(client->GetFarmModelBinary(id), bytes);
    EXPECT_EQ(client->GetFarmModelXML(id), "<data PropFormat=\"attr\"/>");
    EXPECT_EQ(client->GetFarmFromModel(id), 12);
    // A model the service doesn't know gives farm 0, not an error.
    EXPECT_EQ(client->GetFarmFromModel(999), 0);
    EXPECT_EQ(client->GetItemCodes(QStringLiteral("Sheep"), QStringLiteral("Ewes")), "<ItemCodes/>");

    const std::vector<TFakeRequest> requests = Fake.Requests();
    ASSERT_EQ(requests.front().Method, "POST") << "without the description, straight to the end point";
    // Request 0 is GetNewModelId and request 1 is SaveFarmModel, in the order of the calls above.
    EXPECT_EQ(requests[0].Arguments.value("ModelName"), QStringLiteral("Tōtara <& \"Base\">"));
    EXPECT_EQ(requests[1].Arguments.value("IsCanonical"), "true");
    // The bytes travel as Base64, which is plain ASCII, so reading it as Latin-1 loses nothing.
    EXPECT_EQ(requests[1].Arguments.value("ModelBinary"), QString::fromLatin1(bytes.toBase64()));
    Fake.With([&](TFakeData& Data) {
        EXPECT_TRUE(Data.Models.at(0).Canonical);
        EXPECT_EQ(Data.Models.at(0).Name, QStringLiteral("Tōtara <& \"Base\">"));
    });
}

TEST_F(SoapClientTest, FailuresOfTheServiceNameTheOperationAndWhatWentWrong)
{
    // Pairs a failure with the texts its message must contain. Only these parts are checked, so
    // the wording around them may change.
    struct TCase
    {
        TFakeFailure Failure;
        QStringList Expected;
    };
    const TCase cases[] = {
        {TFakeFailure::Fault, {"GetAllFarms", "The database is closed for maintenance"}},
        {TFakeFailure::HttpError, {"GetAllFarms", "503", Fake.EndPointAddress()}},
        {TFakeFailure::BadXml, {"GetAllFarms", "not XML"}},
        {TFakeFailure::Drop, {"GetAllFarms", Fake.EndPointAddress()}},
    };
    for (const TCase& c : cases) {
        Fail(c.Failure);
        // Connecting happens inside the guarded call too, so an error raised while the client is
        // being made is caught here as well.
        const QString message = ErrorOf([&] { Client()->GetAllFarms(); });
        for (const QString& part : c.Expected)
            EXPECT_TRUE(message.contains(part))
                << static_cast<int>(c.Failure) << ": " << message.toStdString();
    }
}

TEST_F(SoapClientTest, AnIntegerAnswerThatIsNoNumberOrAbsentIsAnError)
{
    Fail(TFakeFailure::NoBytes);
    EXPECT_TRUE(Client()->GetFarmModelBinary(100).isEmpty()) << "no bytes is for the caller to judge";
    // The second argument aims the failure at one operation, and the error must name that
    // operation.
    Fail(TFakeFailure::BadXml, QStringLiteral("GetFarmFromModel"));
    EXPECT_TRUE(ErrorOf([&] { Client()->GetFarmFromModel(1); }).contains("GetFarmFromModel"));
}

TEST_F(SoapClientTest, ADescriptionWithoutThePortIsRefusedNamingTheAddress)
{
    // Here the failure is aimed at the request for the description, so the client fails before it
    // has an end point to post to.
    Fail(TFakeFailure::HttpError, QStringLiteral("wsdl"));
    const QString message = ErrorOf([&] { Client()->GetAllFarms(); });
    EXPECT_TRUE(message.contains(Fake.DescriptionAddress())) << message.toStdString();
    EXPECT_TRUE(message.contains("503")) << message.toStdString();
    EXPECT_EQ(Fake.Operations(), QStringList()) << "no call without an end point";
}

TEST_F(SoapClientTest, ASilentServiceFailsWithinTheTimeOutAndNoHandlerRunsMeanwhile)
{
    Fail(TFakeFailure::Silent);
    bool handled = false;
    // Due at once, but it can run only when this thread handles its events. If the client's
    // waiting let the caller's timers through, the flag would be set too early.
    QTimer::singleShot(0, [&] { handled = true; });
    // Started before the client is made, so the time covers reading the description as well as the
    // call. The lower bound allows 100 ms for coarse timers: 1500 becomes 1400.
    QElapsedTimer clock;
    clock.start();
    const QString message = ErrorOf([&] { Client(true, ShortTimeoutMs)->GetAllFarms(); });
    EXPECT_TRUE(message.contains(Fake.EndPointAddress())) << message.toStdString();
    EXPECT_TRUE(message.contains("did not answer GetAllFarms")) << message.toStdString();
    // The call's own deadline ended it: not before it, and not the
    // program's default.
    EXPECT_GE(clock.elapsed(), ShortTimeoutMs - 100);
    EXPECT_LT(clock.elapsed(), CorpServiceTimeoutMs);
    EXPECT_FALSE(handled) << "the caller's events wait until the call is over";
    // Delivers the timer held back so far. It must happen before the test returns, because the
    // timer's handler refers to a local variable.
    QCoreApplication::processEvents();
    EXPECT_TRUE(handled);
}

TEST_F(SoapClientTest, ARefusedConnectionNamesTheAddress)
{
    // A port that was free a moment ago and has nobody listening now.
    quint16 port = 0;
    {
        // Port 0 lets the system choose a free port. The block's end destroys the probe and closes
        // the port, so the connection below is refused.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    const QString address = QStringLiteral("http://127.0.0.1:%1/RuveloService.svc").arg(port);
    const QString message = ErrorOf([&] { ConnectIntegrationService(false, address)->GetFarmFromModel(57); });
    EXPECT_TRUE(message.contains(address)) << message.toStdString();
    EXPECT_TRUE(message.contains("GetFarmFromModel")) << message.toStdString();
}

TEST_F(SoapClientTest, AnEmptyAddressIsTheBuiltInTestInstallation)
{
    // The test installation is on this machine.
    EXPECT_EQ(BuiltInServiceAddress, "http://localhost/RuveloIntegrationWS/RuveloService.svc?wsdl");
    // The fake service stands in for it: an empty or blank setting reaches
    // its description, or straight its end point without the description.
    for (const QString& empty : {QString(), QStringLiteral("  ")}) {
        // Each round counts its own requests, so those of the round before must go.
        Fake.With([](TFakeData& Data) { Data.Requests.clear(); });
        // The last argument takes the place of the built-in address, so the test needs no
        // installation on the usual port.
        ConnectIntegrationService(true, empty, CorpServiceTimeoutMs, Fake.DescriptionAddress())
            ->GetAllFarms();
        ConnectIntegrationService(false, empty, CorpServiceTimeoutMs, Fake.DescriptionAddress())
            ->GetAllFarms();
        const std::vector<TFakeRequest> requests = Fake.Requests();
        // Three in all: a GET and a POST from the first client, then a single POST from the
        // second, which skips the description.
        ASSERT_EQ(requests.size(), 3u);
        EXPECT_EQ(requests[0].Method, "GET");
        EXPECT_EQ(requests[0].Path, "/RuveloIntegrationWS/RuveloService.svc?wsdl");
        for (const std::size_t call : {1u, 2u}) {
            EXPECT_EQ(requests[call].Method, "POST") << call;
            // The second client was given the description's address, yet its POST goes to the path
            // without "?wsdl".
            EXPECT_EQ(requests[call].Path, "/RuveloIntegrationWS/RuveloService.svc") << call;
            EXPECT_EQ(requests[call].Operation, "GetAllFarms") << call;
        }
    }
}

} // namespace
