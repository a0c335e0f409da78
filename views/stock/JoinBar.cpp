/*
 * Draws a bracket to the right of a group of fields and keeps it in step with them. The bar
 * filters its fields' events, and a move, resize, show or hide makes Place() work out the geometry
 * again from JoinLine(). Painting then relies on the widget's size alone. The fields are held
 * through QPointer, so one may be destroyed before the bar.
 */
#include "views/stock/JoinBar.h"

#include "controls/fields/EditPanel.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The bar's width: its arms and its line, within the space a grid leaves
// between two columns of fields.
constexpr int JoinBarWidth = 4;
// Thickness of the vertical line and of the arms; the other 2 of the 4 pixels are the arms' reach.
constexpr int JoinBarLine = 2;

} // namespace

TJoinBar::TJoinBar(QWidget* Parent, std::vector<TEditPanel*> Fields) : QWidget(Parent)
{
    // The bar is raised above its siblings, so clicks must pass through it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    for (TEditPanel* field : Fields) {
        FFields.emplace_back(field);
        field->installEventFilter(this);
    }
    Place();
}

TJoinBar::~TJoinBar()
{
    for (const QPointer<TEditPanel>& field : FFields)
        if (field)
            field->removeEventFilter(this);
}

QLine TJoinBar::JoinLine() const
{
    int right = 0;
    int top = 0;
    int bottom = 0;
    int shown = 0;
    for (const QPointer<TEditPanel>& field : FFields) {
        // Asks about visibility relative to the parent, so the line can be worked out before the
        // parent itself is on screen.
        if (!field || !field->isVisibleTo(parentWidget()))
            continue;
        const TFieldBox box = field->FieldFrame();
        const QPoint origin = field->pos();
        const int middle = origin.y() + (box.Top + box.Bottom) / 2;
        right = std::max(right, origin.x() + box.Right);
        // The first shown field seeds both ends; starting from the initial 0 would pin the top to
        // the parent's edge.
        top = shown == 0 ? middle : std::min(top, middle);
        bottom = shown == 0 ? middle : std::max(bottom, middle);
        ++shown;
    }
    // Fields side by side have equal middles and leave no height to draw, so they give a null line
    // too.
    if (shown < 2 || bottom <= top)
        return {};
    // With the widest box ending at 200, the line's x is 200 + 4 - 2 = 202.
    return QLine(right + JoinBarWidth - JoinBarLine, top, right + JoinBarWidth - JoinBarLine, bottom);
}

bool TJoinBar::eventFilter(QObject* Watched, QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        Place();
        break;
    default:
        break;
    }
    // The event is only observed and still reaches the field.
    return QWidget::eventFilter(Watched, Event);
}

void TJoinBar::Place()
{
    const QLine line = JoinLine();
    if (line.isNull()) {
        // An empty geometry hides the bar without hide(), and paintEvent skips it.
        setGeometry(0, 0, 0, 0);
        return;
    }
    // The arms reach back to the boxes' right edge; half the line's width
    // above and below lets the arms be drawn whole.
    setGeometry(line.x1() - (JoinBarWidth - JoinBarLine), line.y1() - JoinBarLine / 2, JoinBarWidth,
                line.y2() - line.y1() + JoinBarLine);
    // Fields created later would otherwise be stacked over the bar.
    raise();
    update();
}

void TJoinBar::paintEvent(QPaintEvent*)
{
    if (width() == 0 || height() == 0)
        return;
    QPainter painter(this);
    const QColor colour =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    const int line = JoinBarLine;
    painter.fillRect(width() - line, 0, line, height(), colour);
    painter.fillRect(0, 0, width(), line, colour);
    painter.fillRect(0, height() - line, width(), line, colour);
}
