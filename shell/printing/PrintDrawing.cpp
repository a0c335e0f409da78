/*
 * Draws the pages of the print queue and the single picture of a print item. BuildPages gives
 * FPages one drawing function per page; each calls DrawPage, which plays the page's blocks, adds
 * headings and collects file names for the footer. TPrintItem::Picture joins an item's blocks into
 * one picture, and CopyToClipboard turns that into an image. Both paths share DrawBlockPicture and
 * DrawHeadings, which work in whatever coordinates the caller gives.
 */
#include "shell/printing/PrintDrawing.h"

#include "controls/PrintDevice.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/ProgramVersion.h"
#include "core/calendar/DateText.h"
#include "core/undo/Clock.h"
#include "shell/printing/PicturePlayer.h"
#include "shell/printing/PrintQueue.h"
#include "shell/printing/Trace.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>

namespace {

// Arial of a size in points at a resolution, sized in pixels so that the
// text measures the same on every device the page is played on.
QFont ArialFontAt(int Points, int Resolution)
{
    QFont font(QStringLiteral("Arial"));
    // At 600 dots per inch 8 points come to 66.67 pixels before rounding. Qt does not accept a
    // pixel size of 0, hence the minimum of 1.
    font.setPixelSize(std::max(1, Nearest(Points * Resolution / 72.0)));
    return font;
}

// The width of a text in the canvas's font.
int TextWidth(const QPainter& Canvas, const QString& Text)
{
    return Canvas.fontMetrics().horizontalAdvance(Text);
}

// Draws a text whose top left lies at (X, Top).
void TextOut(QPainter& Canvas, int X, int Top, const QString& Text)
{
    // drawText expects the baseline, so the ascent is added to the top.
    Canvas.drawText(QPoint(X, Top + Canvas.fontMetrics().ascent()), Text);
}

// The largest image the clipboard is given, in pixels: a tall item at the
// print resolution would take hundreds of megabytes.
constexpr double MaxClipboardPixels = 12e6;

} // namespace

// Dest is where the whole picture would lie, and Clip is the part of it that may show; the two may
// differ.
void DrawBlockPicture(QPainter& Canvas, const TPrintBlock& Block, const QRectF& Dest, const QRectF& Clip)
{
    const QPicture* picture = Block.Picture();
    if (!picture)
        return;
    const QRect bound = picture->boundingRect();
    // An empty bound would divide by zero below, and an empty destination has nothing to show.
    if (bound.width() <= 0 || bound.height() <= 0 || Dest.width() <= 0 || Dest.height() <= 0)
        return;
    QTransform placement;
    // The calls take effect in reverse order: bound's corner moves to the origin, is scaled, then
    // moves to Dest. With a bound of 200 x 100 at (10, 20) and a Dest of 400 x 200 at (50, 60),
    // the point (110, 70) becomes (100, 50), (200, 100) and finally (250, 160).
    placement.translate(Dest.left(), Dest.top());
    placement.scale(Dest.width() / bound.width(), Dest.height() / bound.height());
    placement.translate(-bound.left(), -bound.top());
    PlayClipped(Canvas, *picture, placement, Clip);
}

// The pen is left to the caller, but the canvas keeps the last font set here.
void DrawHeadings(QPainter& Canvas, const TPrintItem& Item, const THeadingPlace& Place, int Resolution)
{
    if (!Item.Heading().isEmpty()) {
        // The heading takes half the height of its place: 200 units at 600 per inch give 12
        // points. A place too low for one point gets no text.
        const int points = Nearest(Place.DY * 0.5 / Resolution * 72);
        if (points > 0) {
            QFont font = ArialFontAt(points, Resolution);
            font.setBold(true);
            Canvas.setFont(font);
            // A heading on its own starts lower, at Y25; with a subheading it moves up to Y5 to
            // leave room for the one at Y60.
            const int top = Item.SubHeading().isEmpty() ? Place.Y25 : Place.Y5;
            // TextWidth measures in the canvas's font, so the font must be set before the text is
            // centred.
            TextOut(Canvas, Place.XCentre - TextWidth(Canvas, Item.Heading()) / 2, top, Item.Heading());
        }
    }
    if (!Item.SubHeading().isEmpty()) {
        const int points = Nearest(Place.DY * 0.3 / Resolution * 72);
        if (points > 0) {
            QFont font = ArialFontAt(points, Resolution);
            font.setItalic(true);
            Canvas.setFont(font);
            TextOut(Canvas, Place.XCentre - TextWidth(Canvas, Item.SubHeading()) / 2, Place.Y60,
                    Item.SubHeading());
        }
    }
}

void DrawFooter(QPainter& Canvas, int PageWidth, int PageHeight, int Resolution, const QString& Printed,
                QString Files, int Page, int PageCount)
{
    Canvas.setFont(ArialFontAt(8, Resolution));
    Canvas.setPen(Qt::black);
    const int top = PageHeight - Canvas.fontMetrics().height();
    TextOut(Canvas, 0, top, Printed);
    const QString pageText = QStringLiteral("Page %1 of %2").arg(Page).arg(PageCount);
    // The two trailing spaces are measured but not drawn, which keeps the page number off the
    // right edge.
    const int rightWidth = TextWidth(Canvas, pageText + QStringLiteral("  "));
    TextOut(Canvas, PageWidth - rightWidth, top, pageText);
    if (Files.isEmpty())
        return;
    const int leftWidth = TextWidth(Canvas, Printed);
    // Measures Files afresh in the current font on each call, so it must be called again after the
    // text or the font changes. The widths on either side stay those of the 8 point font.
    const auto spaceLeft = [&] { return PageWidth - leftWidth - rightWidth - TextWidth(Canvas, Files); };
    int gap = spaceLeft();
    // Names that do not fit are first shortened, from "north.rvx, south.tvn" to "north,south", and
    // only then set in a smaller font.
    if (gap < 0) {
        static const QRegularExpression kinds(QStringLiteral("\\.(rvx|tvn)"),
                                              QRegularExpression::CaseInsensitiveOption);
        Files.remove(kinds);
        Files.replace(QStringLiteral(", "), QStringLiteral(","));
        gap = spaceLeft();
    }
    if (gap < 0) {
        Canvas.setFont(ArialFontAt(6, Resolution));
        gap = spaceLeft();
    }
    gap = std::max(gap, 0);
    // The names are centred in the free space: with a page of 1000, 300 used on the left, 150 on
    // the right and names 250 wide, the gap is 300 and they start at 450. The top is worked out
    // again because the smaller font is less high.
    TextOut(Canvas, leftWidth + gap / 2, PageHeight - Canvas.fontMetrics().height(), Files);
}

void AddFileName(QString& Files, const QString& Name)
{
    if (Files.contains(Name))
        return;
    if (!Files.isEmpty())
        Files += QStringLiteral(", ");
    Files += Name;
}

void TPrintQueue::BuildPages()
{
    Trace(QStringLiteral("BuildPages"));
    FPages.Clear();
    // The time is taken once, so that all pages carry the same one.
    const TDateTime noted = Now();
    const QString printed = QStringLiteral("Printed by ") + ProductNameAndVersion() + QStringLiteral(" on ") +
                            FormatDateTime(QStringLiteral("dd mmm yy "), noted) +
                            QLocale().toString(DateTimeToQt(noted).time(), QLocale::ShortFormat);
    const int pageCount = FFrames.MaxPageNum();
    for (int n = 1; n <= pageCount; ++n) {
        Trace(QStringLiteral("Add Page"));
        // The page number and the text are captured by value, so each function keeps its own page.
        // The queue is captured by pointer and must be alive, with its frames in place, whenever
        // one runs.
        FPages.Add(
            [this, n, pageCount, printed](QPainter& Canvas) { DrawPage(Canvas, n, pageCount, printed); },
            QRect(0, 0, FPageWidth, FPageHeight));
    }
    Trace(QStringLiteral("BuildPages finally 3"));
    Trace(QStringLiteral("End BuildPages"));
}

void TPrintQueue::DrawPage(QPainter& Canvas, int PageNum, int PageCount, const QString& Printed)
{
    QString files;
    for (int i = 0; i < FFrames.Count(); ++i) {
        const TPrintFrame* frame = FFrames.Frames(i);
        if (frame->PageNum() != PageNum)
            continue;
        const TPrintBlock& block = *frame->Block();
        AddFileName(files, block.RuveloFile());
        const QRectF clip = frame->ClipRect().ToQRect();
        DrawBlockPicture(Canvas, block, frame->DestRect().ToQRect(), clip);
        if (block.HasHeader()) {
            // DrawBlockPicture has put the canvas's clip back, so the headings need it set again.
            // The restore then frees the footer from it.
            Canvas.save();
            Canvas.setClipRect(clip);
            Canvas.setPen(Qt::black);
            DrawHeadings(Canvas, *block.Parent(),
                         {frame->HeaderXPos(50), frame->HeaderYPos(5), frame->HeaderYPos(25),
                          frame->HeaderYPos(60), frame->HeaderDY()},
                         FPixelsPerInch);
            Canvas.restore();
        }
        Trace(QStringLiteral("BuildPages finally 1"));
    }
    Trace(QStringLiteral("Draw Footer"));
    // The footer comes last because files is complete only after the loop.
    DrawFooter(Canvas, FPageWidth, FPageHeight, FPixelsPerInch, Printed, files, PageNum, PageCount);
    Trace(QStringLiteral("BuildPages finally 2"));
}

QPicture TPrintItem::Picture() const
{
    QPicture result;
    if (FList.empty())
        return result;
    const TPrintBlock& first = *FList.front();
    const QPicture* firstPicture = first.Picture();
    // The first block's width becomes the unit for the whole picture: the ratios of the blocks and
    // of the header below are multiplied by it. Without a picture there the result stays empty.
    const int w = firstPicture ? firstPicture->boundingRect().width() : 0;
    if (w <= 0)
        return result;
    QPainter canvas(&result);
    int y = 0;
    for (std::size_t i = 0; i < FList.size(); ++i) {
        const TPrintBlock& block = *FList[i];
        const int bh = Nearest(block.AspectRatio() * w);
        // Only the first block keeps its column header; ch is the strip cut from the top of each
        // later one.
        const int ch = i == 0 ? 0 : Nearest(block.ColHeaderHeight() * w);
        // A later block is shifted up by ch and clipped, so its header strip stays hidden. With w
        // 1000, a ratio of 0.5 and a header of 0.05, it is 500 high, starts 50 above y and moves y
        // on by 450. The clip reaches 2 units past each end, so that lines on a joint are not cut.
        DrawBlockPicture(canvas, block, QRectF(0, y - ch, w, bh), QRectF(0, y - 2, w, bh - ch + 2 + 2));
        y += bh - ch;
    }
    if (first.HasHeader()) {
        const double left = first.HeaderLeft() * w;
        const double width = (first.HeaderRight() - first.HeaderLeft()) * w;
        const double height = (first.HeaderBottom() - first.HeaderTop()) * w;
        const int top = Nearest(first.HeaderTop() * w);
        canvas.setPen(Qt::black);
        // An item outside a queue has no resolution of its own to ask for and takes the default.
        TPrintQueue* queue = FParent ? FParent->Parent() : nullptr;
        const int resolution = queue ? queue->PixelsPerInch() : TPrintQueue::DefaultPixelsPerInch;
        // The same percentages as on a printed page: 50 across, then 5, 25 and 60 down.
        DrawHeadings(canvas, *this,
                     {Nearest(width * 50 / 100) + Nearest(left), top + Nearest(height * 5 / 100),
                      top + Nearest(height * 25 / 100), top + Nearest(height * 60 / 100), Nearest(height)},
                     resolution);
    }
    canvas.end();
    // Set after the painter has ended, this replaces the bounds gathered from the drawing, which
    // could include the overhang at the joints.
    result.setBoundingRect(QRect(0, 0, w, Nearest(AspectRatio() * w)));
    return result;
}

void TPrintItem::CopyToClipboard() const
{
    const QPicture picture = Picture();
    const QRect bound = picture.boundingRect();
    // An item with nothing to show leaves the clipboard as it was.
    if (bound.width() <= 0 || bound.height() <= 0)
        return;
    // The product is taken as a double because it could overflow an int.
    const double pixels = static_cast<double>(bound.width()) * bound.height();
    // The root spreads the reduction over both sides: 6000 x 8000 is 48 million pixels, the scale
    // becomes 0.5 and the image 3000 x 4000, which is 12 million.
    const double scale = pixels > MaxClipboardPixels ? std::sqrt(MaxClipboardPixels / pixels) : 1.0;
    QImage image(std::max(1, Nearest(bound.width() * scale)), std::max(1, Nearest(bound.height() * scale)),
                 QImage::Format_RGB32);
    // A new image has undefined content, and this format has no transparency, so the background
    // must be filled.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image goes to the clipboard.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        // The image was sized in the picture's own units, so Qt's scale for the image's resolution
        // must not come on top.
        PlayUnscaled(painter, picture);
    }
    QGuiApplication::clipboard()->setImage(image);
}
