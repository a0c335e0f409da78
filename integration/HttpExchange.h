#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// One HTTP request: GET without a body, POST with one.
struct THttpRequest
{
    QUrl Url;
    // Empty for GET.
    QByteArray Body;
    bool Post = false;
    QList<QPair<QByteArray, QByteArray>> Headers;
};

// What came back: the status and body of an answer, or, when none came, why.
struct THttpAnswer
{
    // 0 when no answer came.
    int Status = 0;
    QByteArray Body;
    // Why no answer came: refused, dropped, timed out; empty when one came.
    QString Failure;
};

// Sends the request and waits for the answer, at most TimeoutMs
// milliseconds from start to end. The exchange runs on a thread of its own,
// with its own event loop, while the calling thread waits: no event of the
// caller's thread is handled meanwhile, so no handler of the program runs
// inside a call. The request and the answer are plain copies; nothing else
// is shared with the worker.
THttpAnswer HttpExchange(const THttpRequest& Request, int TimeoutMs);
