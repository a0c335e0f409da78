/*
 * Lets the user tick which groups of a report to print and turns the ticks into include flags. The
 * grid overload of SelectGroupsToPrint collects the captions, passes them to the list overload,
 * which runs the dialog if there is a choice to make, and writes the resulting flags back to the
 * groups. Captions, list items and flags are matched purely by position. The dialog stores no
 * selection of its own: the count and the OK button are worked out from the items' check states.
 */
#include "shell/dialogs/Select.h"

#include "controls/FairReport.h"
#include "shell/main/Guard.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSelect::TfrmSelect(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("frmSelect"));
    setWindowTitle(QStringLiteral("Select Mobs to Print"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(327, 359);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FCheckListBox1 = new QListWidget(this);
    FCheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    layout->addWidget(FCheckListBox1, 1);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("Panel1"));
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(8, 8, 8, 8);
    FbtnSelectAll = new QPushButton(QStringLiteral("Select All"), bottom);
    FbtnSelectAll->setObjectName(QStringLiteral("btnSelectAll"));
    FbtnOK = new QPushButton(QStringLiteral("OK"), bottom);
    FbtnOK->setObjectName(QStringLiteral("btnOK"));
    FbtnOK->setDefault(true);
    FbtnCancel = new QPushButton(QStringLiteral("Cancel"), bottom);
    FbtnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(FbtnSelectAll);
    buttons->addStretch(1);
    buttons->addWidget(FbtnOK);
    buttons->addWidget(FbtnCancel);
    layout->addWidget(bottom);

    connect(FbtnSelectAll, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnSelectAllClick(); }); });
    connect(FbtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(FbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // itemChanged also fires for changes made in code, so AddItem and Select All reach this
    // handler too. It uses FbtnOK, which therefore has to exist before the first item is added.
    connect(FCheckListBox1, &QListWidget::itemChanged, this,
            [this] { RunGuarded([this] { CheckListBox1ClickCheck(); }); });
}

TfrmSelect::~TfrmSelect() = default;

void TfrmSelect::AddItem(const QString& Text)
{
    // Giving the list as parent appends the item and hands its ownership to the list.
    auto* item = new QListWidgetItem(Text, FCheckListBox1);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // The checkable flag alone draws no box; one appears only once a check state is set.
    item->setCheckState(Qt::Unchecked);
}

bool TfrmSelect::Execute()
{
    // A list without items has raised no itemChanged, so OK would still be enabled without this
    // call.
    CheckListBox1ClickCheck();
    return exec() == QDialog::Accepted;
}

bool TfrmSelect::GetChecked(int Index) const
{
    // item() answers null for an index out of range, which then counts as unticked.
    const QListWidgetItem* item = FCheckListBox1->item(Index);
    return item && item->checkState() == Qt::Checked;
}

int TfrmSelect::Count() const
{
    return FCheckListBox1->count();
}

int TfrmSelect::SelCount() const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        if (GetChecked(i))
            ++count;
    return count;
}

void TfrmSelect::btnSelectAllClick()
{
    for (int i = 0; i < Count(); ++i)
        FCheckListBox1->item(i)->setCheckState(Qt::Checked);
    CheckListBox1ClickCheck();
}

void TfrmSelect::CheckListBox1ClickCheck()
{
    FbtnOK->setEnabled(SelCount() > 0);
}

bool SelectGroupsToPrint(const QStringList& Captions, std::vector<bool>& Include, QWidget* Parent,
                         const TSelectExecute& Execute)
{
    // Replaces whatever the vector held. On every return path it has one flag per caption, which
    // the grid overload relies on when it indexes the result.
    Include.assign(static_cast<std::size_t>(Captions.size()), true);
    if (Captions.isEmpty())
        return false;
    if (Captions.size() == 1)
        return true;
    TfrmSelect dialog(Parent);
    for (const QString& caption : Captions)
        dialog.AddItem(caption);
    // The dialog lives only until this function returns, so a supplied Execute must not keep the
    // reference.
    const bool confirmed = Execute ? Execute(dialog) : dialog.Execute();
    // Read whatever the answer was: cancelling with only the second of three captions ticked gives
    // false, true, false.
    for (int i = 0; i < Captions.size(); ++i)
        Include[static_cast<std::size_t>(i)] = dialog.GetChecked(i);
    return confirmed;
}

bool SelectGroupsToPrint(TFairReport& Grid, QWidget* Parent, const TSelectExecute& Execute)
{
    QStringList captions;
    for (int i = 0; i < Grid.GroupCount(); ++i)
        captions << Grid.Groups(i).Caption();
    std::vector<bool> include;
    const bool print = SelectGroupsToPrint(captions, include, Parent, Execute);
    // The grid must still hold the same groups in the same order as when the captions were read.
    for (int i = 0; i < Grid.GroupCount(); ++i)
        Grid.Groups(i).SetIncludeWhenPrinting(include[static_cast<std::size_t>(i)]);
    return print;
}
