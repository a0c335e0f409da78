#pragma once

#include <QLoggingCategory>
#include <QString>

class TMateNumWarning;

// What the model asks of the user interface. The model never includes a
// widget: it talks to the one installed IUserInterface, which the program
// shell implements and tests replace with a recording fake. With none
// installed a do-nothing default answers, so that the model also runs where
// nobody is watching (tests, the data dump).

// The icon and caption of a message box.
enum TMessageKind
{
    mkInformation,
    mkWarning,
    mkError,
    mkConfirmation
};

// The button that closed a message box.
enum TMessageButton
{
    mbOK,
    mbCancel,
    mbYes,
    mbNo
};

// The font a text is measured in.
struct TTextFont
{
    QString Family = QStringLiteral("Arial");
    int PointSize = 8;
    bool Bold = false;
};

class IUserInterface
{
public:
    virtual ~IUserInterface() = default;

    // A plain message box with an OK button.
    virtual void ShowMessage(const QString& Text) = 0;
    // A message box of a kind with an OK button.
    virtual void ShowMessageBox(const QString& Text, TMessageKind Kind);
    // OK and Cancel: answers mbOK or mbCancel (closing the box is Cancel).
    // Without a user the answer is Cancel, the choice that changes nothing.
    virtual TMessageButton AskOkCancel(const QString& Text, TMessageKind Kind);
    // Yes, No and Cancel: answers mbYes, mbNo or mbCancel (closing is Cancel).
    virtual TMessageButton AskYesNoCancel(const QString& Text, TMessageKind Kind);
    // Yes and No, Default (mbYes or mbNo) being the button Enter presses:
    // answers mbYes or mbNo (closing the box is No). Without a user the
    // answer is No.
    virtual TMessageButton AskYesNo(const QString& Text, TMessageKind Kind, TMessageButton Default);
    // Whether fixed numbers of dams mated follow a change of a mob's opening
    // number: the answer is chosen on Warning. By default its question as
    // Yes (the numbers change), No (they stay fixed) or Cancel.
    virtual void AskMateNumWarning(TMateNumWarning& Warning);
    // The busy cursor: shown from the first BeginBusy until the matching
    // EndBusy. Pairs nest; use TBusyCursorScope rather than calling these.
    virtual void BeginBusy() {}
    virtual void EndBusy() {}
    // The width in pixels of Text drawn in Font on the screen. Without a
    // screen, an estimate from the point size.
    virtual int TextWidth(const QString& Text, const TTextFont& Font);
};

// Installs the user interface (not owned; it must outlive its installation).
// nullptr installs the do-nothing default again.
void SetUserInterface(IUserInterface* Interface);
// The installed user interface, or the do-nothing default.
IUserInterface& UserInterface();

// Shows the busy cursor for the lifetime of the object, also when an
// exception passes.
class TBusyCursorScope
{
public:
    TBusyCursorScope();
    ~TBusyCursorScope();
    TBusyCursorScope(const TBusyCursorScope&) = delete;
    TBusyCursorScope& operator=(const TBusyCursorScope&) = delete;

private:
    IUserInterface& FInterface;
};

// Diagnostic lines for a developer: no log file is written, the lines go to
// this logging category ("ruvelo.debug") and from there to the console or a
// debugger. A normal run writes none: the window's diagnostics mode turns
// them on, and so does Qt's logging rule for any run, also a data dump
// (QT_LOGGING_RULES="ruvelo.debug.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcRuveloDebug)

void DebugOutput(const QString& Line);
// Turns the diagnostic lines on, or back to what the logging rules say.
void SetDebugOutputOn(bool On);
