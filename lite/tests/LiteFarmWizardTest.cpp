#include "controls/tests/EventWaits.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/calendar/MonthRange.h"
#include "core/farm/General.h"
#include "finance/dump/DataDump.h"
#include "lite/FrameLiteFarmWizard.h"
#include "lite/tests/LiteTesting.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

namespace {

class LiteFarmWizard : public TLiteFarmTest
{
protected:
    // Closes the wizard as the host does when it asks.
    template<class W> void Watch(W& Wizard)
    {
        Wizard.SetOnCloseBox([this](TViewFrame*) { ++Closed; });
    }

    // Shows the wizard as the host does, for the user's keys.
    template<class W> void ShowForKeys(W& Wizard)
    {
        Wizard.show();
        Wizard.activateWindow();
        ASSERT_TRUE(WaitForActive(&Wizard));
    }
    // Every paddock's initial cover, block by block.
    std::vector<float> PaddockCovers() const
    {
        std::vector<float> covers;
        for (int b = 0; b < Plan->Blocks().Count(); ++b) {
            const TPaddockList& paddocks = Plan->Blocks().Blocks(b)->Paddocks();
            for (int i = 0; i < paddocks.Count(); ++i)
                covers.push_back(paddocks.Paddock(i)->InitialCover());
        }
        return covers;
    }

    int Closed = 0;
};

} // namespace

TEST_F(LiteFarmWizard, ANewFarmStartsInJulyOfThisYearWithACoverOf1000AndNeedsAName)
{
    TFrameNewFarm wizard;
    wizard.SetSelObject(nullptr);
    EXPECT_EQ(wizard.Caption(), "Start a New Farm");
    EXPECT_EQ(wizard.edtStartMonth()->currentText(), "July");
    EXPECT_EQ(wizard.edtStartYear()->text(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(wizard.edtEndMonth()->text(), "June");
    EXPECT_EQ(wizard.edtStartCover()->text(), "1000");
    EXPECT_FALSE(wizard.edtEndMonth()->isEnabled());
    EXPECT_FALSE(wizard.btnPrev1()->isVisibleTo(&wizard));
    EXPECT_EQ(wizard.btnNext1()->text(), "OK");
    EXPECT_FALSE(wizard.btnNext1()->isEnabled());
    EXPECT_EQ(TFrameLiteWizard::HelpHint(wizard.lblHelpFarm()), "newfarm");

    QTest::keyClicks(wizard.edtName(), QStringLiteral("x"));
    EXPECT_TRUE(wizard.btnNext1()->isEnabled());
    wizard.edtName()->clear();
    EXPECT_FALSE(wizard.btnNext1()->isEnabled());
}

TEST_F(LiteFarmWizard, TheEndDateFollowsTheStartAndOnlyAFourDigitYearCounts)
{
    TFrameNewFarm wizard;
    struct Case
    {
        int MonthIndex;
        const char* Year;
        const char* EndMonth;
        const char* EndYear;
        int StartYear;
    };
    for (const Case& c : {Case{0, "2013", "December", "2013", 2013}, Case{6, "2013", "June", "2014", 2013},
                          Case{6, "201", "June", "2014", 2013}, Case{6, "2015", "June", "2016", 2015},
                          Case{1, "2015", "January", "2016", 2015}}) {
        wizard.edtStartMonth()->setCurrentIndex(c.MonthIndex);
        wizard.edtStartYear()->selectAll();
        QTest::keyClicks(wizard.edtStartYear(), QLatin1String(c.Year));
        EXPECT_EQ(wizard.edtEndMonth()->text(), QLatin1String(c.EndMonth)) << c.Year;
        EXPECT_EQ(wizard.edtEndYear()->text(), QLatin1String(c.EndYear)) << c.MonthIndex << " " << c.Year;
        EXPECT_EQ(wizard.StartYear(), c.StartYear) << c.Year;
    }
}

// The end date shows the last month of the twelve from every start, across
// a year and at its turn, in text that stands out from the shown-only
// field's face (the style's own grey for disabled text had all but
// vanished into it).
TEST_F(LiteFarmWizard, TheEndDateShowsTheRunsLastMonthForEveryStart)
{
    TFrameNewFarm wizard;
    wizard.SetSelObject(nullptr);
    const auto readable = [](const QLineEdit& Field) {
        const QPalette::ColorGroup group = Field.isEnabled() ? QPalette::Active : QPalette::Disabled;
        const QColor text = Field.palette().color(group, QPalette::Text);
        const QColor face = Field.palette().color(group, QPalette::Base);
        return std::abs(text.lightness() - face.lightness()) >= 48;
    };
    struct TCase
    {
        int Month;
        int Year;
        const char* EndMonth;
        int EndYear;
    };
    for (const TCase& c :
         {TCase{1, 2013, "December", 2013}, TCase{2, 2013, "January", 2014}, TCase{3, 2013, "February", 2014},
          TCase{4, 2013, "March", 2014}, TCase{5, 2013, "April", 2014}, TCase{6, 2013, "May", 2014},
          TCase{7, 2013, "June", 2014}, TCase{8, 2013, "July", 2014}, TCase{9, 2013, "August", 2014},
          TCase{10, 2013, "September", 2014}, TCase{11, 2013, "October", 2014},
          TCase{12, 2013, "November", 2014}, TCase{1, 2014, "December", 2014},
          TCase{12, 1999, "November", 2000}, TCase{1, 2000, "December", 2000}}) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.Month).arg(c.Year).toStdString());
        wizard.edtStartMonth()->setCurrentIndex(c.Month - 1);
        wizard.edtStartYear()->selectAll();
        QTest::keyClicks(wizard.edtStartYear(), QString::number(c.Year));
        EXPECT_EQ(wizard.edtEndMonth()->text(), QLatin1String(c.EndMonth));
        EXPECT_EQ(wizard.edtEndYear()->text(), QString::number(c.EndYear));
        EXPECT_EQ(wizard.EndMonth(), c.Month == 1 ? 12 : c.Month - 1);
        EXPECT_EQ(wizard.EndYear(), c.EndYear);
        EXPECT_FALSE(wizard.edtEndMonth()->isEnabled()) << "shown only";
        EXPECT_TRUE(readable(*wizard.edtEndMonth()));
        EXPECT_TRUE(readable(*wizard.edtEndYear()));
    }
    TFrameEditFarm edit;
    edit.SetSelObject(Farm);
    for (const QLineEdit* shown : {edit.edtStartYear(), edit.edtEndMonth(), edit.edtEndYear()})
        EXPECT_TRUE(readable(*shown)) << shown->objectName().toStdString();
}

// A year of four characters that no run can start in is refused with the
// message that quotes it, and the year stays: year 0 had made every date of
// the run fail. A pasted cover that is no number keeps the cover too.
TEST_F(LiteFarmWizard, AYearOrCoverTheFarmCannotKeepIsRefusedAndTheValueStays)
{
    TFrameNewFarm wizard;
    // Pasted, and the field left.
    const auto paste = [](QLineEdit& Edit, const QString& Text) {
        Edit.setText(Text);
        emit Edit.textEdited(Text);
        emit Edit.editingFinished();
    };
    paste(*wizard.edtStartYear(), QStringLiteral("2015"));
    paste(*wizard.edtStartCover(), QStringLiteral("1500"));
    struct TCase
    {
        QLineEdit* Edit;
        const char* Pasted;
        const char* Message;
    };
    // A year refused for the run's years says why the run cannot have it.
    for (const TCase& c :
         {TCase{wizard.edtStartYear(), "1e39",
                "\"1e39\" is out of range (at most 2099): a farm's run lies within the years "
                "1900 to 2100."},
          TCase{wizard.edtStartYear(), "1899",
                "\"1899\" is out of range (at least 1900): a farm's run lies within the years "
                "1900 to 2100."},
          TCase{wizard.edtStartYear(), "2100",
                "\"2100\" is out of range (at most 2099): a farm's run lies within the years "
                "1900 to 2100."},
          TCase{wizard.edtStartYear(), "2e3x", "\"2e3x\" is not a valid number"},
          TCase{wizard.edtStartCover(), "1e39", "\"1e39\" is out of range (at most 9999.9)"},
          TCase{wizard.edtStartCover(), "-5", "\"-5\" is out of range (at least 0)"}}) {
        UI.Entries.clear();
        paste(*c.Edit, QLatin1String(c.Pasted));
        EXPECT_EQ(UI.Messages(), std::vector<QString>{QLatin1String(c.Message)}) << c.Pasted;
        EXPECT_EQ(wizard.StartYear(), 2015) << c.Pasted;
        EXPECT_EQ(wizard.StartCover(), 1500) << c.Pasted;
        EXPECT_EQ(c.Edit->text(), c.Edit == wizard.edtStartYear() ? "2015" : "1500")
            << c.Pasted << ": the field shows again what it showed";
    }
}

// A run of twelve months ends by December 2100, the last year a farm keeps
// monthly values for: from January 2100 it does, from any later month of
// 2100 it would not, and the month is refused with the years.
TEST_F(LiteFarmWizard, NoStartTakesTheRunPastDecember2100)
{
    TFrameNewFarm wizard;
    wizard.edtStartMonth()->setCurrentIndex(0);
    wizard.edtStartYear()->setText(QStringLiteral("2100"));
    emit wizard.edtStartYear()->editingFinished();
    EXPECT_TRUE(UI.Messages().empty());
    EXPECT_EQ(wizard.StartYear(), 2100);
    EXPECT_EQ(wizard.edtEndYear()->text(), "2100");
    wizard.edtStartMonth()->setCurrentIndex(6);
    ASSERT_EQ(UI.Messages().size(), 1u);
    EXPECT_EQ(UI.Messages().front(), QStringLiteral("A run of twelve months from July 2100 would end after "
                                                    "December 2100: a farm's run lies within the years 1900 "
                                                    "to 2100."));
    EXPECT_EQ(wizard.StartMonth(), 1);
    EXPECT_EQ(wizard.edtStartMonth()->currentIndex(), 0) << "the month there was";
    EXPECT_EQ(wizard.EndMonth(), 12);
    EXPECT_EQ(wizard.EndYear(), 2100);
}

// Only digits reach the start cover; what it reads as is taken while it is
// typed, and the field is read when it is left: a pasted text that is no
// cover is refused there with its message, and the field and the cover go
// back to what they were.
TEST_F(LiteFarmWizard, OnlyDigitsReachTheStartCoverAndItIsReadWhenTheFieldIsLeft)
{
    TFrameNewFarm wizard;
    wizard.edtStartCover()->selectAll();
    QTest::keyClicks(wizard.edtStartCover(), QStringLiteral("-12"));
    EXPECT_EQ(wizard.edtStartCover()->text(), "12");
    EXPECT_EQ(wizard.StartCover(), 12) << "read as it is typed";
    QTest::keyClicks(wizard.edtStartCover(), QStringLiteral("a-.5"));
    EXPECT_EQ(wizard.edtStartCover()->text(), "125") << "a key refused changes nothing";
    EXPECT_EQ(wizard.StartCover(), 125);
    EXPECT_TRUE(UI.Messages().empty()) << "no message while the user types";
    emit wizard.edtStartCover()->editingFinished();
    EXPECT_TRUE(UI.Messages().empty());
    wizard.edtStartCover()->setText(QStringLiteral("12a-"));
    emit wizard.edtStartCover()->editingFinished();
    EXPECT_EQ(UI.Messages(), std::vector<QString>{QStringLiteral("\"12a-\" is not a valid number")});
    EXPECT_EQ(wizard.edtStartCover()->text(), "125");
    EXPECT_EQ(wizard.StartCover(), 125);
    // A number grouped as a grid shows it reads as a grid reads it.
    UI.Entries.clear();
    wizard.edtStartCover()->setText(QStringLiteral("1,500"));
    emit wizard.edtStartCover()->editingFinished();
    EXPECT_TRUE(UI.Messages().empty());
    EXPECT_EQ(wizard.StartCover(), 1500);
}

TEST_F(LiteFarmWizard, NamesAreCapitalisedAtTheStartAndAfterEachBlank)
{
    for (const auto& [typed, stored] :
         std::initializer_list<std::pair<const char*, const char*>>{{"green hills farm", "Green Hills Farm"},
                                                                    {" two  blanks", " Two  Blanks"},
                                                                    {"1st farm", "1st Farm"},
                                                                    {"élan hill", "élan Hill"},
                                                                    {"McDonald's", "McDonald's"}})
        EXPECT_EQ(TFrameLiteFarmWizard::CapitaliseName(QString::fromUtf8(typed)), QString::fromUtf8(stored));
}

TEST_F(LiteFarmWizard, OKReplacesEveryOpenFarmWithOneNewShortTermFarm)
{
    TFarm* other = FarmData().AddFarm();
    other->SetFileName(QStringLiteral("Other.rvx"));
    UndoLog.Add(QStringLiteral("New Farm"));
    FarmData().SaveSnapshot();
    TFrameNewFarm wizard;
    Watch(wizard);
    wizard.SetSelObject(nullptr);
    QTest::keyClicks(wizard.edtName(), QStringLiteral("green hills farm"));
    wizard.edtStartMonth()->setCurrentIndex(0);
    wizard.edtStartYear()->selectAll();
    QTest::keyClicks(wizard.edtStartYear(), QStringLiteral("2013"));
    wizard.edtStartCover()->selectAll();
    QTest::keyClicks(wizard.edtStartCover(), QStringLiteral("1800"));
    QTest::mouseClick(wizard.btnNext1(), Qt::LeftButton);

    EXPECT_EQ(Closed, 1);
    ASSERT_EQ(FarmData().Farms().Count(), 1);
    TFarm* made = FarmData().Farms().Farms(0);
    EXPECT_NE(made, Farm);
    EXPECT_NE(made, other);
    EXPECT_EQ(FarmData().Current(), made);
    EXPECT_EQ(wizard.SelObject(), made);
    EXPECT_EQ(made->Name(), "Green Hills Farm");
    EXPECT_FALSE(made->General().LongTerm());
    EXPECT_EQ(made->Cal()->Run().Start1Code(), 201301);
    EXPECT_EQ(made->Cal()->Run().Count(), 12);
    EXPECT_EQ(made->Cal()->Display().Start1Code(), 201301);
    EXPECT_TRUE(made->FileName().isEmpty());
    EXPECT_TRUE(made->General().LastUsedFileName().isEmpty());
    EXPECT_EQ(made->Plans().Count(), 1);
    ASSERT_EQ(made->Pastures().Count(), 3);
    EXPECT_EQ(made->Pastures().Pasture(1)->Name(), "Medium Quality");
    EXPECT_EQ(UndoLog.Count(), 0) << "nothing to undo";
}

// A farm's name is what it reads: blanks alone are no name, which holds OK
// back as an empty name does, and a name typed with blanks around it is
// saved without them.
TEST_F(LiteFarmWizard, ANameIsSavedAsItReadsAndBlanksAreNoName)
{
    TFrameNewFarm wizard;
    Watch(wizard);
    wizard.SetSelObject(nullptr);
    QTest::keyClicks(wizard.edtName(), QStringLiteral("   "));
    EXPECT_FALSE(wizard.btnNext1()->isEnabled()) << "blanks are no name";
    QTest::keyClicks(wizard.edtName(), QStringLiteral("green hills "));
    EXPECT_EQ(wizard.edtName()->text(), QStringLiteral("   green hills ")) << "typing keeps its blanks";
    ASSERT_TRUE(wizard.btnNext1()->isEnabled());
    QTest::mouseClick(wizard.btnNext1(), Qt::LeftButton);
    EXPECT_EQ(Closed, 1);
    ASSERT_EQ(FarmData().Farms().Count(), 1);
    EXPECT_EQ(FarmData().Farms().Farms(0)->Name(), QStringLiteral("Green Hills"));
}

TEST_F(LiteFarmWizard, EditingKeepsTheStartButRunsTwelveMonthsAndForgetsTheFile)
{
    Farm->Cal()->Run().SetCount(24);
    Farm->SetFileName(QStringLiteral("Hill Farm.rvx"));
    Plan->Blocks().SetInitialCover(1500);
    TFrameEditFarm wizard;
    Watch(wizard);
    wizard.SetSelObject(Farm);
    EXPECT_EQ(wizard.Caption(), "Edit Farm");
    EXPECT_EQ(TFrameLiteWizard::HelpHint(wizard.lblHelpFarm()), "editfarm");
    EXPECT_EQ(wizard.lblHelpFarm()->text(), "Learn about editing farms");
    EXPECT_EQ(wizard.edtStartMonth()->currentText(), "July");
    EXPECT_EQ(wizard.edtStartYear()->text(), "2014");
    EXPECT_FALSE(wizard.edtStartMonth()->isEnabled());
    EXPECT_FALSE(wizard.edtStartYear()->isEnabled());
    EXPECT_EQ(wizard.edtName()->text(), "Hill Farm");
    EXPECT_EQ(wizard.edtStartCover()->text(), "1500");
    EXPECT_TRUE(wizard.btnNext1()->isEnabled());

    wizard.edtName()->selectAll();
    QTest::keyClicks(wizard.edtName(), QStringLiteral("high farm"));
    wizard.edtStartCover()->selectAll();
    QTest::keyClicks(wizard.edtStartCover(), QStringLiteral("2000"));
    QTest::mouseClick(wizard.btnNext1(), Qt::LeftButton);

    EXPECT_EQ(Closed, 1);
    ASSERT_EQ(FarmData().Farms().Count(), 1);
    EXPECT_EQ(Farm->Name(), "High Farm");
    EXPECT_EQ(Farm->Cal()->Run().Start1Code(), 201407);
    EXPECT_EQ(Farm->Cal()->Run().Count(), 12);
    EXPECT_TRUE(Farm->FileName().isEmpty());
    EXPECT_NEAR(Plan->Blocks().InitialCover(), 2000, 0.5);
    EXPECT_EQ(Plan->Blocks().Count(), 2) << "the farm keeps what it holds";
    EXPECT_EQ(Ewes->Name(), "Ewes");
}

// OK on an edited farm writes what the user changed and nothing else: a
// long-term farm stays one (switched to a short-term run it had started
// from covers it never had), its name stays as it stands, and a start
// cover typed over with the same figure is no change (the field had kept
// the figure of the last key but one, 165 for 1650). A new start cover is
// where a short-term run starts.
TEST_F(LiteFarmWizard, EditingWritesOnlyWhatTheUserChanged)
{
    Farm->SetName(QStringLiteral("hill farm"));
    Plan->Blocks().Blocks(0)->Paddocks().SetInitialCover(1200);
    Plan->Blocks().Blocks(1)->Paddocks().SetInitialCover(1800);
    // Grass that grows, for a year that settles at a cover of thousands.
    const TMonthList& months = Farm->Cal()->Run().Months();
    for (int b = 0; b < Plan->Blocks().Count(); ++b)
        for (int m = 0; m < months.Count(); ++m)
            Plan->Blocks().Blocks(b)->SetPGRBase(months.Months(m)->Code(), 0, 45);
    struct TCase
    {
        const char* What;
        bool LongTerm;
        const char* Cover; // typed, nullptr: the field left alone, "=": its own figure again
        const char* Name;  // typed, nullptr: left alone
        bool LongTermAfter;
        float CoverAfter; // 0: every paddock as it was
        const char* NameAfter;
    };
    for (const TCase& c :
         {TCase{"a long-term farm, nothing typed", true, nullptr, nullptr, true, 0, "hill farm"},
          TCase{"a long-term farm's cover typed again", true, "=", nullptr, true, 0, "hill farm"},
          TCase{"a long-term farm's name typed", true, nullptr, "high farm", true, 0, "High Farm"},
          TCase{"a long-term farm's new cover", true, "2000", nullptr, false, 2000, "hill farm"},
          TCase{"a short-term farm, nothing typed", false, nullptr, nullptr, false, 0, "hill farm"},
          TCase{"a short-term farm's cover typed again", false, "=", nullptr, false, 0, "hill farm"},
          TCase{"a short-term farm's new cover", false, "900", nullptr, false, 900, "hill farm"}}) {
        SCOPED_TRACE(c.What);
        Clock.AdvanceSeconds(1);
        const TDateTime start = Now();
        Farm->SaveSnapshot();
        Farm->General().SetLongTerm(c.LongTerm);
        const std::vector<float> covers = PaddockCovers();
        TFrameEditFarm wizard;
        Watch(wizard);
        wizard.SetSelObject(Farm);
        ShowForKeys(wizard);
        if (HasFatalFailure())
            return;
        const QString shown = wizard.edtStartCover()->text();
        EXPECT_GE(shown.size(), 4) << "the cover the run starts from";
        if (c.Cover)
            TypeKeysInto(*wizard.edtStartCover(),
                         QLatin1String(c.Cover) == QLatin1String("=") ? shown : QLatin1String(c.Cover));
        if (c.Name)
            TypeKeysInto(*wizard.edtName(), QLatin1String(c.Name));
        if (HasFatalFailure())
            return;
        QTest::mouseClick(wizard.btnNext1(), Qt::LeftButton);
        EXPECT_EQ(Closed, 1);
        Closed = 0;
        EXPECT_EQ(Farm->General().LongTerm(), c.LongTermAfter);
        if (c.CoverAfter > 0) {
            EXPECT_NEAR(Plan->Blocks().InitialCover(), c.CoverAfter, 0.5);
        } else {
            EXPECT_EQ(PaddockCovers(), covers);
        }
        EXPECT_EQ(Farm->Name(), QLatin1String(c.NameAfter));
        // The next case starts from the farm as it was.
        Farm->Undo(start);
    }
}

// A new farm values its capital at the end of its own run, as the sample,
// made for July 2012, does at June 2013: the farm was cleared on today's
// calendar before its run was moved, and its plan kept today's last month.
TEST_F(LiteFarmWizard, ANewFarmValuesItsCapitalAtTheEndOfItsOwnRun)
{
    QString sampleMonth;
    {
        QFile golden(QStringLiteral(RUVELO_GOLDEN_DUMP));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly | QIODevice::Text));
        for (const QString& line : QString::fromLatin1(golden.readAll()).split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("CapVal Pricing Month,")))
                sampleMonth = line.trimmed();
    }
    ASSERT_EQ(sampleMonth, "CapVal Pricing Month,Jun 13");
    struct TCase
    {
        int Month;
        const char* Year;
        int CapValMonth;
        const char* Dumped;
    };
    for (const TCase& c : {TCase{7, "2012", 201306, "CapVal Pricing Month,Jun 13"},
                           TCase{7, "2025", 202606, "CapVal Pricing Month,Jun 26"},
                           TCase{1, "2013", 201312, "CapVal Pricing Month,Dec 13"},
                           TCase{3, "2040", 204102, "CapVal Pricing Month,Feb 41"}}) {
        SCOPED_TRACE(c.Year);
        TFrameNewFarm wizard;
        Watch(wizard);
        wizard.SetSelObject(nullptr);
        ShowForKeys(wizard);
        if (HasFatalFailure())
            return;
        TypeKeysInto(*wizard.edtName(), QStringLiteral("green hills"));
        wizard.edtStartMonth()->setCurrentIndex(c.Month - 1);
        TypeKeysInto(*wizard.edtStartYear(), QLatin1String(c.Year));
        if (HasFatalFailure())
            return;
        QTest::mouseClick(wizard.btnNext1(), Qt::LeftButton);
        ASSERT_EQ(FarmData().Farms().Count(), 1);
        TFarm& made = *FarmData().Farms().Farms(0);
        ASSERT_EQ(made.Cal()->Run().Start1Code(), QString::fromLatin1(c.Year).toInt() * 100 + c.Month);
        TPlan& plan = *made.Plans().Plans(0);
        EXPECT_EQ(plan.CapValMonthCode(), c.CapValMonth);
        TDataDump dump;
        dump.FillCSV(plan);
        EXPECT_TRUE(dump.Lines().contains(QLatin1String(c.Dumped)));
    }
}
