#include "shell/frames/ViewHeader.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>

#include <vector>

namespace {

// The part of the header's caption room its parents leave in sight: a
// view's page scrolls in a pane that may be narrower than the page, and a
// view set inside another may lie partly beyond the panel that holds it.
QRect RoomInSight(const QWidget& Header)
{
    QRect seen = Header.rect();
    QPoint offset(0, 0);
    for (const QWidget* child = &Header; !child->isWindow() && child->parentWidget();
         child = child->parentWidget()) {
        offset += child->pos();
        seen &= child->parentWidget()->rect().translated(-offset);
    }
    return seen.isEmpty() ? Header.contentsRect() : seen & Header.contentsRect();
}

// Paints the header again when the part of it in sight changes without the
// header itself changing: its page scrolled, its pane or a panel holding
// it resized.
class THeaderSight : public QObject
{
public:
    explicit THeaderSight(TViewHeader* Header) : QObject(Header), FHeader(Header)
    {
        Header->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched == FHeader) {
            if (Event->type() == QEvent::Show || Event->type() == QEvent::ParentChange)
                WatchParents();
        } else if (Event->type() == QEvent::Move || Event->type() == QEvent::Resize) {
            if (FHeader->isVisible())
                FHeader->update();
        }
        return false;
    }

private:
    // The parents are found again each time the header shows: a view is
    // put into its pane after it is made.
    void WatchParents()
    {
        for (const QPointer<QWidget>& parent : FParents)
            if (parent)
                parent->removeEventFilter(this);
        FParents.clear();
        for (QWidget* parent = FHeader->parentWidget(); parent && !parent->isWindow();
             parent = parent->parentWidget()) {
            parent->installEventFilter(this);
            FParents.emplace_back(parent);
        }
    }

    TViewHeader* FHeader;
    std::vector<QPointer<QWidget>> FParents;
};

} // namespace

TViewHeader::TViewHeader(QWidget* Parent) : QLabel(Parent)
{
    setAlignment(Qt::AlignCenter);
    new THeaderSight(this);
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
    const QFontMetrics metrics = fontMetrics();
    // Fitted to what the user sees of the header, not to the whole strip.
    const int room = std::max(0, RoomInSight(*this).width());
    const auto fits = [&](const QString& Text) { return metrics.horizontalAdvance(Text) <= room; };
    QString shown = text();
    if (fits(shown))
        return shown;
    // The farm's name in brackets heads every title of the farm: it goes
    // first, then the view's own name, which the view list beside shows,
    // then the kind an enterprise's name starts with; the object the view
    // is for stays, as far as the room allows.
    const qsizetype open = shown.indexOf(QLatin1Char('['));
    const qsizetype close = shown.indexOf(QLatin1Char(']'), open);
    if (open >= 0 && close > open)
        shown = (shown.left(open) + shown.mid(close + 1)).simplified();
    if (fits(shown))
        return shown;
    if (const qsizetype forAt = shown.indexOf(QLatin1String(" for ")); forAt >= 0)
        shown = shown.mid(forAt + 5);
    if (fits(shown))
        return shown;
    // An enterprise's kind before " - " is shared by its like ("Breeding
    // Cows - Buy Replacements", "Breeding Cows - Breed Replacements").
    if (const qsizetype dash = shown.indexOf(QLatin1String(" - ")); dash >= 0)
        shown = shown.mid(dash + 3);
    if (fits(shown))
        return shown;
    // A mob's name after its enterprise's stays whole where it can, the
    // enterprise's cut; else the mob's start.
    if (const qsizetype colon = shown.lastIndexOf(QLatin1String(": ")); colon > 0) {
        const QString mob = shown.mid(colon);
        const int rest = room - metrics.horizontalAdvance(mob);
        const QString enterprise = metrics.elidedText(shown.left(colon), Qt::ElideRight, rest);
        if (rest > 0 && enterprise.size() > 1)
            return enterprise + mob;
        return metrics.elidedText(shown.mid(colon + 2), Qt::ElideRight, room);
    }
    return metrics.elidedText(shown, Qt::ElideMiddle, room);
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
    painter.drawText(RoomInSight(*this), static_cast<int>(alignment()), ShownText());
}
