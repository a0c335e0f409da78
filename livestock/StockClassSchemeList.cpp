#include "livestock/StockClassSchemeList.h"

#include <QFileInfo>

#include <algorithm>
#include <initializer_list>

namespace {

// The classic classes, line by line; every change is in July. The dairy lines
// have no rules.
const std::initializer_list<std::initializer_list<const char*>> DefaultRules = {
    {"Ewe Lamb", "Ewe Hogget", "Ewe"},
    {"Ram Lamb", "Ram Hogget", "Ram"},
    {"Wether Lamb", "Wether Hogget", "Wether"},
    {"Mixed Lamb", "Mixed Hogget", "Mixed Sheep"},
    {"Heifer Calf", "1-Year Heifer", "2-Year Heifer", "Cow"},
    {"Bull Calf", "1-Year Bull", "2-Year Bull", "Bull"},
    {"Steer Calf", "1-Year Steer", "2-Year Steer", "Steer"},
    {"Mixed Calf", "Mixed Beef"},
    {"Hind Fawn", "1-Year Hind", "2-Year Hind", "Hind"},
    {"Stag Fawn", "1-Year Stag", "2-Year Stag", "3-Year Stag", "Stag"},
    {"Mixed Fawn", "Mixed Deer"},
    {},
    {},
    {},
};

} // namespace

TStockClassSchemeList StockClassSchemes;

TStockClassSchemeList::TStockClassSchemeList()
{
    FCurrent = BuildDefaultScheme();
}

TStockClassSchemeList::~TStockClassSchemeList() = default;

TStockClassScheme* TStockClassSchemeList::Add()
{
    FList.push_back(std::make_unique<TStockClassScheme>(this));
    return FList.back().get();
}

TStockClassScheme* TStockClassSchemeList::BuildDefaultScheme()
{
    TStockClassScheme* scheme = Add();
    scheme->SetName(QStringLiteral("Ruvelo Default"));
    scheme->SetLocked(true);
    int line = 0;
    for (const auto& names : DefaultRules) {
        for (const char* name : names)
            scheme->Lines(line)->Add1(QString::fromLatin1(name), 7);
        ++line;
    }
    return scheme;
}

void TStockClassSchemeList::Clear()
{
    if (FList.size() > 1)
        FList.erase(FList.begin() + 1, FList.end());
    FCurrent = Classic();
}

void TStockClassSchemeList::DeleteScheme(TStockClassScheme* AScheme)
{
    if (!AScheme || AScheme == Classic())
        return;
    if (FCurrent == AScheme)
        FCurrent = Classic();
    std::erase_if(FList, [AScheme](const auto& scheme) { return scheme.get() == AScheme; });
}

void TStockClassSchemeList::MakeCurrent(TStockClassScheme* AScheme)
{
    FCurrent = AScheme;
    if (FCurrentNameWriter)
        FCurrentNameWriter(AScheme->Name());
}

void TStockClassSchemeList::SetCurrentByName(const QString& AName)
{
    for (const auto& scheme : FList)
        if (scheme->Name() == AName)
            MakeCurrent(scheme.get());
}

QString TStockClassSchemeList::UniqueName(const QString& AName, const TStockClassScheme* AExcept) const
{
    const auto taken = [this, AExcept](const QString& Name) {
        const QString file = TStockClassScheme::FileSafeNameOf(Name);
        if (file.isEmpty())
            return true;
        return std::any_of(FList.begin(), FList.end(), [&](const auto& scheme) {
            return scheme.get() != AExcept && !scheme->Locked() &&
                   scheme->FileSafeName().compare(file, Qt::CaseInsensitive) == 0;
        });
    };
    if (!taken(AName))
        return AName;
    for (int i = 1;; ++i) {
        const QString candidate = AName + QLatin1Char(' ') + QString::number(i);
        if (!taken(candidate))
            return candidate;
    }
}

TStockClassScheme* TStockClassSchemeList::AddNamed(const QString& AName)
{
    const QString name = UniqueName(AName);
    TStockClassScheme* scheme = Add();
    scheme->SetName(name);
    return scheme;
}

TStockClassScheme* TStockClassSchemeList::Duplicate(const TStockClassScheme& ASource)
{
    const QString name = UniqueName(QStringLiteral("Copy of ") + ASource.Name());
    TStockClassScheme* copy = Add();
    copy->Assign(ASource);
    copy->SetName(name);
    return copy;
}

void TStockClassSchemeList::Rename(TStockClassScheme* AScheme, const QString& AName)
{
    if (!AScheme || AScheme->Locked())
        return;
    AScheme->SetName(UniqueName(AName, AScheme));
    if (AScheme == FCurrent)
        MakeCurrent(AScheme);
}

QString TStockClassSchemeList::SchemeNameOfFile(const QString& AFileName)
{
    const QString file = QFileInfo(AFileName).fileName();
    return file.left(file.indexOf(QLatin1Char('.')));
}
