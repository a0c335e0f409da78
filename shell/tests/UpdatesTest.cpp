/*
 * Runs the update dialog, alone and from the main window, against a small HTTP server inside the
 * test process. The dialog gets the server's folder as its base address, fetches version.txt from
 * it and compares the number found there with the running version code. The reply arrives through
 * the event loop, so the tests wait with WaitFor before they check anything that depends on it.
 * Latest() is the common signal: below zero while no answer is in, 0 when no server could be
 * reached, and 0 or more once the question is settled.
 */
#include "shell/dialogs/Updates.h"

#include "core/app/ProgramVersion.h"
#include "shell/tests/MainWindowFixture.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {

// An update site on the loopback address: it answers every request with
// one reply and counts the requests.
class TLocalUpdateSite
{
public:
    TLocalUpdateSite(const QByteArray& Body, int Status = 200) : FBody(Body), FStatus(Status)
    {
        // Port 0 lets the system choose a free port, which Folder() reads back, so two sites never
        // compete for one. The check is an EXPECT because a constructor cannot use the returning
        // ASSERT macros.
        EXPECT_TRUE(FServer.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&FServer, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = FServer.nextPendingConnection())
                Serve(socket);
        });
    }

    // The edition's update folder on this site.
    QString Folder() const
    {
        return QStringLiteral("http://127.0.0.1:%1/updates/lite").arg(FServer.serverPort());
    }

    int Requests = 0;
    QStringList Paths;

private:
    // Answers one connection. The handler may run several times for a single request, so the bytes
    // read so far are kept in a shared buffer that lives as long as the connection to readyRead
    // does.
    void Serve(QTcpSocket* Socket)
    {
        auto request = std::make_shared<QByteArray>();
        QObject::connect(Socket, &QTcpSocket::disconnected, Socket, &QObject::deleteLater);
        QObject::connect(Socket, &QTcpSocket::readyRead, Socket, [this, Socket, request] {
            request->append(Socket->readAll());
            // TCP may deliver the header in pieces. Nothing is counted or answered until the blank
            // line that ends it has come, so one request is never counted twice for arriving in
            // two parts.
            if (!request->contains("\r\n\r\n"))
                return;
            ++Requests;
            // The second word of the request line is the path: "GET /updates/lite/version.txt
            // HTTP/1.1" gives "/updates/lite/version.txt". value(1) gives an empty entry instead
            // of failing if there is no second word.
            Paths << QString::fromLatin1(request->split(' ').value(1));
            const QByteArray reason = FStatus == 200 ? "OK" : "Not Found";
            Socket->write("HTTP/1.1 " + QByteArray::number(FStatus) + ' ' + reason +
                          "\r\nContent-Type: text/plain\r\nContent-Length: " +
                          QByteArray::number(FBody.size()) + "\r\nConnection: close\r\n\r\n" + FBody);
            // Closes only after the bytes still waiting have been written, so the reply is not cut
            // short. The disconnected signal then frees the socket.
            Socket->disconnectFromHost();
        });
    }

    QTcpServer FServer;
    QByteArray FBody;
    int FStatus;
};

// The address of a port that nothing listens on.
QString NoServer()
{
    // Listening for a moment finds a free port; closing the server again means that a connection
    // to it is refused.
    QTcpServer server;
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    const quint16 port = server.serverPort();
    server.close();
    return QStringLiteral("http://127.0.0.1:%1/updates/lite").arg(port);
}

// What the dialog says: its sentence, then the lines shown below it.
QString Says(const TfrmUpdates& Dialog)
{
    QString text = Dialog.Label1()->text();
    // isHidden() looks at the label's own state, not at whether the dialog is on screen. An
    // offered update reads "sentence | hint | address"; with both labels hidden, only the sentence
    // is left.
    for (const QLabel* label : {Dialog.Label2(), Dialog.lblURL()})
        if (!label->isHidden())
            text += QStringLiteral(" | ") + label->text();
    return text;
}

class Updates : public TShellTest
{};

TEST_F(Updates, TheDialogComparesThePublishedCodeWithTheRunningOne)
{
    const QString unreachable = QStringLiteral("Unable to connect to Ruvelo server. | Try again later.");
    // The rows cover a newer code, with and without a line end, then an equal and an older one. A
    // letter O among the digits, an empty body and a 404 all read like a missing server. In the
    // last row the running code "6.4.6" is not a whole number, and no update is offered although
    // 640625 is published.
    const struct
    {
        const char* Published;
        int Status;
        const char* Running;
        bool NeedsUpdate;
        QString Text;
    } cases[] = {
        {"640625", 200, "640622", true,
         "A new version of Ruvelo Lite is available. | You can download the new version from: | "},
        {"640625\n", 200, "640622", true,
         "A new version of Ruvelo Lite is available. | You can download the new version from: | "},
        {"640622", 200, "640622", false, "You already have the latest version of Ruvelo Lite."},
        {"640621", 200, "640622", false, "You already have the latest version of Ruvelo Lite."},
        {"64O625", 200, "640622", false, unreachable},
        {"", 200, "640622", false, unreachable},
        {"640625", 404, "640622", false, unreachable},
        {"640625", 200, "6.4.6", false, "You already have the latest version of Ruvelo Lite."},
    };
    for (const auto& c : cases) {
        TLocalUpdateSite site(c.Published, c.Status);
        TfrmUpdates dialog(nullptr, site.Folder());
        // Set before show(), because showing the dialog starts the fetch whose answer is compared
        // with this code.
        dialog.SetVersionCode(QLatin1String(c.Running));
        dialog.show();
        ASSERT_TRUE(WaitFor([&dialog] { return dialog.Latest() >= 0; }, "the update site's answer"))
            << c.Published;
        QString expected = c.Text;
        // The port is known only at run time, so a text ending in ": | " is completed here with
        // the site's address. The other texts are compared as they stand.
        if (expected.endsWith(QLatin1String(": | ")))
            expected += site.Folder();
        EXPECT_EQ(Says(dialog), expected) << c.Published << " " << c.Status << " " << c.Running;
        EXPECT_EQ(dialog.GetNeedsUpdate(), c.NeedsUpdate) << c.Published;
        // Comparing the whole list checks the path and also that exactly one request was made.
        EXPECT_EQ(site.Paths, QStringList{QStringLiteral("/updates/lite/version.txt")});
    }
}

TEST_F(Updates, WithoutAServerTheDialogSaysSoAndNeverOffersAnUpdate)
{
    TfrmUpdates dialog(nullptr, NoServer());
    dialog.SetVersionCode(QStringLiteral("640622"));
    bool told = false;
    // Asks without showing the dialog. The callback has to run on failure too, or a caller would
    // wait for ever.
    dialog.FetchLatest([&told] { told = true; });
    ASSERT_TRUE(WaitFor([&told] { return told; }, "the update site's answer to be told"));
    EXPECT_EQ(dialog.Latest(), 0);
    EXPECT_FALSE(dialog.GetNeedsUpdate());
    // Shown only after the failure is known, and read with no further wait: the text must come
    // from the result already held.
    dialog.show();
    EXPECT_EQ(Says(dialog), QStringLiteral("Unable to connect to Ruvelo server. | Try again later."));
}

TEST_F(Updates, TheServerIsAskedOncePerDialog)
{
    TLocalUpdateSite site("640625");
    TfrmUpdates dialog(nullptr, site.Folder());
    dialog.SetVersionCode(QStringLiteral("640622"));
    int told = 0;
    dialog.FetchLatest([&told] { ++told; });
    // This second call comes while the first request is still under way. It joins that request,
    // and both callbacks run when the single answer arrives.
    dialog.FetchLatest([&told] { ++told; });
    EXPECT_TRUE(dialog.Fetching()) << "the answer comes later, as an event";
    EXPECT_EQ(told, 0);
    ASSERT_TRUE(WaitFor([&told] { return told == 2; }, "both callers to be told"));
    EXPECT_TRUE(dialog.GetNeedsUpdate());
    dialog.show();
    dialog.hide();
    dialog.show();
    // An empty callback must be accepted, also when the answer is already there.
    dialog.FetchLatest({});
    EXPECT_FALSE(dialog.Fetching()) << "the answer is kept: nothing more is asked";
    EXPECT_EQ(site.Requests, 1);
    EXPECT_EQ(told, 2);

    TfrmUpdates another(nullptr, site.Folder());
    another.show();
    ASSERT_TRUE(WaitFor([&another] { return another.Latest() >= 0; }, "the update site's answer"));
    EXPECT_EQ(site.Requests, 2) << "each dialog asks for itself";
}

TEST_F(Updates, FollowingTheAddressEndsTheProgramOnlyWhenItMay)
{
    TLocalUpdateSite site("640625");
    for (const bool canTerminate : {false, true}) {
        // Declared before the dialog, so it is destroyed after the dialog that holds a pointer to
        // it.
        TRecordingDesktop desktop;
        TfrmUpdates dialog(nullptr, site.Folder());
        dialog.SetVersionCode(QStringLiteral("640622"));
        dialog.SetDesktop(&desktop);
        dialog.SetCanTerminate(canTerminate);
        int ended = 0;
        dialog.SetOnTerminate([&ended] { ++ended; });
        dialog.show();
        // The address label shows only once an update has been found, so its visibility also tells
        // that the answer is in.
        ASSERT_TRUE(
            WaitFor([&dialog] { return dialog.lblURL()->isVisible(); }, "the update's address to show"));
        QTest::mouseClick(dialog.lblURL(), Qt::LeftButton);
        ASSERT_EQ(desktop.Opened.size(), 1u);
        EXPECT_EQ(desktop.Opened[0], QUrl(site.Folder()));
        // With false the address opens, nothing ends and the dialog stays; with true the callback
        // runs once and the dialog closes.
        EXPECT_EQ(ended, canTerminate ? 1 : 0);
        EXPECT_EQ(dialog.isVisible(), !canTerminate);
    }

    // A browser that does not open leaves the program running.
    TRecordingDesktop failing;
    // Makes opening the address fail. Even with CanTerminate set, the callback must then not run.
    failing.Answer = false;
    TfrmUpdates dialog(nullptr, site.Folder());
    dialog.SetVersionCode(QStringLiteral("640622"));
    dialog.SetDesktop(&failing);
    dialog.SetCanTerminate(true);
    int ended = 0;
    dialog.SetOnTerminate([&ended] { ++ended; });
    dialog.show();
    ASSERT_TRUE(WaitFor([&dialog] { return dialog.lblURL()->isVisible(); }, "the update's address to show"));
    dialog.lblURLClick();
    EXPECT_EQ(ended, 0);
}

TEST_F(Updates, ADialogClosedBeforeTheAnswerIsLeftInPeace)
{
    TLocalUpdateSite site("640625");
    auto dialog = std::make_unique<TfrmUpdates>(nullptr, site.Folder());
    bool told = false;
    dialog->FetchLatest([&told] { told = true; });
    // Destroys the dialog while its request is still unanswered; the callback it was given must
    // not run afterwards.
    dialog.reset();
    // A later caller's answer: by then the first one's had come too.
    TfrmUpdates another(nullptr, site.Folder());
    bool anotherTold = false;
    another.FetchLatest([&anotherTold] { anotherTold = true; });
    ASSERT_TRUE(WaitFor([&anotherTold] { return anotherTold; }, "a later caller's answer"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(told);
}

// The checks of the main window: at start-up, and from the Help menu.
class MainUpdates : public TMainWindowTest
{
protected:
    // Looks the dialog up by object name on each call and gives null if there is none. The
    // QPointer also turns null if the dialog is deleted while the caller holds it. Window must
    // have been made first.
    QPointer<TfrmUpdates> StartupDialog() const
    {
        return dynamic_cast<TfrmUpdates*>(Window->findChild<QDialog*>(QStringLiteral("frmUpdates")));
    }
};

TEST_F(MainUpdates, AtStartUpTheDialogShowsOnlyForAnUpdate)
{
    const int running = UpdateVersionCode().toInt();
    // If the running code were 640622, the site would publish 640625, 640622 and 0 in turn; only
    // the first is newer.
    for (const int published : {running + 3, running, 0}) {
        TLocalUpdateSite site(QByteArray::number(published));
        Make();
        // Set before show(), so that the start-up check asks this site.
        Window->SetUpdateWebDir(site.Folder());
        Window->show();
        ASSERT_TRUE(
            WaitFor([&site] { return site.Requests == 1; }, "the start-up check to ask the update site"))
            << published;
        if (published > running) {
            ASSERT_TRUE(WaitFor([this] { return StartupDialog() && StartupDialog()->isVisible(); },
                                "the start-up check's dialog to show"));
            EXPECT_TRUE(StartupDialog()->isModal());
            EXPECT_TRUE(StartupDialog()->CanTerminate()) << "no farm is open at start-up";
            StartupDialog()->btnClose()->click();
            EXPECT_TRUE(
                WaitFor([this] { return !StartupDialog(); }, "the start-up check's dialog to be freed"))
                << "freed once closed";
        } else {
            // Nobody closes a dialog in this case, so it has to go by itself.
            EXPECT_TRUE(
                WaitFor([this] { return !StartupDialog(); }, "the start-up check's dialog to be freed"))
                << published;
        }
        EXPECT_TRUE(Window->isVisible());
        // Drops the window while the site it was pointed at still exists; the next round makes a
        // new one.
        Window.reset();
    }
}

TEST_F(MainUpdates, FollowingTheAddressWithAnUnsavedFarmKeepsTheProgramRunning)
{
    TLocalUpdateSite site(QByteArray::number(UpdateVersionCode().toInt() + 1));
    Start();
    Window->SetUpdateWebDir(site.Folder());
    TFarm& farm = AddSample();
    Show(&farm);
    QString said;
    // The unsaved round comes first, because the saved one closes the window.
    for (const bool saved : {false, true}) {
        Desktop.Opened.clear();
        farm.SetSaved(saved);
        // The user waits for the answer, follows the address and closes
        // what is still open.
        const TModalAnswer<TfrmUpdates> user(
            "the update site's answer in the dialog",
            [&said](TfrmUpdates& Dialog) {
                // Copied here because this runs while the menu command is still inside the modal
                // dialog, and the text is checked after it.
                said = Says(Dialog);
                Dialog.lblURLClick();
                // With an unsaved farm the dialog stays open, and must be dismissed for trigger()
                // to return. With a saved one it has already closed.
                if (Dialog.isVisible())
                    Dialog.reject();
            },
            [](TfrmUpdates& Dialog) { return Dialog.Latest() >= 0; });
        Command("itmUpdates")->trigger();
        // Lets events still queued by the click run before the window's state is checked.
        QApplication::processEvents();
        EXPECT_TRUE(said.startsWith(QLatin1String("A new version of Ruvelo Lite is available.")))
            << said.toStdString();
        EXPECT_EQ(Desktop.Opened.size(), 1u) << saved;
        EXPECT_EQ(Window->isVisible(), !saved) << "the program ends only with every farm saved";
    }
}

} // namespace
