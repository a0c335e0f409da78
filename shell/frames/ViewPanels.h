#pragma once

#include "shell/frames/ViewFrame.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class TUndoObject;

// A docked side panel holding one view; freeing it frees the view.
class TViewPanel : public QWidget
{
public:
    TViewPanel();
    ~TViewPanel() override;

    TViewFrame* Frame() const { return FFrame; }
    void SetFrame(TViewFrame* Value);

    // Docked to the top at this height, or (0) filling the rest below the
    // panels above it.
    int DockHeight() const { return FDockHeight; }
    void SetDockHeight(int Value) { FDockHeight = Value; }

private:
    TViewFrame* FFrame = nullptr;
    int FDockHeight = 0;
};

// The views docked in the main window's right-hand column, stacked from the
// top. The panels belong to the column: they are freed with the window.
class TPanelRegistry : public QObject
{
public:
    TPanelRegistry() = default;
    ~TPanelRegistry() override;

    int Count() const { return static_cast<int>(FList.size()); }
    TViewPanel* Items(int Index) const { return FList.at(static_cast<std::size_t>(Index)); }

    // The column that receives the panels, and the splitter beside it.
    QWidget* ParentPanel() const { return FParentPanel; }
    void SetParentPanel(QWidget* Value);
    QWidget* ParentSplitter() const { return FParentSplitter; }
    void SetParentSplitter(QWidget* Value) { FParentSplitter = Value; }

    // A new panel with a miniature view of the class, which has a close box
    // and no pop-out, docked and arranged; nullptr without a column. The
    // caller gives the view its object, then shows the panel.
    TViewPanel* AddPanel(TViewFrameClass FrameClass);
    // The column and its splitter show while panels are docked. One panel
    // takes the top half of the column; of several, each but the last takes
    // an equal share from the top and the last fills the rest.
    void ArrangePanels();
    // The close box of a docked view: frees its panel and arranges the rest.
    void ClosePanel(TViewFrame* Sender);
    // Frees the panels whose view shows AObject or an object below it,
    // leaving the others where they are.
    void ClosePanelsFor(const TUndoObject* AObject);
    // Frees the panels whose view's object no longer exists, without
    // reading the object.
    void CloseVanished(const std::function<bool(const TUndoObject*)>& Exists);
    // Frees every panel, leaving the column as it is.
    void Clear();
    // Commits the edit each view still holds (TidyUp), as before a save.
    void TidyUp();
    // Refreshes every docked view.
    void Refresh();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Lays the panels out in the column as they are docked.
    void PlacePanels();
    void Remove(std::size_t Index);

    std::vector<TViewPanel*> FList;
    QPointer<QWidget> FParentPanel;
    QPointer<QWidget> FParentSplitter;
};
