/*
 * Keeps naming schemes for stock classes: a scheme owns its sex lines and a line owns its rules.
 * ClassBySexAgeMonth goes from the sex through LineOfSex to a line, whose ClassByAgeMonth steps
 * through the animal's life month by month. Changes to a rule or line climb the parent pointers to
 * the scheme's revision counter, which shows when a result derived from the scheme is stale. A
 * line is known by its position, so the tables, Assign and AssignBuiltIn must keep one order.
 * LinesLeftOut checks a scheme against a fallback, and LeftOutMessage puts the findings into
 * words.
 */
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
#include <initializer_list>
#include <optional>

namespace {

constexpr int LineCount = 14;
constexpr int MaxClassNameLength = 99;

struct TLineRow
{
    const char* Name;
    TSpecies Species;
};

// The position is the identity of a line: LineOfSex, the built-in rules and the sort key of
// IndexOf count on it, and the order settles which of two species keeps a shared name. The text is
// also the section name in scheme files, so a changed name would no longer find the rules saved
// under the old one.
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
    // The first rule keeps 7 whatever its two digits say, so "00Ewe Lamb" gives month 7 and "Ewe
    // Lamb"; elsewhere "09Ewe" gives month 9 and "Ewe". The month is not checked against 1 to 12.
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

// Takes a value outside 1 to 12 as it is; ClassByAgeMonth then stays at the rule before. Setting
// the same month again still moves the revision on.
void TStockClassRule::SetMonth(int Value)
{
    FMonth = Value;
    if (FParent)
        FParent->Changed();
}

void TStockClassRule::SetNewStockClass(const QString& Value)
{
    FNewStockClass = Value;
    if (FParent)
        FParent->Changed();
}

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
    // Both parts are parsed before either is set, which is what keeps the rule whole when the
    // month raises.
    TRuleText rule = ParseRule(Value, IsFirst());
    SetMonth(rule.Month);
    SetNewStockClass(rule.Name);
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
            SetMonth(month);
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

void TStockClassLine::Changed()
{
    if (FParent)
        FParent->Changed();
}

// The line owns the rule. The pointer stays good while further rules are added, since the vector
// moves only the owning pointers, and ends with Clear, Assign or the line.
TStockClassRule* TStockClassLine::Add()
{
    FList.push_back(std::make_unique<TStockClassRule>(this));
    Changed();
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
    // Clear would empty the source as well if a line were assigned to itself.
    if (&Source == this)
        return;
    Clear();
    for (const auto& rule : Source.FList)
        Add1(rule->NewStockClass(), rule->Month());
}

void TStockClassLine::Clear()
{
    FList.clear();
    Changed();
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

// An example with the rules Ewe Lamb, Ewe Hogget and Ewe, both changes in July: at 13 months in
// October, birth comes out as 9, September, and the walk covers October to the next October. It
// meets one July, so the answer is Ewe Hogget.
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
    // The walk starts after the month of birth, so an animal born in July does not move on in that
    // same July. The remainder turns December into 0 and the start into January.
    int month = static_cast<int>(birth % 12) + 1;
    std::size_t next = 1;
    int idleMonths = 0;
    for (std::int64_t step = 0; step < AAge; ++step) {
        // Only the next rule is compared, and the month moves on after a match. Two July rules in
        // a row therefore need two Julys, and a rule is not skipped when a later one would match
        // sooner.
        if (month == FList[next]->Month()) {
            result = FList[next]->NewStockClass();
            // Counted afresh from each match: after a July, the next July is the twelfth month on,
            // with 11 idle months between, so a valid month is met before the count reaches 12.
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
    Changed();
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
    Changed();
}

void TStockClassScheme::AssignBuiltIn()
{
    // The classic classes, line by line; every change is in July. The
    // dairy lines have no rules. Made here, where the program's scheme list
    // asks for them as it is made before main.
    const std::initializer_list<std::initializer_list<const char*>> rules = {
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
    std::size_t line = 0;
    // The position in the list decides the line, so the empty entries at the end are needed: they
    // clear what rules the dairy lines may have.
    for (const auto& names : rules) {
        if (line < FList.size()) {
            FList[line]->Clear();
            for (const char* name : names)
                FList[line]->Add1(QString::fromLatin1(name), 7);
        }
        ++line;
    }
}

TStockClassLine* TStockClassScheme::LineBySex(TSexType ASex) const
{
    // A negative value turns into a very large one here, so the single comparison refuses both
    // ends.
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

// The first line in order decides, so a name used by two species counts as the earlier one's.
// LinesLeftOut rests on this when it lets the earlier line keep a shared name.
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

namespace {

bool HasUnnamedRule(const TStockClassLine& Line)
{
    for (int i = 0; i < Line.Count(); ++i)
        if (Line.Rules(i)->NewStockClass().trimmed().isEmpty())
            return true;
    return false;
}

// "A", "A and B", "A, B and C".
QString JoinedLineNames(const QStringList& Names)
{
    if (Names.size() < 2)
        return Names.join(QString());
    return Names.mid(0, Names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + Names.last();
}

} // namespace

// Works in two stages. Lines without rules or with an unnamed rule are marked first, since that
// depends on no other line; then lines that share a name with another species are marked, round
// after round, until a round adds none. A mark is never taken back, so the rounds come to an end.
// The result follows line order because the marks are kept by line.
std::vector<TLineLeftOut> TStockClassScheme::LinesLeftOut(const TStockClassScheme& Fallback) const
{
    std::vector<std::optional<TLineLeftOut>> found(LineTable.size());
    std::vector<std::size_t> asked;
    for (std::size_t i = 0; i < LineTable.size() && i < FList.size(); ++i)
        if (LineTable[i].Species != spDairy)
            asked.push_back(i);
    for (const std::size_t i : asked) {
        const TStockClassLine& line = *FList[i];
        if (line.Count() == 0)
            found[i] = TLineLeftOut{static_cast<int>(i), lfNoClasses, QString()};
        else if (HasUnnamedRule(line))
            found[i] = TLineLeftOut{static_cast<int>(i), lfUnnamedClass, QString()};
    }
    // A line that takes the fallback's names may share one with a line kept,
    // which then goes too: until no line goes.
    const auto used = [&](std::size_t Line) -> const TStockClassLine* {
        if (!found[Line])
            return FList[Line].get();
        return Line < static_cast<std::size_t>(Fallback.Count()) ? Fallback.Lines(static_cast<int>(Line))
                                                                 : nullptr;
    };
    // Suppose the Ewes line names "Hind" and the Hinds line has no rules. Hinds is marked already
    // and takes the built-in names, "Hind" among them, so Ewes goes too although it comes first.
    // The names Ewes then takes may clash with a line kept so far, which this round or the next
    // one finds.
    for (bool more = true; more;) {
        more = false;
        for (const std::size_t i : asked) {
            if (found[i])
                continue;
            const TStockClassLine& line = *FList[i];
            for (int r = 0; r < line.Count() && !found[i]; ++r) {
                const QString& name = line.Rules(r)->NewStockClass();
                for (const std::size_t j : asked) {
                    const TStockClassLine* other = used(j);
                    // Within one species a shared name does no harm, as SpeciesByName gives the
                    // same answer. A later line that is still kept does not count against this
                    // one: it is the later line that goes.
                    if (j == i || LineTable[j].Species == LineTable[i].Species || !other ||
                        !(j < i || found[j]) || !other->Contains(name))
                        continue;
                    found[i] = TLineLeftOut{static_cast<int>(i), lfSharedClass, name, static_cast<int>(j),
                                            found[j].has_value()};
                    more = true;
                    break;
                }
            }
        }
    }
    std::vector<TLineLeftOut> result;
    for (const auto& line : found)
        if (line)
            result.push_back(*line);
    return result;
}

QString TStockClassScheme::LeftOutMessage(const std::vector<TLineLeftOut>& LeftOut) const
{
    if (LeftOut.empty())
        return QString();
    const auto lineName = [this](int Line) {
        return Line >= 0 && Line < Count() ? Lines(Line)->Name() : QString();
    };
    QStringList without;
    QStringList unnamed;
    QStringList clauses;
    for (const TLineLeftOut& line : LeftOut) {
        switch (line.Fault) {
        case lfNoClasses:
            without << lineName(line.Line);
            break;
        case lfUnnamedClass:
            unnamed << lineName(line.Line);
            break;
        case lfSharedClass:
            clauses << QStringLiteral("the line %1 names \"%2\", which the %3line %4 names too")
                           .arg(lineName(line.Line), line.Name,
                                line.OtherIsFallback ? QStringLiteral("built-in scheme's ") : QString(),
                                lineName(line.Other));
            break;
        }
    }
    // Prepending in this sequence puts lines without classes first, then those with an unnamed
    // class, then the shared names, whatever the order of the lines.
    if (!unnamed.isEmpty())
        clauses.prepend(
            unnamed.size() == 1
                ? QStringLiteral("the line %1 has a class without a name").arg(unnamed.front())
                : QStringLiteral("the lines %1 have a class without a name").arg(JoinedLineNames(unnamed)));
    if (!without.isEmpty())
        clauses.prepend(without.size() == 1
                            ? QStringLiteral("the line %1 has no classes").arg(without.front())
                            : QStringLiteral("the lines %1 have no classes").arg(JoinedLineNames(without)));
    // The three texts go into one arg call, which fills the places in a single pass, so a scheme
    // or class name that holds "%2" is kept as it is.
    return QStringLiteral("The stock class scheme \"%1\" cannot count every animal with its species by its "
                          "own lines: %2. The animals of %3 take the classes of the built-in scheme.")
        .arg(FName, clauses.join(QStringLiteral("; ")),
             LeftOut.size() == 1 ? QStringLiteral("that line") : QStringLiteral("those lines"));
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
    // Opened only to learn whether an existing file can be read, and the reason if not. A file
    // that does not exist passes this test.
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
    // A file without sections is accepted, as it is what SaveToFile leaves for a scheme without
    // rules. Otherwise one section named after a line, in whatever case, is enough.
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
        // Keys are read without gaps: with Rule0, Rule1 and Rule3 in the file, Rule3 is not
        // reached. An unnamed rule does not end the reading, since its text still holds the two
        // digits.
        for (int k = 0;; ++k) {
            const QString text = File.ReadString(line.Name(), RuleKey(k), QString());
            if (text.isEmpty())
                break;
            try {
                // Only Rule0 of a line that is still empty will stand first. If the line has two
                // rules already, Rule0 becomes its third and its month has to be a number.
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
    Changed();
}

void TStockClassScheme::SaveToIni(TIniFile& File) const
{
    for (const auto& line : FList) {
        // Without the erasing, a line that went from four rules to three would leave its old Rule3
        // in the file, and the next load would read it back as a rule.
        File.EraseSection(line->Name());
        for (int k = 0; k < line->Count(); ++k)
            File.WriteString(line->Name(), RuleKey(k), line->Rules(k)->AsString());
    }
}
