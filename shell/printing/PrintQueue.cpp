/*
 * Keeps the print queue as a tree in which the queue holds items and each item holds blocks, with
 * a block's picture read on demand from a file in the queue's folder. Frames and pages are a
 * layout derived from those blocks, and frames refer to blocks by address. Deleting or clearing
 * blocks or items therefore drops the layout first. Pages and pictures are produced when first
 * asked for and then kept. A caller can take a mark before adding to the queue and go back to it
 * later, which also removes the picture files of what was added.
 */
#include "shell/printing/PrintQueue.h"

#include "controls/PrintDevice.h"
#include "shell/printing/Trace.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

const QPicture* TPrintBlock::Picture() const
{
    if (!FPictureRead) {
        // Set before the load, so a missing or unreadable file is tried once and later calls
        // return nullptr without touching the disk again.
        FPictureRead = true;
        const TPrintItemList* list = FParent ? FParent->Parent() : nullptr;
        const TPrintQueue* queue = list ? list->Parent() : nullptr;
        if (queue && !FFileName.isEmpty()) {
            QPicture picture;
            if (picture.load(QDir(queue->Folder()).filePath(FFileName)))
                FPicture = std::move(picture);
        }
    }
    return FPicture ? &*FPicture : nullptr;
}

TPrintItem::~TPrintItem() = default;

TPrintBlock* TPrintItem::Add()
{
    FList.push_back(std::make_unique<TPrintBlock>(this));
    return FList.back().get();
}

void TPrintItem::Delete(TPrintBlock* ABlock)
{
    // Must come before the erase: frames hold plain pointers to blocks, which would dangle once
    // the block is destroyed.
    ForgetLayout();
    std::erase_if(FList,
                  [ABlock](const std::unique_ptr<TPrintBlock>& Block) { return Block.get() == ABlock; });
}

void TPrintItem::Clear()
{
    ForgetLayout();
    FList.clear();
}

// Height of the blocks joined into one, where only the first keeps its column header. Two blocks
// with ratios 0.5 and 0.4 and a header of 0.1 on the second give 0.5 + 0.4 - 0.1 = 0.8. An item
// without blocks gives 0.
float TPrintItem::AspectRatio() const
{
    float ratio = 0;
    for (std::size_t i = 0; i < FList.size(); ++i) {
        ratio += FList[i]->AspectRatio();
        if (i > 0)
            ratio -= FList[i]->ColHeaderHeight();
    }
    return ratio;
}

void TPrintItem::ForgetLayout() const
{
    if (FParent)
        FParent->Parent()->ForgetLayout();
}

// Finds the first frame that shows the item's first block. The result is -1 for an item without
// blocks or a queue, and also after the layout has been forgotten, since there are no frames then.
int TPrintItem::StartsOnPage() const
{
    const TPrintQueue* queue = FParent ? FParent->Parent() : nullptr;
    if (!queue || FList.empty())
        return -1;
    const TPrintBlock* first = FList.front().get();
    const TPrintFrameList& frames = queue->Frames();
    for (int i = 0; i < frames.Count(); ++i)
        if (frames.Frames(i)->Block() == first)
            return frames.Frames(i)->PageNum();
    return -1;
}

int TPrintItem::ImageIndex(int Default) const
{
    switch (FPosition) {
    case ppCompact:
    case ppDefault:
        return FIsPlot ? 2 : 1;
    case ppNewColumn:
        return FIsPlot ? 6 : 5;
    case ppNewPage:
        return FIsPlot ? 4 : 3;
    }
    return Default;
}

TPrintItem* TPrintItemList::Add()
{
    FList.push_back(std::make_unique<TPrintItem>(this));
    return FList.back().get();
}

void TPrintItemList::Delete(TPrintItem* AItem)
{
    FParent->ForgetLayout();
    std::erase_if(FList, [AItem](const std::unique_ptr<TPrintItem>& Item) { return Item.get() == AItem; });
    FParent->SetReady(true);
}

void TPrintItemList::Clear()
{
    FParent->ForgetLayout();
    FList.clear();
    FParent->SetReady(true);
}

bool TPrintItemList::Contains(const TPrintItem* AItem) const
{
    return AItem && std::any_of(FList.begin(), FList.end(), [AItem](const std::unique_ptr<TPrintItem>& Item) {
               return Item.get() == AItem;
           });
}

// Exchanges the owning pointers, so both items keep their addresses and pointers to them stay
// valid. Nothing happens if either one is not in this list.
void TPrintItemList::Swap(TPrintItem* Item1, TPrintItem* Item2)
{
    const auto find = [this](TPrintItem* Item) {
        return std::find_if(FList.begin(), FList.end(),
                            [Item](const std::unique_ptr<TPrintItem>& Own) { return Own.get() == Item; });
    };
    const auto first = find(Item1);
    const auto second = find(Item2);
    if (first != FList.end() && second != FList.end())
        std::iter_swap(first, second);
}

const QPicture& TPrintPage::Metafile() const
{
    if (!FDrawn) {
        QPicture picture;
        {
            // The inner scope ends the painter, and with it the recording, before the picture is
            // used below.
            QPainter canvas(&picture);
            FDraw(canvas);
        }
        // Replaces the rectangle Qt worked out from the drawing, so that the picture has the
        // page's bounds even where the drawing covers less.
        picture.setBoundingRect(FBounds);
        FMetafile = picture;
        FDrawn = true;
    }
    return FMetafile;
}

TPrintPage* TPrintPageList::Add(TPrintPage::TDraw Draw, const QRect& Bounds)
{
    FList.push_back(std::make_unique<TPrintPage>(std::move(Draw), Bounds));
    return FList.back().get();
}

int TPrintPageList::IndexOf(const TPrintPage* APage) const
{
    for (std::size_t i = 0; i < FList.size(); ++i)
        if (FList[i].get() == APage)
            return static_cast<int>(i);
    return -1;
}

TPrintQueue::TPrintQueue(QString Folder, TTrace* Trace) : FFolder(std::move(Folder)), FTrace(Trace) {}

TPrintQueue::~TPrintQueue()
{
    ClearPictureFiles();
}

bool TPrintQueue::Queued(const QString& FileName) const
{
    for (int i = 0; i < FItems.Count(); ++i) {
        const TPrintItem* item = FItems.Items(i);
        for (int j = 0; j < item->Count(); ++j)
            if (item->Blocks(j)->FileName() == FileName)
                return true;
    }
    return false;
}

QString TPrintQueue::NewPictureName() const
{
    const QDir folder(FFolder);
    for (;;) {
        const QString name = QString::number(QRandomGenerator::global()->bounded(2147483647)) +
                             QLatin1String(PictureExtension);
        // The disk alone is not enough: a queued block may carry a name for which no file exists.
        if (!folder.exists(name) && !Queued(name))
            return name;
    }
}

void TPrintQueue::ClearPictureFiles() const
{
    // An empty path makes QDir mean the current directory, whose files would then be deleted.
    if (FFolder.isEmpty())
        return;
    QDir folder(FFolder);
    const QStringList pictures = folder.entryList({QLatin1Char('*') + QLatin1String(PictureExtension)},
                                                  QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : pictures) {
        QFile file(folder.filePath(name));
        // A read-only file cannot be removed on Windows, so write permission is added first.
        file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
        file.remove();
    }
}

TPrintQueueMark TPrintQueue::Mark() const
{
    const TPrintItem* last = FItems.Last();
    return {FItems.Count(), last ? last->Count() : 0};
}

// Undoes additions made since the mark. With a mark of 2 items and 3 blocks and a queue of 4
// items, the last two items go, then the second item is cut back to 3 blocks. Each file is removed
// before its block, which holds the name. Blocks added to items before the marked last one stay.
void TPrintQueue::TakeBackTo(const TPrintQueueMark& Mark)
{
    const QDir folder(FFolder);
    const auto removePicture = [&folder](const TPrintBlock& Block) {
        if (!Block.FileName().isEmpty())
            QFile::remove(folder.filePath(Block.FileName()));
    };
    // Deleting an item sets the ready flag, so the caller's value is kept here and put back at the
    // end.
    const bool ready = FReady;
    while (FItems.Count() > std::max(Mark.Items, 0)) {
        TPrintItem* item = FItems.Last();
        for (int i = 0; i < item->Count(); ++i)
            removePicture(*item->Blocks(i));
        FItems.Delete(item);
    }
    // With fewer items than at the mark, the last item is not the one whose blocks were counted,
    // so it is left alone.
    if (Mark.Items > 0 && Mark.Items == FItems.Count()) {
        TPrintItem* item = FItems.Last();
        while (item->Count() > std::max(Mark.LastBlocks, 0)) {
            removePicture(*item->Last());
            item->Delete(item->Last());
        }
    }
    FReady = ready;
}

void TPrintQueue::ForgetLayout()
{
    FFrames.Clear();
    FPages.Clear();
}

void TPrintQueue::SetPercent(int Value)
{
    // Out-of-range values are pulled to the nearest limit: 5 becomes 10 and 250 becomes 100.
    FPercent = std::clamp(Value, 10, 100);
}

IPrintDevice& TPrintQueue::PrintDevice()
{
    // Created on first use, so a device set earlier is used instead; setting a null one brings the
    // printer device back on the next call.
    if (!FDevice)
        FDevice = std::make_unique<TPrinterDevice>();
    return *FDevice;
}

void TPrintQueue::SetPrintDevice(std::unique_ptr<IPrintDevice> Device)
{
    FDevice = std::move(Device);
}

int TPrintQueue::PixelsPerInch()
{
    // Rounds rather than truncates, so that a product such as 599.99 gives 600. A device that
    // reports zero or less gets the default resolution.
    const int ppi = static_cast<int>(std::nearbyint(PrintDevice().PixelsPerPoint() * 72));
    return ppi > 0 ? ppi : DefaultPixelsPerInch;
}

void TPrintQueue::Trace(const QString& Line)
{
    if (FTrace)
        FTrace->Add(Line);
}

void TPrintQueue::ShowPreview()
{
    if (FShowPreview)
        FShowPreview();
}
