#pragma once

#include <QString>
#include <QStringList>

// Starts a program without waiting for it. The program uses the platform's
// (QProcess); tests install a script.
class IProcessLauncher
{
public:
    virtual ~IProcessLauncher() = default;

    // False when the program could not be started.
    virtual bool StartDetached(const QString& Program, const QStringList& Arguments) = 0;
};

// QProcess::startDetached.
class TPlatformLauncher : public IProcessLauncher
{
public:
    bool StartDetached(const QString& Program, const QStringList& Arguments) override;
};

// Hands a saved farm file to the user's mail program as the attachment of a
// new message, through the desktop's "xdg-email". With an address, the
// message is addressed to it; without, the user chooses the recipient.
class TMailer4
{
public:
    // Launcher starts the mail command: the platform's unless given (not
    // owned).
    explicit TMailer4(IProcessLauncher* Launcher = nullptr);

    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }
    const QString& Email() const { return FEmail; }
    void SetEmail(const QString& Value) { FEmail = Value; }

    // Opens the new message. A mail command that cannot be started raises
    // EInOutError naming the file; nothing else is touched.
    void SendFile();

    // The program and its arguments for the file and address.
    static QString Program();
    static QStringList Arguments(const QString& FileName, const QString& Email);

private:
    TPlatformLauncher FPlatformLauncher;
    IProcessLauncher* FLauncher;
    QString FFileName;
    QString FEmail;
};

// Mails a file through a mailer on the launcher given (the platform's when
// none).
void MailFile(const QString& FileName, const QString& Email, IProcessLauncher* Launcher = nullptr);
