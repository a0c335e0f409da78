#pragma once

#include "shell/dialogs/Desktop.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QTextBrowser;
class QToolButton;

// The help pane at the right of the main window. It shows the help pages of
// the help folder (the setting "HelpDir"): a page named "stock" is the file
// "stock.htm" there. Above the page are Back, Forward, Help Index, Edit (for
// help authors, with the setting "EditHelp") and a close box; below it a
// footer with the help desk's name, telephone number and hours, as far as
// the settings file beside the program gives them ("HelpDeskName",
// "HelpDeskPhone", "HelpDeskHours"), and no footer where it gives none.
//
// The pages use the style sheet "rvxhlp.css". Each screen text size has its
// own variant, "rvxhlp1.css" to "rvxhlp5.css"; the pane serves the variant
// of the current size whenever a page asks for "rvxhlp.css", so the help
// folder is only read, never written.
class TFrameHelp : public QWidget
{
public:
    using TNotify = std::function<void()>;

    explicit TFrameHelp(QWidget* Parent = nullptr);
    ~TFrameHelp() override;

    // The page shown. Writing a name other than the one shown (letter case
    // counts) shows that page; writing the same name again does nothing.
    const QString& HelpPage() const { return FHelpPage; }
    void SetHelpPage(const QString& Value);
    // A sub-folder of the help folder that the pages are taken from, with
    // its trailing separator; empty for the help folder itself.
    const QString& Dir() const { return FDir; }
    void SetDir(const QString& Value) { FDir = Value; }
    // Shows a page; a missing page shows the index instead, and help
    // authors are told which file was missing. The exchange-rate pages go
    // to a web page of the rates, in the user's browser.
    void ShowPage(const QString& APage);
    // Takes the style of the screen text size; the page the pane shows, the
    // view's or one reached from it, is shown again in it, and a hidden
    // pane forgets its page, so that the next page set is loaded afresh.
    void UpdateTextSize();
    // The style variant served for "rvxhlp.css" (1 to 5); 0 serves the
    // style sheet itself.
    int StyleVariant() const { return FStyleVariant; }

    void SetOnCloseClick(TNotify Handler) { FOnCloseClick = std::move(Handler); }
    // Where web addresses and the Edit command go: the platform's desktop
    // unless another was installed (not owned; nullptr puts it back).
    void SetDesktop(IDesktop* Desktop) { FDesktop = Desktop ? Desktop : &FPlatformDesktop; }

    // One step of the main window's opening or closing of the pane: the
    // pane takes the width and is painted at once.
    void SetPaneWidth(int Width);
    // Told of every step, with its width.
    void SetOnPaneWidth(std::function<void(int Width)> Handler) { FOnPaneWidth = std::move(Handler); }

    void btnBackClick();
    void btnForwardClick();
    void btnIndexClick();
    void btnEditClick();
    void btnCloseClick();
    // Shows the footer's texts that are set as far as they fit: the hours
    // go first, then the help desk's name.
    void LayoutFooter();

    QTextBrowser* WebBrowser1() const { return FWebBrowser1; }
    QToolButton* btnBack() const { return FbtnBack; }
    QToolButton* btnForward() const { return FbtnForward; }
    QToolButton* btnIndex() const { return FbtnIndex; }
    QToolButton* btnEdit() const { return FbtnEdit; }
    QToolButton* btnClose() const { return FbtnClose; }
    QWidget* pnlFooter() const { return FpnlFooter; }
    QLabel* pnlHelp1() const { return FpnlHelp1; }
    QLabel* pnlHelp2() const { return FpnlHelp2; }
    QLabel* pnlHelp3() const { return FpnlHelp3; }

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    // The help folder with its trailing separator.
    static QString HelpDir();
    void Navigate(const QString& Path);
    void CommandStateChange();
    void FrameResize();

    QString FHelpPage;
    QString FIndexPage = QStringLiteral("index");
    QString FDir;
    int FStyleVariant = 0;
    TNotify FOnCloseClick;
    std::function<void(int)> FOnPaneWidth;
    TPlatformDesktop FPlatformDesktop;
    IDesktop* FDesktop = &FPlatformDesktop;

    QWidget* FpnlToolBar;
    QToolButton* FbtnBack;
    QToolButton* FbtnForward;
    QToolButton* FbtnIndex;
    QToolButton* FbtnEdit;
    QToolButton* FbtnClose;
    QTextBrowser* FWebBrowser1;
    QWidget* FpnlFooter;
    QLabel* FpnlHelp1;
    QLabel* FpnlHelp2;
    QLabel* FpnlHelp3;
};
