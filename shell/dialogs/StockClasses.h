#pragma once

#include "shell/files/FileDialogs.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFairReport;
class TReportCell;
class TReportCellEdit;
class TStockClassLine;
class TStockClassScheme;

// "Stock Classes": the program's stock-class schemes (StockClassSchemes).
// The user chooses the current scheme; makes, copies, renames, deletes,
// exports and imports schemes; and edits the rules of a scheme's lines in
// a grid that reads as sentences: "Born as a" Lamb, "becomes a" Hogget "in
// the following" July. The built-in scheme is shown but not edited.
//
// Changes are written to the schemes' files when the window closes; the
// caller then asks AnyChanges whether the farms' classes must be worked out
// again.
class TfrmStockClasses : public QDialog
{
public:
    // Where the Help button's page goes: the main window's help pane.
    using THelpEvent = std::function<void(const QString& Page, bool AlwaysShow)>;

    explicit TfrmStockClasses(QWidget* Parent = nullptr);
    ~TfrmStockClasses() override;

    // The export and import dialogs: the platform's unless another was
    // installed (not owned; nullptr puts it back).
    void SetFileDialogs(IFileDialogs* Dialogs);
    // Without a handler the Help button is hidden.
    void SetOnHelp(THelpEvent Handler);

    // Some scheme or rule changed, or another scheme became current.
    bool AnyChanges() const { return FAnyChanges; }
    TStockClassScheme* SelScheme() const { return FSelScheme; }
    TStockClassLine* SelLine() const { return FSelLine; }

    void FormShow();
    // The scheme of a node of the scheme tree becomes the one shown.
    void SelectScheme(QTreeWidgetItem* Node);
    // The line of a node of the line tree (none for a divider) is edited.
    void SelectLine(QTreeWidgetItem* Node);
    void btnAddSchemeClick();
    void btnSelectClick();
    void btnDuplicateClick();
    void btnDeleteClick();
    void itmRenameClick();
    void btnExportClick();
    void btnImportClick();
    void btnClearClick();
    void btnHelpClick();
    // The name typed into a scheme's node.
    void TreeViewSchemesEdited(QTreeWidgetItem* Node, const QString& Text);

    QTreeWidget* TreeViewSchemes() const { return FTreeViewSchemes; }
    QTreeWidget* TreeViewLines() const { return FTreeViewLines; }
    TFairReport* FairReport1() const { return FFairReport1; }
    QWidget* pnlScheme() const { return FpnlScheme; }
    QWidget* pnlLine() const { return FpnlLine; }
    QLabel* pnlSchemeHeader() const { return FpnlSchemeHeader; }
    QLabel* pnlLineHeader() const { return FpnlLineHeader; }
    QToolButton* btnClear() const { return FbtnClear; }
    QToolBar* ToolBar1() const { return FToolBar1; }
    QMenu* mnuScheme() const { return FmnuScheme; }
    QAction* btnNew() const { return FbtnNew; }
    QAction* btnSelect() const { return FbtnSelect; }
    QAction* btnDuplicate() const { return FbtnDuplicate; }
    QAction* btnDelete() const { return FbtnDelete; }
    QAction* btnExport() const { return FbtnExport; }
    QAction* btnImport() const { return FbtnImport; }
    QAction* btnHelp() const { return FbtnHelp; }
    QAction* itmRename() const { return FitmRename; }
    QAction* itmDuplicate() const { return FitmDuplicate; }
    QAction* itmDelete() const { return FitmDelete; }

protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;

private:
    QAction* AddCommand(const char* Name, const QString& Text, void (TfrmStockClasses::*Handler)());
    void FillSchemeTree();
    void FillLineTree();
    void UpdateButtons();
    // The grid's rows follow the selected line's rules.
    void RefreshGrid();
    void GetCell(TReportCell& ACell);
    void AfterEdit(TReportCellEdit& ACell);
    // Saves every user scheme when something changed, and removes the
    // files that renamed schemes were kept in.
    void SaveChanges();

    QToolBar* FToolBar1;
    QTreeWidget* FTreeViewSchemes;
    QWidget* FpnlScheme;
    QLabel* FpnlSchemeHeader;
    QTreeWidget* FTreeViewLines;
    QWidget* FpnlLine;
    QLabel* FpnlLineHeader;
    QToolButton* FbtnClear;
    TFairReport* FFairReport1;
    QMenu* FmnuScheme;
    QAction* FbtnNew;
    QAction* FbtnSelect;
    QAction* FbtnDuplicate;
    QAction* FbtnDelete;
    QAction* FbtnExport;
    QAction* FbtnImport;
    QAction* FbtnHelp;
    QAction* FitmRename;
    QAction* FitmDuplicate;
    QAction* FitmDelete;

    TStockClassLine* FSelLine = nullptr;
    TStockClassScheme* FSelScheme = nullptr;
    bool FAnyChanges = false;
    bool FFirstTimeHelp = true;
    // The trees are being filled: their selection is not the user's.
    bool FFilling = false;
    // The files of schemes renamed here, removed once the schemes are saved
    // under their new names.
    QStringList FRenamedFiles;
    THelpEvent FOnHelp;
    TPlatformFileDialogs FPlatformDialogs;
    IFileDialogs* FDialogs = &FPlatformDialogs;
};
