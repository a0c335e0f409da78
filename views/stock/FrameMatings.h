#pragma once

#include "shell/frames/FrameDisplay.h"

class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFrameMating;
class TMatingYear;
class TMob;

// The "Mating" view of a mob: its apparent matings by year in a tree, with
// New Mating and Delete Mating, and the selected mating's page beside it.
// Matings of earlier years (seen through the mob it ages from) are grey and
// cannot be deleted here. The entries are the model's and may go with an
// undo: the view only compares them with the mob's entries before it uses
// one.
class TFrameMatings : public TFrameDisplay
{
public:
    using TChangeEvent = std::function<void(QObject* Sender)>;

    explicit TFrameMatings(QWidget* Parent = nullptr);
    ~TFrameMatings() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameMatings>(); }

    void Refresh() override;
    // The view's own, then the page's.
    void TidyUp() override;

    void NewMating();
    void DeleteMating();
    void TreeView1Click();
    void UpdateButtons();

    // Raised after New Mating and Delete Mating.
    void SetOnChange(TChangeEvent Handler) { FOnChange = std::move(Handler); }
    TMob* Mob() const { return FMob; }
    TMatingYear* SelMating() const { return FSelMating; }
    TFrameMating* Page() const { return FFrameDisplay; }
    QTreeWidget* TreeView1() const { return FTreeView1; }
    QWidget* pnlPlot() const { return FpnlPlot; }
    QToolButton* btnNew() const { return FbtnNew; }
    QToolButton* btnDelete() const { return FbtnDelete; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void FillTree();
    void ShowPage();
    // The entry of the mob's apparent matings at Object's address; nullptr
    // when it is no longer one of them. Object is only compared: it may be
    // gone.
    TMatingYear* LiveEntry(const void* Object) const;
    TMatingYear* EntryOf(const QTreeWidgetItem* Item) const;
    bool FemaleMob() const;

    TFrameMating* FFrameDisplay = nullptr;
    TMatingYear* FSelMating = nullptr;
    TChangeEvent FOnChange;
    TMob* FMob = nullptr;
    QSplitter* FSplitter1;
    QTreeWidget* FTreeView1;
    QWidget* FpnlPlot;
    QToolButton* FbtnNew;
    QToolButton* FbtnDelete;
};
