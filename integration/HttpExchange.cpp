/*
 * Sends a request from a fresh worker thread and hands the result back as a value. HttpExchange
 * blocks on that thread, while Exchange runs the network objects and a local event loop on it
 * until the reply finishes or the deadline aborts it.
 */
#include "integration/HttpExchange.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

// Runs on the worker thread: every Qt object here is made, used and freed
// on it.
THttpAnswer Exchange(const THttpRequest& Request, int TimeoutMs)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(Request.Url);
    request.setTransferTimeout(TimeoutMs);
    for (const auto& [name, value] : Request.Headers)
        request.setRawHeader(name, value);
    // Declared after the manager, so the reply is freed first.
    std::unique_ptr<QNetworkReply> reply(Request.Post ? manager.post(request, Request.Body)
                                                      : manager.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer time-out restarts with every byte; the deadline bounds
    // the whole exchange, however slowly a server trickles.
    bool late = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        late = true;
        reply->abort();
    });
    deadline.start(TimeoutMs);
    // A quit sent before exec has no effect, so a reply already finished must not enter the loop.
    if (!reply->isFinished())
        loop.exec();

    THttpAnswer answer;
    answer.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An answer cut off by the deadline counts as none, even if its status had arrived.
    if (answer.Status != 0 && !late) {
        answer.Body = reply->readAll();
    } else if (late || reply->error() == QNetworkReply::OperationCanceledError ||
               reply->error() == QNetworkReply::TimeoutError) {
        answer.Status = 0;
        answer.Failure = QStringLiteral("no answer within %1 seconds").arg(TimeoutMs / 1000.0);
    } else {
        answer.Failure = reply->errorString();
    }
    return answer;
}

} // namespace

THttpAnswer HttpExchange(const THttpRequest& Request, int TimeoutMs)
{
    THttpAnswer answer;
    // Capturing by reference holds because wait returns only after the worker has ended.
    std::unique_ptr<QThread> worker(QThread::create([&] { answer = Exchange(Request, TimeoutMs); }));
    worker->start();
    worker->wait();
    return answer;
}
