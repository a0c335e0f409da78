/*
 * Docks views as panels in one column: a panel is built around a frame made from its class, added
 * to FList in top to bottom order, then sized. ArrangePanels chooses dock heights from the current
 * count and column height, and PlacePanels turns them into geometry. Closing takes a panel out of
 * FList at once but leaves its deletion to the event loop, so layout and lookups stop counting it
 * before it is gone. The column owns the docked widgets through Qt's parent link; FList merely
 * borrows them.
 */
#include "shell/frames/ViewPanels.h"

#include "core/undo/UndoObject.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

TViewPanel::TViewPanel()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

TViewPanel::~TViewPanel() = default;

void TViewPanel::SetFrame(TViewFrame* Value)
{
    FFrame = Value;
    layout()->addWidget(Value);
}

TPanelRegistry::~TPanelRegistry()
{
    // FParentPanel is a QPointer, so it reads null here when the column was destroyed first.
    if (FParentPanel)
        FParentPanel->removeEventFilter(this);
}

void TPanelRegistry::SetParentPanel(QWidget* Value)
{
    if (FParentPanel)
        FParentPanel->removeEventFilter(this);
    FParentPanel = Value;
    if (FParentPanel) {
        FParentPanel->installEventFilter(this);
        // The panels go with their column.
        connect(FParentPanel, &QObject::destroyed, this, [this] { FList.clear(); });
    }
}

TViewPanel* TPanelRegistry::AddPanel(TViewFrameClass FrameClass)
{
    if (!FParentPanel)
        return nullptr;
    auto* panel = new TViewPanel();
    TViewFrame* frame = FrameClass.Create(panel);
    panel->SetFrame(frame);
    frame->SetMiniature(true);
    frame->SetIsShelved(true);
    frame->SetShowPopout(false);
    frame->SetShowCloseBox(true);
    frame->SetOnCloseBox([this](TViewFrame* Sender) { ClosePanel(Sender); });
    // setParent leaves a widget hidden, so the panel stays out of sight until the caller shows it.
    panel->setParent(FParentPanel);
    FList.push_back(panel);
    ArrangePanels();
    return panel;
}

void TPanelRegistry::ArrangePanels()
{
    if (!FParentPanel)
        return;
    const bool any = !FList.empty();
    FParentPanel->setVisible(any);
    if (FParentSplitter)
        FParentSplitter->setVisible(any);
    if (!any)
        return;
    // With a column 601 high, three panels get 200, 200 and 0, and the last fills the 201 left; a
    // lone panel gets 300.
    const int share = FParentPanel->height() / Count();
    for (std::size_t i = 0; i < FList.size(); ++i) {
        const bool last = i + 1 == FList.size();
        if (FList.size() == 1)
            FList[i]->SetDockHeight(share / 2);
        else
            FList[i]->SetDockHeight(last ? 0 : share);
    }
    PlacePanels();
}

void TPanelRegistry::PlacePanels()
{
    if (!FParentPanel)
        return;
    const int width = FParentPanel->width();
    const int height = FParentPanel->height();
    int top = 0;
    for (TViewPanel* panel : FList) {
        const int own = panel->DockHeight() > 0 ? panel->DockHeight() : std::max(0, height - top);
        panel->setGeometry(0, top, width, own);
        top += own;
    }
}

bool TPanelRegistry::eventFilter(QObject* Watched, QEvent* Event)
{
    // A resize keeps the dock heights chosen earlier: two panels in a column grown from 600 to 800
    // become 300 and 500 high.
    if (Watched == FParentPanel && Event->type() == QEvent::Resize)
        PlacePanels();
    return QObject::eventFilter(Watched, Event);
}

void TPanelRegistry::Remove(std::size_t Index)
{
    TViewPanel* panel = FList[Index];
    FList.erase(FList.begin() + static_cast<std::ptrdiff_t>(Index));
    // A close box calls from inside the panel's own view: the event loop
    // frees it; until then it stays in the column, hidden.
    panel->hide();
    panel->deleteLater();
}

void TPanelRegistry::ClosePanel(TViewFrame* Sender)
{
    const auto found = std::find_if(FList.begin(), FList.end(),
                                    [Sender](const TViewPanel* Panel) { return Panel->Frame() == Sender; });
    if (found == FList.end())
        return;
    Remove(static_cast<std::size_t>(found - FList.begin()));
    ArrangePanels();
}

void TPanelRegistry::ClosePanelsFor(const TUndoObject* AObject)
{
    std::size_t i = 0;
    while (i < FList.size()) {
        const TUndoObject* shown = FList[i]->Frame() ? FList[i]->Frame()->SelObject() : nullptr;
        // After a removal the next panel has moved into slot i, so i stays. IsDescendantOf is
        // called on the shown object, which must therefore still exist.
        if (shown && AObject && (shown == AObject || shown->IsDescendantOf(AObject)))
            Remove(i);
        else
            ++i;
    }
}

void TPanelRegistry::CloseVanished(const std::function<bool(const TUndoObject*)>& Exists)
{
    std::size_t i = 0;
    bool closed = false;
    while (i < FList.size()) {
        const TUndoObject* shown = FList[i]->Frame() ? FList[i]->Frame()->SelObject() : nullptr;
        if (shown && !Exists(shown)) {
            // The frame lives on until the event loop frees it, so it must not keep a pointer to
            // the vanished object.
            FList[i]->Frame()->ClearSelObject();
            Remove(i);
            closed = true;
        } else {
            ++i;
        }
    }
    if (closed)
        ArrangePanels();
}

void TPanelRegistry::Clear()
{
    while (!FList.empty())
        Remove(0);
}

void TPanelRegistry::TidyUp()
{
    // Walks a copy, so that panels added or closed during a TidyUp cannot invalidate the loop's
    // iterators.
    for (TViewPanel* panel : std::vector<TViewPanel*>(FList))
        if (panel->Frame())
            panel->Frame()->TidyUp();
}

void TPanelRegistry::Refresh()
{
    for (TViewPanel* panel : std::vector<TViewPanel*>(FList))
        if (panel->Frame())
            panel->Frame()->Refresh();
}
