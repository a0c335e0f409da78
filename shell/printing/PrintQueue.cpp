#include "shell/printing/PrintQueue.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>

TPrintItem::~TPrintItem() = default;

TPrintBlock* TPrintItem::Add()
{
    FList.push_back(std::make_unique<TPrintBlock>(this));
    return FList.back().get();
}

void TPrintItem::Delete(TPrintBlock* ABlock)
{
    std::erase_if(FList,
                  [ABlock](const std::unique_ptr<TPrintBlock>& Block) { return Block.get() == ABlock; });
}

void TPrintItem::Clear()
{
    FList.clear();
}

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

TPrintItem* TPrintItemList::Add()
{
    FList.push_back(std::make_unique<TPrintItem>(this));
    return FList.back().get();
}

void TPrintItemList::Delete(TPrintItem* AItem)
{
    std::erase_if(FList, [AItem](const std::unique_ptr<TPrintItem>& Item) { return Item.get() == AItem; });
    FParent->SetReady(true);
}

void TPrintItemList::Clear()
{
    FList.clear();
    FParent->SetReady(true);
}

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

TPrintQueue::TPrintQueue(QString Folder) : FFolder(std::move(Folder)) {}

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
        if (!folder.exists(name) && !Queued(name))
            return name;
    }
}

void TPrintQueue::ClearPictureFiles() const
{
    if (FFolder.isEmpty())
        return;
    QDir folder(FFolder);
    const QStringList pictures = folder.entryList({QLatin1Char('*') + QLatin1String(PictureExtension)},
                                                  QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : pictures) {
        QFile file(folder.filePath(name));
        file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
        file.remove();
    }
}

void TPrintQueue::ShowPreview()
{
    if (FShowPreview)
        FShowPreview();
}
