#pragma once

#include "shell/frames/FrameDisplay.h"

class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class TPlan;
class TStoreObject;

// The Lite stock screen: the farm's enterprises, each followed by its
// mobs, listed on the left; on the right the head counts by month of the
// enterprise chosen, or the stock report of the mob chosen. Each line
// carries its object and its kind, so a mob's name is never read as a
// command.
class TFrameLiteStock2 : public TFrameDisplay
{
public:
    // The kind of a line, kept in its data.
    enum TLineKind
    {
        lkEnterprise = 1,
        lkMob = 2
    };
    static constexpr int ObjectRole = Qt::UserRole;
    static constexpr int KindRole = Qt::UserRole + 1;

    explicit TFrameLiteStock2(QWidget* Parent = nullptr);
    ~TFrameLiteStock2() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameLiteStock2>(); }

    void Refresh() override;
    void TidyUp() override;
    void ClearSelection() { FSelObj = nullptr; }

    QTreeWidget* TreeView1() const { return FTreeView1; }
    QWidget* PanelPlot() const { return FpnlPlot; }
    // The view shown beside the list; nullptr when none.
    TFrameDisplay* SubView() const { return FFrameDisplay; }
    TStoreObject* Selection() const { return FSelObj; }
    TPlan* Plan() const { return FPlan; }

    // The object of a line; nullptr for none.
    static TStoreObject* LineObject(const QTreeWidgetItem* Item);

protected:
    // The list's share follows the screen's width until the user moves it.
    void resizeEvent(QResizeEvent* Event) override;
    // A list of another width has its lines' heights worked out again.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The list's share of the screen.
    void PlaceSplitter();
    void FillTree();
    void ShowSubFrame();
    void FreeSubFrame();
    void TreeView1Click();

    QWidget* FpnlLeft;
    QTreeWidget* FTreeView1;
    QSplitter* FSplitter;
    QWidget* FpnlPlot;
    TFrameDisplay* FFrameDisplay = nullptr;
    TStoreObject* FSelObj = nullptr;
    TPlan* FPlan = nullptr;
    bool FFilling = false;
    bool FSplitMoved = false;
};
