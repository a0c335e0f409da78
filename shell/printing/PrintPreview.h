#pragma once

#include <QDialog>
#include <QPoint>

#include <memory>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QAction;
class QSplitter;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class IPrintDialogs;
class TPrintItem;
class TPrintQueue;

// The window of the print queue: it lists the queued items, shows the built
// pages one at a time, and lets the user reorder items by dragging one onto
// another, delete them, change their placement and headings, change the
// scale, set up the page, copy an item to the clipboard and print. One
// lives for the program's run, hidden until a view's Print or the Show
// Print Preview command shows it; it stays above the other windows and
// keeps its selection, page and scale while hidden. It installs itself as
// the queue's preview and takes itself out when it goes.
class TfrmPrintPreview : public QDialog
{
public:
    explicit TfrmPrintPreview(TPrintQueue& Queue, QWidget* Parent = nullptr);
    ~TfrmPrintPreview() override;

    // Shows the window, or builds everything again when it is shown. An
    // error on the way is reported with the print trace as its text.
    void ShowPreview();
    // The printer's dialogs; Qt's until others are set. Not owned.
    void SetDialogs(IPrintDialogs* Dialogs) { FDialogs = Dialogs; }

    // The shown page from 0; -1 when there is none.
    int PageNum() const { return FPageNum; }
    int OnePageScale() const { return FOnePageScale; }
    TPrintItem* SelItem() const { return FSelItem; }
    // The queue's node of an item; nullptr when none.
    QTreeWidgetItem* NodeOf(const TPrintItem* AItem) const;

    QTreeWidget* TreeView1() const { return FTreeView1; }
    QWidget* pnlPage() const { return FpnlPage; }
    QLabel* Image1() const { return FImage1; }
    QLabel* lblPageNum() const { return FlblPageNum; }
    QComboBox* cbxScale() const { return FcbxScale; }
    QMenu* mnuPrintItem() const { return FmnuPrintItem; }
    QMenu* mnuPosition() const { return FmnuPosition; }
    QToolButton* Button(const QString& Name) const;
    QPushButton* btnLater() const { return FbtnLater; }
    QPushButton* btnPrintNow() const { return FbtnPrintNow; }
    // An item of the pop-up menus by name ("itmDelete", "itmStartOnNewPage",
    // "itmCopyToClipboard", "itmProperties", ...).
    QAction* MenuItem(const QString& Name) const;

    // The window's commands, as their buttons and menu items run them.
    void btnNextPageClick();
    void btnPrevPageClick();
    void DeleteClick();
    void btnClearAllClick();
    void btnPrintSetupClick();
    void btnSmallerClick();
    void btnLargerClick();
    void btnOnePageClick();
    void StartOnNewPageClick();
    void CopyToClipboardClick();
    void PropertiesClick();
    void btnPrintNowClick();

protected:
    void done(int Result) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void BuildToolbars();
    void BuildMenus();
    QToolButton* AddButton(QWidget* Bar, const char* Name, const QString& Hint, const QIcon& Icon,
                           void (TfrmPrintPreview::*Handler)());

    void FormShow();
    void FormClose();
    void CalculatePreviewSize();
    void UpdatePreview();
    void UpdateControls();
    void FillQueueTree();
    void FullRefresh(bool UpdateNode = true);
    void RenderPage();

    void TreeClick();
    bool TreeMouseDown(QMouseEvent* Event);
    bool TreeMouseMove(QMouseEvent* Event);
    bool TreeMouseUp(QMouseEvent* Event);
    void DropOnto(TPrintItem* Target);
    void EndDrag();
    void SetPosition(int Position);
    void EditHeading(bool Sub);
    void cbxScaleChange(int Index);
    void ApplyScale(int Percent);
    TPrintItem* ItemOf(const QTreeWidgetItem* Node) const;
    IPrintDialogs& Dialogs();

    TPrintQueue& FQueue;
    std::unique_ptr<IPrintDialogs> FQtDialogs;
    IPrintDialogs* FDialogs = nullptr;
    int FPageNum = 0;
    int FOnePageScale = 0;
    bool FDragStarted = false;
    bool FDragging = false;
    QPoint FDragStart;
    QTreeWidgetItem* FDragNode = nullptr;
    TPrintItem* FDragObject = nullptr;
    QTreeWidgetItem* FDropNode = nullptr;
    TPrintItem* FDropObject = nullptr;
    TPrintItem* FSelItem = nullptr;
    QPoint FMousePt;
    // The last print went through to where the print dialog chose: later
    // prints go there too. A print that fails clears it, so that the next
    // one asks where to print again.
    bool FPrinterChosen = false;
    bool FShowing = false;

    QSplitter* FSplitter;
    QWidget* FpnlLeft;
    QTreeWidget* FTreeView1;
    QLabel* FlblPageNum;
    QComboBox* FcbxScale;
    QWidget* FpnlClient;
    QWidget* FpnlPage;
    QLabel* FImage1;
    QPushButton* FbtnLater;
    QPushButton* FbtnPrintNow;
    QStatusBar* FStatusBar;
    QMenu* FmnuPrintItem;
    QMenu* FmnuPosition;
};
