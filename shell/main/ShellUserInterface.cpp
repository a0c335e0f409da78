#include "shell/main/ShellUserInterface.h"

#include "core/app/ProductInfo.h"
#include "shell/dialogs/MateNumWarning.h"
#include "shell/main/DialogOwner.h"
#include "shell/main/Guard.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>

namespace {

QMessageBox::Icon IconOf(TMessageKind Kind)
{
    switch (Kind) {
    case mkWarning:
        return QMessageBox::Warning;
    case mkError:
        return QMessageBox::Critical;
    case mkConfirmation:
        return QMessageBox::Question;
    case mkInformation:
        break;
    }
    return QMessageBox::Information;
}

// The window that was active as a dialog opened takes the keys again: where no
// window manager gives the activation back, the window stayed inactive, so
// that a field left with Tab was left without its focus-out, unread, and its
// refusal came only with the next click.
void GiveBackActivation(const QPointer<QWidget>& Window)
{
    // Not over another dialog that is still up above it.
    const QWidget* modal = QApplication::activeModalWidget();
    if (Window && Window->isVisible() && (!modal || modal == Window.data()))
        Window->activateWindow();
}

int Ask(const QString& Text, TMessageKind Kind, QMessageBox::StandardButtons Buttons,
        QMessageBox::StandardButton Escape, QMessageBox::StandardButton Default = QMessageBox::NoButton)
{
    // Made on the heap and watched: should its owner be freed while the box
    // waits, the box goes with it and the answer is the escape button's.
    const QPointer<QWidget> active = ActiveOwner();
    const QPointer<QWidget> owner = DialogOwner();
    QPointer<QMessageBox> box = new QMessageBox(IconOf(Kind), ProductInfo().Name(), Text, Buttons, owner);
    box->setEscapeButton(Escape);
    if (Default != QMessageBox::NoButton)
        box->setDefaultButton(Default);
    const int answer = box->exec();
    if (!box)
        return Escape;
    delete box;
    GiveBackActivation(active);
    return answer;
}

} // namespace

TShellUserInterface::TShellUserInterface() : FPrevious(&UserInterface())
{
    SetUserInterface(this);
}

TShellUserInterface::~TShellUserInterface()
{
    while (FBusyDepth > 0)
        EndBusy();
    SetUserInterface(FPrevious);
}

void TShellUserInterface::ShowMessage(const QString& Text)
{
    ShowMessageBox(Text, mkInformation);
}

void TShellUserInterface::ShowMessageBox(const QString& Text, TMessageKind Kind)
{
    // A message waits for the user with the normal cursor, whatever was busy.
    const bool busy = FBusyDepth > 0;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    Ask(Text, Kind, QMessageBox::Ok, QMessageBox::Ok);
    if (busy)
        QGuiApplication::restoreOverrideCursor();
}

TMessageButton TShellUserInterface::AskOkCancel(const QString& Text, TMessageKind Kind)
{
    return Ask(Text, Kind, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok
               ? mbOK
               : mbCancel;
}

TMessageButton TShellUserInterface::AskYesNoCancel(const QString& Text, TMessageKind Kind)
{
    switch (Ask(Text, Kind, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return mbYes;
    case QMessageBox::No:
        return mbNo;
    default:
        return mbCancel;
    }
}

TMessageButton TShellUserInterface::AskYesNo(const QString& Text, TMessageKind Kind, TMessageButton Default)
{
    const int answer = Ask(Text, Kind, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                           Default == mbYes ? QMessageBox::Yes : QMessageBox::No);
    return answer == QMessageBox::Yes ? mbYes : mbNo;
}

void TShellUserInterface::AskMateNumWarning(TMateNumWarning& Warning)
{
    // Watched as a message box is: a dialog freed with its owner leaves the
    // answer Cancel, as the warning starts with.
    const QPointer<QWidget> active = ActiveOwner();
    QPointer<TfrmMateNumWarning> dialog = new TfrmMateNumWarning(Warning, DialogOwner());
    dialog->exec();
    delete dialog;
    GiveBackActivation(active);
}

void TShellUserInterface::BeginBusy()
{
    if (FBusyDepth++ == 0)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void TShellUserInterface::EndBusy()
{
    if (FBusyDepth > 0 && --FBusyDepth == 0)
        QGuiApplication::restoreOverrideCursor();
}

int TShellUserInterface::TextWidth(const QString& Text, const TTextFont& Font)
{
    QFont font(Font.Family, Font.PointSize);
    font.setBold(Font.Bold);
    return QFontMetrics(font).horizontalAdvance(Text);
}

TRuveloApplication::TRuveloApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TRuveloApplication::notify(QObject* Receiver, QEvent* Event)
{
    bool handled = false;
    RunGuarded([&] { handled = QApplication::notify(Receiver, Event); });
    return handled;
}
