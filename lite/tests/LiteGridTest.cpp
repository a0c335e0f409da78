#include "controls/FairReport.h"
#include "controls/FairReportEdit.h"
#include "controls/tests/EventWaits.h"
#include "controls/widgets/ButtonBar.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/calendar/MonthCode.h"
#include "core/stream/Errors.h"
#include "core/stream/Stream.h"
#include "events/EventSet.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/LiteData.h"
#include "lite/LiteGroup.h"
#include "lite/tests/LiteTesting.h"
#include "pasture/BlockList.h"
#include "pasture/CoverData.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/printing/PrintQueue.h"
#include "shell/tests/PrintTestTools.h"
#include "views/pasture/FrameCoverReport.h"
#include "views/pasture/FrmCoverCalc.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// A cell of the home grid as the view answers it.
struct TLiteGridCell
{
    QString Text;
    TCellState State = csDisplay;
    TColor Color = clWhite;
    TColor TextColor = clBlack;
    bool Bold = false;
    bool Shaded = false;
};

TLiteGridCell LiteGridCell(TFairReport& Report, int Row, int Col)
{
    TReportCellDraw cell(&Report);
    cell.SetBandType(btData);
    cell.SetGroup(0);
    cell.SetRow(Row);
    cell.SetCol(Col);
    cell.SetPreview(true);
    Report.BandOf(0, btData)->GetCell(cell);
    return {cell.Text(), cell.State(), cell.Color(), cell.TextColor(), cell.Bold(), cell.Shaded()};
}

// Clicks a cell as the user does; the grid must be shown.
void LiteClickCell(TFairReport& Report, int Row, int Col)
{
    Report.grab();
    const QRect r = Report.CellRect(*Report.BandOf(0, btData), Col, Row, true);
    QTest::mouseClick(Report.PaintPanel(), Qt::LeftButton, Qt::NoModifier, r.center());
}

// Types into a cell and presses Enter.
void LiteTypeInto(TFairReport& Report, int Row, int Col, const QString& Text)
{
    LiteClickCell(Report, Row, Col);
    const auto target = [&Report]() -> QWidget* {
        QWidget* box = Report.Editor().EditBox();
        return box && box->isVisible() ? box : static_cast<QWidget*>(&Report);
    };
    if (Text.isEmpty()) {
        QTest::keyClick(target(), Qt::Key_Return);
        QTest::keyClick(target(), Qt::Key_Backspace);
    }
    for (const QChar c : Text)
        QTest::keyClick(target(), c.toLatin1());
    QTest::keyClick(target(), Qt::Key_Return);
}

class LiteGrid : public TLiteFarmTest
{
protected:
    std::unique_ptr<TFrameRuveloLiteGrid> Open(TFarm* AFarm)
    {
        auto view = std::make_unique<TFrameRuveloLiteGrid>();
        view->resize(1400, 800);
        view->show();
        view->activateWindow();
        EXPECT_TRUE(WaitForExposed(view.get()));
        view->SetSelObject(AFarm);
        QApplication::processEvents();
        return view;
    }
    TFarm* OpenSample()
    {
        TFarm* sample = FarmData().AddFarm();
        sample->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
        sample->SetSaved(true);
        ForgetSteps();
        return sample;
    }
    // Clicks a group's button.
    static void ClickGroup(TFrameRuveloLiteGrid& View, const QString& Caption)
    {
        TButtonBar& bar = *View.ButtonBar();
        for (int i = 0; i < bar.Count(); ++i)
            if (bar.Items(i)->Caption() == Caption) {
                QTest::mouseClick(bar.Items(i), Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << Caption.toStdString();
    }
    // The shown row of the object's row type.
    static int RowOf(TFrameRuveloLiteGrid& View, const TStoreObject* Object, TLiteRowType Type)
    {
        TLiteData& data = View.GridData();
        for (int r = 0; r < data.RowCount(); ++r)
            if (data.GetObject(r) == Object && data.GetRowType(r) == Type)
                return r;
        return -1;
    }
    // Undoes the last ratified step as the window's Undo does.
    static void UndoLast()
    {
        const TDateTime before = UndoLog.LastRatifiedDate();
        {
            TSuppressScope suppress(FarmData());
            FarmData().Undo(before);
        }
        UndoLog.Undo(before);
        FarmData().TouchAll();
    }
};

TMob* LiteMobNamed(TPlan& APlan, const QString& Name, TEnterprise** Owner = nullptr)
{
    for (int i = 0; i < APlan.Enterprises().Count(); ++i) {
        TEnterprise* enterprise = APlan.Enterprises().Enterprises(i);
        for (int j = 0; j < enterprise->Mobs().Count(); ++j)
            if (enterprise->Mobs().Mobs(j)->Name() == Name) {
                if (Owner)
                    *Owner = enterprise;
                return enterprise->Mobs().Mobs(j);
            }
    }
    return nullptr;
}

} // namespace

TEST(LiteSplitCaption, CutsAtTheBlankNearestTheMiddle)
{
    struct
    {
        const char* Caption;
        const char* First;
        const char* Second;
    } const cases[] = {
        {"Mixed Age Ewes", "Mixed", "Age Ewes"},
        {"Replacements Ewes", "Replacements", "Ewes"},
        {"Supercalifragilistic", "Supercalif", "ragilistic"},
        {"Ewe Hoggets", "Ewe", "Hoggets"},
        {"A Very Long Mob Caption", "A Very Long", "Mob Caption"},
        {"Ewes 2 yr", "Ewes", "2 yr"},
    };
    for (const auto& c : cases) {
        const auto [first, second] = SplitCaption(QString::fromLatin1(c.Caption));
        EXPECT_EQ(first, c.First) << c.Caption;
        EXPECT_EQ(second, c.Second) << c.Caption;
    }
}

// A band's caption breaks between words into lines that each fit along
// the band; a word longer than the band is cut where it fills it, and ends
// the caption; past the most lines the rest is left off.
TEST(LiteBandCaptionLines, BreakBetweenWordsIntoLinesThatFitTheBand)
{
    const QFont font = ArialFont(8, false);
    const QFontMetrics metrics(font);
    const int zero = metrics.horizontalAdvance(QLatin1Char('0'));
    const auto along = [&](const char* Text) {
        return metrics.horizontalAdvance(QLatin1String(Text)) + zero;
    };
    // A word longer than the band, or the words of a fourth line, end the
    // caption cut with "...".
    const auto cut = [&](const char* Text, const char* Room) {
        return metrics.elidedText(QLatin1String(Text), Qt::ElideRight, along(Room) - zero);
    };
    struct
    {
        const char* Caption;
        int Length;
        QStringList Lines;
    } const cases[] = {
        {"Pasture", along("Pasture"), {"Pasture"}},
        {"Beef Breeding Cows", along("Beef Breeding"), {"Beef Breeding", "Cows"}},
        {"Breeding Cows - Buy Replacements",
         along("Breeding Cows -"),
         {"Breeding Cows -", "Buy", "Replacements"}},
        {"Heifers - Calves", along("Heifers -"), {"Heifers -", "Calves"}},
        {"Replacements", along("Replace"), {cut("Replacements", "Replace")}},
        {"Beef Replacements", along("Replace"), {"Beef", cut("Replacements", "Replace")}},
        {"Ewes Ewes Ewes Ewes", along("Ewes"), {"Ewes", "Ewes", cut("Ewes Ewes", "Ewes")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        const QStringList lines = BandCaptionLines(QLatin1String(c.Caption), metrics, c.Length, 3);
        EXPECT_EQ(lines, c.Lines);
        if (lines.join(QLatin1Char(' ')) != QLatin1String(c.Caption)) {
            EXPECT_TRUE(lines.back().endsWith(QChar(0x2026))) << "a cut caption shows it";
        }
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line) + zero, c.Length) << line.toStdString();
    }
}

// The sample farm opens with every group hidden; the pasture button shows
// the plan's seven land rows with the data dump's figures.
TEST_F(LiteGrid, TheSampleFarmOpensHiddenAndShowsThePastureOfTheDump)
{
    TFarm* sample = OpenSample();
    auto view = Open(sample);
    TFairReport& grid = *view->FairReport();
    TLiteData& data = view->GridData();
    EXPECT_EQ(view->ButtonBar()->Count(), 16);
    EXPECT_EQ(view->ButtonBar()->Count(), data.Count());
    EXPECT_EQ(view->ButtonBar()->SelCount(), 0);
    EXPECT_TRUE(view->lblSelectAModule()->isEnabled());
    EXPECT_EQ(view->lblSelectAModule()->text(), "Click to view >> ");
    EXPECT_EQ(grid.Data().RowCount(), 0);
    EXPECT_EQ(grid.ColHeader().RowCount(), 0);
    EXPECT_EQ(view->Caption(), sample->Name());

    ClickGroup(*view, QStringLiteral("Pasture"));
    EXPECT_TRUE(view->ButtonBar()->Items(0)->Down());
    EXPECT_FALSE(view->lblSelectAModule()->isEnabled());
    ASSERT_EQ(grid.Data().RowCount(), 7);
    EXPECT_EQ(grid.ColHeader().RowCount(), 1);
    constexpr int July = TFrameRuveloLiteGrid::FirstMonthCol;
    const QList<QStringList> growth = DumpSection(QStringLiteral("PASTURE GROWTH RATES"), 1);
    const QList<QStringList> net = DumpSection(QStringLiteral("NET GROWTH"), 3);
    const QList<QStringList> cover = DumpSection(QStringLiteral("PASTURE COVER"), 1);
    ASSERT_FALSE(growth.isEmpty());
    ASSERT_FALSE(net.isEmpty());
    ASSERT_GE(cover.size(), 2);
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(LiteGridCell(grid, 1, July + m).Text, growth[m][1]) << "potential " << m;
        EXPECT_EQ(LiteGridCell(grid, 2, July + m).Text, net[m][7]) << "net " << m;
        EXPECT_EQ(LiteGridCell(grid, 6, July + m).Text, cover[m + 1][2]) << "cover " << m;
    }
    EXPECT_EQ(LiteGridCell(grid, 0, 0).Text, "Pasture");
    EXPECT_EQ(LiteGridCell(grid, 0, 0).Color, TLiteData::PastureColor);
    EXPECT_EQ(LiteGridCell(grid, 1, 2).Text, "Potential");
    EXPECT_TRUE(LiteGridCell(grid, 1, 1).Shaded);
    EXPECT_EQ(LiteGridCell(grid, 1, July).State, csEditable);
    EXPECT_EQ(LiteGridCell(grid, 2, July).State, csSelectable);
    EXPECT_EQ(LiteGridCell(grid, 2, July).TextColor, clGray) << "read-only figures are grey";

    // The cover report below shows the same plan without the target band.
    TFrameCoverReport& report = *view->CoverReport();
    EXPECT_EQ(report.SelObject(), sample->Plans().ActualOrPlan());
    EXPECT_TRUE(report.Miniature());
    EXPECT_FALSE(report.InclTarget());
    EXPECT_EQ(report.LegendItems().front().Caption, "");
    EXPECT_TRUE(report.PlotSeries().Target.empty());
}

TEST_F(LiteGrid, EnteringAMobRowMakesItCurrentButPastureRowsNeverHighlight)
{
    auto view = Open(Farm);
    std::vector<TStoreObject*> told;
    view->SetOnChangeSubObject([&told](TStoreObject* Sender) { told.push_back(Sender); });
    ClickGroup(*view, QStringLiteral("Pasture"));
    ClickGroup(*view, QStringLiteral("Sheep"));
    TFairReport& grid = *view->FairReport();
    const int lambs = RowOf(*view, Lambs, lrNumber);
    ASSERT_GT(lambs, 0);
    constexpr int Oct = TFrameRuveloLiteGrid::FirstMonthCol + 3;
    const TColor monthColor = LiteGridCell(grid, lambs, Oct).Color;

    LiteClickCell(grid, lambs, Oct);
    EXPECT_EQ(view->SubObject(), Lambs);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), Lambs);
    for (const int row : {lambs, lambs + 1}) {
        EXPECT_EQ(LiteGridCell(grid, row, 2).Color, clSilver) << row;
        EXPECT_FALSE(LiteGridCell(grid, row, 2).Shaded) << row;
        EXPECT_EQ(LiteGridCell(grid, row, Oct).Color, TFrameRuveloLiteGrid::CurrentRowColor) << row;
    }
    EXPECT_TRUE(LiteGridCell(grid, lambs, 1).Bold);
    EXPECT_EQ(LiteGridCell(grid, RowOf(*view, Ewes, lrNumber), Oct).Color, monthColor) << "other mobs stay";

    const std::size_t before = told.size();
    LiteClickCell(grid, 1, Oct);
    EXPECT_EQ(view->SubObject(), Plan);
    EXPECT_EQ(told.size(), before + 1);
    for (int row = 0; row < 7; ++row) {
        EXPECT_NE(LiteGridCell(grid, row, 2).Color, clSilver) << row;
        EXPECT_NE(LiteGridCell(grid, row, Oct).Color, TFrameRuveloLiteGrid::CurrentRowColor) << row;
    }
    EXPECT_NE(LiteGridCell(grid, lambs, Oct).Color, TFrameRuveloLiteGrid::CurrentRowColor);
}

// "900" typed into the breeding ewes' June closing number: its own step,
// which one Undo takes back.
TEST_F(LiteGrid, ATypedNumberIsItsOwnUndoStep)
{
    TFarm* sample = OpenSample();
    TPlan* plan = sample->Plans().ActualOrPlan();
    TEnterprise* enterprise = nullptr;
    TMob* ewes = LiteMobNamed(*plan, QStringLiteral("Ewes"), &enterprise);
    ASSERT_NE(ewes, nullptr);
    auto view = Open(sample);
    ClickGroup(*view, enterprise->Name());
    const int row = RowOf(*view, ewes, lrNumber);
    ASSERT_GE(row, 0);
    constexpr int June = TFrameRuveloLiteGrid::FirstMonthCol + 11;
    const int code = view->GridData().MonthCode(June);
    const std::int32_t before = ewes->MonthlyEndNumber(code);
    ASSERT_NE(before, 900);

    Clock.AdvanceSeconds(1);
    LiteTypeInto(*view->FairReport(), row, June, QStringLiteral("900"));
    EXPECT_EQ(UndoLog.Items(UndoLog.Count() - 1).Caption, "Edit Number for Ewes");
    EXPECT_EQ(ewes->MonthlyEndNumber(code), 900);
    view->Refresh();
    EXPECT_EQ(LiteGridCell(*view->FairReport(), row, June).Text, "900");

    UndoLog.Ratify();
    UndoLast();
    EXPECT_EQ(ewes->MonthlyEndNumber(code), before);
}

TEST_F(LiteGrid, ACoverTypedIsAStepAndNoCoverRemovesTheMeasurement)
{
    auto view = Open(Farm);
    ClickGroup(*view, QStringLiteral("Pasture"));
    TFairReport& grid = *view->FairReport();
    constexpr int Oct = TFrameRuveloLiteGrid::FirstMonthCol + 3;
    Clock.AdvanceSeconds(1);
    LiteTypeInto(grid, 6, Oct, QStringLiteral("2100"));
    EXPECT_EQ(UndoLog.Items(UndoLog.Count() - 1).Caption, "Edit Cover");
    EXPECT_TRUE(Plan->Cover().Events().AnyByEndMonth(201410, 0));
    view->Refresh();
    EXPECT_TRUE(LiteGridCell(grid, 6, Oct).Bold);
    EXPECT_EQ(LiteGridCell(grid, 1, Oct).State, csSelectable) << "the measured month's growth is locked";

    UndoLog.Ratify();
    UndoLast();
    EXPECT_FALSE(Plan->Cover().Events().AnyByEndMonth(201410, 0)) << "one Undo takes the cover back";

    Clock.AdvanceSeconds(1);
    LiteTypeInto(grid, 6, Oct, QStringLiteral("2100"));
    UndoLog.Ratify();
    Clock.AdvanceSeconds(1);
    LiteTypeInto(grid, 6, Oct, QStringLiteral("0"));
    EXPECT_FALSE(Plan->Cover().Events().AnyByEndMonth(201410, 0));
    view->Refresh();
    EXPECT_EQ(LiteGridCell(grid, 1, Oct).State, csEditable);
}

// With the view options open beside the grid, the cover numbers keep the
// grid's text size, at the usual size and one step larger, in a view as
// wide as the window leaves it with the help pane shut or open: a cover
// cell shows its calculator button only while it is selected, so the other
// months give their number the whole cell.
TEST_F(LiteGrid, TheCoverNumbersKeepTheirSizeBesideTheViewOptions)
{
    TFarm* sample = OpenSample();
    auto view = Open(sample);
    ClickGroup(*view, QStringLiteral("Pasture"));
    QTest::mouseClick(view->btnShow(), Qt::LeftButton);
    ASSERT_TRUE(view->pnlShow()->isVisible());
    TFairReport& grid = *view->FairReport();
    TLiteData& data = view->GridData();
    int cover = -1;
    for (int r = 0; r < data.RowCount() && cover < 0; ++r) {
        data.GetCell(TFrameRuveloLiteGrid::FirstMonthCol, r, data.Cell());
        if (data.Cell().Ellipsis())
            cover = r;
    }
    ASSERT_GE(cover, 0);
    for (const int size : {8, 9}) {
        RuveloPersist().SetScreenText(size);
        view->RefreshScale();
        for (const int width : {1400, 900}) {
            SCOPED_TRACE(testing::Message() << "text size " << size << ", width " << width);
            view->resize(width, 800);
            QApplication::processEvents();
            grid.grab();
            const QFontMetrics metrics(ReportCellFont(size), &grid);
            for (int m = 0; m < 12; ++m) {
                const int col = TFrameRuveloLiteGrid::FirstMonthCol + m;
                TReportCellDraw cell(&grid);
                cell.SetBandType(btData);
                cell.SetGroup(0);
                cell.SetRow(cover);
                cell.SetCol(col);
                cell.SetPreview(true);
                grid.BandOf(0, btData)->GetCell(cell);
                ASSERT_FALSE(cell.Text().isEmpty()) << m;
                const int room = grid.CellRect(*grid.BandOf(0, btData), col, cover, true).width() -
                                 (cell.HasButton() ? 15 : 0);
                EXPECT_GE(room, metrics.horizontalAdvance(cell.Text()) + metrics.horizontalAdvance('0'))
                    << m << " " << cell.Text().toStdString();
            }
        }
    }
    RuveloPersist().SetScreenText(8);
}

// Every group's name stands whole beside its band, at the usual text size
// and one step larger, in a view as wide as the window leaves it with the
// help pane shut or open: the bands' column is wide enough for the lines
// the longest name needs.
TEST_F(LiteGrid, EveryBandShowsItsGroupsWholeName)
{
    TFarm* sample = OpenSample();
    auto view = Open(sample);
    TButtonBar& bar = *view->ButtonBar();
    for (int i = 0; i < bar.Count(); ++i)
        QTest::mouseClick(bar.Items(i), Qt::LeftButton);
    TFairReport& grid = *view->FairReport();
    TLiteData& data = view->GridData();
    for (const int size : {8, 9}) {
        RuveloPersist().SetScreenText(size);
        view->RefreshScale();
        for (const int width : {1400, 800}) {
            SCOPED_TRACE(testing::Message() << "text size " << size << ", width " << width);
            view->resize(width, 800);
            QApplication::processEvents();
            // As the grid settles: its first painting fits the bands' column.
            grid.grab();
            grid.grab();
            int bands = 0;
            int cut = 0;
            for (int row = 0; row < data.RowCount(); ++row) {
                data.GetCell(0, row, data.Cell());
                const QString caption = data.Cell().Text();
                if (!data.Cell().GroupFirst() || caption.isEmpty())
                    continue;
                ++bands;
                SCOPED_TRACE(caption.toStdString());
                const QRect cell = grid.CellRect(*grid.BandOf(0, btData), 0, row, false);
                const int length = cell.height() * data.Cell().RowSpan();
                const QFontMetrics metrics(ArialFont(size, data.Cell().Bold()), &grid);
                const QStringList lines = BandCaptionLines(caption, metrics, length, 3);
                // Whole, unless a word is longer than the band is high.
                const QStringList words = caption.split(QLatin1Char(' '));
                if (std::all_of(words.begin(), words.end(), [&](const QString& Word) {
                        return metrics.horizontalAdvance(Word) +
                                   metrics.horizontalAdvance(QLatin1Char('0')) <=
                               length;
                    }))
                    EXPECT_EQ(lines.join(QLatin1Char(' ')), caption) << length;
                else
                    ++cut;
                EXPECT_GE(cell.width(), static_cast<int>(lines.size()) * metrics.height());
            }
            EXPECT_GT(bands, 10);
            EXPECT_LT(cut, 4) << "only the bands of one mob row are too short for a word";
        }
    }
    RuveloPersist().SetScreenText(8);
}

TEST_F(LiteGrid, TheCoverEllipsisOpensTheCalculatorOnlyForAMonth)
{
    auto view = Open(Farm);
    ClickGroup(*view, QStringLiteral("Pasture"));
    TFairReport& grid = *view->FairReport();
    int opened = 0;
    SetCoverCalcWindowHook([&opened](TfrmCoverCalc& Window) {
        ++opened;
        QTimer::singleShot(0, &Window, [&Window] { Window.reject(); });
    });
    for (const int col : {2, TFrameRuveloLiteGrid::FirstMonthCol + 3}) {
        TReportCellID cell(&grid);
        cell.SetBandType(btData);
        cell.SetRow(6);
        cell.SetCol(col);
        ASSERT_TRUE(grid.Data().Notify(&TCellEvents::OnEllipsis, cell));
    }
    SetCoverCalcWindowHook({});
    EXPECT_EQ(opened, 1) << "a column that is no month opens nothing";
    EXPECT_TRUE(UI.Messages().empty());
    EXPECT_FALSE(Plan->Cover().Events().AnyByEndMonth(201410, 0)) << "and closing it changes nothing";
    EXPECT_TRUE(Farm->Saved());
}

TEST_F(LiteGrid, ATextThatIsNoNumberIsRefusedWithItsMessage)
{
    auto view = Open(Farm);
    ClickGroup(*view, QStringLiteral("Sheep"));
    const int row = RowOf(*view, Ewes, lrNumber);
    constexpr int July = TFrameRuveloLiteGrid::FirstMonthCol;
    const std::int32_t before = Ewes->MonthlyEndNumber(201407);
    // Entering the row shows its graph, whose own step comes before typing.
    LiteClickCell(*view->FairReport(), row, July);
    const int steps = UndoLog.Count();
    LiteTypeInto(*view->FairReport(), row, July, QStringLiteral("12x"));
    const std::vector<QString> messages = UI.Messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), QStringLiteral("\"12x\" is not a valid number")),
              messages.end());
    EXPECT_EQ(Ewes->MonthlyEndNumber(201407), before);
    EXPECT_EQ(UndoLog.Count(), steps) << "no step for nothing written";
}

// A number the row cannot keep (beyond the float's range, or beyond the
// limits of the row's kind: a count below none or past what a mob holds, a
// cover past what a pasture holds, a gain in grams a day past the run's) is
// refused with the message that quotes it and names the limit; the farm
// stays as it was to the byte and no step is added.
TEST_F(LiteGrid, ANumberTheRowCannotKeepIsRefusedWithItsMessage)
{
    auto view = Open(Farm);
    TLiteData& data = view->GridData();
    data.SetShowGains(true);
    for (int i = 0; i < data.Count(); ++i)
        data.Groups(i)->SetSelected(true);
    view->RefreshGrid();
    struct TCase
    {
        TStoreObject* Object;
        TLiteRowType Type;
        const char* Typed;
        const char* Message;
    };
    const TCase cases[] = {
        // A cover shows whole kilograms: its limit is named so.
        {Plan, lrCover, "1e39", "\"1e39\" is out of range (at most 9999)"},
        {Plan, lrCover, "3e38", "\"3e38\" is out of range (at most 9999)"},
        {Ewes, lrGain, "3000", "\"3000\" is out of range (at most 2500)"},
        {Plan, lrPGR, "-1e39", "\"-1e39\" is out of range (at least 0)"},
        {Ewes, lrWeight, "1e39", "\"1e39\" is out of range (at most 2000)"},
        {Ewes, lrGain, "1e39", "\"1e39\" is out of range (at most 2500)"},
        {Ewes, lrNumber, "99999999999", "\"99999999999\" is out of range (at most 1000000)"},
        {Ewes, lrNumber, "900000000", "\"900000000\" is out of range (at most 1000000)"},
        {Ewes, lrNumber, "-5", "\"-5\" is out of range (at least 0)"},
        {Ewes, lrWeight, "-5", "\"-5\" is out of range (at least 0)"},
        {Ewes, lrNumber, "nan", "\"nan\" is not a valid number"},
        {Supp, lrSupp, "1e39", "\"1e39\" is out of range (at most 10000000)"},
        {Supp, lrSupp, "inf", "\"inf\" is not a valid number"},
    };
    const auto bytes = [this] {
        TStream stream;
        Farm->WriteStream(stream);
        return stream.Data();
    };
    constexpr int August = TFrameRuveloLiteGrid::FirstMonthCol + 1;
    for (const TCase& c : cases) {
        const int row = RowOf(*view, c.Object, c.Type);
        ASSERT_GE(row, 0) << c.Typed;
        LiteClickCell(*view->FairReport(), row, August);
        const QByteArray before = bytes();
        const int steps = UndoLog.Count();
        UI.Entries.clear();
        LiteTypeInto(*view->FairReport(), row, August, QLatin1String(c.Typed));
        EXPECT_EQ(UI.Messages(), std::vector<QString>{QLatin1String(c.Message)}) << c.Typed;
        EXPECT_EQ(bytes(), before) << c.Typed;
        EXPECT_EQ(UndoLog.Count(), steps) << c.Typed;
    }
}

// With one block the plan's rate is the block's: in every month it goes up
// to a growth rate's own limit and no further, and the message names that
// limit as a user types it.
TEST_F(LiteGrid, APlanOfOneBlockTakesItsRateUpToTheGrowthRatesLimit)
{
    while (Plan->Blocks().Count() > 1)
        Plan->Blocks().DeleteItem(1);
    TBlock& block = *Plan->Blocks().Blocks(0);
    auto view = Open(Farm);
    ClickGroup(*view, QStringLiteral("Pasture"));
    const int row = RowOf(*view, Plan, lrPGR);
    ASSERT_GE(row, 0);
    for (int month = 0; month < 12; ++month) {
        const int col = TFrameRuveloLiteGrid::FirstMonthCol + month;
        const int code = view->GridData().MonthCode(col);
        block.SetPGRBase(code, 0, 17.5f);
        view->RefreshGrid();
        LiteClickCell(*view->FairReport(), row, col);
        UI.Entries.clear();
        LiteTypeInto(*view->FairReport(), row, col, QStringLiteral("5000"));
        EXPECT_EQ(UI.Messages(),
                  std::vector<QString>{QStringLiteral("\"5000\" is out of range (at most 999.9)")})
            << "month " << month;
        UI.Entries.clear();
        LiteTypeInto(*view->FairReport(), row, col, QStringLiteral("999.9"));
        EXPECT_TRUE(UI.Messages().empty()) << "month " << month;
        EXPECT_FLOAT_EQ(block.GetPGRBase(code, 0), 999.9f) << "month " << month;
    }
}

// A limit is named as the cell shows its numbers: the plan's rate of
// several blocks goes only as far as its largest block's rate may, a number
// of many places, which the message gives to the cell's one decimal, the
// largest such number the cell takes.
TEST_F(LiteGrid, ALimitIsNamedAsTheCellShowsItsNumbers)
{
    TFarm* sample = OpenSample();
    TPlan* plan = sample->Plans().ActualOrPlan();
    auto view = Open(sample);
    constexpr int col = TFrameRuveloLiteGrid::FirstMonthCol + 2;
    // A second block growing faster than the sample's own.
    const int code = view->GridData().MonthCode(col);
    TBlock* second = plan->Blocks().AddItem();
    second->Paddocks().SetArea(37);
    second->SetPGRBase(code, 0, plan->Blocks().Blocks(0)->GetPGRBase(code, 0) * 1.37f + 3);
    view->RefreshGrid();
    ClickGroup(*view, QStringLiteral("Pasture"));
    const int row = RowOf(*view, plan, lrPGR);
    ASSERT_GE(row, 0);
    const double most = view->GridData().CellLimits(col, row).Max;
    const double shown = std::floor(most * 10) / 10;
    ASSERT_NE(most, shown) << "a limit of more places than the cell shows";
    const QString limit = QString::number(shown, 'f', 1);
    LiteClickCell(*view->FairReport(), row, col);
    UI.Entries.clear();
    LiteTypeInto(*view->FairReport(), row, col, QStringLiteral("1e5"));
    EXPECT_EQ(UI.Messages(),
              std::vector<QString>{QStringLiteral("\"1e5\" is out of range (at most %1)").arg(limit)});
    UI.Entries.clear();
    LiteTypeInto(*view->FairReport(), row, col, limit);
    EXPECT_TRUE(UI.Messages().empty()) << "the number named is taken";
}

TEST_F(LiteGrid, ShowOptionsAndExportFollowTheRowsShown)
{
    auto view = Open(Farm);
    ClickGroup(*view, QStringLiteral("Pasture"));
    ClickGroup(*view, QStringLiteral("Beef"));
    TFairReport& grid = *view->FairReport();
    EXPECT_EQ(grid.Data().RowCount(), 7 + 2);
    QStringList csv;
    view->GetCSV1(csv);
    EXPECT_EQ(csv.size(), 1 + 9) << csv.join(QLatin1Char('\n')).toStdString();

    QTest::mouseClick(view->btnShow(), Qt::LeftButton);
    EXPECT_TRUE(view->pnlShow()->isVisible());
    EXPECT_EQ(view->btnShow()->toolTip(), "Hide View Options");
    QCheckBox* nitrogen = view->findChild<QCheckBox*>(QStringLiteral("cbxNitrogen"));
    QCheckBox* gain = view->findChild<QCheckBox*>(QStringLiteral("cbxGain"));
    ASSERT_TRUE(nitrogen && gain);
    EXPECT_TRUE(nitrogen->isChecked());
    EXPECT_FALSE(gain->isChecked());
    QTest::mouseClick(nitrogen, Qt::LeftButton);
    QTest::mouseClick(gain, Qt::LeftButton);
    EXPECT_EQ(grid.Data().RowCount(), 4 + 3);
    EXPECT_EQ(LiteGridCell(grid, 6, 2).Text, "Body Gain (kg/d)");
    csv.clear();
    view->GetCSV1(csv);
    EXPECT_EQ(csv.size(), 1 + 7);

    auto* header = view->findChild<QToolButton*>(QStringLiteral("pnlShowHeader"));
    ASSERT_NE(header, nullptr);
    QTest::mouseClick(header, Qt::LeftButton);
    EXPECT_FALSE(view->pnlShow()->isVisible()) << "the header closes the panel";
    EXPECT_FALSE(view->btnShow()->isChecked());

    QTest::mouseClick(view->btnGraphs(), Qt::LeftButton);
    EXPECT_FALSE(view->pnlBottom()->isVisible());
    EXPECT_EQ(view->btnGraphs()->toolTip(), "Show Graphs");
}

TEST_F(LiteGrid, EachGroupShownPrintsAsAnItemOfItsOwn)
{
    auto view = Open(Farm);
    for (const char* caption : {"Pasture", "Sheep", "Crops"})
        ClickGroup(*view, QString::fromLatin1(caption));
    const int rows = view->FairReport()->Data().RowCount();
    TPrintItemList& items = PrintInfo().Items();
    const int before = items.Count();
    view->AddToPrintQueue(true);
    ASSERT_EQ(items.Count(), before + 3);
    EXPECT_EQ(items.Items(before)->Heading(), "Pasture");
    EXPECT_EQ(items.Items(before + 1)->Heading(), "Sheep");
    EXPECT_EQ(items.Items(before + 2)->Heading(), "Crops");
    EXPECT_EQ(view->GridData().SelCount(), 3) << "shown again after";
    EXPECT_EQ(view->FairReport()->Data().RowCount(), rows);
    for (int i = 0; i < view->GridData().Count(); ++i)
        EXPECT_FALSE(view->GridData().Groups(i)->Suppress()) << i;

    // A print folder that cannot take the pictures: the error passes on and
    // the groups are shown again all the same.
    const QString folder = PrintInfo().Folder();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    {
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_THROW(view->AddToPrintQueue(true), EInOutError);
    QFile::remove(folder);
    QDir().mkpath(folder);
    EXPECT_EQ(view->GridData().SelCount(), 3);
    EXPECT_EQ(view->FairReport()->Data().RowCount(), rows);
    for (int i = 0; i < view->GridData().Count(); ++i)
        EXPECT_FALSE(view->GridData().Groups(i)->Suppress()) << i;
}

TEST_F(LiteGrid, ABottomPanelStoredTallerThan500IsCut)
{
    RuveloPersist().SavePanel(QStringLiteral("Lite"), alBottom, QSize(100, 700));
    auto view = Open(Farm);
    view->resize(1400, 900);
    QApplication::processEvents();
    EXPECT_EQ(RuveloPersist().LoadPanel(QStringLiteral("Lite"), alBottom), 500);
    EXPECT_LE(view->pnlBottom()->height(), 500);
}

TEST_F(LiteGrid, AFarmWithoutScenariosHidesTheView)
{
    auto view = Open(Farm);
    ASSERT_TRUE(view->isVisible());
    TFarm empty;
    view->SetSelObject(&empty);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->GridData().Count(), 0);
    view->SetSelObject(nullptr);
}

// A caption too wide for its cell is printed in two lines, in the grid's
// own font like every other caption, whatever font the printer's canvas
// came with.
TEST_F(LiteGrid, ACaptionCutInTwoLinesPrintsInTheGridsFont)
{
    auto view = Open(Farm);
    ClickGroup(*view, QStringLiteral("Sheep"));
    TPrintItemList& items = PrintInfo().Items();
    const int before = items.Count();
    view->AddToPrintQueue(true);
    ASSERT_EQ(items.Count(), before + 1);
    QStringList lines;
    for (const TDrawnText& text : TextsOf(items.Items(before)->Picture())) {
        EXPECT_EQ(text.Font.family(), "Arial") << text.Text.toStdString();
        if (text.Text == QLatin1String("Ewes") || text.Text.contains(QLatin1String("Hoggets")) ||
            text.Text.contains(QLatin1String("Lambs")))
            lines << text.Text;
    }
    // The lambs' caption of the fixture, "Lambs -> Hoggets", is the one cut.
    EXPECT_EQ(lines, (QStringList{"Ewes", "Lambs ->", "Hoggets"}));
}

// Printing shows the groups one at a time and then all again: the user is
// left on the cell they were on.
TEST_F(LiteGrid, PrintingLeavesTheUserOnTheirCell)
{
    auto view = Open(Farm);
    ClickGroup(*view, QStringLiteral("Pasture"));
    ClickGroup(*view, QStringLiteral("Sheep"));
    TFairReport& grid = *view->FairReport();
    const int row = RowOf(*view, Lambs, lrNumber);
    ASSERT_GT(row, 0);
    LiteClickCell(grid, row, 5);
    ASSERT_EQ(grid.SelRow(), row);
    view->AddToPrintQueue(true);
    EXPECT_EQ(grid.SelRow(), row);
    EXPECT_EQ(grid.SelCol(), 5);
    EXPECT_EQ(view->SubObject(), Lambs);
}

// An object made since the grid last looked at the plan, as a wizard that
// has just made the farm's first crop leaves it: made current, it shows in
// its group, which is made and selected.
TEST_F(LiteGrid, AJustMadeObjectShowsInItsNewGroup)
{
    TCropList& crops = Plan->Blocks().Blocks(0)->Crops();
    while (crops.Count() > 0)
        crops.DeleteItem(0);
    ForgetSteps();
    auto view = Open(Farm);
    TLiteData& data = view->GridData();
    TCrop* crop = crops.AddCrop(Farm->Feeds().Feeds(0));
    view->SetSubObject(crop);
    TLiteGroup* group = data.GetGroupForThisObject(crop);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->Selected());
    EXPECT_GE(data.GetFirstRowForThisObject(crop), 0);
    EXPECT_EQ(view->FairReport()->SelRow(), data.GetFirstRowForThisObject(crop));
}
