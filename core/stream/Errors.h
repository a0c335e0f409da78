#pragma once

#include <QString>

#include <stdexcept>

// An input or output failure: a file that cannot be opened, read or written.
class EInOutError : public std::runtime_error
{
public:
    explicit EInOutError(const QString& Message)
        : std::runtime_error(Message.toStdString()), FMessage(Message)
    {}
    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};

// A stream that is damaged, ends early or is of a kind or version this program
// refuses. The file commands recognise it, close the half-read farm and show
// the message.
class EFileFormatError : public EInOutError
{
public:
    using EInOutError::EInOutError;
};

// A text that does not convert to a number. The message quotes the text.
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const QString& Message)
        : std::runtime_error(Message.toStdString()), FMessage(Message)
    {}
    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};

// The message of an error for the user: an input or output failure's or a
// refused number's own, else the error's text.
QString ErrorMessage(const std::exception& Error);
// The message of an error met while a file was read, naming the file:
// "Cannot read \"<file>\": " + the error's message, or that message alone
// where it names the file already.
QString ReadErrorMessage(const QString& FileName, const std::exception& Error);

// "\"abc\" is not a valid number": the one wording for every refused number.
QString InvalidNumberMessage(const QString& Text);
// "\"abc\" is not a valid date": the same for a refused date.
QString InvalidDateMessage(const QString& Text);
