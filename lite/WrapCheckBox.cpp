/*
 * Draws a check box with a word-wrapped caption and tells layouts how tall it must be at a given
 * width. Measuring and painting share the caption's left edge, the wrap flags and the one-line
 * height from QCheckBox::sizeHint, so the space asked for fits the lines drawn.
 */
#include "lite/WrapCheckBox.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>
#include <climits>

namespace {

// Used for both measuring and drawing; differing flags could break the lines in different places
// and cut the caption.
constexpr int WrapFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

} // namespace

TWrapCheckBox::TWrapCheckBox(const QString& Text, QWidget* Parent) : QCheckBox(Text, Parent)
{
    // Narrower than its caption, and as high as its lines at that width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum, QSizePolicy::CheckBox);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int TWrapCheckBox::TextLeft() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this).left();
}

QRect TWrapCheckBox::TextBounds(int Width) const
{
    // At least one pixel wide, even when Width is less than the box itself takes; the height is in
    // effect without limit.
    return fontMetrics().boundingRect(QRect(0, 0, std::max(Width - TextLeft(), 1), INT_MAX / 2), WrapFlags,
                                      text());
}

QSize TWrapCheckBox::sizeHint() const
{
    return QCheckBox::sizeHint();
}

QSize TWrapCheckBox::minimumSizeHint() const
{
    int word = 0;
    for (const QString& part : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        word = std::max(word, fontMetrics().horizontalAdvance(part));
    const QSize line = QCheckBox::sizeHint();
    // Never wider than the whole caption on one line; a caption without words leaves word at 0.
    return {std::min(line.width(), TextLeft() + word + 2), line.height()};
}

int TWrapCheckBox::heightForWidth(int Width) const
{
    // The lines below the first add to the height of a box on one line.
    const int line = QCheckBox::sizeHint().height();
    // With a font height of 16, a one-line box of 20 and a caption wrapped to 48, the result is 20
    // + 32 = 52. The floor of 0 keeps an empty caption from shrinking the box.
    return line + std::max(TextBounds(Width).height() - fontMetrics().height(), 0);
}

void TWrapCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The box stands beside the first line.
    const int line = QCheckBox::sizeHint().height();
    QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    // Placed by the one-line height and not the widget's, so the box does not slide down to the
    // middle of a caption of several lines.
    box.moveTop((line - box.height()) / 2);
    QStyleOptionButton indicator = option;
    indicator.rect = box;
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);
    const QRect text(TextLeft(), (line - fontMetrics().height()) / 2, width() - TextLeft(), height());
    style()->drawItemText(&painter, text, WrapFlags, palette(), isEnabled(), this->text(),
                          QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = TextBounds(width()).translated(text.topLeft()).adjusted(-1, -1, 1, 1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool TWrapCheckBox::hitButton(const QPoint& Pos) const
{
    return rect().contains(Pos);
}
