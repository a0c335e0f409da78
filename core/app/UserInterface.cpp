#include "core/app/UserInterface.h"

#include "livestock/MateNumWarning.h"

#include <cmath>

// Off unless asked for: Qt writes a category's debug lines by default.
Q_LOGGING_CATEGORY(lcRuveloDebug, "ruvelo.debug", QtInfoMsg)

namespace {

class TSilentUserInterface : public IUserInterface
{
public:
    void ShowMessage(const QString&) override {}
};

TSilentUserInterface SilentUserInterface;
IUserInterface* InstalledInterface = nullptr;

} // namespace

void IUserInterface::ShowMessageBox(const QString& Text, TMessageKind)
{
    ShowMessage(Text);
}

TMessageButton IUserInterface::AskOkCancel(const QString&, TMessageKind)
{
    return mbCancel;
}

TMessageButton IUserInterface::AskYesNoCancel(const QString&, TMessageKind)
{
    return mbCancel;
}

TMessageButton IUserInterface::AskYesNo(const QString&, TMessageKind, TMessageButton)
{
    return mbNo;
}

void IUserInterface::AskMateNumWarning(TMateNumWarning& Warning)
{
    switch (AskYesNoCancel(Warning.Question(), mkConfirmation)) {
    case mbYes:
        Warning.ChooseReset();
        break;
    case mbNo:
        Warning.ChooseKeep();
        break;
    case mbOK:
    case mbCancel:
        Warning.ChooseCancel();
        break;
    }
}

int IUserInterface::TextWidth(const QString& Text, const TTextFont& Font)
{
    // An average glyph is about three quarters of the point size in pixels
    // at 96 dots per inch.
    return static_cast<int>(std::lround(Text.size() * Font.PointSize * 0.75));
}

void SetUserInterface(IUserInterface* Interface)
{
    InstalledInterface = Interface;
}

IUserInterface& UserInterface()
{
    return InstalledInterface ? *InstalledInterface : SilentUserInterface;
}

TBusyCursorScope::TBusyCursorScope() : FInterface(UserInterface())
{
    FInterface.BeginBusy();
}

TBusyCursorScope::~TBusyCursorScope()
{
    FInterface.EndBusy();
}

void DebugOutput(const QString& Line)
{
    qCDebug(lcRuveloDebug).noquote() << Line;
}

void SetDebugOutputOn(bool On)
{
    // The program's one rule: without it every category is as its default
    // and the environment's rules leave it.
    QLoggingCategory::setFilterRules(On ? QStringLiteral("ruvelo.debug.debug=true") : QString());
}
