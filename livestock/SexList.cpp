/*
 * Builds one holder per sex ordinal and answers lookups by scanning them; the list owns the
 * holders, so callers must not delete what they get.
 */
#include "livestock/SexList.h"

TSexList::TSexList()
{
    FList.reserve(SexCount);
    for (int i = 0; i < SexCount; ++i) {
        auto holder = std::make_unique<TSexObject>();
        holder->SetSex(static_cast<TSexType>(i));
        FList.push_back(std::move(holder));
    }
}

TSexList::~TSexList() = default;

void TSexList::FillList(TSpecies ASpecies, QStringList& Strings) const
{
    Strings.clear();
    for (const auto& holder : FList)
        if (holder->Species() == ASpecies)
            Strings.append(holder->Name());
}

TSexObject* TSexList::FindBySex(TSexType ASex) const
{
    for (const auto& holder : FList)
        if (holder->Sex() == ASex)
            return holder.get();
    return nullptr;
}

TSexObject* TSexList::FindByName(TSpecies ASpecies, const QString& AName) const
{
    // The species must match too, since "Bull" is both a beef and a dairy sex and "Mixed" occurs
    // in all four species.
    TSexObject* found = nullptr;
    for (const auto& holder : FList)
        if (holder->Species() == ASpecies && holder->Name() == AName)
            found = holder.get();
    return found;
}
