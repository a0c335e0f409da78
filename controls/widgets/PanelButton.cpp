/*
 * Paints a push or toggle button from its own fields and turns mouse events into clicks. Setters
 * store a value and ask for a repaint where it shows; paintEvent then measures arrow, glyph and
 * caption, decides what fits and hands each piece to a Draw method. FRaised is the bevel as shown:
 * a press clears it, and ApplyBevel and MouseUp work it out again from FBevelled and FDown.
 * Releases and double clicks end in Click, which runs the pop-up menu or the owner's handler;
 * either may free the button, so the event methods call Click last.
 */
#include "controls/widgets/PanelButton.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPolygon>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

// The outlines pointing left, in percent of the arrow's box.
const std::array<std::vector<QPoint>, asMini + 1> LeftArrows{{
    {{25, 50}, {75, 100}, {75, 0}},                                                   // asSingle
    {{50, 50}, {50, 0}, {0, 50}, {50, 100}, {50, 50}, {100, 100}, {100, 0}},          // asDouble
    {{38, 0}, {13, 0}, {13, 100}, {38, 100}, {38, 50}, {88, 100}, {88, 0}, {38, 50}}, // asStop
    {{50, 0}, {0, 50}, {50, 100}, {50, 75}, {100, 75}, {100, 25}, {50, 25}},          // asFat
    {{25, 25}, {0, 50}, {25, 75}, {25, 60}, {100, 60}, {100, 40}, {25, 40}},          // asThin
    {{37, 50}, {62, 75}, {62, 25}},                                                   // asMini
}};

// The step is a share of the distance to 255, so 255 itself never moves. A component of 192 with
// 50 percent gives 63 * 50 = 3150, a step of 32 and the result 224; with -50 percent it gives 160.
int Lighten(int Component, int Percent)
{
    const int product = (255 - Component) * Percent;
    // Divided by 100, halves away from zero.
    const int step = product >= 0 ? (product + 50) / 100 : -((-product + 50) / 100);
    // Percentages above 100 or far below zero would leave the byte range and spill into the
    // neighbouring component when LightenColor packs the parts.
    return std::clamp(Component + step, 0, 255);
}

} // namespace

TColor LightenColor(TColor Color, int Percent)
{
    // Red is read from the high byte here but packed into the low byte of the TColor below, so red
    // and blue change places.
    const std::uint32_t rgb = ColorToRGB(Color);
    const int red = Lighten(static_cast<int>((rgb >> 16) & 0xFF), Percent);
    const int green = Lighten(static_cast<int>((rgb >> 8) & 0xFF), Percent);
    const int blue = Lighten(static_cast<int>(rgb & 0xFF), Percent);
    return static_cast<TColor>(red | (green << 8) | (blue << 16));
}

// Only left-pointing outlines are stored; mirroring x and swapping the axes give the rest. The
// mirror must come first: for adDown the tip of asSingle goes from (25, 50) to (75, 50) and then
// to (50, 75), at the bottom. Swapped first, it would end at (50, 25) and point up.
std::vector<QPoint> ArrowCorners(TArrowStyle Style, TArrowDir Dir)
{
    std::vector<QPoint> corners = LeftArrows[static_cast<std::size_t>(Style)];
    for (QPoint& corner : corners) {
        if (Dir == adRight || Dir == adDown)
            corner.setX(100 - corner.x());
        if (Dir == adUp || Dir == adDown)
            corner = QPoint(corner.y(), corner.x());
    }
    return corners;
}

QImage MonoGlyph(const QImage& Glyph, TColor Face)
{
    const QImage source = Glyph.convertToFormat(QImage::Format_RGB32);
    // QColor::rgb gives opaque values, as pixel does for an RGB32 image, so the second pass can
    // compare pixels with these colours directly.
    const QRgb shadow = ColorToQColor(clBtnShadow).rgb();
    const QRgb highlight = ColorToQColor(clBtnHighlight).rgb();
    const QRgb face = ColorToQColor(Face).rgb();
    QImage mono(source.size(), QImage::Format_RGB32);
    for (int j = 0; j < source.height(); ++j) {
        for (int i = 0; i < source.width(); ++i) {
            const QRgb pixel = source.pixel(i, j);
            const std::array<int, 3> rgb{qRed(pixel), qGreen(pixel), qBlue(pixel)};
            // Light and mixed colours are not ink: one component above
            // 127 while another is not zero.
            bool ink = true;
            // (200, 0, 0) and (100, 100, 100) stay ink, but (200, 0, 1) does not.
            for (std::size_t a = 0; a < rgb.size() && ink; ++a) {
                for (std::size_t b = 0; b < rgb.size(); ++b) {
                    if (a != b && rgb[a] > 127 && rgb[b] != 0) {
                        ink = false;
                        break;
                    }
                }
            }
            mono.setPixel(i, j, ink ? shadow : face);
        }
    }
    // The pixel below and right is read before it is changed, so the pass
    // sees only the ink.
    for (int j = 0; j + 1 < mono.height(); ++j) {
        for (int i = 0; i + 1 < mono.width(); ++i) {
            if (mono.pixel(i, j) == shadow && mono.pixel(i + 1, j + 1) != shadow)
                mono.setPixel(i, j, highlight);
        }
    }
    return mono;
}

// The down colour is worked out once from clBtnFace; a later SetColor leaves it as it is.
TPanelButton::TPanelButton(QWidget* Parent) : QWidget(Parent), FDownColor(LightenColor(clBtnFace, 50))
{
    FFont.Font = ArialFont(8);
    setFont(FFont.Font);
    resize(50, 22);
}

TPanelButton::~TPanelButton() = default;

void TPanelButton::SetArrowStyle(TArrowStyle Value)
{
    if (FArrowStyle != Value) {
        FArrowStyle = Value;
        // A hidden arrow needs no repaint; SetArrow asks for one when the arrow appears.
        if (FArrow)
            update();
    }
}

void TPanelButton::SetArrow(bool Value)
{
    if (FArrow != Value) {
        FArrow = Value;
        update();
    }
}

void TPanelButton::SetArrowDir(TArrowDir Value)
{
    if (FArrowDir != Value) {
        FArrowDir = Value;
        if (FArrow)
            update();
    }
}

void TPanelButton::SetArrowFill(TColor Value)
{
    if (FArrowFill != Value) {
        FArrowFill = Value;
        update();
    }
}

void TPanelButton::SetArrowFrame(TColor Value)
{
    if (FArrowFrame != Value) {
        FArrowFrame = Value;
        update();
    }
}

void TPanelButton::SetArrowPos(TArrowPos Value)
{
    if (FArrowPos != Value) {
        FArrowPos = Value;
        update();
    }
}

void TPanelButton::SetBevelled(bool Value)
{
    if (FBevelled != Value) {
        FBevelled = Value;
        ApplyBevel();
    }
}

void TPanelButton::SetCaption(const QString& Value)
{
    if (FCaption != Value) {
        FCaption = Value;
        update();
    }
}

void TPanelButton::SetGlyph(const QImage& Value)
{
    FGlyph = Value;
    FGlyphPixmap = QPixmap::fromImage(Value);
    // A null image has no lower-left pixel to read, and an image with an alpha channel brings its
    // own transparency.
    if (!Value.isNull() && !Value.hasAlphaChannel()) {
        const QRgb transparent = Value.pixel(0, Value.height() - 1);
        FGlyphPixmap.setMask(QBitmap::fromImage(Value.createMaskFromColor(transparent)));
    }
    FHasMono = false;
    FMonoGlyph = QImage();
    update();
}

void TPanelButton::SetIconPos(TIconPos Value)
{
    FIconPos = Value;
    update();
}

// Repaints even when the value is unchanged.
void TPanelButton::SetDown(bool Value)
{
    FDown = Value;
    ApplyBevel();
}

// Must run after each change of FDown or FBevelled, since paintEvent looks only at FRaised.
void TPanelButton::ApplyBevel()
{
    FRaised = !FDown && FBevelled;
    update();
}

void TPanelButton::SetDownColor(TColor Value)
{
    if (FDownColor != Value) {
        FDownColor = Value;
        update();
    }
}

void TPanelButton::SetColor(TColor Value)
{
    if (FColor != Value) {
        FColor = Value;
        // The cached disabled glyph has the old face colour in its background pixels.
        FHasMono = false;
        update();
    }
}

void TPanelButton::SetEnabled(bool Value)
{
    setEnabled(Value);
    update();
}

void TPanelButton::SetFont(const TControlFont& Value)
{
    if (!(FFont == Value)) {
        FFont = Value;
        setFont(Value.Font);
        update();
    }
}

void TPanelButton::Click()
{
    if (FPopupMenu && !FMenuShowing) {
        if (!FMenuTimer) {
            FMenuTimer = new QTimer(this);
            FMenuTimer->setInterval(200);
            QObject::connect(FMenuTimer, &QTimer::timeout, this, [this] { MenuTimerTick(); });
        }
        // Set before exec, which runs its own event loop until the menu closes, so that a click
        // arriving meanwhile cannot open the menu again. The flag stays set until the timer
        // started afterwards fires.
        FMenuShowing = true;
        // A command of the menu may free the button.
        const QPointer<TPanelButton> alive(this);
        FPopupMenu->exec(mapToGlobal(QPoint(0, height() + 1)));
        if (alive)
            FMenuTimer->start();
        return;
    }
    // Toggled before the handler runs, so that OnClick already sees the new Down state.
    if (FToggle)
        SetDown(!FDown);
    const QPointer<TPanelButton> alive(this);
    if (FOnClick)
        FOnClick(this);
    if (alive)
        MouseUp();
}

// The timer repeats by default; stopping it here makes it fire once for each closing of the menu.
void TPanelButton::MenuTimerTick()
{
    if (FMenuTimer)
        FMenuTimer->stop();
    FMenuShowing = false;
}

// Brings back the bevel that a press removed. A button that is down or not bevelled stays flat.
void TPanelButton::MouseUp()
{
    if (FBevelled && !FDown)
        FRaised = true;
    update();
}

void TPanelButton::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    FPressed = true;
    FRaised = false;
    update();
}

void TPanelButton::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    // Read before the flags are cleared. A click needs a press on this button and a release inside
    // it; the release that ends a double click does not count, because mouseDoubleClickEvent has
    // already clicked.
    const bool click = FPressed && !FAfterDoubleClick && rect().contains(Event->position().toPoint());
    FPressed = false;
    FAfterDoubleClick = false;
    MouseUp();
    if (click)
        Click();
}

void TPanelButton::mouseDoubleClickEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    // The press of the second click: it clicks here, not at its release.
    FPressed = true;
    FAfterDoubleClick = true;
    FRaised = false;
    Click();
}

// Built at the first disabled paint and kept until SetGlyph or SetColor clears FHasMono.
const QImage& TPanelButton::DisabledGlyph()
{
    if (!FHasMono) {
        FMonoGlyph = MonoGlyph(FGlyph, FColor);
        FHasMono = true;
    }
    return FMonoGlyph;
}

void TPanelButton::DrawArrow(QPainter& Canvas, int X, int Row, int U)
{
    // The box side is the multiple of 4 nearest to 2 * U, so its half and quarters are whole
    // pixels. With U = 7, 14 / 4 = 3.5 rounds to 4 and the side is 16; with X = 10 the box runs
    // from 9 to 25 around the centre 17.
    const int s = 4 * Nearest(2.0 * U / 4.0);
    const int cx = X + U;
    QPolygon shape;
    for (const QPoint& corner : ArrowCorners(FArrowStyle, FArrowDir))
        shape << QPoint(cx - s / 2 + Nearest(s * corner.x() / 100.0),
                        Row - s / 2 + Nearest(s * corner.y() / 100.0));
    if (isEnabled()) {
        Canvas.setPen(ColorToQColor(FArrowFrame));
        Canvas.setBrush(ColorToQColor(FArrowFill));
        Canvas.drawPolygon(shape);
    } else {
        // The highlight copy, one pixel down and right, must be drawn first so that the shadow
        // outline lies over it and looks etched.
        Canvas.setBrush(ColorToQColor(FColor));
        Canvas.setPen(ColorToQColor(clBtnHighlight));
        Canvas.drawPolygon(shape.translated(1, 1));
        Canvas.setPen(ColorToQColor(clBtnShadow));
        Canvas.drawPolygon(shape);
    }
    Canvas.setBrush(Qt::NoBrush);
}

void TPanelButton::DrawGlyph(QPainter& Canvas, int X, int Row)
{
    const int top = Row - FGlyph.height() / 2;
    if (isEnabled())
        Canvas.drawPixmap(X, top, FGlyphPixmap);
    else
        Canvas.drawImage(X, top, DisabledGlyph());
}

void TPanelButton::DrawCaption(QPainter& Canvas, int X, int Row)
{
    const QFontMetrics metrics(FFont.Font, Canvas.device());
    // Centres the line on Row: with Row 11, height 14 and ascent 11 the text spans 4 to 18 and its
    // baseline is at 15.
    const int baseline = Row - metrics.height() / 2 + metrics.ascent();
    Canvas.setFont(FFont.Font);
    if (isEnabled()) {
        Canvas.setPen(ColorToQColor(FFont.Color));
        Canvas.drawText(X, baseline, FCaption);
    } else {
        Canvas.setPen(ColorToQColor(clBtnHighlight));
        Canvas.drawText(X + 1, baseline + 1, FCaption);
        Canvas.setPen(ColorToQColor(clBtnShadow));
        Canvas.drawText(X, baseline, FCaption);
    }
}

void TPanelButton::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    // A disabled button takes FColor even when down, matching the face colour that DisabledGlyph
    // paints around the ink.
    canvas.fillRect(rect(), ColorToQColor(FDown && isEnabled() ? FDownColor : FColor));
    if (FRaised)
        DrawEdge(canvas, rect(), clBtnHighlight, clBtnShadow);

    const QFontMetrics metrics(FFont.Font, canvas.device());
    const int u = metrics.horizontalAdvance(QLatin1Char('e'));
    const bool glyph = !FGlyph.isNull();
    const int gw = glyph ? FGlyph.width() : 0;
    const int aw = FArrow ? 2 * u : 0;
    const int tw = metrics.horizontalAdvance(FCaption);
    const int w = width();
    const int h = height();
    const bool horizontal = FIconPos == ipLeft || FIconPos == ipRight;

    // The width of the row, with gaps of u. For u = 6, an arrow of 12, a glyph of 16 and a caption
    // of 40 it is 18 + 16 + 6 + 40 = 80. In a button 50 wide the caption is dropped with its gap,
    // leaving 34, and the row starts at x = 8.
    int b = (FArrow ? aw + u : 0) + gw;
    bool caption = !FCaption.isEmpty();
    if (horizontal) {
        b += (glyph ? u : 0) + tw;
        if (!caption || b > w) {
            caption = false;
            b -= tw + u;
        }
    } else {
        caption = caption && tw <= w;
    }

    int x = (w - b) / 2;
    // Both lambdas draw at x and move it on, so the order of the calls below is the order from
    // left to right.
    const auto arrowAt = [&](TArrowPos Pos, int Row) {
        if (FArrow && FArrowPos == Pos) {
            DrawArrow(canvas, x, Row, u);
            x += aw + u;
        }
    };
    const auto glyphAt = [&](int Row) {
        if (glyph) {
            DrawGlyph(canvas, x, Row);
            x += gw + u;
        }
    };
    if (horizontal) {
        const int row = h / 2;
        arrowAt(apLeft, row);
        if (FIconPos == ipLeft)
            glyphAt(row);
        if (caption) {
            DrawCaption(canvas, x, row);
            x += tw + u;
        }
        if (FIconPos == ipRight)
            glyphAt(row);
        arrowAt(apRight, row);
    } else {
        const int above = h / 2 - u - 1;
        const int below = h / 2 + u + 1;
        // The picture leaves the middle only when a caption shares the button: with h = 40 and u =
        // 6 the two rows are 13 and 27.
        const int row = caption ? (FIconPos == ipTop ? above : below) : h / 2;
        arrowAt(apLeft, row);
        glyphAt(row);
        arrowAt(apRight, row);
        if (caption)
            DrawCaption(canvas, (w - tw) / 2, FIconPos == ipTop ? below : above);
    }
}
