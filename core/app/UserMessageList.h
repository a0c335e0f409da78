#pragma once

#include <QString>

#include <vector>

// A message for the user, kept until it can be shown.
class TUserMessage
{
public:
    explicit TUserMessage(QString Content) : FContent(std::move(Content)) {}
    const QString& Content() const { return FContent; }

private:
    QString FContent;
};

// Messages that a model run has for the user. The run must not stop for a
// dialog while views are drawn, so it queues them; the pasture model run
// shows them together when it has finished.
class TUserMessageList
{
public:
    int Count() const { return static_cast<int>(FList.size()); }
    const TUserMessage& Messages(int Index) const { return FList.at(static_cast<std::size_t>(Index)); }

    void Add(const QString& Text);
    // Adds Text unless the same text waits already: a failure met by every
    // view that reads the same result is told once.
    void AddOnce(const QString& Text);
    void Clear();
    // Shows each queued message in its own information box, in order, and
    // empties the queue. A message queued while these are shown (a dialog
    // lets timers run) waits for the next ShowAll.
    void ShowAll();

private:
    std::vector<TUserMessage> FList;
};

// The program's one message queue.
extern TUserMessageList UserMessages;
