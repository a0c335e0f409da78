#include "shell/frames/ViewHeader.h"

#include <QPainter>

TViewHeader::TViewHeader(QWidget* Parent) : QLabel(Parent)
{
    setAlignment(Qt::AlignCenter);
}

void TViewHeader::SetEndRoom(int Pixels)
{
    const QMargins margins(Pixels, 0, Pixels, 0);
    if (contentsMargins() == margins)
        return;
    setContentsMargins(margins);
    update();
}

QString TViewHeader::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, contentsRect().width()));
}

QSize TViewHeader::minimumSizeHint() const
{
    // A long caption is cut to the room, rather than widening the view.
    const QMargins margins = contentsMargins();
    return {margins.left() + margins.right(), QLabel::minimumSizeHint().height()};
}

void TViewHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(contentsRect(), static_cast<int>(alignment()), ShownText());
}
