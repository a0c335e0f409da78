#pragma once

#include <QRect>

#include <memory>
#include <vector>

class TPrintBlock;
class TPrintQueue;

// A rectangle of a printed page in printer pixels; right and bottom lie one
// past the last pixel.
struct TPageRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    TPageRect Translated(int DX, int DY) const { return {Left + DX, Top + DY, Right + DX, Bottom + DY}; }
    QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    bool operator==(const TPageRect&) const = default;
};

// One block, or one piece of a block, placed on a page.
class TPrintFrame
{
public:
    TPrintFrame(TPrintBlock* ABlock, int APageNum) : FBlock(ABlock), FPageNum(APageNum) {}

    // The placed block; the queue owns it.
    TPrintBlock* Block() const { return FBlock; }
    int PageNum() const { return FPageNum; }
    // Where the whole block's picture is stretched to.
    const TPageRect& DestRect() const { return FDestRect; }
    // The part of the page the block may paint.
    const TPageRect& ClipRect() const { return FClipRect; }
    // The caption place of the block's header on the page.
    const TPageRect& HeaderRect() const { return FHeaderRect; }
    // A piece of a split block, or a later block of an item that starts at
    // the top of a column.
    bool IsSplit() const { return FIsSplit; }

    void Place(const TPageRect& Dest, const TPageRect& Clip, const TPageRect& Header, bool Split)
    {
        FDestRect = Dest;
        FClipRect = Clip;
        FHeaderRect = Header;
        FIsSplit = Split;
    }
    void Shift(int DX, int DY);

    int HeaderDX() const { return FHeaderRect.Width(); }
    int HeaderDY() const { return FHeaderRect.Height(); }
    // A point across or down the header's caption place, Pct percent of it.
    int HeaderXPos(int Pct) const;
    int HeaderYPos(int Pct) const;

private:
    TPrintBlock* FBlock;
    int FPageNum;
    TPageRect FDestRect;
    TPageRect FClipRect;
    TPageRect FHeaderRect;
    bool FIsSplit = false;
};

// The placed blocks of the queue, in page order, rebuilt by Repaginate.
class TPrintFrameList
{
public:
    explicit TPrintFrameList(TPrintQueue* AParent) : FParent(AParent) {}
    TPrintFrameList(const TPrintFrameList&) = delete;
    TPrintFrameList& operator=(const TPrintFrameList&) = delete;

    TPrintQueue* Parent() const { return FParent; }
    TPrintFrame* Add(TPrintBlock* ABlock, int APageNum);
    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }
    TPrintFrame* Frames(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    // Some frame on the page is a piece of a split block.
    bool AnySplitOnPage(int PageNum) const;
    // The page of the last frame; 0 when there is none.
    int MaxPageNum() const { return FList.empty() ? 0 : FList.back()->PageNum(); }

private:
    TPrintQueue* FParent;
    std::vector<std::unique_ptr<TPrintFrame>> FList;
};
