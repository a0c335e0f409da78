#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TPrintItem;
class TPrintItemList;
class TPrintQueue;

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

private:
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
    void Swap(TPrintItem* Item1, TPrintItem* Item2);

private:
    TPrintQueue* FParent;
    std::vector<std::unique_ptr<TPrintItem>> FList;
};

// The print queue: what the views' Print buttons queued, until it is printed
// or cleared. Each block's picture is a file of the print folder; the files
// are removed when the queue goes (at the end of the program).
class TPrintQueue
{
public:
    // The file kind of the block pictures (QPicture).
    static constexpr const char* PictureExtension = ".pic";

    explicit TPrintQueue(QString Folder);
    ~TPrintQueue();
    TPrintQueue(const TPrintQueue&) = delete;
    TPrintQueue& operator=(const TPrintQueue&) = delete;

    TPrintItemList& Items() { return FItems; }
    const QString& Folder() const { return FFolder; }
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

    // The print preview window, once it is installed; without one the views
    // cannot print.
    bool CanPreview() const { return static_cast<bool>(FShowPreview); }
    void SetShowPreview(std::function<void()> Handler) { FShowPreview = std::move(Handler); }
    void ShowPreview();

private:
    bool Queued(const QString& FileName) const;

    QString FFolder;
    TPrintItemList FItems{this};
    bool FReady = true;
    std::function<void()> FShowPreview;
};
