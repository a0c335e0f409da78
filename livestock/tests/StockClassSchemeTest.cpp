/*
 * Follows the stock class schemes from a single rule up to the stored list. The ordered rules of a
 * line turn an age and a month into a class name, a scheme finds the line for a sex, and the list
 * chooses the current scheme, lets built-in lines stand in for unusable ones and keeps each scheme
 * of the user in its own ini file. The fixture gives every test a fresh list, temporary settings
 * and a recorder for user messages, so failures show as return values and recorded texts. Tests
 * that need a second run of the program load a second list from the same folder.
 */
#include "SpeciesNames.h"
#include "TableText.h"
#include "core/app/IniFile.h"
#include "core/stream/Errors.h"
#include "core/tests/RecordingUserInterface.h"
#include "core/tests/TempSettings.h"
#include "livestock/StockClassSchemeList.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

namespace {

// The lines of a scheme and the sex of each, as their reference table prints them.
const char* const LineTableText = R"table(
| 0 | "Ewes" | `sxEwe` |
| 1 | "Rams" | `sxRam` |
| 2 | "Wethers" | `sxWether` |
| 3 | "Mixed Sheep" | `sxMixedSheep` |
| 4 | "Heifers/Cows" | `sxHeifer` |
| 5 | "Bulls" | `sxBull` |
| 6 | "Steers" | `sxSteer` |
| 7 | "Mixed Beef" | `sxMixedBeef` |
| 8 | "Hinds" | `sxHind` |
| 9 | "Stags" | `sxStag` |
| 10 | "Mixed Deer" | `sxMixedDeer` |
| 11 | "Dairy Heifers/Cows" | `sxDairyHeifer` |
| 12 | "Dairy Bulls" | `sxDairyBull` |
| 13 | "Mixed Dairy" | `sxMixedDairy` |
)table";

// The rules of the built-in scheme, line by line; each has month 7.
const char* const DefaultRulesText = R"table(
| "Ewes" | "Ewe Lamb", "Ewe Hogget", "Ewe" |
| "Rams" | "Ram Lamb", "Ram Hogget", "Ram" |
| "Wethers" | "Wether Lamb", "Wether Hogget", "Wether" |
| "Mixed Sheep" | "Mixed Lamb", "Mixed Hogget", "Mixed Sheep" |
| "Heifers/Cows" | "Heifer Calf", "1-Year Heifer", "2-Year Heifer", "Cow" |
| "Bulls" | "Bull Calf", "1-Year Bull", "2-Year Bull", "Bull" |
| "Steers" | "Steer Calf", "1-Year Steer", "2-Year Steer", "Steer" |
| "Mixed Beef" | "Mixed Calf", "Mixed Beef" |
| "Hinds" | "Hind Fawn", "1-Year Hind", "2-Year Hind", "Hind" |
| "Stags" | "Stag Fawn", "1-Year Stag", "2-Year Stag", "3-Year Stag", "Stag" |
| "Mixed Deer" | "Mixed Fawn", "Mixed Deer" |
| "Dairy Heifers/Cows" | |
| "Dairy Bulls" | |
| "Mixed Dairy" | |
)table";

// Keeps the order of the rules, so comparing two results checks count, order and names at once.
// Months are not part of it and need their own check.
QStringList RuleNames(const TStockClassLine& Line)
{
    QStringList names;
    for (int i = 0; i < Line.Count(); ++i)
        names.append(Line.Rules(i)->NewStockClass());
    return names;
}

// Skipping empty parts matters for the dairy rows: an empty cell gives an empty list, equal to a
// line without rules, rather than a list of one empty name.
QStringList Unquoted(const QString& Cell)
{
    QStringList names;
    // The name is taken by value because remove() changes it in place. Quotes go before the
    // trimming, since the space after a comma stands outside them.
    for (QString name : Cell.split(QLatin1Char(','), Qt::SkipEmptyParts))
        names.append(name.remove(QLatin1Char('"')).trimmed());
    return names;
}

// The walk of the class rules step by step, as literally as it is described:
// the reference the quicker walk of the line is held to.
QString WalkStepByStep(const TStockClassLine& Line, int Age, int Month)
{
    if (Line.Count() == 0)
        return QStringLiteral("?");
    // The first rule holds from birth, whatever its month, so the walk below starts with the
    // second.
    QString result = Line.Rules(0)->NewStockClass();
    if (Line.Count() == 1)
        return result;
    // Counts back to the month of birth and wraps into 1 to 12: age 14 in March gives 3 - 14 =
    // -11, and one added year makes it January.
    int birth = Month - Age;
    while (birth < 1)
        birth += 12;
    // The walk begins in the month after birth, so a rule that falls in the birth month waits a
    // full year. After Age steps the last month looked at is the month asked about.
    int month = birth + 1 == 13 ? 1 : birth + 1;
    int next = 1;
    for (int step = 0; step < Age; ++step) {
        // One rule at most takes effect per step, so two rules in a row with the same month come a
        // year apart.
        if (month == Line.Rules(next)->Month()) {
            result = Line.Rules(next)->NewStockClass();
            // Stopping at the last rule also keeps next from running past the end of the line.
            if (++next == Line.Count())
                break;
        }
        month = month == 12 ? 1 : month + 1;
    }
    return result;
}

// A file that cannot be opened reads as an empty text, so the comparison in the calling test fails
// there.
QString ReadText(const QString& Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Members are made in the order they are declared and destroyed in reverse, so the list comes
// after the temporary settings and the message recorder and goes before them. Keep the list last.
class Schemes : public ::testing::Test
{
protected:
    TTempSettings Settings;
    TRecordingUserInterface Ui;
    TStockClassSchemeList List;

    // The tests expect English month names such as "August", so the locale is fixed for each test.
    // The default locale belongs to the whole process, which is why TearDown gives it back.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    TStockClassScheme& Classic() { return *List.Classic(); }

    // Reads the name kept in the settings, apart from the list, so that a test can tell a change
    // in memory from one that was also stored.
    static QString StoredName() { return RuveloPersist().AsString(QStringLiteral("StockClassScheme")); }

    // Writes Text into the file Name below Folder (a scratch folder when
    // empty) and answers its path.
    QString WriteFile(const QString& Name, const QString& Text, QString Folder = QString())
    {
        if (Folder.isEmpty())
            Folder = Settings.Root() + QStringLiteral("/scratch");
        // Makes missing parent folders too, so a test may write into the schemes' folder before
        // any list has made it.
        QDir().mkpath(Folder);
        const QString path = QDir(Folder).filePath(Name);
        QFile file(path);
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed open is
        // recorded and the function goes on.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Text.toUtf8());
        // The file closes as it leaves scope, so the text is written out before the caller opens
        // the path.
        return path;
    }
};

TEST_F(Schemes, FourteenLinesNamedAndFoundBySex)
{
    const auto rows = TableRows(LineTableText);
    // Fatal, because the checks below take the rows as covering all fourteen lines.
    ASSERT_EQ(rows.size(), 14u);
    const TStockClassScheme scheme;
    ASSERT_EQ(scheme.Count(), 14);
    EXPECT_EQ(scheme.Name(), QString());
    EXPECT_FALSE(scheme.Locked());
    EXPECT_EQ(scheme.FileName(), QString());
    for (const QStringList& row : rows) {
        const int index = row[0].toInt();
        EXPECT_EQ(scheme.Lines(index)->Name(), row[1]);
        EXPECT_EQ(scheme.Lines(index)->Count(), 0);
        EXPECT_EQ(scheme.LineBySex(SexOfName(row[2])), scheme.Lines(index));
        EXPECT_EQ(TStockClassScheme::LineNames().at(index), row[1]);
    }
    // SexCount is one past the last sex; the lookup answers null for it instead of some line.
    EXPECT_EQ(scheme.LineBySex(static_cast<TSexType>(SexCount)), nullptr);
}

TEST_F(Schemes, TheBuiltInSchemeIsCurrentLockedAndHoldsTheClassicClasses)
{
    ASSERT_EQ(List.Count(), 1);
    EXPECT_EQ(List.Current(), &Classic());
    EXPECT_EQ(List.Schemes(0), &Classic());
    EXPECT_EQ(Classic().Name(), QStringLiteral("Ruvelo Default"));
    EXPECT_TRUE(Classic().Locked());
    EXPECT_TRUE(Classic().IsCurrent());
    // The rule has no lock set here itself; it answers for the scheme it belongs to.
    EXPECT_TRUE(Classic().Lines(0)->Rules(1)->Locked());

    const auto rows = TableRows(DefaultRulesText);
    ASSERT_EQ(rows.size(), 14u);
    for (int i = 0; i < 14; ++i) {
        const TStockClassLine& line = *Classic().Lines(i);
        SCOPED_TRACE(line.Name().toStdString());
        EXPECT_EQ(line.Name(), rows[static_cast<std::size_t>(i)][0]);
        EXPECT_EQ(RuleNames(line), Unquoted(rows[static_cast<std::size_t>(i)][1]));
        for (int j = 0; j < line.Count(); ++j)
            EXPECT_EQ(line.Rules(j)->Month(), 7);
    }
    // This list is shared by the whole program, while the tests work on the fixture's own. A test
    // that added to the shared one would make this check depend on the order of the tests.
    EXPECT_EQ(StockClassSchemes.Count(), 1) << "the program's list starts with the built-in scheme only";
    EXPECT_EQ(StockClassSchemes.Current(), StockClassSchemes.Classic());
}

TEST_F(Schemes, ClassesByAgeAndMonthUnderTheBuiltInScheme)
{
    struct TCase
    {
        TSexType Sex;
        int Age;
        int Month;
        const char* Expected;
    };
    // The class changes with each July after birth, not with full years of age. A steer of 35
    // months in July was born in August and has seen Julys at 11, 23 and 35 months, three changes
    // up to "Steer"; at 34 months in June it has seen two. A negative age stays at the first rule,
    // and INT_MAX must end at the last one without overflow.
    const TCase cases[] = {
        {sxSteer, 10, 6, "Steer Calf"}, // born in August, asked in June
        {sxSteer, 11, 7, "1-Year Steer"},
        {sxSteer, 35, 7, "Steer"},
        {sxSteer, 34, 6, "2-Year Steer"},
        {sxEwe, 0, 9, "Ewe Lamb"}, // born in September
        {sxEwe, 9, 6, "Ewe Lamb"},
        {sxEwe, 10, 7, "Ewe Hogget"},
        {sxEwe, 21, 6, "Ewe Hogget"},
        {sxEwe, 22, 7, "Ewe"},
        {sxEwe, 0, 7, "Ewe Lamb"}, // born in July: a hogget only a year on
        {sxEwe, 11, 6, "Ewe Lamb"},
        {sxEwe, 12, 7, "Ewe Hogget"},
        {sxStag, 48, 7, "Stag"},
        {sxStag, 36, 7, "3-Year Stag"},
        {sxMixedBeef, 200, 3, "Mixed Beef"},
        {sxMixedDairy, 30, 1, "?"},
        {sxEwe, -3, 4, "Ewe Lamb"},
        {sxRam, INT_MAX, 5, "Ram"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Sex) << " age " << c.Age << " month " << c.Month);
        EXPECT_EQ(Classic().ClassBySexAgeMonth(c.Sex, c.Age, c.Month), QString::fromLatin1(c.Expected));
    }
}

TEST_F(Schemes, EachRuleTakesEffectAtTheFirstOfItsMonthsAfterThePreviousOne)
{
    TStockClassScheme scheme;
    TStockClassLine& line = *scheme.Lines(0);
    // Seen from a January birth: March at 2 months brings "Weaner", the next March at 14 months
    // "Hogget", and "Two-tooth" would follow in September at 20 months. The July of the first rule
    // plays no part.
    line.Add1(QStringLiteral("Lamb"), 7);
    line.Add1(QStringLiteral("Weaner"), 3);
    line.Add1(QStringLiteral("Hogget"), 3); // the next March, not the same one
    line.Add1(QStringLiteral("Two-tooth"), 9);
    EXPECT_EQ(line.ClassByAgeMonth(2, 3), QStringLiteral("Weaner")); // born in January
    EXPECT_EQ(line.ClassByAgeMonth(13, 2), QStringLiteral("Weaner"));
    EXPECT_EQ(line.ClassByAgeMonth(14, 3), QStringLiteral("Hogget"));
    EXPECT_EQ(line.ClassByAgeMonth(11, 2), QStringLiteral("Lamb"))
        << "born in March: its first March is a year on";
    EXPECT_EQ(line.ClassByAgeMonth(12, 3), QStringLiteral("Weaner"));

    TStockClassLine& one = *scheme.Lines(1);
    one.Add1(QStringLiteral("Only"), 4);
    // With a single rule there is nothing to change to, even in that rule's own month.
    EXPECT_EQ(one.ClassByAgeMonth(30, 4), QStringLiteral("Only"));

    // A month that never comes holds the line at the rule before it.
    TStockClassLine& stuck = *scheme.Lines(2);
    stuck.Add1(QStringLiteral("A"), 7);
    stuck.Add1(QStringLiteral("B"), 13);
    // July does come, but rules apply strictly in order, so this one stays out of reach behind
    // month 13.
    stuck.Add1(QStringLiteral("C"), 7);
    // The answer must also arrive at once: with an unreachable rule, a walk month by month would
    // go on for the full INT_MAX steps.
    EXPECT_EQ(stuck.ClassByAgeMonth(INT_MAX, 6), QStringLiteral("A"));

    // The upper age of 62 months lies beyond the last change of the longest built-in line, the
    // stags, whose fourth July comes at 48 months at the latest. The lower ages cover negative
    // input, and every month of asking covers every month of birth.
    for (const TStockClassLine* l : {&line, &one, &stuck, Classic().Lines(9), Classic().Lines(4)})
        for (int age = -2; age <= 62; ++age)
            for (int month = 1; month <= 12; ++month)
                ASSERT_EQ(l->ClassByAgeMonth(age, month), WalkStepByStep(*l, age, month))
                    << l->Name().toStdString() << " age " << age << " month " << month;
}

TEST_F(Schemes, IndexOfAndSpeciesOfAClassName)
{
    struct TCase
    {
        const char* Name;
        int Index;
        TSpecies Species;
    };
    const TCase cases[] = {
        {"Ewe Lamb", 0, spSheep},      {"Ewe", 2, spSheep},
        {"Mixed Sheep", 302, spSheep}, {"1-Year Heifer", 401, spBeef},
        {"Cow", 403, spBeef},          {"Mixed Beef", 701, spBeef},
        {"Stag", 904, spDeer},         {"Mixed Deer", 1001, spDeer},
        {"Nothing", 0, spDairy},       {"ewe", 0, spDairy},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Classic().IndexOf(QString::fromLatin1(c.Name)), c.Index);
        EXPECT_EQ(Classic().SpeciesByName(QString::fromLatin1(c.Name)), c.Species);
    }
    TStockClassScheme scheme;
    scheme.Lines(12)->Add1(QStringLiteral("Bobby"), 7);
    // The later line gets the name first, which shows that the order of lines decides and not the
    // order of adding.
    scheme.Lines(12)->Add1(QStringLiteral("Bull"), 7);
    scheme.Lines(9)->Add1(QStringLiteral("Bull"), 7);
    EXPECT_EQ(scheme.IndexOf(QStringLiteral("Bull")), 900) << "the first line wins";
    EXPECT_EQ(scheme.SpeciesByName(QStringLiteral("Bull")), spDeer);
    EXPECT_EQ(scheme.IndexOf(QStringLiteral("Bobby")), 1200);
    EXPECT_EQ(scheme.SpeciesByName(QStringLiteral("Bobby")), spDairy);
}

TEST_F(Schemes, RuleTextsAndMonthNames)
{
    TStockClassScheme scheme;
    TStockClassLine& line = *scheme.Lines(0);
    // The text form is a two-digit month followed by the name. A first rule writes 00 in place of
    // the month it was given, here 3.
    TStockClassRule* first = line.Add1(QStringLiteral("Lamb"), 3);
    TStockClassRule* second = line.Add1(QStringLiteral("Hogget"), 3);
    TStockClassRule* third = line.Add1(QStringLiteral("Ewe"), 12);
    EXPECT_EQ(first->AsString(), QStringLiteral("00Lamb"));
    EXPECT_EQ(second->AsString(), QStringLiteral("03Hogget"));
    EXPECT_EQ(third->AsString(), QStringLiteral("12Ewe"));

    first->SetAsString(QStringLiteral("05Weaner"));
    EXPECT_EQ(first->Month(), 7) << "the first rule's month means nothing";
    EXPECT_EQ(first->NewStockClass(), QStringLiteral("Weaner"));
    second->SetAsString(QStringLiteral("11Two-tooth"));
    EXPECT_EQ(second->Month(), 11);
    EXPECT_EQ(second->NewStockClass(), QStringLiteral("Two-tooth"));
    // The two digits are the month; of the 120 characters behind them 99 are kept.
    second->SetAsString(QStringLiteral("08") + QString(120, QLatin1Char('x')));
    EXPECT_EQ(second->NewStockClass().size(), 99);

    try {
        third->SetAsString(QStringLiteral("abEwe"));
        ADD_FAILURE() << "a month that is not a number is refused";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), InvalidNumberMessage(QStringLiteral("ab")));
    }
    // The refused text changed neither part of the rule: month and name are still those given to
    // Add1.
    EXPECT_EQ(third->AsString(), QStringLiteral("12Ewe"));

    // The month comes from the "08" of the long text above.
    EXPECT_EQ(second->MonthAsString(), QStringLiteral("August"));
    second->SetMonthAsString(QStringLiteral("March"));
    EXPECT_EQ(second->Month(), 3);
    second->SetMonthAsString(QStringLiteral("march"));
    EXPECT_EQ(second->Month(), 3);
    EXPECT_FALSE(second->Locked());
    // The lock is set on the scheme and seen through a rule handed out earlier.
    scheme.SetLocked(true);
    EXPECT_TRUE(second->Locked());
}

TEST_F(Schemes, LinesAndSchemesCopyTheirRules)
{
    TStockClassScheme scheme;
    scheme.SetName(QStringLiteral("Mine"));
    scheme.SetFileName(QStringLiteral("/x/Mine.ini"));
    scheme.Lines(4)->Add1(QStringLiteral("Old"), 2);
    scheme.Assign(Classic());
    EXPECT_EQ(scheme.Name(), Classic().Name());
    EXPECT_FALSE(scheme.Locked());
    EXPECT_EQ(scheme.FileName(), QStringLiteral("/x/Mine.ini"));
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(RuleNames(*scheme.Lines(i)), RuleNames(*Classic().Lines(i)));

    TStockClassLine& line = *scheme.Lines(0);
    // An assignment that cleared the target before copying would lose the rules here, as source
    // and target are one.
    line.Assign(line);
    EXPECT_EQ(line.Count(), 3) << "assigning a line to itself keeps its rules";
    EXPECT_TRUE(line.Contains(QStringLiteral("Ewe Hogget")));
    EXPECT_FALSE(line.Contains(QStringLiteral("ewe hogget")));
    line.Clear();
    EXPECT_EQ(line.Count(), 0);
    // A rule added without values starts in July with an empty name and already knows its line.
    TStockClassRule* rule = line.Add();
    EXPECT_EQ(rule->Month(), 7);
    EXPECT_EQ(rule->NewStockClass(), QString());
    EXPECT_EQ(rule->Parent(), &line);

    // Clearing a scheme removes the lines themselves, not just their rules, so lookups by sex find
    // nothing and the class falls back to "?".
    scheme.Clear();
    EXPECT_EQ(scheme.Count(), 0);
    EXPECT_EQ(scheme.LineBySex(sxEwe), nullptr);
    EXPECT_EQ(scheme.ClassBySexAgeMonth(sxEwe, 3, 3), QStringLiteral("?"));
}

TEST_F(Schemes, SavedRulesReadBackTheSame)
{
    TStockClassScheme scheme;
    scheme.Assign(Classic());
    // Moves one month away from the 7 that the other rules share, so a month lost in saving would
    // show.
    scheme.Lines(0)->Rules(1)->SetMonth(3);
    // The stale Rule3 is the telling one: the new line has rules 0 to 2, and a leftover Rule3
    // would be read back as a fourth rule.
    const QString path = WriteFile(
        QStringLiteral("x.ini"), QStringLiteral("[Ewes]\nRule0=00Stale\nRule3=07Stale\n[Other]\nKey=kept\n"));
    TIniFile file(path);
    scheme.SaveToIni(file);
    // SaveToIni fills the ini object; this call puts it on disk, where ReadText looks.
    ASSERT_TRUE(file.Save());

    const QString text = ReadText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("[Ewes]\nRule0=00Ewe Lamb\nRule1=03Ewe Hogget\nRule2=07Ewe\n")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Stale"))) << "a line's section is written afresh";
    EXPECT_TRUE(text.contains(QStringLiteral("[Other]\nKey=kept\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("[Mixed Dairy]"))) << "a line without rules has no section";

    TStockClassScheme loaded;
    loaded.LoadFromIni(file);
    for (int i = 0; i < 14; ++i) {
        const TStockClassLine& line = *loaded.Lines(i);
        EXPECT_EQ(RuleNames(line), RuleNames(*scheme.Lines(i)));
        for (int j = 0; j < line.Count(); ++j)
            EXPECT_EQ(line.Rules(j)->Month(), scheme.Lines(i)->Rules(j)->Month());
    }
}

TEST_F(Schemes, ReadingStopsAtAGapAndKeepsTheRulesALineHad)
{
    // Rules are read by number from 0 until a key is missing or empty. The first section has no
    // Rule2, so "Lost" is not reached, and the empty Rule0 of the stags hides the filled Rule1.
    // Section and key names match without regard to case.
    const TIniFile file(WriteFile(QStringLiteral("x.ini"),
                                  QStringLiteral("[ewes]\nrule0=00Lamb\nRULE1=04Hogget\nRule3=05Lost\n"
                                                 "[Stags]\nRule0=\nRule1=07Never\n[Bulls]\nRule0=09Calf\n")));
    TStockClassScheme scheme;
    scheme.Lines(5)->Add1(QStringLiteral("Already"), 7);
    scheme.LoadFromIni(file);
    EXPECT_EQ(RuleNames(*scheme.Lines(0)), QStringList({"Lamb", "Hogget"}));
    // The stored 00 of a first rule turns into month 7 on reading.
    EXPECT_EQ(scheme.Lines(0)->Rules(0)->Month(), 7);
    EXPECT_EQ(scheme.Lines(0)->Rules(1)->Month(), 4);
    EXPECT_EQ(scheme.Lines(9)->Count(), 0) << "an empty key ends the line";
    EXPECT_EQ(RuleNames(*scheme.Lines(5)), QStringList({"Already", "Calf"}));
    EXPECT_EQ(scheme.Lines(5)->Rules(1)->Month(), 9) << "behind a rule it had, a first key is not first";

    TStockClassScheme empty;
    // A missing file counts as one without rules and is accepted, unlike a file whose sections are
    // all foreign to a scheme.
    EXPECT_NO_THROW(empty.LoadFromIni(TIniFile(Settings.Root() + QStringLiteral("/none.ini"))));
    EXPECT_EQ(empty.IndexOf(QStringLiteral("Lamb")), 0);
}

TEST_F(Schemes, ADamagedFileIsRefusedAndLeavesTheSchemeAsItWas)
{
    TStockClassScheme scheme;
    scheme.Lines(1)->Add1(QStringLiteral("Kept"), 7);
    try {
        // The ewes' section is sound and comes first, so a reader that filled the scheme as it
        // went would leave "Lamb" behind when the rams' section fails.
        scheme.LoadFromIni(TIniFile(WriteFile(
            QStringLiteral("x.ini"), QStringLiteral("[Ewes]\nRule0=00Lamb\n[Rams]\nRule0=00Ram Lamb\n"
                                                    "Rule1=x7Ram Hogget\nRule2=07Ram\n"))));
        ADD_FAILURE() << "a month that is not a number is refused";
    } catch (const EFileFormatError& error) {
        // The message names the section and key as well as the bad digits, so a user can find the
        // place in the file.
        EXPECT_TRUE(error.Message().contains(QStringLiteral("[Rams] Rule1")))
            << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains(InvalidNumberMessage(QStringLiteral("x7"))));
    }
    EXPECT_EQ(scheme.Lines(0)->Count(), 0);
    EXPECT_EQ(RuleNames(*scheme.Lines(1)), QStringList({"Kept"}));

    EXPECT_THROW(scheme.LoadFromIni(
                     TIniFile(WriteFile(QStringLiteral("y.ini"), QStringLiteral("[Farms]\nFarm0=a.rvx\n")))),
                 EFileFormatError)
        << "a file none of whose sections is a line is not a scheme";
}

TEST_F(Schemes, FileNames)
{
    TStockClassScheme scheme;
    scheme.SetName(QStringLiteral("A/B:C"));
    EXPECT_EQ(scheme.FileSafeName(), QStringLiteral("ABC"));
    scheme.SetName(QStringLiteral("<a>:*\\/?\"|b"));
    EXPECT_EQ(scheme.FileSafeName(), QStringLiteral("ab"));
    EXPECT_EQ(TStockClassSchemeList::SchemeNameOfFile(QStringLiteral("/home/u/StockClasses/ABC.ini")),
              QStringLiteral("ABC"));
    // The name ends at the first dot, not at the extension: "v1.2.scl" gives "v1".
    EXPECT_EQ(TStockClassSchemeList::SchemeNameOfFile(QStringLiteral("/tmp/v1.2.scl")), QStringLiteral("v1"));
    EXPECT_EQ(TStockClassSchemeList::SchemeNameOfFile(QStringLiteral("Plain")), QStringLiteral("Plain"));
}

TEST_F(Schemes, CurrentSchemeByNameLastOneWinsAndIsStored)
{
    TStockClassScheme* first = List.AddNamed(QStringLiteral("Mine"));
    TStockClassScheme* second = List.Add();
    // SetName does not look for clashes, whereas AddNamed would have given the second scheme
    // another name.
    second->SetName(QStringLiteral("Mine")); // names may repeat when read from files
    List.SetCurrentByName(QStringLiteral("Mine"));
    EXPECT_EQ(List.Current(), second);
    EXPECT_EQ(StoredName(), QStringLiteral("Mine"));
    EXPECT_FALSE(first->IsCurrent());

    // A marker in the settings: if the failed lookup wrote anything, even the name already
    // current, the marker would be gone. Names are matched with case, so "mine" is not found.
    RuveloPersist().SetAsString(QStringLiteral("StockClassScheme"), QStringLiteral("before"));
    List.SetCurrentByName(QStringLiteral("mine"));
    EXPECT_EQ(List.Current(), second);
    EXPECT_EQ(StoredName(), QStringLiteral("before")) << "no scheme of that name: nothing changes";

    Classic().SetIsCurrent(false);
    EXPECT_EQ(List.Current(), &Classic()) << "writing IsCurrent, whatever the value, makes it current";
    EXPECT_EQ(StoredName(), QStringLiteral("Ruvelo Default"));
}

TEST_F(Schemes, DeletingTheCurrentSchemeMakesTheBuiltInOneCurrent)
{
    TStockClassScheme* mine = List.AddNamed(QStringLiteral("Mine"));
    // The scheme is made current first, so that its deletion has to move the current scheme
    // elsewhere.
    List.SetCurrentByName(QStringLiteral("Mine"));
    List.DeleteScheme(mine);
    EXPECT_EQ(List.Count(), 1);
    EXPECT_EQ(List.Current(), &Classic());

    TStockClassScheme outside;
    // A scheme the list does not hold and a null pointer are both ignored.
    List.DeleteScheme(&outside);
    List.DeleteScheme(nullptr);
    List.DeleteScheme(&Classic());
    ASSERT_EQ(List.Count(), 1) << "the built-in scheme is never deleted";
    EXPECT_EQ(List.Current(), &Classic());

    List.AddNamed(QStringLiteral("One"));
    List.AddNamed(QStringLiteral("Two"));
    List.SetCurrentByName(QStringLiteral("Two"));
    // Clearing drops the added schemes but keeps the built-in one, and the current scheme must
    // move off "Two" before that goes.
    List.Clear();
    ASSERT_EQ(List.Count(), 1);
    EXPECT_EQ(List.Current(), &Classic()) << "no current scheme is left dangling";
}

// A line whose names cannot count its animals with their species (no
// rules, as a new scheme's lines start; a rule without a name; a name a line
// of another species holds before it, or the built-in line that stands in
// for one left out) is left out. The first line keeps a shared name.
TEST_F(Schemes, TheLinesThatCannotCountTheirAnimalsWithTheirSpeciesAreFound)
{
    // The defaults describe a fault without a partner: for a line with no classes or an unnamed
    // one, Name stays empty and Other is -1. For a shared name, Other is the line that keeps it.
    struct TExpected
    {
        int Line;
        TLineFault Fault;
        const char* Name = "";
        int Other = -1;
        bool OtherIsFallback = false;
    };
    struct TCase
    {
        const char* What;
        std::function<void(TStockClassScheme&)> Edit;
        std::vector<TExpected> LeftOut;
    };
    const TCase cases[] = {
        {"the built-in rules", [](TStockClassScheme&) {}, {}},
        {"a line cleared", [](TStockClassScheme& S) { S.Lines(1)->Clear(); }, {{1, lfNoClasses}}},
        {"a rule without a name",
         [](TStockClassScheme& S) { S.Lines(5)->Rules(2)->SetNewStockClass(QString()); },
         {{5, lfUnnamedClass}}},
        {"a rule of blanks",
         [](TStockClassScheme& S) { S.Lines(9)->Add1(QStringLiteral("  "), 3); },
         {{9, lfUnnamedClass}}},
        {"a name an earlier line of another species holds",
         [](TStockClassScheme& S) { S.Lines(8)->Rules(3)->SetNewStockClass(QStringLiteral("Ewe")); },
         {{8, lfSharedClass, "Ewe", 0}}},
        {"a name a later line of another species holds: the later goes",
         [](TStockClassScheme& S) { S.Lines(10)->Rules(1)->SetNewStockClass(QStringLiteral("Mixed Sheep")); },
         {{10, lfSharedClass, "Mixed Sheep", 3}}},
        {"a name the built-in line standing in for a cleared one holds",
         [](TStockClassScheme& S) {
             S.Lines(4)->Clear();
             S.Lines(0)->Rules(2)->SetNewStockClass(QStringLiteral("Cow"));
         },
         {{0, lfSharedClass, "Cow", 4, true}, {4, lfNoClasses}}},
        {"a name of a line of the same species",
         [](TStockClassScheme& S) { S.Lines(3)->Rules(2)->SetNewStockClass(QStringLiteral("Ewe")); },
         {}},
        {"a dairy line is not asked about",
         [](TStockClassScheme& S) { S.Lines(12)->Add1(QStringLiteral("Bull"), 7); },
         {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TStockClassScheme scheme;
        // Each case edits its own fresh copy of the built-in rules, so no edit carries over to the
        // next.
        scheme.AssignBuiltIn();
        c.Edit(scheme);
        const std::vector<TLineLeftOut> found = scheme.LinesLeftOut(Classic());
        // Fatal, because the loop indexes both lists by the same counter.
        ASSERT_EQ(found.size(), c.LeftOut.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].Line, c.LeftOut[i].Line);
            EXPECT_EQ(found[i].Fault, c.LeftOut[i].Fault);
            EXPECT_EQ(found[i].Name, QLatin1String(c.LeftOut[i].Name));
            EXPECT_EQ(found[i].Other, c.LeftOut[i].Other);
            EXPECT_EQ(found[i].OtherIsFallback, c.LeftOut[i].OtherIsFallback);
        }
        // The message is empty exactly when no line is left out, so callers can use it as the test
        // for telling the user.
        EXPECT_EQ(scheme.LeftOutMessage(found).isEmpty(), found.empty());
    }

    const TStockClassScheme fresh;
    std::vector<int> lines;
    for (const TLineLeftOut& line : fresh.LinesLeftOut(Classic()))
        lines.push_back(line.Fault == lfNoClasses ? line.Line : -1);
    EXPECT_EQ(lines, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "a new scheme: every line";
}

// The current scheme names the farms' classes with the lines it leaves out
// taken from the built-in scheme, so that a class's species is its animals'
// and the classes of a species hold every animal of it; the user is told
// which lines stand in. It follows every edit of the current scheme.
TEST_F(Schemes, TheSchemeInUseTakesTheBuiltInLinesForTheOnesLeftOut)
{
    // The built-in scheme has nothing to replace, so the list hands out that very object and no
    // message.
    EXPECT_EQ(List.InUse(), &Classic());
    EXPECT_EQ(List.LeftOutMessage(), QString());

    // As the scheme editor makes it: a new scheme, then rules typed into two
    // of its lines.
    TStockClassScheme* own = List.AddNamed(QStringLiteral("Hill"));
    own->Lines(0)->Add1(QStringLiteral("Lamb"), 7);
    own->Lines(0)->Add1(QStringLiteral("Hogget"), 7);
    own->Lines(0)->Add1(QStringLiteral("Ewe"), 7);
    own->Lines(2)->Add1(QStringLiteral("Wether"), 7);
    // One unnamed rule puts the whole line out of use, the named "Wether" included, so all three
    // wether classes come from the built-in line.
    own->Lines(2)->Add1(QString(), 3);
    List.SetCurrentByName(QStringLiteral("Hill"));
    const TStockClassScheme* used = List.InUse();
    ASSERT_NE(used, nullptr);
    ASSERT_NE(used, own) << "lines are left out";
    struct TCase
    {
        TSexType Sex;
        int Age;
        int Month;
        const char* Class;
        TSpecies Species;
        int Index;
    };
    const TCase cases[] = {
        {sxEwe, 14, 9, "Hogget", spSheep, 1},      {sxRam, 30, 7, "Ram", spSheep, 102},
        {sxWether, 30, 7, "Wether", spSheep, 202}, {sxMixedSheep, 14, 9, "Mixed Hogget", spSheep, 301},
        {sxHeifer, 40, 7, "Cow", spBeef, 403},     {sxMixedBeef, 99, 1, "Mixed Beef", spBeef, 701},
        {sxStag, 2, 9, "Stag Fawn", spDeer, 900},  {sxMixedDairy, 30, 1, "?", spDairy, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Class);
        const QString name = used->ClassBySexAgeMonth(c.Sex, c.Age, c.Month);
        EXPECT_EQ(name, QLatin1String(c.Class));
        EXPECT_EQ(used->SpeciesByName(name), c.Species);
        EXPECT_EQ(used->IndexOf(name), c.Index) << "in the scheme's order";
    }
    EXPECT_EQ(own->ClassBySexAgeMonth(sxRam, 30, 7), QStringLiteral("?")) << "the scheme itself is as made";
    EXPECT_EQ(List.Current(), own);
    EXPECT_EQ(
        List.LeftOutMessage(),
        QStringLiteral("The stock class scheme \"Hill\" cannot count every animal with its species by its "
                       "own lines: the lines Rams, Mixed Sheep, Heifers/Cows, Bulls, Steers, Mixed Beef, "
                       "Hinds, Stags and Mixed Deer have no classes; the line Wethers has a class without "
                       "a name. The animals of those lines take the classes of the built-in scheme."));

    // Edited while current, as in the scheme editor: the lines in use follow.
    own->Lines(2)->Rules(1)->SetNewStockClass(QStringLiteral("Old Wether"));
    own->Lines(1)->Add1(QStringLiteral("Tup"), 7);
    // Asked for again after the edits; the pointer from before them is not read any more.
    used = List.InUse();
    EXPECT_EQ(used->ClassBySexAgeMonth(sxWether, 30, 7), QStringLiteral("Old Wether"));
    EXPECT_EQ(used->ClassBySexAgeMonth(sxRam, 30, 7), QStringLiteral("Tup"));
    EXPECT_EQ(used->SpeciesByName(QStringLiteral("Tup")), spSheep);
    for (int line = 3; line <= 10; ++line)
        own->Lines(line)->Assign(*Classic().Lines(line));
    EXPECT_EQ(List.InUse(), own) << "nothing left out: the scheme itself";
    EXPECT_EQ(List.LeftOutMessage(), QString());

    List.DeleteScheme(own);
    EXPECT_EQ(List.InUse(), &Classic());
}

TEST_F(Schemes, SchemesNeverShareAFile)
{
    // The slash is dropped from the file name, so this scheme occupies the file name "AB" while
    // keeping its full name.
    TStockClassScheme* slash = List.AddNamed(QStringLiteral("A/B"));
    EXPECT_EQ(slash->Name(), QStringLiteral("A/B"));

    struct TCase
    {
        const char* Proposed;
        const char* Expected;
    };
    const TCase added[] = {
        {"AB", "AB 1"},                       // the same file as A/B
        {"ab", "ab 2"},                       // file names are compared without regard to case
        {"A:B", "A:B 3"},                     // each number taken by a file already
        {"Ruvelo Default", "Ruvelo Default"}, // the built-in scheme has no file
        {"???", "??? 1"},                     // a name of no file-safe character
        {"Fresh", "Fresh"},
    };
    for (const TCase& c : added)
        EXPECT_EQ(List.AddNamed(QString::fromLatin1(c.Proposed))->Name(), QString::fromLatin1(c.Expected));

    // The last row added was "Fresh", so the last scheme in the list is that one.
    TStockClassScheme* fresh = List.Schemes(List.Count() - 1);
    fresh->Lines(0)->Add1(QStringLiteral("Lamb"), 7);
    TStockClassScheme* copy = List.Duplicate(*fresh);
    TStockClassScheme* copy2 = List.Duplicate(*fresh);
    EXPECT_EQ(copy->Name(), QStringLiteral("Copy of Fresh"));
    EXPECT_EQ(copy2->Name(), QStringLiteral("Copy of Fresh 1"));
    EXPECT_EQ(RuleNames(*copy2->Lines(0)), QStringList({"Lamb"}));
    // A duplicate can be edited even when its source is locked.
    EXPECT_FALSE(List.Duplicate(Classic())->Locked());

    List.Rename(copy, QStringLiteral("Copy of Fresh"));
    EXPECT_EQ(copy->Name(), QStringLiteral("Copy of Fresh")) << "its own name is no clash";
    // The numbers 1 to 3 are held by "AB 1", "ab 2" and "A:B 3", so the search goes on to 4.
    List.Rename(copy, QStringLiteral("AB"));
    EXPECT_EQ(copy->Name(), QStringLiteral("AB 4"));
    List.Rename(&Classic(), QStringLiteral("Other"));
    EXPECT_EQ(Classic().Name(), QStringLiteral("Ruvelo Default")) << "the built-in scheme is locked";

    // The rule behind all the names above: lower-cased file names of unlocked schemes are
    // distinct, so removing duplicates must not shorten the list.
    QStringList files;
    for (int i = 0; i < List.Count(); ++i)
        if (!List.Schemes(i)->Locked())
            files.append(List.Schemes(i)->FileSafeName().toLower());
    files.removeDuplicates();
    int unlocked = 0;
    for (int i = 0; i < List.Count(); ++i)
        unlocked += List.Schemes(i)->Locked() ? 0 : 1;
    EXPECT_EQ(files.size(), unlocked);
}

TEST_F(Schemes, RenamingTheCurrentSchemeKeepsItCurrentNextTime)
{
    TStockClassScheme* mine = List.AddNamed(QStringLiteral("Mine"));
    List.SetCurrentByName(QStringLiteral("Mine"));
    // The stored name has to follow the rename, because the current scheme is found again by name.
    // Renaming a scheme that is not current, as below, must leave it alone.
    List.Rename(mine, QStringLiteral("Ours"));
    EXPECT_EQ(StoredName(), QStringLiteral("Ours"));
    EXPECT_TRUE(mine->IsCurrent());

    TStockClassScheme* other = List.AddNamed(QStringLiteral("Other"));
    List.Rename(other, QStringLiteral("Others"));
    EXPECT_EQ(StoredName(), QStringLiteral("Ours"));
}

TEST_F(Schemes, LoadAllReadsEveryFileAndReportsAndKeepsADamagedOne)
{
    const QString folder = TStockClassSchemeList::Folder();
    EXPECT_TRUE(folder.startsWith(ProductInfo().AppDir()));
    const QString beta = WriteFile(QStringLiteral("Beta.ini"),
                                   QStringLiteral("[Ewes]\nRule0=00Lamb\nRule1=03Hogget\n"), folder);
    // The lower-case name checks the order of loading: a comparison by case would put "Beta"
    // before "alpha".
    WriteFile(QStringLiteral("alpha.ini"), QStringLiteral("[Stags]\nRule0=00Calf\n"), folder);
    const QString broken = QStringLiteral("[Rams]\nRule0=00Lamb\nRule1=??Hogget\n");
    WriteFile(QStringLiteral("Broken.ini"), broken, folder);
    // Valid rules in a file of another extension, which must be passed over without a message.
    WriteFile(QStringLiteral("Notes.txt"), QStringLiteral("[Ewes]\nRule0=00X\n"), folder);

    // False reports that some file failed, not that nothing was loaded.
    EXPECT_FALSE(List.LoadAll());
    ASSERT_EQ(List.Count(), 3) << "the damaged file is left out, the others load";
    EXPECT_EQ(List.Schemes(1)->Name(), QStringLiteral("alpha"));
    EXPECT_EQ(List.Schemes(2)->Name(), QStringLiteral("Beta"));
    EXPECT_EQ(List.Schemes(2)->FileName(), beta);
    EXPECT_EQ(RuleNames(*List.Schemes(2)->Lines(0)), QStringList({"Lamb", "Hogget"}));
    EXPECT_EQ(List.Schemes(2)->Lines(0)->Rules(1)->Month(), 3);
    EXPECT_EQ(List.Current(), &Classic());

    const auto messages = Ui.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Broken.ini"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(InvalidNumberMessage(QStringLiteral("??"))))
        << messages[0].toStdString();

    // A new scheme of the damaged file's name is not saved over it.
    EXPECT_EQ(List.AddNamed(QStringLiteral("broken"))->Name(), QStringLiteral("broken 1"));
    EXPECT_TRUE(List.SaveAll());
    EXPECT_EQ(ReadText(QDir(folder).filePath(QStringLiteral("Broken.ini"))), broken);
}

TEST_F(Schemes, LoadAllMakesTheFolderWhenItIsMissing)
{
    const QString folder = TStockClassSchemeList::Folder();
    ASSERT_FALSE(QDir(folder).exists());
    // A missing folder is no failure: it is made, the answer is true and the user is told nothing.
    EXPECT_TRUE(List.LoadAll());
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(List.Count(), 1);
    EXPECT_TRUE(Ui.Messages().empty());
}

TEST_F(Schemes, SavedSchemesLoadBackUnderTheirFileSafeNames)
{
    TStockClassScheme* scheme = List.AddNamed(QStringLiteral("A/B:C"));
    scheme->Assign(Classic());
    // Assign has just copied the built-in name as well, so the scheme's own name is set again
    // before saving.
    scheme->SetName(QStringLiteral("A/B:C"));
    scheme->Lines(4)->Rules(2)->SetMonth(5);
    ASSERT_TRUE(List.SaveAll());
    EXPECT_EQ(scheme->FileName(), QString()) << "saving does not change the file name";

    const QDir folder(TStockClassSchemeList::Folder());
    EXPECT_EQ(folder.entryList(QDir::Files), QStringList({"ABC.ini"}))
        << "the built-in scheme is never saved";

    // Stands for the next run of the program: it knows nothing but the files. The name therefore
    // comes back as "ABC", without the characters the file name could not hold.
    TStockClassSchemeList next;
    ASSERT_TRUE(next.LoadAll());
    ASSERT_EQ(next.Count(), 2);
    const TStockClassScheme& loaded = *next.Schemes(1);
    EXPECT_EQ(loaded.Name(), QStringLiteral("ABC"));
    EXPECT_FALSE(loaded.Locked());
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(RuleNames(*loaded.Lines(i)), RuleNames(*scheme->Lines(i)));
        for (int j = 0; j < loaded.Lines(i)->Count(); ++j)
            EXPECT_EQ(loaded.Lines(i)->Rules(j)->Month(), scheme->Lines(i)->Rules(j)->Month());
    }
    EXPECT_EQ(loaded.IndexOf(QStringLiteral("2-Year Heifer")), 402);
}

TEST_F(Schemes, ASchemeWithoutRulesIsKeptToo)
{
    List.AddNamed(QStringLiteral("<New Scheme>"));
    // Even with no rules a file has to be written, and in a form that loads again, although a file
    // whose sections are all foreign is refused.
    ASSERT_TRUE(List.SaveAll());
    TStockClassSchemeList next;
    ASSERT_TRUE(next.LoadAll());
    ASSERT_EQ(next.Count(), 2);
    EXPECT_EQ(next.Schemes(1)->Name(), QStringLiteral("New Scheme"));
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(next.Schemes(1)->Lines(i)->Count(), 0) << i;
}

TEST_F(Schemes, ASchemeThatCannotBeSavedIsReportedAndTheOthersAreSaved)
{
    const QDir folder(TStockClassSchemeList::Folder());
    // A folder of that name cannot be opened for writing, which makes the save of "Bad" fail
    // without touching permissions.
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("Bad.ini"))))
        << "a folder where the file should go";
    List.AddNamed(QStringLiteral("Bad"))->Lines(0)->Add1(QStringLiteral("Lamb"), 7);
    // Added after "Bad", so a save that stopped at the first failure would not produce this file.
    List.AddNamed(QStringLiteral("Good"))->Lines(0)->Add1(QStringLiteral("Lamb"), 7);

    EXPECT_FALSE(List.SaveAll());
    const auto messages = Ui.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("\"Bad\""))) << messages[0].toStdString();
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Good.ini"))));
}

TEST_F(Schemes, AFolderThatCannotBeMadeIsReported)
{
    // A plain file now sits where the schemes' folder belongs. Loading and saving each report it,
    // which gives the two messages.
    WriteFile(QStringLiteral("StockClasses"), QStringLiteral("not a folder"), ProductInfo().AppDir());
    EXPECT_FALSE(List.LoadAll());
    List.AddNamed(QStringLiteral("Mine"));
    EXPECT_FALSE(List.SaveAll());
    EXPECT_EQ(Ui.Messages().size(), 2u);
}

TEST_F(Schemes, ExportAndImport)
{
    TStockClassScheme* mine = List.AddNamed(QStringLiteral("Mine"));
    mine->Lines(8)->Add1(QStringLiteral("Fawn"), 7);
    mine->Lines(8)->Add1(QStringLiteral("Yearling"), 4);
    const QString exported = Settings.Root() + QStringLiteral("/Shared.v2.scl");
    // An export writes a copy elsewhere; the scheme does not take that path as its own file.
    mine->SaveToFile(exported);
    EXPECT_EQ(mine->FileName(), QString());
    EXPECT_TRUE(ReadText(exported).contains(QStringLiteral("[Hinds]\nRule0=00Fawn\nRule1=04Yearling\n")));

    TStockClassScheme* imported = List.LoadFrom(exported);
    ASSERT_NE(imported, nullptr);
    // The name is cut at the first dot of "Shared.v2.scl". A second import of the same file finds
    // it taken and gets a number.
    EXPECT_EQ(imported->Name(), QStringLiteral("Shared"));
    EXPECT_EQ(imported->FileName(), QString()) << "the imported file is not the scheme's own";
    EXPECT_EQ(RuleNames(*imported->Lines(8)), QStringList({"Fawn", "Yearling"}));
    EXPECT_EQ(imported->Lines(8)->Rules(1)->Month(), 4);
    EXPECT_EQ(List.LoadFrom(exported)->Name(), QStringLiteral("Shared 1"));

    const int count = List.Count();
    // "B" has no two-digit month in front, so the whole import is refused: the answer is null and
    // the list keeps its length, with the valid Rule0 not taken over either.
    const QString damaged =
        WriteFile(QStringLiteral("Damaged.scl"), QStringLiteral("[Hinds]\nRule0=00A\nRule1=B\n"));
    EXPECT_EQ(List.LoadFrom(damaged), nullptr);
    EXPECT_EQ(List.Count(), count) << "nothing is added";
    ASSERT_EQ(Ui.Messages().size(), 1u);
    EXPECT_TRUE(Ui.Messages()[0].contains(QStringLiteral("Damaged.scl")));
}

} // namespace
