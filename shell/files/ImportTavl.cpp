/*
 * Lets the user pick a farm file, lists what it holds and imports the selected items into the open
 * farm. Execute asks for the file, loads it and then runs the dialog; accepting it passes the
 * selected rows to TFarmImport, which does the copying. A row's number is also its index in the
 * import's entries, so the list must keep their order. FFilling marks changes the code itself
 * makes to the list, which would otherwise be taken for the user's renames.
 */
#include "shell/files/ImportTavl.h"

#include "controls/widgets/WidgetTypes.h"
#include "core/farm/Farm.h"
#include "shell/files/FileDialogs.h"
#include "shell/files/ImportChooseScenario.h"
#include "shell/main/Guard.h"
#include "shell/main/ImageLists.h"
#include "shell/main/Pictures.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int ClientWidth = 570;
constexpr int ClientHeight = 356;
constexpr int BottomHeight = 41;

// The list's pictures by the index its entries give: enterprises of beef
// (0), deer (1) and sheep (7), feeds by class (2 conserved, 3 cash crop,
// 4 feed crop, 5 bought only, 16 forage), 6 block, 8 price schedule, 9 the
// automatic schedule, 10 contract, 11 pasture type, 12 tax year.
QList<QPixmap> ImportImages()
{
    const QList<QPixmap> tree = TreeImages();
    const auto text = [](const char* Text) { return TextGlyph(QLatin1String(Text)).pixmap(QSize(16, 16)); };
    QList<QPixmap> images;
    // The position in this list is the index an entry gives, so the order must not change. The
    // three empty pictures fill 13 to 15 and keep forage at 16.
    images << tree.value(3) << tree.value(4) << text("Hy") << text("Ca") << text("Fc") << text("Bu")
           << tree.value(0) << tree.value(2) << text("$") << text("A$") << text("C") << text("P") << text("T")
           << QPixmap() << QPixmap() << QPixmap() << text("Fo");
    return images;
}

} // namespace

// The farm is held by reference in the import and has to outlive the dialog.
TfrmImportTavl::TfrmImportTavl(TFarm& Into, IFileDialogs& Dialogs, QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FImport(Into), FDialogs(Dialogs), FImageList2(ImportImages())
{
    setObjectName(QStringLiteral("frmImportTavl"));
    setFont(ArialFont(8));
    resize(ClientWidth, ClientHeight);
    // Relies on the resize above, since rect() must already have its final size for the window to
    // be centred.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FListView1 = new QListWidget(this);
    FListView1->setObjectName(QStringLiteral("ListView1"));
    FListView1->setViewMode(QListView::ListMode);
    FListView1->setFlow(QListView::TopToBottom);
    FListView1->setWrapping(true);
    FListView1->setResizeMode(QListView::Adjust);
    FListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FListView1->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    FListView1->setIconSize(QSize(16, 16));
    layout->addWidget(FListView1, 1);
    // Follows the selection rather than clicks, so choosing rows with the keyboard also switches
    // OK on and off.
    connect(FListView1, &QListWidget::itemSelectionChanged, this,
            [this] { RunGuarded([this] { ListView1Click(); }); });
    // This signal comes for changes made by code as well as for finished edits; ListView1Edited
    // tells them apart by FFilling.
    connect(FListView1, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* Item) { RunGuarded([this, Item] { ListView1Edited(Item); }); });

    FpnlBottom = new QWidget(this);
    FpnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    FpnlBottom->setFixedHeight(BottomHeight);
    layout->addWidget(FpnlBottom);
    auto* picture = new QLabel(FpnlBottom);
    picture->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    picture->setGeometry(8, 12, 16, 16);
    FHint = new QLabel(QStringLiteral("Shift-click or Ctrl-click to select more than one item."), FpnlBottom);
    FHint->setObjectName(QStringLiteral("lblHint"));
    FHint->setGeometry(30, 12, 330, 16);
    FbtnOK = new QPushButton(QStringLiteral("OK"), FpnlBottom);
    FbtnOK->setObjectName(QStringLiteral("btnOK"));
    FbtnOK->setDefault(true);
    FbtnOK->setEnabled(false);
    FbtnCancel = new QPushButton(QStringLiteral("Cancel"), FpnlBottom);
    FbtnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(FbtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(FbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmImportTavl::~TfrmImportTavl() = default;

// One folder shared by all instances for as long as the program runs, empty until a first file has
// been loaded. It is returned by reference so that Execute can assign to it.
QString& TfrmImportTavl::LastImportDir()
{
    static QString folder;
    return folder;
}

void TfrmImportTavl::Execute()
{
    TFileDialogRequest request;
    request.Title = QStringLiteral("Import From:");
    request.Folder = LastImportDir();
    request.Filter = QtFileFilter(QStringLiteral("Ruvelo Files|*.tvn;*.rvx;*.rvl"));
    request.DefaultExtension = QStringLiteral("rvx");
    const QString chosen = FDialogs.OpenFile(request);
    if (chosen.isEmpty())
        return;
    // Loading comes before exec(), so an error from the reader leaves this method with no dialog
    // shown and the remembered folder unchanged.
    LoadSourceFarm(chosen);
    exec();
    // Kept whether the import was accepted or cancelled, since the file itself could be read.
    LastImportDir() = QFileInfo(chosen).absolutePath();
}

void TfrmImportTavl::LoadSourceFarm(const QString& FileName)
{
    FImport.LoadSourceFarm(FileName);
    setWindowTitle(FImport.Caption());
    // Setting an item's flags once it is in the list emits itemChanged, which without this mark
    // would call Rename for each row being filled in.
    FFilling = true;
    FListView1->clear();
    for (const TImportEntry& entry : FImport.Entries()) {
        // Each item is appended on creation, so row n shows entry n. An image index outside the
        // list gives an empty picture.
        auto* item = new QListWidgetItem(FImageList2.value(entry.Image), entry.Caption(), FListView1);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    FFilling = false;
    // Called directly so that OK matches the refilled list, in which nothing is selected yet,
    // without depending on a selection signal.
    ListView1Click();
}

void TfrmImportTavl::ListView1Click()
{
    FbtnOK->setEnabled(!FListView1->selectedItems().isEmpty());
}

void TfrmImportTavl::ListView1Edited(QListWidgetItem* Item)
{
    if (FFilling)
        return;
    // The row is -1 for an item that is not in the list, and that is no valid entry index.
    const int row = FListView1->row(Item);
    if (row < 0)
        return;
    const QString caption = FImport.Rename(row, Item->text());
    // The caption to show can differ from the typed text: blanks, for instance, rename nothing and
    // bring the old caption back. Writing it emits itemChanged again, so FFilling is set around it
    // to prevent a second Rename.
    if (Item->text() != caption) {
        FFilling = true;
        Item->setText(caption);
        FFilling = false;
    }
}

// Goes through the rows from the top because ImportSelected expects list order, whatever order the
// user selected in: picking row 4 and then row 1 gives 1, 4.
std::vector<int> TfrmImportTavl::SelectedEntries() const
{
    std::vector<int> rows;
    for (int row = 0; row < FListView1->count(); ++row)
        if (FListView1->item(row)->isSelected())
            rows.push_back(row);
    return rows;
}

// Both accept() and reject() end here, so this one place serves OK and Cancel. The import runs
// before the base call closes the window, which lets the destination question open over it.
void TfrmImportTavl::done(int Result)
{
    if (Result == QDialog::Accepted) {
        const std::vector<int> selected = SelectedEntries();
        if (!selected.empty())
            RunGuarded([this, &selected] {
                // The import calls this only when it needs a destination. Closing the question
                // without a choice returns no value, which is different from false (the Actual)
                // and makes the import change nothing.
                FImport.ImportSelected(selected, [this]() -> std::optional<bool> {
                    TfrmImportChooseScenario question(this);
                    if (!question.Execute())
                        return std::nullopt;
                    return question.IsPlan();
                });
            });
    }
    QDialog::done(Result);
}

void TfrmImportTavl::resizeEvent(QResizeEvent* Event)
{
    QDialog::resizeEvent(Event);
    // The buttons are 25 high in a panel of 41, so they start at 8. At a width of 570, OK spans
    // 388 to 463 and Cancel 473 to 548, clear of the hint, which ends at 360. The window's width
    // serves for the panel because the layout has no margins.
    const int top = (BottomHeight - 25) / 2;
    FbtnOK->setGeometry(width() - 182, top, 75, 25);
    FbtnCancel->setGeometry(width() - 97, top, 75, 25);
}
