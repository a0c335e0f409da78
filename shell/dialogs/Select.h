#pragma once

#include <QDialog>

#include <functional>
#include <vector>

class QListWidget;
class QPushButton;
class TFairReport;

// "Select Mobs to Print": a list of the groups of a view's report, each to
// be ticked for printing. Items start unticked; OK offers itself once one
// is ticked.
class TfrmSelect : public QDialog
{
public:
    explicit TfrmSelect(QWidget* Parent = nullptr);
    ~TfrmSelect() override;

    // Appends an unticked item.
    void AddItem(const QString& Text);
    // Shows the dialog modally: true when closed with OK.
    bool Execute();
    bool GetChecked(int Index) const;
    int Count() const;
    // The items ticked.
    int SelCount() const;

    void btnSelectAllClick();
    // OK follows the ticks: enabled while one is ticked.
    void CheckListBox1ClickCheck();

    QListWidget* CheckListBox1() const { return FCheckListBox1; }
    QPushButton* btnSelectAll() const { return FbtnSelectAll; }
    QPushButton* btnOK() const { return FbtnOK; }
    QPushButton* btnCancel() const { return FbtnCancel; }

private:
    QListWidget* FCheckListBox1;
    QPushButton* FbtnSelectAll;
    QPushButton* FbtnOK;
    QPushButton* FbtnCancel;
};

// How a view with several printable groups lets the user choose them.
// Without groups nothing is printed (false); one group is marked for
// printing without asking (true); otherwise the dialog lists the captions
// in order, each group's include flag follows its tick (also when the user
// cancels: the ticks stand as they were left), and the answer is whether
// the user pressed OK. Execute runs the dialog; by default its Execute.
using TSelectExecute = std::function<bool(TfrmSelect& Dialog)>;
bool SelectGroupsToPrint(const QStringList& Captions, std::vector<bool>& Include, QWidget* Parent = nullptr,
                         const TSelectExecute& Execute = {});
// The same for the groups of a report grid: their captions and their
// IncludeWhenPrinting flags.
bool SelectGroupsToPrint(TFairReport& Grid, QWidget* Parent = nullptr, const TSelectExecute& Execute = {});
