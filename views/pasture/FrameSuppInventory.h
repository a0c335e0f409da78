#pragma once

#include "shell/frames/FrameReport.h"

#include <memory>
#include <vector>

class QMenu;
class QSplitter;
class QToolButton;
class QTreeWidget;
class TFrameSupp;
class TPlan;
class TSupplement;

// The supplements of a scenario in a tree beside the stock account of the
// one selected, with commands to add a supplement for a feed and to delete
// one that no crop produces. Adding and deleting belong to the window's
// step of the Supplements view.
class TFrameSuppInventory : public TFrameReport
{
public:
    explicit TFrameSuppInventory(QWidget* Parent = nullptr);
    ~TFrameSuppInventory() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameSuppInventory>(); }

    void Refresh() override;
    void TidyUp() override;
    void GetCSV1(QStringList& ACSV) override;
    void AddToPrintQueue(bool ANewItem) override;

    // The feeds the New menu offers, in feed-list order.
    QStringList NewItems() const;
    // Adds (or finds) the feed's supplement, marked so that it is listed
    // while still empty, and selects it.
    void NewSupplement(int FeedIndex);
    void DeleteSupplement();
    // Selects the supplement of a tree row and shows its account.
    void SelectRow(int Row);

    TSupplement* SelSupp() const { return FSelSupp; }
    QTreeWidget* TreeView1() const { return FTreeView1; }
    QToolButton* btnNew() const { return FbtnNew; }
    QToolButton* btnDelete1() const { return FbtnDelete1; }
    // The hosted account, nullptr while no supplement is selected.
    TFrameSupp* FrameDisplay() const { return FFrameDisplay.get(); }

private:
    void RebuildNewMenu();
    void RebuildTree();
    void ShowSelection();
    void TreeRowChanged();

    TPlan* FPlan = nullptr;
    std::vector<TSupplement*> FDisplaySupps;
    // Only compared with the plan's supplements: an undo may have freed it.
    TSupplement* FSelSupp = nullptr;
    bool FFilling = false;
    QSplitter* FSplitter1;
    QTreeWidget* FTreeView1;
    QWidget* FpnlPlot;
    QToolButton* FbtnNew;
    QMenu* FmnuNewSupp;
    QToolButton* FbtnDelete1;
    std::unique_ptr<TFrameSupp> FFrameDisplay;
};
