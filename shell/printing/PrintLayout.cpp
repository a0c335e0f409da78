#include "controls/PrintDevice.h"
#include "controls/widgets/WidgetTypes.h"
#include "shell/printing/PrintQueue.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The fraction dropped.
int Trunc(double Value)
{
    return static_cast<int>(Value);
}

} // namespace

void TPrintFrame::Shift(int DX, int DY)
{
    FDestRect = FDestRect.Translated(DX, DY);
    FClipRect = FClipRect.Translated(DX, DY);
    FHeaderRect = FHeaderRect.Translated(DX, DY);
}

int TPrintFrame::HeaderXPos(int Pct) const
{
    return FHeaderRect.Left + Nearest(Pct * HeaderDX() / 100.0);
}

int TPrintFrame::HeaderYPos(int Pct) const
{
    return FHeaderRect.Top + Nearest(Pct * HeaderDY() / 100.0);
}

TPrintFrame* TPrintFrameList::Add(TPrintBlock* ABlock, int APageNum)
{
    FList.push_back(std::make_unique<TPrintFrame>(ABlock, APageNum));
    return FList.back().get();
}

bool TPrintFrameList::AnySplitOnPage(int PageNum) const
{
    return std::any_of(FList.begin(), FList.end(), [PageNum](const std::unique_ptr<TPrintFrame>& Frame) {
        return Frame->PageNum() == PageNum && Frame->IsSplit();
    });
}

void TPrintQueue::Repaginate()
{
    Trace(QStringLiteral("Repaginate"));
    FFrames.Clear();
    FPages.Clear();
    int page = 1;
    int column = 1;
    int y = 0;

    IPrintDevice& device = PrintDevice();
    const QRect pageRect = device.PageRect();
    const int pw = pageRect.width();
    FPageWidth = pw;
    FPageHeight = pageRect.height();
    const int cols = ColCount();
    const int q = Trunc(static_cast<double>(pw) * FPercent / 100.0);
    FPixelsPerInch = PixelsPerInch();
    Trace(QStringLiteral("PPI %1").arg(FPixelsPerInch));
    // The footer's line is kept free.
    const int r = FPageHeight - Nearest(FPixelsPerInch * 10.0 / 72.0);
    // Without a page there is nowhere to place a block, and a block could
    // never be split into pieces that fit.
    if (r <= 0 || q <= 0) {
        Trace(QStringLiteral("No page"));
        return;
    }

    const auto nextColumn = [&column, &page, cols] {
        if (++column > cols) {
            column = 1;
            ++page;
        }
    };

    Trace(QStringLiteral("Build Blocks"));
    for (int i = 0; i < FItems.Count(); ++i) {
        TPrintItem* item = FItems.Items(i);
        const int itemHeight = Trunc(item->AspectRatio() * q);
        for (int b = 0; b < item->Count(); ++b) {
            TPrintBlock* block = item->Blocks(b);
            const bool first = b == 0;
            const int fullHeight = Trunc(q * static_cast<double>(block->AspectRatio()));
            const int colHeader = Trunc(q * static_cast<double>(block->ColHeaderHeight()));
            const TPageRect header{Trunc(q * static_cast<double>(block->HeaderLeft())),
                                   Trunc(q * static_cast<double>(block->HeaderTop())),
                                   Trunc(q * static_cast<double>(block->HeaderRight())),
                                   Trunc(q * static_cast<double>(block->HeaderBottom()))};

            if (first) {
                if (item->Position() == ppNewColumn && y > 0) {
                    nextColumn();
                    y = 0;
                }
                if (item->Position() == ppNewPage && (y > 0 || column > 1)) {
                    ++page;
                    column = 1;
                    y = 0;
                }
            }

            int placed = 0; // how much of the block lies on earlier pieces
            for (;;) {
                // A block under another of its table leaves its column header
                // out: it is drawn that much higher, the header outside its
                // clip. At the top of a column it shows the header.
                int h = fullHeight;
                int ch = 0;
                if (y > 0 && placed == 0 && colHeader > 0 && block->ColHeaderHeight() > 0 &&
                    !block->HasHeader()) {
                    ch = colHeader;
                    h = fullHeight - colHeader;
                }
                bool fits = y + h - placed < r;
                // An item that fits on a page is kept together: its first
                // block waits for a column with room for all of it.
                if (fits && first && itemHeight <= r && y + itemHeight - placed >= r &&
                    item->Position() != ppCompact)
                    fits = false;
                if (fits) {
                    const int x = Nearest((2.0 * column - 1) * pw / (2.0 * cols) - q / 2.0);
                    TPrintFrame* frame = FFrames.Add(block, page);
                    frame->Place({x, y - placed - ch, x + q, y + h - placed},
                                 {x - 2, y - placed - 2, x + q, y + h - placed},
                                 header.Translated(x, y - placed), placed > 0 || (y == 0 && !first));
                    y += h;
                    break;
                }
                if (y > 0) {
                    y = 0;
                    nextColumn();
                    continue;
                }
                // Taller than what is left of a page at the top of a column:
                // this piece fills the column and the rest follows in the
                // next one.
                const int x = Nearest(static_cast<double>(column - 1) * pw / cols);
                TPrintFrame* frame = FFrames.Add(block, page);
                frame->Place({x, -placed, x + q, h - placed}, {x - 2, -placed - 2, x + q, r},
                             header.Translated(x, -placed), true);
                placed += r;
                y = r;
            }
        }
    }

    Trace(QStringLiteral("Centre on Page"));
    CentreOnPages(pw, r);
    Trace(QStringLiteral("End Repaginate"));
}

void TPrintQueue::CentreOnPages(int PageWidth, int UsableHeight)
{
    for (int n = 1; n <= FFrames.MaxPageNum(); ++n) {
        int left = INT_MAX;
        int top = INT_MAX;
        int right = INT_MIN;
        int bottom = INT_MIN;
        for (int i = 0; i < FFrames.Count(); ++i) {
            const TPrintFrame* frame = FFrames.Frames(i);
            if (frame->PageNum() != n)
                continue;
            left = std::min(left, frame->DestRect().Left);
            top = std::min(top, frame->DestRect().Top);
            right = std::max(right, frame->DestRect().Right);
            bottom = std::max(bottom, frame->DestRect().Bottom);
        }
        if (left > right)
            continue;
        const int hm = (PageWidth - (right - left)) / 2;
        const int vm = (UsableHeight - (bottom - top)) / 2;
        const int dx = hm - left;
        // A page that holds a piece of a split block keeps its top: the
        // pieces are cut at the page's height.
        const int dy = FFrames.AnySplitOnPage(n) ? 0 : std::min(hm, vm) - top;
        for (int i = 0; i < FFrames.Count(); ++i)
            if (FFrames.Frames(i)->PageNum() == n)
                FFrames.Frames(i)->Shift(dx, dy);
    }
}

int TPrintQueue::EstablishOnePageScale()
{
    Trace(QStringLiteral("EstablishOnePageScale"));
    const int own = FPercent;
    int result = 0;
    bool allFit = true;
    const auto restore = [this, own] {
        Trace(QStringLiteral("EstablishOnePageScale finally"));
        FPercent = own;
        Repaginate();
        BuildPages();
    };
    try {
        for (int percent = 10; percent <= 100; percent += 5) {
            Trace(QStringLiteral("Try %1 Percent").arg(percent));
            FPercent = percent;
            Repaginate();
            if (FFrames.MaxPageNum() > 1) {
                allFit = false;
                break;
            }
            result = percent;
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    if (allFit)
        Trace(QStringLiteral("End EstablishOnePageScale"));
    return result;
}
