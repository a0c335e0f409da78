#pragma once

#include <QString>

#include <stdexcept>

// A model run that cannot go on with the farm as it stands (a block without
// a pasture type): the message says what to put right.
class EModelError : public std::runtime_error
{
public:
    explicit EModelError(const QString& Message)
        : std::runtime_error(Message.toStdString()), FMessage(Message)
    {}
    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};
