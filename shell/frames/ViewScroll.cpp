#include "shell/frames/ViewScroll.h"

#include "shell/frames/FrameProperties.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>

TViewScroll::TViewScroll(QWidget* Parent) : QScrollArea(Parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The view's own fields take the focus, not the area around them.
    setFocusPolicy(Qt::NoFocus);
}

TFrameDisplay* TViewScroll::View() const
{
    return dynamic_cast<TFrameDisplay*>(widget());
}

void TViewScroll::SetView(TFrameDisplay* View)
{
    if (!View || View == widget())
        return;
    // A view still in the area goes with it, as a scroll area frees the
    // widget it held.
    setWidget(View);
    if (auto* page = dynamic_cast<TFrameProperties*>(View))
        page->PanelBack()->installEventFilter(this);
    FitView();
}

void TViewScroll::FitView()
{
    // A page's card lies outside its layout: its size is the page's least.
    if (auto* page = dynamic_cast<TFrameProperties*>(View()))
        page->setMinimumSize(page->CardExtent());
}

bool TViewScroll::eventFilter(QObject* Watched, QEvent* Event)
{
    // The area sizes the view from its least size only when the area itself
    // is laid out, not when the view is: a view whose least size shrinks
    // once it is filled would keep the width it asked for while filling.
    if (Watched == widget() && Event->type() == QEvent::LayoutRequest) {
        if (QLayout* layout = widget()->layout())
            layout->activate();
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(this, &request);
    }
    // The card grows and shrinks with the text size.
    if (Event->type() == QEvent::Resize || Event->type() == QEvent::Move)
        if (auto* page = dynamic_cast<TFrameProperties*>(View()); page && Watched == page->PanelBack())
            FitView();
    return QScrollArea::eventFilter(Watched, Event);
}
