/*
 * Names and finds the store objects in a list. StoreItems throws on an item of another kind, while
 * the searches by name skip it.
 */
#include "core/undo/StoreList.h"

#include <QSet>

#include <typeinfo>

TStoreObject* TStoreList::StoreItems(int Index) const
{
    auto* item = dynamic_cast<TStoreObject*>(Items(Index));
    // A pointer cast yields null instead of throwing, so the exception is raised by hand.
    if (!item)
        throw std::bad_cast();
    return item;
}

QString TStoreList::UniqueName(const QString& Proposed, bool NoFirstNumber) const
{
    QString stem = Proposed;
    while (!stem.isEmpty() && (stem.back() == QLatin1Char(' ') ||
                               (stem.back() >= QLatin1Char('0') && stem.back() <= QLatin1Char('9'))))
        stem.chop(1);
    QSet<QString> taken;
    for (int i = 0; i < Count(); ++i)
        if (const auto* item = dynamic_cast<const TStoreObject*>(Items(i)))
            taken.insert(item->Name());
    // With "Ewes 1" taken, "Ewes 12" is cut to "Ewes" and gives "Ewes 2". With NoFirstNumber,
    // "Ewes" is tried first and then "Ewes 2", never "Ewes 1".
    for (int i = 1;; ++i) {
        QString candidate = (i == 1 && NoFirstNumber) ? stem : stem + QLatin1Char(' ') + QString::number(i);
        if (!taken.contains(candidate))
            return candidate;
    }
}

TStoreObject* TStoreList::FindByName(const QString& Name) const
{
    for (int i = 0; i < Count(); ++i)
        if (auto* item = dynamic_cast<TStoreObject*>(Items(i)); item && item->Name() == Name)
            return item;
    return nullptr;
}

QString TStoreList::LongestName() const
{
    QString longest;
    for (int i = 0; i < Count(); ++i)
        if (const auto* item = dynamic_cast<const TStoreObject*>(Items(i));
            item && item->Name().size() > longest.size())
            longest = item->Name();
    return longest;
}
