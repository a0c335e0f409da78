#pragma once

#include "shell/printing/PrintFrame.h"
#include "shell/printing/PrintPage.h"

#include <QPicture>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IPrintDevice;
class QPainter;
class TPrintItem;
class TPrintItemList;
class TPrintQueue;
class TTrace;

// Where an item goes on the printed pages.
enum TPrintPosition
{
    ppCompact,   // may be split across columns and pages
    ppDefault,   // kept together when it fits on one page
    ppNewColumn, // starts a new column
    ppNewPage    // starts a new page
};

// One printed report group: a picture in the print folder and where its
// header caption lies. Lengths are fractions of the picture's width.
class TPrintBlock
{
public:
    explicit TPrintBlock(TPrintItem* AParent) : FParent(AParent) {}
    TPrintBlock(const TPrintBlock&) = delete;
    TPrintBlock& operator=(const TPrintBlock&) = delete;

    TPrintItem* Parent() const { return FParent; }
    // The picture's file name in the print folder.
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }
    // Height / width of the picture.
    float AspectRatio() const { return FAspectRatio; }
    void SetAspectRatio(float Value) { FAspectRatio = Value; }
    // The picture has a header band, into which the item's headings go.
    bool HasHeader() const { return FHasHeader; }
    void SetHasHeader(bool Value) { FHasHeader = Value; }
    float HeaderLeft() const { return FHeaderLeft; }
    void SetHeaderLeft(float Value) { FHeaderLeft = Value; }
    float HeaderRight() const { return FHeaderRight; }
    void SetHeaderRight(float Value) { FHeaderRight = Value; }
    float HeaderTop() const { return FHeaderTop; }
    void SetHeaderTop(float Value) { FHeaderTop = Value; }
    float HeaderBottom() const { return FHeaderBottom; }
    void SetHeaderBottom(float Value) { FHeaderBottom = Value; }
    // The farm file name(s) the block shows, for the page footer.
    const QString& RuveloFile() const { return FRuveloFile; }
    void SetRuveloFile(const QString& Value) { FRuveloFile = Value; }
    // Height of its group header and column header bands.
    float ColHeaderHeight() const { return FColHeaderHeight; }
    void SetColHeaderHeight(float Value) { FColHeaderHeight = Value; }

    // The block's picture, read from the print folder the first time it is
    // asked for; nullptr when the file is missing or unreadable, and then
    // the block draws nothing.
    const QPicture* Picture() const;

private:
    TPrintItem* FParent;
    QString FFileName;
    float FAspectRatio = 0;
    bool FHasHeader = true;
    float FHeaderLeft = 0;
    float FHeaderRight = 0;
    float FHeaderTop = 0;
    float FHeaderBottom = 0;
    QString FRuveloFile;
    float FColHeaderHeight = 0;
    mutable std::optional<QPicture> FPicture;
    mutable bool FPictureRead = false;
};

// One queued print item: a heading and the blocks printed under it.
class TPrintItem
{
public:
    explicit TPrintItem(TPrintItemList* AParent) : FParent(AParent) {}
    ~TPrintItem();
    TPrintItem(const TPrintItem&) = delete;
    TPrintItem& operator=(const TPrintItem&) = delete;

    TPrintItemList* Parent() const { return FParent; }
    const QString& Heading() const { return FHeading; }
    void SetHeading(const QString& Value) { FHeading = Value; }
    const QString& SubHeading() const { return FSubHeading; }
    void SetSubHeading(const QString& Value) { FSubHeading = Value; }
    QString FullCaption() const { return FHeading; }
    bool IsPlot() const { return FIsPlot; }
    void SetIsPlot(bool Value) { FIsPlot = Value; }
    TPrintPosition Position() const { return FPosition; }
    void SetPosition(TPrintPosition Value) { FPosition = Value; }

    TPrintBlock* Add();
    void Delete(TPrintBlock* ABlock);
    void Clear();
    int Count() const { return static_cast<int>(FList.size()); }
    TPrintBlock* Blocks(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    TPrintBlock* Last() const { return FList.empty() ? nullptr : FList.back().get(); }
    // The blocks' aspect ratios summed, less the column header of every
    // block after the first: a block that follows another continues its
    // table without repeating the header.
    float AspectRatio() const;
    // The page on which the item's first block is placed; -1 when none is.
    int StartsOnPage() const;
    // The item's picture in the preview's queue: 1 to 6 by kind and
    // position, Default for a position that has none.
    int ImageIndex(int Default = 0) const;
    // The item as one picture of its first block's width: its blocks one
    // under another, each continuing the table above it, with the headings.
    QPicture Picture() const;
    // Puts the item on the clipboard as an image.
    void CopyToClipboard() const;

private:
    // The frames point at the blocks: they go before a block does.
    void ForgetLayout() const;

    TPrintItemList* FParent;
    QString FHeading;
    QString FSubHeading;
    bool FIsPlot = false;
    TPrintPosition FPosition = ppDefault;
    std::vector<std::unique_ptr<TPrintBlock>> FList;
};

// The queued items, in print order.
class TPrintItemList
{
public:
    explicit TPrintItemList(TPrintQueue* AParent) : FParent(AParent) {}
    TPrintItemList(const TPrintItemList&) = delete;
    TPrintItemList& operator=(const TPrintItemList&) = delete;

    TPrintQueue* Parent() const { return FParent; }
    TPrintItem* Add();
    // Frees the item; the queue is ready for the next Print click.
    void Delete(TPrintItem* AItem);
    void Clear();
    int Count() const { return static_cast<int>(FList.size()); }
    TPrintItem* Items(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    TPrintItem* Last() const { return FList.empty() ? nullptr : FList.back().get(); }
    bool Contains(const TPrintItem* AItem) const;
    void Swap(TPrintItem* Item1, TPrintItem* Item2);

private:
    TPrintQueue* FParent;
    std::vector<std::unique_ptr<TPrintItem>> FList;
};

// What the queue held at a moment: its items, and the blocks of its last.
struct TPrintQueueMark
{
    int Items = 0;
    int LastBlocks = 0;
};

// The print queue: what the views' Print buttons queued, until it is printed
// or cleared. Each block's picture is a file of the print folder; the files
// are removed when the queue goes (at the end of the program).
//
// The queue lays its blocks out on the printer's pages (Repaginate): every
// block Percent of the page wide, in as many columns as fit, a block kept
// with the rest of its item where the item fits on a page, a block taller
// than the page split into pieces. BuildPages then draws each page into a
// picture, with the items' headings and a footer. Both are derived data,
// rebuilt after every change of the items, the scale or the printer.
class TPrintQueue
{
public:
    // The file kind of the block pictures (QPicture).
    static constexpr const char* PictureExtension = ".pic";
    // The resolution of a printer that reports none.
    static constexpr int DefaultPixelsPerInch = 600;
    // The job name of every print.
    static constexpr const char* JobTitle = "Ruvelo Report";

    // Trace, when given, records the steps of paging for the diagnostic
    // text; it must outlive the queue.
    explicit TPrintQueue(QString Folder, TTrace* Trace = nullptr);
    ~TPrintQueue();
    TPrintQueue(const TPrintQueue&) = delete;
    TPrintQueue& operator=(const TPrintQueue&) = delete;

    TPrintItemList& Items() { return FItems; }
    const TPrintItemList& Items() const { return FItems; }
    TPrintFrameList& Frames() { return FFrames; }
    const TPrintFrameList& Frames() const { return FFrames; }
    TPrintPageList& Pages() { return FPages; }
    const TPrintPageList& Pages() const { return FPages; }
    const QString& Folder() const { return FFolder; }

    // The width of a block on the page, in percent of the page's width,
    // from 10 to 100.
    int Percent() const { return FPercent; }
    void SetPercent(int Value);
    // Columns per page: 1 from 51 to 100 percent, 2 from 34 to 50, and so on.
    int ColCount() const { return 100 / FPercent; }

    // The printer the pages are laid out for and printed on: the system's
    // (a PDF file without one) until another is set.
    IPrintDevice& PrintDevice();
    void SetPrintDevice(std::unique_ptr<IPrintDevice> Device);
    // The printer's resolution in pixels per inch, DefaultPixelsPerInch
    // when it reports none.
    int PixelsPerInch();

    // Places every queued block on pages; clears the frames and pages first.
    // A page without room below its footer takes no block.
    void Repaginate();
    // Makes a page for each page of the frames; a page draws itself into
    // its picture, with the time noted now in its footer, when it is first
    // shown or printed.
    void BuildPages();
    // The largest scale, in steps of 5 from 10 to 100 percent, at which the
    // queue fits on one page; 0 when even 10 percent needs two. The queue's
    // own scale, frames and pages are as before afterwards.
    int EstablishOnePageScale();
    // Adds a line to the trace, when there is one.
    void Trace(const QString& Line);
    const TTrace* TraceList() const { return FTrace; }
    // Drops the frames and pages, which point into the items: done before an
    // item or block goes, until the next Repaginate.
    void ForgetLayout();
    // A display frame may queue itself at the next Print click. A Print
    // click clears it, so that a second click without a refresh in between
    // only shows the preview again.
    bool Ready() const { return FReady; }
    void SetReady(bool Value) { FReady = Value; }

    // A name for a new block picture that no file of the folder and no
    // queued block has: a random decimal number and the extension. The
    // number is not drawn from the model's generator, whose sequence makes
    // the farm objects' identifiers.
    QString NewPictureName() const;
    // Deletes every block picture of the print folder.
    void ClearPictureFiles() const;
    // What the queue holds now, to take a print that fails back to.
    TPrintQueueMark Mark() const;
    // Takes away the items and blocks added since Mark was taken, with
    // their pictures: a print that fails part way queues nothing. Ready
    // stays as it is.
    void TakeBackTo(const TPrintQueueMark& Mark);

    // The print preview window, once it is installed; without one the views
    // cannot print.
    bool CanPreview() const { return static_cast<bool>(FShowPreview); }
    void SetShowPreview(std::function<void()> Handler) { FShowPreview = std::move(Handler); }
    void ShowPreview();

private:
    bool Queued(const QString& FileName) const;
    void CentreOnPages(int PageWidth, int UsableHeight);
    void DrawPage(QPainter& Canvas, int PageNum, int PageCount, const QString& Printed);

    QString FFolder;
    TTrace* FTrace;
    TPrintItemList FItems{this};
    TPrintFrameList FFrames{this};
    TPrintPageList FPages{this};
    int FPercent = 80;
    bool FReady = true;
    std::function<void()> FShowPreview;
    std::unique_ptr<IPrintDevice> FDevice;
    // The page the frames were laid out on.
    int FPageWidth = 0;
    int FPageHeight = 0;
    int FPixelsPerInch = DefaultPixelsPerInch;
};
