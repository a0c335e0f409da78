/*
 * Checks the report view, which shows a grid of groups and prints it as picture blocks. A small
 * report with three groups fills its cells through a callback, and the fixture shows one named
 * farm in it. The printing tests choose which groups print, call AddToPrintQueue or click Print,
 * and then inspect the items and blocks of the shared queue and the picture files in its folder.
 * Other tests cover cell looks, page headers and footers, headings and the month toggle. Blocks
 * belong to the queue, so pointers to them are good only until it is cleared.
 */
#include "shell/frames/FrameReport.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/RuveloPersist.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/stream/FileWrite.h"
#include "core/tests/PermissionsHeld.h"
#include "core/undo/Random.h"
#include "shell/printing/PrintQueue.h"
#include "shell/tests/PrintTestTools.h"
#include "shell/tests/ShellTestTools.h"

#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

namespace {

// Red sits in the lowest byte: (254, 244, 197) becomes 0xC5F4FE.
constexpr TColor RGBColor(int Red, int Green, int Blue)
{
    return Red | (Green << 8) | (Blue << 16);
}

// A report of three groups of a column header and four data rows, which
// records the data row height the grid draws with.
class TTestReport : public TFrameReport
{
public:
    // Sets up the grid and the callback that fills its cells. The callback captures this, which is
    // sound because the grid belongs to the report and does not outlive it.
    explicit TTestReport(QWidget* Parent = nullptr) : TFrameReport(Parent)
    {
        TFairReport* grid = FairReport();
        grid->SetGroupCount(3);
        grid->ColHeader().SetRowCount(1);
        grid->ColHeader().SetColCount(3);
        grid->Data().SetRowCount(4);
        grid->Data().SetColCount(3);
        // Groups count from 0, so 2 is the third. The hook runs before the cell is filled in,
        // which lets a test change conditions in the middle of a print, after the first two groups
        // are done.
        grid->SetOnGetCell([this](TFairReport* Sender, TReportCell& ACell) {
            if (ACell.Group() == 2 && OnThirdGroup)
                OnThirdGroup();
            InitDataCell(ACell, rfClassic, meNone);
            ACell.SetText(QStringLiteral("%1.%2").arg(ACell.Row()).arg(ACell.Col()));
            // The height is read while the cell is asked for, because printing changes row heights
            // for a time and puts them back afterwards.
            if (ACell.BandType() == btData)
                DataRowHeights.insert(Sender->Groups(ACell.Group()).Data().RowHeight());
        });
        SetPageName(QStringLiteral("Stock Rec."));
    }
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TTestReport>(); }

    // A set, so comparing it with a single value shows that no data row was asked for at another
    // height.
    std::set<int> DataRowHeights;
    // Called as a cell of the third group is asked for.
    std::function<void()> OnThirdGroup;
};

// Fixture with one farm selected in the report. The farm's name ends up in captions and headings,
// its file name in the footer of printed blocks.
class ReportFrame : public TShellTest
{
protected:
    ReportFrame()
    {
        Farm = FarmData().AddFarm();
        Farm->Clear();
        Farm->SetName(QStringLiteral("Hill"));
        Farm->SetFileName(QStringLiteral("Hill.rvl"));
        Report.SetSelObject(Farm);
    }
    // Only the groups named print.
    void Printable(std::initializer_list<int> Groups)
    {
        // Sets every group, so groups left over from an earlier call are switched off again.
        for (int i = 0; i < Report.FairReport()->GroupCount(); ++i)
            Report.FairReport()->Groups(i).SetIncludeWhenPrinting(
                std::find(Groups.begin(), Groups.end(), i) != Groups.end());
    }
    // Lists the blocks of all items in queue order. The pointers are the queue's own, so two equal
    // lists mean the very same blocks.
    std::vector<TPrintBlock*> Blocks() const
    {
        std::vector<TPrintBlock*> blocks;
        for (int i = 0; i < PrintInfo().Items().Count(); ++i)
            for (int j = 0; j < PrintInfo().Items().Items(i)->Count(); ++j)
                blocks.push_back(PrintInfo().Items().Items(i)->Blocks(j));
        return blocks;
    }
    // A block holds only the name of its picture file; the folder comes from the queue.
    QString PicturePath(const TPrintBlock* Block) const
    {
        return QDir(PrintInfo().Folder()).filePath(Block->FileName());
    }

    TFarm* Farm = nullptr;
    TTestReport Report;
};

// Row heights are worked out from the text size and not scaled from what they were: the 30 set on
// one group becomes 14 like the rest. At size 10 the height is 18.
TEST_F(ReportFrame, RowsFollowTheScreenTextSize)
{
    TFairReport* grid = Report.FairReport();
    grid->Groups(1).Data().SetRowHeight(30);
    Report.RefreshScale();
    for (const TBandType type : {btColHeader, btData, btTotal, btFootNote}) {
        EXPECT_EQ(grid->Band(type).RowHeight(), 14) << type;
        EXPECT_EQ(grid->Groups(1).Band(type)->RowHeight(), 14) << type;
    }
    RuveloPersist().SetScreenText(10);
    Report.RefreshScale();
    EXPECT_EQ(grid->Groups(2).Data().RowHeight(), 18);
}

// The index counts printing groups, not grid groups. With groups 0 and 2 printing, index 1 is grid
// group 2, "Ewes", and index 2 is past the end and gives an empty caption.
TEST_F(ReportFrame, GroupsCountAndCaptionOnlyWhatPrints)
{
    Printable({0, 2});
    Report.FairReport()->Groups(2).SetCaption(QStringLiteral("Ewes"));
    EXPECT_EQ(Report.GroupCount(), 2);
    EXPECT_EQ(Report.GroupCaption(0), QStringLiteral("Default"));
    EXPECT_EQ(Report.GroupCaption(1), QStringLiteral("Ewes"));
    EXPECT_TRUE(Report.GroupCaption(2).isEmpty());
}

// Goes through header and data cells by format and era. In the edit and parchment formats only the
// future gets the lighter data colour; parchment data cells treat no era, past and present alike.
// Classic headers are shaded, and of the two kinds only the first is bevelled.
TEST_F(ReportFrame, CellLooksByFormatAndEra)
{
    const TColor grey = RGBColor(128, 128, 128);
    const TColor cream = RGBColor(255, 251, 240);
    const TColor past = RGBColor(254, 247, 214);
    const TColor future = RGBColor(255, 253, 230);
    const TColor ink = RGBColor(47, 25, 25);
    const struct
    {
        int Kind; // 1 header 1, 2 header 2, 3 data
        TReportFormat Format;
        TMonthEra Era;
        TColor Color;
        TColor Frame;
        bool Shaded;
        bool Bevel;
        TColor Text;
    } cases[] = {
        {1, rfClassic, mePast, RGBColor(254, 244, 197), clBlack, true, true, clBlack},
        {1, rfParchment, meFuture, RGBColor(221, 218, 210), grey, false, false, clBlack},
        {1, rfEdit, mePresent, RGBColor(221, 218, 210), clBlack, false, false, clBlack},
        {2, rfClassic, mePast, RGBColor(254, 244, 197), clBlack, true, false, clBlack},
        {2, rfParchment, mePast, RGBColor(221, 218, 210), grey, false, false, clBlack},
        {3, rfClassic, meFuture, cream, clBlack, false, false, clBlack},
        {3, rfParchment, meNone, past, grey, false, false, ink},
        {3, rfParchment, mePast, past, grey, false, false, ink},
        {3, rfParchment, mePresent, past, grey, false, false, ink},
        {3, rfParchment, meFuture, future, grey, false, false, ink},
        {3, rfEdit, mePast, past, clBlack, false, false, clBlack},
        {3, rfEdit, meFuture, future, clBlack, false, false, clBlack},
    };
    for (const auto& c : cases) {
        TReportCell cell(Report.FairReport());
        // Switched on beforehand so that the check below shows the Init call clearing it.
        cell.SetGradientFill(true);
        switch (c.Kind) {
        case 1:
            Report.InitHeader1Cell(cell, c.Format, c.Era);
            break;
        case 2:
            Report.InitHeader2Cell(cell, c.Format, c.Era);
            break;
        default:
            Report.InitDataCell(cell, c.Format, c.Era);
        }
        const std::string name =
            std::to_string(c.Kind) + "/" + std::to_string(c.Format) + "/" + std::to_string(c.Era);
        EXPECT_EQ(cell.Color(), c.Color) << name;
        EXPECT_EQ(cell.FrameLeft().Color(), c.Frame) << name;
        EXPECT_TRUE(cell.FrameBottom().Visible()) << name;
        EXPECT_EQ(cell.Shaded(), c.Shaded) << name;
        EXPECT_EQ(cell.Bevel(), c.Bevel) << name;
        EXPECT_EQ(cell.TextColor(), c.Text) << name;
        EXPECT_FALSE(cell.GradientFill()) << name;
        EXPECT_EQ(cell.Size(), 8) << "the screen text size";
    }
    // A cell that is not for preview takes the print text size, 6, in place of the screen's 8.
    TReportCell printed(Report.FairReport());
    printed.SetPreview(false);
    Report.InitBasicCell(printed);
    EXPECT_EQ(printed.Size(), 6) << "the print text size";
}

// The first page leaves the header cell empty and later pages repeat the caption there.
TEST_F(ReportFrame, ThePageHeaderShowsTheCaptionFromPageTwo)
{
    Report.Refresh();
    TReportCell cell(Report.FairReport());
    cell.SetPageNum(1);
    Report.PageHeaderGetCell(Report.FairReport(), cell);
    EXPECT_TRUE(cell.Text().isEmpty());
    cell.SetPageNum(2);
    Report.PageHeaderGetCell(Report.FairReport(), cell);
    EXPECT_EQ(cell.Text(), QStringLiteral("Stock Rec. for Hill"));
    EXPECT_EQ(cell.Size(), 8);
    EXPECT_EQ(cell.Alignment(), caCenter);
}

// The footer works in two steps. PageFooterGetCell marks the cell as owner-drawn, and
// PageFooterDrawCell then draws the text, for which the cell needs its canvas, rectangle and page
// numbers set beforehand.
TEST_F(ReportFrame, ThePageFooterNumbersThePages)
{
    QImage page(400, 30, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter canvas(&page);
    TReportCellDraw cell(Report.FairReport());
    cell.SetCanvas(&canvas);
    cell.SetRect(0, 0, 400, 30);
    cell.SetPageNum(2);
    cell.SetPageTot(3);
    Report.PageFooterGetCell(Report.FairReport(), cell);
    EXPECT_TRUE(cell.OwnerDraw());
    Report.PageFooterDrawCell(Report.FairReport(), cell);
    // Painting has to end before the pixels of the image are read.
    canvas.end();
    EXPECT_EQ(cell.Text(), QStringLiteral("Page 2 of 3"));
    EXPECT_EQ(cell.Alignment(), caRight);
    bool inkAtRight = false;
    // Looks for one dark pixel in the right quarter of the 400 wide cell, a little inside its
    // edges, so it depends on the place of the text and not on the exact glyphs.
    for (int x = 300; x < 398 && !inkAtRight; ++x)
        for (int y = 2; y < 28; ++y)
            inkAtRight = inkAtRight || qGray(page.pixel(x, y)) < 100;
    EXPECT_TRUE(inkAtRight) << "the page number is drawn at the right";
}

// Bracketed text moves from the caption to the sub-heading, with the date range in parentheses
// after it: "T [N] for O" gives "T for O" and "N (Jul 23 - Jun 24)". With several groups the group
// goes before " for ", as in "Stock Rec. Sheep for Hill". A print caption replaces all that stands
// before " for ". A caption without " for " gets the group in front, with a leading space.
TEST(PrintHeadings, ComeFromTheCaption)
{
    const QString range = QStringLiteral("Jul 23 - Jun 24");
    const struct
    {
        const char* Caption;
        bool Several;
        const char* Group;
        const char* PrintCaption;
        const char* Heading;
        const char* SubHeading;
    } cases[] = {
        {"T [N] for O", false, "", "", "T for O", "N (Jul 23 - Jun 24)"},
        {"Cover for Hill", false, "", "", "Cover for Hill", "Jul 23 - Jun 24"},
        {"Stock Rec. for Hill", true, "Sheep", "", "Stock Rec. Sheep for Hill", "Jul 23 - Jun 24"},
        {"Stock Rec. for Hill", true, "Sheep", "Sheep Numbers", "Sheep Numbers for Hill", "Jul 23 - Jun 24"},
        {"Feeds", true, "Hay", "", " Hay Feeds", "Jul 23 - Jun 24"},
    };
    for (const auto& c : cases) {
        QString heading;
        QString subHeading;
        TFrameReport::MakePrintHeadings(QLatin1String(c.Caption), range, c.Several, QLatin1String(c.Group),
                                        QLatin1String(c.PrintCaption), heading, subHeading);
        EXPECT_EQ(heading, QLatin1String(c.Heading)) << c.Caption;
        EXPECT_EQ(subHeading, QLatin1String(c.SubHeading)) << c.Caption;
    }
}

// Follows one group from the grid to its picture file. The heading names the group, "Group 1" as
// it has no caption of its own, and the block stores the place where the caption is to be written.
TEST_F(ReportFrame, EachPrintableGroupBecomesOneBlock)
{
    Report.Refresh();
    Printable({1});
    Report.AddToPrintQueue(true);
    ASSERT_EQ(PrintInfo().Items().Count(), 1);
    TPrintItem* item = PrintInfo().Items().Items(0);
    ASSERT_EQ(item->Count(), 1);
    const TPrintBlock* block = item->Blocks(0);
    EXPECT_TRUE(QFile::exists(PicturePath(block)));
    EXPECT_TRUE(block->HasHeader());
    EXPECT_EQ(block->RuveloFile(), QStringLiteral("Hill.rvl"));
    EXPECT_EQ(item->Heading(), QStringLiteral("Stock Rec. Group 1 for Hill"));
    EXPECT_EQ(item->SubHeading(), Report.SubCaption());

    // The caption place of a group printed 3500 units wide at 600 dots per
    // inch, in fractions of the picture's width.
    EXPECT_NEAR(block->HeaderLeft(), 533.0f / 3634.0f, 1e-6);
    // Top and bottom are also divided by the width, 3634, and not by the height. The four numbers
    // are the caption rectangle that CalcPrintRects gives for 3500 units at 600 dots per inch:
    // 533, 67, 3567 and 234.
    EXPECT_NEAR(block->HeaderRight(), 3567.0f / 3634.0f, 1e-6);
    EXPECT_NEAR(block->HeaderTop(), 67.0f / 3634.0f, 1e-6);
    EXPECT_NEAR(block->HeaderBottom(), 234.0f / 3634.0f, 1e-6);
    EXPECT_GT(block->AspectRatio(), 0.0f);
    EXPECT_GT(block->ColHeaderHeight(), 0.0f);

    QPicture picture;
    ASSERT_TRUE(picture.load(PicturePath(block)));
    EXPECT_EQ(picture.boundingRect().width(), 3634);
    // The aspect ratio is height over width, so it can be checked against the bounds of the saved
    // picture.
    EXPECT_NEAR(static_cast<double>(picture.boundingRect().height()) / 3634.0, block->AspectRatio(), 1e-3);

    // Played back at a fifth of its size the picture shows the grid's text
    // inside the frame, below the header band.
    QImage paper(727, Nearest(727 * block->AspectRatio()), QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
        QPainter painter(&paper);
        painter.scale(0.2, 0.2);
        picture.play(&painter);
    }
    Keep(paper, QStringLiteral("print-block"));
    // Counts dark pixels of the content alone. At a fifth of the size the header ends at 234 / 5 =
    // 46, the frame runs from about 13 to 713 across, and the bottom margin is about 13 high; the
    // limits of the loops stay clear of all of these, so the frame lines and the shadow do not
    // count as text.
    int ink = 0;
    for (int y = 234 / 5 + 2; y < paper.height() - 16; ++y)
        for (int x = 20; x < 700; ++x)
            ink += qGray(paper.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(ink, 200);
}

// A report over every open farm names each in its printed footer: by its
// file, or, not saved yet, by its name and that it is not saved. A farm
// not saved is never an empty name between commas.
TEST_F(ReportFrame, APrintedBlockNamesEachFarmAndSaysWhichIsNotSaved)
{
    // The second farm has a name but no file, and the third has neither, so it falls back to "A
    // farm not saved". Farms are listed in the order they were added, the fixture's first.
    TFarm* second = FarmData().AddFarm();
    second->Clear();
    second->SetName(QStringLiteral("Hill Plan B"));
    TFarm* third = FarmData().AddFarm();
    third->Clear();
    third->SetName(QString());
    const struct
    {
        TUndoObject* Shown;
        const char* Footer;
    } cases[] = {
        {&FarmData(), "Hill.rvl, Hill Plan B (not saved), A farm not saved"},
        {Farm, "Hill.rvl"},
        {second, "Hill Plan B (not saved)"},
    };
    for (const auto& c : cases) {
        // Starts each case with an empty queue, so that the single block found is the one just
        // printed.
        PrintInfo().Items().Clear();
        Report.SetSelObject(c.Shown);
        Report.Refresh();
        Printable({1});
        Report.AddToPrintQueue(true);
        const std::vector<TPrintBlock*> blocks = Blocks();
        ASSERT_EQ(blocks.size(), 1u) << c.Footer;
        EXPECT_EQ(blocks.front()->RuveloFile(), QLatin1String(c.Footer));
    }
}

// With true each printing group makes an item of its own, so groups 0 and 2 give two items. With
// false both blocks join the last item, which then holds 1 + 2 = 3, while the first keeps its one.
TEST_F(ReportFrame, ANewItemPerGroupOrIntoTheLastItem)
{
    Report.Refresh();
    Printable({0, 2});
    Report.AddToPrintQueue(true);
    ASSERT_EQ(PrintInfo().Items().Count(), 2);
    Report.AddToPrintQueue(false);
    ASSERT_EQ(PrintInfo().Items().Count(), 2);
    EXPECT_EQ(PrintInfo().Items().Items(0)->Count(), 1);
    EXPECT_EQ(PrintInfo().Items().Items(1)->Count(), 3);

    PrintInfo().Items().Clear();
    Report.AddToPrintQueue(false);
    EXPECT_EQ(PrintInfo().Items().Count(), 1) << "the first block of an empty queue makes its item";
}

// Two prints of three groups must give six different file names. The seed of the shared generator
// is compared before and after, because numbers drawn for file names would change what the model
// computes next.
TEST_F(ReportFrame, PrintPicturesHaveUniqueNamesNotDrawnFromTheModelsGenerator)
{
    Report.Refresh();
    Printable({0, 1, 2});
    const std::uint32_t seed = RandSeed;
    Report.AddToPrintQueue(true);
    Report.AddToPrintQueue(true);
    EXPECT_EQ(RandSeed, seed);
    std::set<QString> names;
    for (const TPrintBlock* block : Blocks()) {
        EXPECT_TRUE(block->FileName().endsWith(QLatin1String(TPrintQueue::PictureExtension)));
        names.insert(block->FileName());
    }
    EXPECT_EQ(names.size(), 6u);
    const std::vector<TPrintBlock*> blocks = Blocks();
    // The path is copied out first, since the blocks are no longer valid once Globals is reset.
    const QString first = PicturePath(blocks.front());
    Globals.reset();
    EXPECT_FALSE(QFile::exists(first)) << "the pictures go when the program ends";
}

// A plot group prints with one tall data row height in place of the normal one, and its item is
// marked as a plot. Without a header the caption place is zero on all four sides.
TEST_F(ReportFrame, PlotGroupsPrintTallRowsAndNoHeaderMeansNoCaptionPlace)
{
    Report.Refresh();
    Printable({2});
    Report.FairReport()->Groups(2).SetIsPlot(true);
    Report.SetPrintWithHeader(false);
    // Drops the heights noted during the refresh, so the set holds those of the print alone.
    Report.DataRowHeights.clear();
    Report.AddToPrintQueue(true);
    EXPECT_EQ(Report.DataRowHeights, std::set<int>{150}) << "10 points x 15 rows x 1.0";
    const TPrintItem* item = PrintInfo().Items().Last();
    EXPECT_TRUE(item->IsPlot());
    const TPrintBlock* block = item->Last();
    EXPECT_FALSE(block->HasHeader());
    EXPECT_EQ(block->HeaderLeft(), 0.0f);
    EXPECT_EQ(block->HeaderRight(), 0.0f);
    EXPECT_EQ(block->HeaderTop(), 0.0f);
    EXPECT_EQ(block->HeaderBottom(), 0.0f);
}

// Printing changes the gaps, row heights and page bands of the same grid the screen uses, so each
// has to return afterwards. The group gaps differ on purpose: group 0 has none of its own, shown
// as -1, and group 1 has 12. Writing the grid's 20 into both would pass on screen but lose that
// difference.
TEST_F(ReportFrame, PrintingGivesTheScreenBackItsLayout)
{
    TFairReport* grid = Report.FairReport();
    Report.Refresh();
    Printable({0, 1});
    grid->Groups(1).SetPreGroupGap(12);
    Report.AddToPrintQueue(true);
    EXPECT_EQ(grid->PreGroupGap(), 20);
    EXPECT_EQ(grid->PageHeader().RowCount(), 1);
    EXPECT_EQ(grid->PageFooter().RowCount(), 1);
    EXPECT_EQ(grid->Groups(0).OwnPreGroupGap(), -1);
    EXPECT_EQ(grid->Groups(1).OwnPreGroupGap(), 12);
    for (int i = 0; i < grid->GroupCount(); ++i) {
        EXPECT_EQ(grid->Groups(i).Data().RowHeight(), 14);
        EXPECT_EQ(grid->Groups(i).GroupHeader().RowHeight(), 20);
    }
}

// A print whose pictures cannot be written (the disk full from the first
// picture or from the third, the print folder read-only) says why, and the
// view's Print queues nothing: no block is left to print a blank page, no
// picture of it stays in the print folder, and the view can print again.
TEST_F(ReportFrame, APrintThatFailsSaysWhyAndQueuesNothing)
{
    // Counts previews over the whole test; the first good print makes it 1 and the failing ones
    // must not raise it.
    int previews = 0;
    PrintInfo().SetShowPreview([&previews] { ++previews; });
    Report.Refresh();
    Printable({0, 1, 2});
    auto* print = Report.findChild<QToolButton*>(QStringLiteral("btnPrint"));
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(print->isEnabled());
    print->click();
    ASSERT_EQ(PrintInfo().Items().Count(), 3) << "a block of each group";
    // The queue and folder as the good print left them. After each failure both must match
    // exactly, so a failed print may neither add to nor remove from what was queued before.
    const std::vector<TPrintBlock*> queued = Blocks();
    const QDir folder(PrintInfo().Folder());
    const QStringList pictures = folder.entryList(QDir::Files);
    ASSERT_EQ(pictures.size(), 3);

    enum TFault
    {
        FullDisk,
        FullFromTheThird,
        ReadOnlyFolder,
    };
    const struct
    {
        TFault Fault;
        QString Message;
    } cases[] = {
        {FullDisk, QStringLiteral(": the disk is full")},
        {FullFromTheThird, QStringLiteral(": the disk is full")},
        {ReadOnlyFolder, QStringLiteral(": permission denied: nothing can be written in the folder \"%1\"")
                             .arg(QDir::toNativeSeparators(folder.path()))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fault " << c.Fault);
        UI.Entries.clear();
        // The print before may have left the queue not ready, and then the click would queue
        // nothing and the fault would not be met.
        PrintInfo().SetReady(true);
        {
            // Both are held in optionals so that each case starts only its own fault, and both end
            // with this block, before the results are checked.
            std::optional<TWriteFaultScope> full;
            std::optional<TPermissionsHeld> held;
            if (c.Fault == FullDisk)
                full.emplace();
            // The disk fills up as the third group is drawn, its first two
            // pictures written.
            if (c.Fault == FullFromTheThird)
                Report.OnThirdGroup = [&full] {
                    // The hook runs for each cell of the third group, and the fault should start
                    // just once.
                    if (!full)
                        full.emplace();
                };
            if (c.Fault == ReadOnlyFolder) {
                held.emplace();
                ASSERT_TRUE(
                    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
                // Some accounts can write in spite of the folder's permissions. If the probe file
                // opens, the fault cannot be produced here, so the probe is removed, the
                // permissions are put back and the case is skipped.
                QFile probe(folder.filePath(QStringLiteral("probe")));
                if (probe.open(QIODevice::WriteOnly)) {
                    probe.remove();
                    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                             QFileDevice::ExeOwner);
                    continue;
                }
            }
            print->click();
            // The hook refers to the local optional, so it has to go before that does.
            Report.OnThirdGroup = nullptr;
            // Done in every case; where the permissions were not changed it has no effect that
            // matters, and after the read-only case the later print needs it.
            QFile::setPermissions(folder.path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        ASSERT_EQ(UI.Messages().size(), 1u);
        const QString message = UI.Messages().front();
        // Checks the start and the end of the message, because the picture's file name between
        // them differs from print to print.
        EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot save \"%1/").arg(folder.path())))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith(c.Message)) << message.toStdString();
        EXPECT_EQ(Blocks(), queued) << "the queue as it was";
        EXPECT_EQ(folder.entryList(QDir::Files), pictures) << "no picture left of the print";
        EXPECT_EQ(previews, 1) << "no preview of a print that failed";
        EXPECT_TRUE(PrintInfo().Ready()) << "the view can print again";
    }

    UI.Entries.clear();
    // With the faults gone the same button prints three more groups, and 3 + 3 gives six blocks
    // and six files.
    print->click();
    EXPECT_TRUE(UI.Messages().empty());
    EXPECT_EQ(PrintInfo().Items().Count(), 6);
    EXPECT_EQ(folder.entryList(QDir::Files).size(), 6);
    for (const TPrintBlock* block : Blocks())
        EXPECT_TRUE(QFile::exists(PicturePath(block)));
}

// On paper a column header shows its caption alone, without the month or
// ten-day toggle the screen shows beside it.
TEST_F(ReportFrame, TheMonthTogglePrintsNoPicture)
{
    // Column 0 is the month column and the only one drawn by the report itself, through the same
    // MonthHeaderDrawCell as on screen. The printed picture is then played into a recorder that
    // lists its texts and fills.
    TFairReport* grid = Report.FairReport();
    Report.SetMonthHeaderCol(0);
    grid->ColHeader().SetOnGetCell([this](TFairReport*, TReportCell& ACell) {
        Report.InitHeader1Cell(ACell, rfEdit, meNone);
        ACell.SetText(ACell.Col() == 0 ? QStringLiteral("Date") : QStringLiteral("Growth"));
        ACell.SetOwnerDraw(ACell.Col() == 0);
    });
    grid->ColHeader().SetOnDrawCell(
        [this](TFairReport* Sender, TReportCellDraw& ACell) { Report.MonthHeaderDrawCell(Sender, ACell); });
    Report.Refresh();
    Printable({0});
    Report.AddToPrintQueue(true);
    ASSERT_EQ(Blocks().size(), 1u);
    const TPrintBlock* block = Blocks().front();
    ASSERT_NE(block->Picture(), nullptr);
    TTextRecorder printed;
    PlayOn(printed, *block->Picture());
    const auto captions =
        std::count_if(printed.Texts.begin(), printed.Texts.end(),
                      [](const TDrawnText& Text) { return Text.Text == QLatin1String("Date"); });
    // Exactly one, so the caption is neither lost with the toggle nor drawn a second time by the
    // grid.
    EXPECT_EQ(captions, 1);
    // The print header's logo is the one picture of the block.
    const auto pictures = std::count_if(printed.Fills.begin(), printed.Fills.end(),
                                        [](const TDrawnFill& Fill) { return Fill.Picture; });
    EXPECT_EQ(pictures, 1);
}

// A click on another column is ignored. A click on the month column, here 1, switches the view to
// ten-day periods.
TEST_F(ReportFrame, TheMonthToggleAnswersOnlyItsColumn)
{
    TReportCellID cell(Report.FairReport());
    Report.SetMonthHeaderCol(1);
    cell.SetCol(0);
    Report.MonthHeaderClick(Report.FairReport(), cell);
    EXPECT_FALSE(Report.TenDaily());
    cell.SetCol(1);
    Report.MonthHeaderClick(Report.FairReport(), cell);
    EXPECT_TRUE(Report.TenDaily());
}

} // namespace
