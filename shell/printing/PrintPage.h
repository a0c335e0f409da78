#pragma once

#include <QPicture>

#include <memory>
#include <vector>

class TPrintQueue;

// One built page: a picture as large as the printer's page, in its pixels.
class TPrintPage
{
public:
    TPrintPage() = default;
    TPrintPage(const TPrintPage&) = delete;
    TPrintPage& operator=(const TPrintPage&) = delete;

    QPicture& Metafile() { return FMetafile; }
    const QPicture& Metafile() const { return FMetafile; }

private:
    QPicture FMetafile;
};

// The built pages, rebuilt by BuildPages.
class TPrintPageList
{
public:
    explicit TPrintPageList(TPrintQueue* AParent) : FParent(AParent) {}
    TPrintPageList(const TPrintPageList&) = delete;
    TPrintPageList& operator=(const TPrintPageList&) = delete;

    TPrintQueue* Parent() const { return FParent; }
    TPrintPage* Add();
    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }
    TPrintPage* Pages(int Index) const { return FList.at(static_cast<std::size_t>(Index)).get(); }
    int IndexOf(const TPrintPage* APage) const;

private:
    TPrintQueue* FParent;
    std::vector<std::unique_ptr<TPrintPage>> FList;
};
