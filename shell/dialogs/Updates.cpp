/*
 * Compares the running build's version code with the one published on the server and words the
 * outcome for the user. Showing the dialog starts one background request through FetchLatest;
 * ReplyFinished turns the answer into FLatest and then runs the waiting callbacks, among them
 * FormShow, which picks the sentences. FLatest is the state that steers this: -1 means no answer
 * yet, 0 a failed check, and a number above 0 the published code. A click on the address label
 * arrives through the event filter, opens the folder in the browser and may then end the program.
 */
#include "shell/dialogs/Updates.h"

#include "core/app/ProductInfo.h"
#include "core/app/ProgramVersion.h"
#include "shell/main/Guard.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int TimeOutMs = 1000;

// A whole number above 0, else 0. The file may end with a line break.
int VersionCodeOf(const QString& Text)
{
    // Text that is not purely a number fails as a whole: "640622" with a line break gives 640622,
    // while "6406.22" gives 0, the same as an empty text.
    bool ok = false;
    const int code = Text.trimmed().toInt(&ok);
    return ok && code > 0 ? code : 0;
}

} // namespace

TfrmUpdates::TfrmUpdates(QWidget* Parent, const QString& UpdateWebDir)
    : QDialog(Parent), FUpdateWebDir(UpdateWebDir), FVersionCode(UpdateVersionCode())
{
    setObjectName(QStringLiteral("frmUpdates"));
    setWindowTitle(QStringLiteral("Check for Updates"));
    FIdHTTP1 = new QNetworkAccessManager(this);
    FIdHTTP1->setObjectName(QStringLiteral("IdHTTP1"));
    FIdHTTP1->setTransferTimeout(TimeOutMs);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    FLabel1 = new QLabel(this);
    FLabel1->setObjectName(QStringLiteral("Label1"));
    FLabel1->setWordWrap(true);
    QFont bold = FLabel1->font();
    bold.setBold(true);
    FLabel1->setFont(bold);
    layout->addWidget(FLabel1);
    FLabel2 = new QLabel(QStringLiteral("You can download the new version from:"), this);
    FLabel2->setObjectName(QStringLiteral("Label2"));
    FLabel2->setWordWrap(true);
    layout->addWidget(FLabel2);
    FlblURL = new QLabel(this);
    FlblURL->setObjectName(QStringLiteral("lblURL"));
    QFont link = FlblURL->font();
    link.setUnderline(true);
    FlblURL->setFont(link);
    QPalette palette = FlblURL->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    FlblURL->setPalette(palette);
    FlblURL->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter watches this label for mouse releases.
    FlblURL->installEventFilter(this);
    layout->addWidget(FlblURL);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    FbtnClose = new QPushButton(QStringLiteral("Close"), this);
    FbtnClose->setObjectName(QStringLiteral("btnClose"));
    FbtnClose->setDefault(true);
    connect(FbtnClose, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(FbtnClose);
    layout->addLayout(buttons);
    // Both stay hidden until FormShow knows which result to word.
    FLabel2->hide();
    FlblURL->hide();
    resize(380, 150);
}

TfrmUpdates::~TfrmUpdates()
{
    // An answer still on its way finds no dialog.
    if (FReply) {
        // The disconnect has to come first: abort() emits finished, which would otherwise run
        // ReplyFinished on a dialog that is being destroyed.
        FReply->disconnect(this);
        FReply->abort();
    }
}

void TfrmUpdates::SetVersionCode(const QString& Code)
{
    FVersionCode = Code;
    // Drops the cached number so that the next GetCurrent reads the new text.
    FCurrent = -1;
}

// The text is parsed on the first call and the number kept. A code that cannot be read is kept as
// 0, so it is not parsed again either.
int TfrmUpdates::GetCurrent()
{
    if (FCurrent < 0)
        FCurrent = VersionCodeOf(FVersionCode);
    return FCurrent;
}

void TfrmUpdates::FetchLatest(TNotify Done)
{
    // A failed check counts as an answer too: with FLatest at 0 the callback runs at once and no
    // second request is sent.
    if (FLatest >= 0) {
        if (Done)
            Done();
        return;
    }
    if (Done)
        FWaiting.push_back(std::move(Done));
    // A request is already under way; the callback queued above runs with its answer.
    if (FReply)
        return;
    const QUrl address(FUpdateWebDir + QStringLiteral("/version.txt"));
    QNetworkRequest request(address);
    request.setTransferTimeout(TimeOutMs);
    FReply = FIdHTTP1->get(request);
    connect(FReply, &QNetworkReply::finished, this, [this] { RunGuarded([this] { ReplyFinished(); }); });
}

void TfrmUpdates::ReplyFinished()
{
    QNetworkReply* reply = FReply;
    // Cleared before the callbacks run, so that Fetching() is already false for them. The reply is
    // still emitting its signal here, hence deleteLater rather than delete.
    FReply = nullptr;
    reply->deleteLater();
    FLatest =
        reply->error() == QNetworkReply::NoError ? VersionCodeOf(QString::fromLatin1(reply->readAll())) : 0;
    // The callbacks are moved out first, so one that calls FetchLatest again cannot change the
    // list being walked.
    const std::vector<TNotify> waiting = std::move(FWaiting);
    FWaiting.clear();
    for (const TNotify& done : waiting)
        done();
}

bool TfrmUpdates::GetNeedsUpdate()
{
    // Without both codes there is nothing to compare. Otherwise 640621 against a published 640622
    // needs an update, and equal codes do not.
    if (GetCurrent() == 0 || FLatest <= 0)
        return false;
    return GetCurrent() < FLatest;
}

void TfrmUpdates::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // Shown again after the answer came, the dialog goes straight to the result.
    if (FLatest >= 0) {
        FormShow();
        return;
    }
    FLabel1->setText(QStringLiteral("Connecting to Ruvelo server..."));
    FetchLatest([this] { FormShow(); });
}

void TfrmUpdates::FormShow()
{
    const QString product = ProductInfo().Name();
    if (GetNeedsUpdate()) {
        FLabel1->setText(QStringLiteral("A new version of ") + product + QStringLiteral(" is available."));
        FLabel2->setText(QStringLiteral("You can download the new version from:"));
        FLabel2->show();
        FlblURL->setText(FUpdateWebDir);
        FlblURL->show();
    } else if (FLatest != 0) {
        FLabel1->setText(QStringLiteral("You already have the latest version of ") + product +
                         QLatin1Char('.'));
        FLabel2->hide();
        FlblURL->hide();
    } else {
        FLabel1->setText(QStringLiteral("Unable to connect to Ruvelo server."));
        FLabel2->setText(QStringLiteral("Try again later."));
        FLabel2->show();
        FlblURL->hide();
    }
}

void TfrmUpdates::lblURLClick()
{
    // The program ends only for a browser that shows the address.
    if (!FDesktop->OpenUrl(QUrl(FUpdateWebDir)) || !FCanTerminate)
        return;
    // The dialog is closed before the program is told to end.
    accept();
    if (FOnTerminate)
        FOnTerminate();
    else
        QCoreApplication::quit();
}

bool TfrmUpdates::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FlblURL && Event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
        RunGuarded([this] { lblURLClick(); });
        // The release is consumed here and does not reach the label.
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}
