#pragma once

#include <QString>

// What a file dialog is asked: its title, the folder it starts in, the
// name it suggests, its filter in Qt's form ("Ruvelo Lite files (*.rvl)")
// and the extension added to a name typed without one.
struct TFileDialogRequest
{
    QString Title;
    QString Folder;
    QString FileName;
    QString Filter;
    QString DefaultExtension;
};

// The file dialogs of the file commands. The program uses the platform's
// (Qt's) dialogs; tests install a script. Each answers the chosen file, or
// an empty text when the user cancelled.
class IFileDialogs
{
public:
    virtual ~IFileDialogs() = default;

    virtual QString OpenFile(const TFileDialogRequest& Request) = 0;
    // Asks before an existing file is overwritten.
    virtual QString SaveFile(const TFileDialogRequest& Request) = 0;
};

// Qt's file dialogs, resizable, over the active window.
class TPlatformFileDialogs : public IFileDialogs
{
public:
    QString OpenFile(const TFileDialogRequest& Request) override;
    QString SaveFile(const TFileDialogRequest& Request) override;
};

// A filter written "Description|*.a;*.b" (pairs joined by "|") in Qt's
// form "Description (*.a *.b)" (filters joined by ";;"). A description's
// own bracketed list of patterns is replaced by the pattern part.
QString QtFileFilter(const QString& Filter);
