#include "shell/files/Mailer4.h"

#include "core/stream/Errors.h"

#include <QDir>
#include <QProcess>

bool TPlatformLauncher::StartDetached(const QString& Program, const QStringList& Arguments)
{
    return QProcess::startDetached(Program, Arguments);
}

TMailer4::TMailer4(IProcessLauncher* Launcher) : FLauncher(Launcher ? Launcher : &FPlatformLauncher) {}

QString TMailer4::Program()
{
    return QStringLiteral("xdg-email");
}

QStringList TMailer4::Arguments(const QString& FileName, const QString& Email)
{
    QStringList arguments{QStringLiteral("--attach"), FileName};
    if (!Email.isEmpty())
        arguments << Email;
    return arguments;
}

void TMailer4::SendFile()
{
    // The address goes to the mail program as its recipient: nothing is put
    // on the clipboard or typed into whatever window has the focus.
    if (!FLauncher->StartDetached(Program(), Arguments(FFileName, FEmail)))
        throw EInOutError(QStringLiteral("The mail program (%1) could not be started to send \"%2\".")
                              .arg(Program(), QDir::toNativeSeparators(FFileName)));
}

void MailFile(const QString& FileName, const QString& Email, IProcessLauncher* Launcher)
{
    TMailer4 mailer(Launcher);
    mailer.SetFileName(FileName);
    mailer.SetEmail(Email);
    mailer.SendFile();
}
