#pragma once

#include <QScrollArea>

class TFrameDisplay;

// A scroll area around a view: the view fills the area while the area holds
// what the view needs (its layout's least size, and a property page's whole
// card); where the room runs out, the area scrolls instead of cutting the
// view or pressing the panes beside it.
class TViewScroll : public QScrollArea
{
public:
    explicit TViewScroll(QWidget* Parent = nullptr);

    // Takes the view into the area. Its owner frees a view it replaces
    // first; one still in the area is freed with it.
    void SetView(TFrameDisplay* View);
    TFrameDisplay* View() const;
    // Sets the view's least size to its card again.
    void FitView();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};
