#pragma once

#include <QPicture>
#include <QRect>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TPrintQueue;

// One built page: a picture as large as the printer's page, in its pixels.
// It is drawn the first time it is asked for, so that building a queue's
// pages costs nothing until one is shown or printed.
class TPrintPage
{
public:
    using TDraw = std::function<void(QPainter& Canvas)>;

    TPrintPage(TDraw Draw, const QRect& Bounds) : FDraw(std::move(Draw)), FBounds(Bounds) {}
    TPrintPage(const TPrintPage&) = delete;
    TPrintPage& operator=(const TPrintPage&) = delete;

    const QPicture& Metafile() const;

private:
    TDraw FDraw;
    QRect FBounds;
    mutable QPicture FMetafile;
    mutable bool FDrawn = false;
};

// The built pages, rebuilt by BuildPages.
class TPrintPageList
{
public:
    explicit TPrintPageList(TPrintQueue* AParent) : FParent(AParent) {}
    TPrintPageList(const TPrintPageList&) = delete;
    TPrintPageList& operator=(const TPrintPageList&) = delete;

    TPrintQueue* Parent() const { return FParent; }
    TPrintPage* Add(TPrintPage::TDraw Draw, const QRect& Bounds);
    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }
    TPrintPage* Pages(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    int IndexOf(const TPrintPage* APage) const;

private:
    TPrintQueue* FParent;
    std::vector<std::unique_ptr<TPrintPage>> FList;
};
