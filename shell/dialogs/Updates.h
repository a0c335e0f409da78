#pragma once

#include "shell/dialogs/Desktop.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;

// "Check for Updates": whether a newer build of the running edition is
// published. The edition's update folder holds "version.txt", whose whole
// text is the published version code (the format version followed by the
// build number, 640622 for 6406 and build 22), compared with the running
// build's code.
//
// The server is asked once per dialog, and never while waiting: the request
// runs in the background and its answer arrives as an event, so no other
// handler (a timer, a click) ever runs inside the check. A request that has
// not connected and sent its answer within a second counts as no answer.
class TfrmUpdates : public QDialog
{
public:
    using TNotify = std::function<void()>;

    TfrmUpdates(QWidget* Parent, const QString& UpdateWebDir);
    ~TfrmUpdates() override;

    // The running build's code: 0 when it cannot be read.
    int GetCurrent();
    // The code GetCurrent reads; the program's own unless set.
    void SetVersionCode(const QString& Code);
    // The published code: -1 until the answer came, 0 when there was none
    // (no connection, a time-out, an HTTP error, a text that is no number).
    int Latest() const { return FLatest; }
    bool Fetching() const { return FReply != nullptr; }
    // Asks the server when that was not done yet; Done runs once the
    // published code is known (at once when it is).
    void FetchLatest(TNotify Done);
    // A newer build is published, and the running build's code is known.
    bool GetNeedsUpdate();

    // Following the address may end the program (only then is it ended,
    // by OnTerminate).
    bool CanTerminate() const { return FCanTerminate; }
    void SetCanTerminate(bool Value) { FCanTerminate = Value; }
    void SetOnTerminate(TNotify Handler) { FOnTerminate = std::move(Handler); }
    // The web browser's desktop: the platform's unless another was
    // installed (not owned; nullptr puts it back).
    void SetDesktop(IDesktop* Desktop) { FDesktop = Desktop ? Desktop : &FPlatformDesktop; }

    // The address of the update folder, as the dialog offers it.
    const QString& UpdateWebDir() const { return FUpdateWebDir; }
    // The result sentences, once the published code is known.
    void FormShow();
    // Opens the update folder in the web browser, then ends the program
    // when it may.
    void lblURLClick();

    QLabel* Label1() const { return FLabel1; }
    QLabel* Label2() const { return FLabel2; }
    QLabel* lblURL() const { return FlblURL; }
    QPushButton* btnClose() const { return FbtnClose; }

protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ReplyFinished();

    QString FUpdateWebDir;
    QString FVersionCode;
    int FCurrent = -1;
    int FLatest = -1;
    bool FCanTerminate = false;
    TNotify FOnTerminate;
    std::vector<TNotify> FWaiting;
    TPlatformDesktop FPlatformDesktop;
    IDesktop* FDesktop = &FPlatformDesktop;
    QNetworkAccessManager* FIdHTTP1;
    QNetworkReply* FReply = nullptr;

    QLabel* FLabel1;
    QLabel* FLabel2;
    QLabel* FlblURL;
    QPushButton* FbtnClose;
};
