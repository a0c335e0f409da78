#pragma once

#include "shell/files/FarmImport.h"

#include <QDialog>
#include <QList>
#include <QPixmap>

class IFileDialogs;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TFarm;

// The window that imports items of another farm file into a farm: it asks
// for the file, lists what the file holds, lets the user pick (Shift- and
// Ctrl-click) and rename entries in place, and on OK copies the entries
// picked into the farm as one undo step. Cancel, or closing the window,
// imports nothing.
class TfrmImportTavl : public QDialog
{
public:
    TfrmImportTavl(TFarm& Into, IFileDialogs& Dialogs, QWidget* Parent = nullptr);
    ~TfrmImportTavl() override;

    // Asks for the file, reads it and shows the window modally; nothing
    // when the user cancels the file dialog. A file that cannot be read
    // raises the reader's error before the window shows.
    void Execute();
    // Reads the file and fills the list.
    void LoadSourceFarm(const QString& FileName);

    // Where the last source file was chosen, shared by every import.
    static QString& LastImportDir();

    TFarmImport& Import() { return FImport; }
    QListWidget* ListView1() const { return FListView1; }
    QPushButton* btnOK() const { return FbtnOK; }
    QPushButton* btnCancel() const { return FbtnCancel; }

    // Closing with OK imports the entries picked; a failing import is shown
    // and the window still closes.
    void done(int Result) override;

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void ListView1Click();
    void ListView1Edited(QListWidgetItem* Item);
    std::vector<int> SelectedEntries() const;

    TFarmImport FImport;
    IFileDialogs& FDialogs;
    QList<QPixmap> FImageList2;
    QListWidget* FListView1;
    QWidget* FpnlBottom;
    QLabel* FHint;
    QPushButton* FbtnOK;
    QPushButton* FbtnCancel;
    bool FFilling = false;
};
