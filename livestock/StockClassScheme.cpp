#include "livestock/StockClassScheme.h"

#include "core/app/IniFile.h"
#include "core/stream/Errors.h"
#include "livestock/StockClassSchemeList.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr int LineCount = 14;
constexpr int MaxClassNameLength = 99;

struct TLineRow
{
    const char* Name;
    TSpecies Species;
};

const std::array<TLineRow, LineCount> LineTable = {{
    {"Ewes", spSheep},
    {"Rams", spSheep},
    {"Wethers", spSheep},
    {"Mixed Sheep", spSheep},
    {"Heifers/Cows", spBeef},
    {"Bulls", spBeef},
    {"Steers", spBeef},
    {"Mixed Beef", spBeef},
    {"Hinds", spDeer},
    {"Stags", spDeer},
    {"Mixed Deer", spDeer},
    {"Dairy Heifers/Cows", spDairy},
    {"Dairy Bulls", spDairy},
    {"Mixed Dairy", spDairy},
}};

// The line of each sex, in sex order.
const std::array<int, SexCount> LineOfSex = {
    0,  // sxEwe
    1,  // sxRam
    2,  // sxWether
    4,  // sxHeifer
    5,  // sxBull
    6,  // sxSteer
    8,  // sxHind
    9,  // sxStag
    3,  // sxMixedSheep
    7,  // sxMixedBeef
    10, // sxMixedDeer
    11, // sxDairyHeifer
    12, // sxDairyBull
    13, // sxMixedDairy
};

struct TRuleText
{
    int Month;
    QString Name;
};

// A rule text: two characters of month, then the class name. Raises
// EConvertError when the month of a rule after the first is not a number.
TRuleText ParseRule(const QString& Text, bool First)
{
    TRuleText rule{7, Text.mid(2, MaxClassNameLength)};
    if (!First) {
        const QString month = Text.left(2);
        bool ok = false;
        rule.Month = month.toInt(&ok);
        if (!ok)
            throw EConvertError(InvalidNumberMessage(month));
    }
    return rule;
}

QString RuleKey(int Index)
{
    return QStringLiteral("Rule") + QString::number(Index);
}

} // namespace

// --- TStockClassRule ---

TStockClassRule::TStockClassRule(TStockClassLine* AParent) : FParent(AParent) {}

bool TStockClassRule::IsFirst() const
{
    return FParent && FParent->IndexOf(this) == 0;
}

QString TStockClassRule::AsString() const
{
    const int month = IsFirst() ? 0 : FMonth;
    return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) + FNewStockClass;
}

void TStockClassRule::SetAsString(const QString& Value)
{
    TRuleText rule = ParseRule(Value, IsFirst());
    FMonth = rule.Month;
    FNewStockClass = std::move(rule.Name);
}

QString TStockClassRule::MonthAsString() const
{
    return QLocale().monthName(FMonth, QLocale::LongFormat);
}

void TStockClassRule::SetMonthAsString(const QString& Value)
{
    const QLocale locale;
    for (int month = 1; month <= 12; ++month)
        if (locale.monthName(month, QLocale::LongFormat) == Value) {
            FMonth = month;
            return;
        }
}

bool TStockClassRule::Locked() const
{
    return FParent && FParent->Locked();
}

// --- TStockClassLine ---

TStockClassLine::TStockClassLine(TStockClassScheme* AParent) : FParent(AParent) {}

TStockClassLine::~TStockClassLine() = default;

TStockClassRule* TStockClassLine::Add()
{
    FList.push_back(std::make_unique<TStockClassRule>(this));
    return FList.back().get();
}

TStockClassRule* TStockClassLine::Add1(const QString& AName, int AMonth)
{
    TStockClassRule* rule = Add();
    rule->SetNewStockClass(AName);
    rule->SetMonth(AMonth);
    return rule;
}

void TStockClassLine::Assign(const TStockClassLine& Source)
{
    if (&Source == this)
        return;
    Clear();
    for (const auto& rule : Source.FList)
        Add1(rule->NewStockClass(), rule->Month());
}

void TStockClassLine::Clear()
{
    FList.clear();
}

bool TStockClassLine::Contains(const QString& AName) const
{
    for (const auto& rule : FList)
        if (rule->NewStockClass() == AName)
            return true;
    return false;
}

int TStockClassLine::IndexOf(const TStockClassRule* ARule) const
{
    for (std::size_t i = 0; i < FList.size(); ++i)
        if (FList[i].get() == ARule)
            return static_cast<int>(i);
    return -1;
}

bool TStockClassLine::Locked() const
{
    return FParent && FParent->Locked();
}

QString TStockClassLine::ClassByAgeMonth(int AAge, int AMonth) const
{
    if (FList.empty())
        return QStringLiteral("?");
    QString result = FList.front()->NewStockClass();
    if (FList.size() == 1 || AAge <= 0)
        return result;

    // The month after the month of birth, in 1..12. Months are walked in
    // 64 bits so that no age overflows.
    const std::int64_t birth = ((static_cast<std::int64_t>(AMonth) - AAge - 1) % 12 + 12) % 12 + 1;
    int month = static_cast<int>(birth % 12) + 1;
    std::size_t next = 1;
    int idleMonths = 0;
    for (std::int64_t step = 0; step < AAge; ++step) {
        if (month == FList[next]->Month()) {
            result = FList[next]->NewStockClass();
            idleMonths = 0;
            if (++next == FList.size())
                break;
        } else if (++idleMonths == 12) {
            // Every month has been tried: the rule's month is not one of
            // them and never comes.
            break;
        }
        month = month == 12 ? 1 : month + 1;
    }
    return result;
}

// --- TStockClassScheme ---

TStockClassScheme::TStockClassScheme(TStockClassSchemeList* AParent) : FParent(AParent)
{
    for (const TLineRow& row : LineTable)
        Add()->SetName(QString::fromLatin1(row.Name));
}

TStockClassScheme::~TStockClassScheme() = default;

const QStringList& TStockClassScheme::LineNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const TLineRow& row : LineTable)
            list.append(QString::fromLatin1(row.Name));
        return list;
    }();
    return names;
}

TStockClassLine* TStockClassScheme::Add()
{
    FList.push_back(std::make_unique<TStockClassLine>(this));
    return FList.back().get();
}

void TStockClassScheme::Assign(const TStockClassScheme& Source)
{
    if (&Source == this)
        return;
    for (std::size_t i = 0; i < FList.size() && i < Source.FList.size(); ++i)
        FList[i]->Assign(*Source.FList[i]);
    FName = Source.FName;
}

void TStockClassScheme::Clear()
{
    FList.clear();
}

TStockClassLine* TStockClassScheme::LineBySex(TSexType ASex) const
{
    const auto sex = static_cast<std::size_t>(ASex);
    if (sex >= LineOfSex.size())
        return nullptr;
    const auto line = static_cast<std::size_t>(LineOfSex[sex]);
    return line < FList.size() ? FList[line].get() : nullptr;
}

QString TStockClassScheme::ClassBySexAgeMonth(TSexType ASex, int AAge, int AMonth) const
{
    const TStockClassLine* line = LineBySex(ASex);
    return line ? line->ClassByAgeMonth(AAge, AMonth) : QStringLiteral("?");
}

TSpecies TStockClassScheme::SpeciesByName(const QString& AName) const
{
    for (std::size_t i = 0; i < FList.size() && i < LineTable.size(); ++i)
        if (FList[i]->Contains(AName))
            return LineTable[i].Species;
    return spDairy;
}

int TStockClassScheme::IndexOf(const QString& AName) const
{
    for (std::size_t i = 0; i < FList.size(); ++i) {
        const TStockClassLine& line = *FList[i];
        for (int j = 0; j < line.Count(); ++j)
            if (line.Rules(j)->NewStockClass() == AName)
                return static_cast<int>(i) * 100 + j;
    }
    return 0;
}

QString TStockClassScheme::FileSafeNameOf(const QString& AName)
{
    static const QRegularExpression unsafe(QStringLiteral(R"([<>:*\\/?"|])"));
    QString name = AName;
    name.remove(unsafe);
    return name;
}

bool TStockClassScheme::IsCurrent() const
{
    return FParent && FParent->Current() == this;
}

void TStockClassScheme::SetIsCurrent(bool /*Value*/)
{
    if (FParent)
        FParent->SetCurrentByName(FName);
}

void TStockClassScheme::LoadFromFile(const QString& FNameAndPath)
{
    FFileName = FNameAndPath;
    QFile probe(FNameAndPath);
    if (probe.exists() && !probe.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(FNameAndPath, probe.errorString()));
    LoadFromIni(TIniFile(FNameAndPath));
}

void TStockClassScheme::SaveToFile(const QString& FNameAndPath) const
{
    TIniFile file(FNameAndPath);
    SaveToIni(file);
    if (!file.Save())
        throw EInOutError(QStringLiteral("Cannot save \"%1\": %2").arg(FNameAndPath, file.ErrorString()));
    // A scheme without rules writes no line, yet its file is what keeps it
    // for the next start.
    if (!QFile::exists(FNameAndPath)) {
        QFile empty(FNameAndPath);
        if (!empty.open(QIODevice::WriteOnly))
            throw EInOutError(
                QStringLiteral("Cannot save \"%1\": %2").arg(FNameAndPath, empty.errorString()));
    }
}

void TStockClassScheme::LoadFromIni(const TIniFile& File)
{
    const QStringList sections = File.ReadSections();
    const bool foreign =
        !sections.isEmpty() && std::none_of(sections.begin(), sections.end(), [](const QString& s) {
            return LineNames().contains(s, Qt::CaseInsensitive);
        });
    if (foreign)
        throw EFileFormatError(QStringLiteral("The file does not hold a stock class scheme."));

    // Everything is read before anything is added, so that a damaged file
    // leaves the scheme as it was.
    std::vector<std::vector<TRuleText>> read(FList.size());
    for (std::size_t i = 0; i < FList.size(); ++i) {
        const TStockClassLine& line = *FList[i];
        for (int k = 0;; ++k) {
            const QString text = File.ReadString(line.Name(), RuleKey(k), QString());
            if (text.isEmpty())
                break;
            try {
                read[i].push_back(ParseRule(text, line.Count() + k == 0));
            } catch (const EConvertError& error) {
                throw EFileFormatError(QStringLiteral("The stock class scheme is damaged: [%1] %2: %3.")
                                           .arg(line.Name(), RuleKey(k), error.Message()));
            }
        }
    }
    for (std::size_t i = 0; i < FList.size(); ++i)
        for (const TRuleText& rule : read[i])
            FList[i]->Add1(rule.Name, rule.Month);
}

void TStockClassScheme::SaveToIni(TIniFile& File) const
{
    for (const auto& line : FList) {
        File.EraseSection(line->Name());
        for (int k = 0; k < line->Count(); ++k)
            File.WriteString(line->Name(), RuleKey(k), line->Rules(k)->AsString());
    }
}
