// The print queue's pages: where its blocks are placed at each scale, how
// tall blocks split and items keep together, the one-page scale, and what a
// built page draws (block pictures, headings, footer).

#include "shell/printing/PrintQueue.h"

#include "core/app/ProgramVersion.h"
#include "core/undo/Clock.h"
#include "shell/printing/PicturePlayer.h"
#include "shell/printing/Trace.h"
#include "shell/tests/PrintTestTools.h"
#include "shell/tests/ShellTestTools.h"

#include <QClipboard>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A queue on a printer of 4800 x 6600 pixels at 600 dots per inch: the
// footer keeps 83 pixels, so blocks have 6517.
class PrintPages : public TShellTest
{
protected:
    // 6600 less the 83 footer pixels. Tests that change the page's size or resolution cannot use
    // it.
    static constexpr int Usable = 6517;

    PrintPages()
    {
        QDir().mkpath(Folder);
        // The queue takes ownership of the device, so the raw pointer has to be taken before the
        // move. Tests use it to change the page or resolution between two pagings.
        auto device = std::make_unique<TPageDevice>();
        Device = device.get();
        Queue.SetPrintDevice(std::move(device));
    }

    // A new item of blocks of these aspect ratios, without header bands.
    TPrintItem* AddItem(std::initializer_list<float> Aspects, TPrintPosition Position = ppDefault)
    {
        // The queue's list makes the item, so the returned pointer is only good until that item is
        // deleted or the list is cleared.
        TPrintItem* item = Queue.Items().Add();
        item->SetPosition(Position);
        for (const float aspect : Aspects) {
            TPrintBlock* block = item->Add();
            block->SetAspectRatio(aspect);
            block->SetHasHeader(false);
        }
        return item;
    }
    // The destination of every frame, by page.
    std::vector<std::pair<int, TPageRect>> Placed() const
    {
        // Frames come in the order the queue placed them, so comparing the whole vector checks the
        // order as well as the places.
        std::vector<std::pair<int, TPageRect>> placed;
        for (int i = 0; i < Queue.Frames().Count(); ++i)
            placed.emplace_back(Queue.Frames().Frames(i)->PageNum(), Queue.Frames().Frames(i)->DestRect());
        return placed;
    }
    // A picture of Width x Height saved in the print folder under Name.
    void SavePicture(const QString& Name, int Width, int Height, const std::function<void(QPainter&)>& Paint)
    {
        QPicture picture;
        {
            // The inner scope ends the painter before the picture is saved; until then the
            // recording is not finished.
            QPainter painter(&picture);
            Paint(painter);
        }
        // Fixes the picture's size whatever Paint draws; otherwise QPicture would report the
        // bounds of what was painted.
        picture.setBoundingRect(QRect(0, 0, Width, Height));
        // A failed ASSERT leaves only this helper: the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(picture.save(QDir(Folder).filePath(Name)));
    }

    // The order of these members matters: Queue is built from Folder and the address of Log, and
    // is destroyed before both.
    QString Folder = Root.path() + QStringLiteral("/print");
    TTrace Log;
    TPrintQueue Queue{Folder, &Log};
    TPageDevice* Device = nullptr;
};

using TPlaced = std::vector<std::pair<int, TPageRect>>;

TEST_F(PrintPages, BlocksArePercentOfThePageWideInAsManyColumnsAsFit)
{
    // Spare width is shared out evenly on both sides of each column. At 34 percent two blocks of
    // 1632 leave 1536, so 384 lies at each edge and 768 between them. The top margin is the side
    // margin or half the spare height, whichever is less: the sixth block of the last case has
    // 1920 at its sides but only (6517 - 5760) / 2 = 378 above it.
    const struct
    {
        int Percent;
        float Aspect;
        int Items;
        int Columns;
        TPlaced Placed;
    } cases[] = {
        // One column: the block is centred across and, with room to spare,
        // as far from the top as from the sides.
        {80, 0.5f, 1, 1, {{1, {480, 480, 4320, 2400}}}},
        {51, 0.5f, 1, 1, {{1, {1176, 1176, 3624, 2400}}}},
        // Two blocks that do not fit one over the other go side by side.
        {50, 2.0f, 2, 2, {{1, {0, 0, 2400, 4800}}, {1, {2400, 0, 4800, 4800}}}},
        {34, 2.5f, 2, 2, {{1, {384, 384, 2016, 4464}}, {1, {2784, 384, 4416, 4464}}}},
        {20,
         6.0f,
         6,
         5,
         {{1, {0, 0, 960, 5760}},
          {1, {960, 0, 1920, 5760}},
          {1, {1920, 0, 2880, 5760}},
          {1, {2880, 0, 3840, 5760}},
          {1, {3840, 0, 4800, 5760}},
          {2, {1920, 378, 2880, 6138}}}},
    };
    for (const auto& c : cases) {
        Queue.Items().Clear();
        for (int i = 0; i < c.Items; ++i)
            AddItem({c.Aspect});
        Queue.SetPercent(c.Percent);
        // The column count follows from the percentage alone and is asked for before paging: 51
        // gives one column, 34 gives two since three would need 102 percent, and 20 gives five.
        EXPECT_EQ(Queue.ColCount(), c.Columns) << c.Percent;
        Queue.Repaginate();
        EXPECT_EQ(Placed(), c.Placed) << c.Percent;
    }
}

TEST_F(PrintPages, APlacedBlockClipsToItselfAndCarriesItsHeaderPlace)
{
    TPrintItem* item = AddItem({0.5f});
    TPrintBlock* block = item->Blocks(0);
    block->SetHasHeader(true);
    // Header places are fractions of the block's width, the vertical ones too: 0.03125 of 3840 is
    // 120, although the block is only 1920 tall. These fractions are exact in binary, so no
    // rounding blurs the expected pixels.
    block->SetHeaderLeft(0.125f);
    block->SetHeaderRight(0.875f);
    block->SetHeaderTop(0.03125f);
    block->SetHeaderBottom(0.078125f);
    Queue.Repaginate();
    ASSERT_EQ(Queue.Frames().Count(), 1);
    const TPrintFrame* frame = Queue.Frames().Frames(0);
    // The clip reaches 2 pixels further than the block to the left and above, but ends with it on
    // the right and below.
    EXPECT_EQ(frame->ClipRect(), (TPageRect{478, 478, 4320, 2400}));
    // 480, 120, 3360 and 300 of the block's 3840 pixels.
    EXPECT_EQ(frame->HeaderRect(), (TPageRect{960, 600, 3840, 780}));
    // Positions inside the header are percentages of its own rectangle: 960 + 50% of 2880 is 2400,
    // and 600 + 25% of 180 is 645.
    EXPECT_EQ(frame->HeaderXPos(50), 2400);
    EXPECT_EQ(frame->HeaderYPos(25), 645);
    EXPECT_FALSE(frame->IsSplit());
    EXPECT_EQ(Queue.Frames().MaxPageNum(), 1);
}

TEST_F(PrintPages, ABlockTallerThanThePageIsSplitIntoPiecesThatKeepTheirTop)
{
    // 3840 wide at the default scale and so 7680 tall, 1163 more than a page has. No height is
    // spare, so the block starts at 0 rather than 480.
    AddItem({2.0f});
    Queue.Repaginate();
    ASSERT_EQ(Queue.Frames().Count(), 2);
    const TPrintFrame* first = Queue.Frames().Frames(0);
    const TPrintFrame* rest = Queue.Frames().Frames(1);
    EXPECT_EQ(first->PageNum(), 1);
    EXPECT_EQ(first->DestRect(), (TPageRect{480, 0, 4320, 7680}));
    EXPECT_EQ(first->ClipRect(), (TPageRect{478, -2, 4320, Usable})) << "cut above the footer";
    EXPECT_EQ(rest->PageNum(), 2);
    // Each piece keeps the whole block's rectangle, moved up by what earlier pages showed, and
    // only the clip picks out the visible part. 7680 - 6517 = 1163 is where the block ends on page
    // 2.
    EXPECT_EQ(rest->DestRect(), (TPageRect{480, -Usable, 4320, 1163})) << "the rest, from the page's top";
    EXPECT_EQ(rest->ClipRect(), (TPageRect{478, -Usable - 2, 4320, 1163}));
    EXPECT_TRUE(first->IsSplit());
    EXPECT_TRUE(rest->IsSplit());
    EXPECT_TRUE(Queue.Frames().AnySplitOnPage(2));
}

TEST_F(PrintPages, AnItemThatFitsOnAPageIsKeptTogetherUnlessItMaySplit)
{
    // The second item's blocks are 1536 tall each. Below 4320 one of them ends at 5856 and fits,
    // but both would end at 7392, past 6517.
    const struct
    {
        TPrintPosition Position;
        TPlaced Placed;
    } cases[] = {
        // 3840 placed, 3072 more would cross the footer: the whole item
        // moves on.
        {ppDefault, {{1, {480, 480, 4320, 4320}}, {2, {480, 480, 4320, 2016}}, {2, {480, 2016, 4320, 3552}}}},
        // A compact item fills the rest and continues at the top of the
        // next page.
        {ppCompact, {{1, {480, 480, 4320, 4320}}, {1, {480, 4320, 4320, 5856}}, {2, {480, 0, 4320, 1536}}}},
    };
    for (const auto& c : cases) {
        Queue.Items().Clear();
        AddItem({1.0f});
        AddItem({0.4f, 0.4f}, c.Position);
        Queue.Repaginate();
        EXPECT_EQ(Placed(), c.Placed) << c.Position;
    }
    // Looks at the frames of the last case, the compact one, which the loop leaves in the queue.
    EXPECT_TRUE(Queue.Frames().Frames(2)->IsSplit()) << "a later block at the top of a column";
}

TEST_F(PrintPages, NewColumnAndNewPageStartWhereTheySay)
{
    // Half the page's width gives two columns of 2400, and each block is 1200 tall, so no item
    // here moves on for want of height.
    Queue.SetPercent(50);
    // A new page at the very start moves nothing on.
    AddItem({0.5f}, ppNewPage);
    AddItem({0.5f});
    AddItem({0.5f}, ppNewColumn);
    AddItem({0.5f}, ppNewColumn);
    AddItem({0.5f}, ppNewPage);
    Queue.Repaginate();
    std::vector<int> pages;
    std::vector<int> lefts;
    for (const auto& [page, rect] : Placed()) {
        pages.push_back(page);
        lefts.push_back(rect.Left);
    }
    // The third item opens the second column. The fourth asks for another column where none is
    // left and so goes to page 2, and the fifth leaves that page although it has room.
    EXPECT_EQ(pages, (std::vector<int>{1, 1, 1, 2, 3}));
    // Pages 2 and 3 hold one column each, which is centred: (4800 - 2400) / 2 = 1200.
    EXPECT_EQ(lefts, (std::vector<int>{0, 0, 2400, 1200, 1200}));
}

TEST_F(PrintPages, ABlockContinuingItsTableHidesItsColumnHeaderOnlyUnderIt)
{
    // The column header is 0.05 of 3840, or 192 pixels, and the second block is 1152 tall. Under a
    // first block that ends at 2400 it therefore runs from 2208 to 3360. In the second case it
    // would end at 6138 - 192 + 1152 = 7098, past the footer, so it goes to page 2.
    const struct
    {
        float FirstAspect;
        TPlaced Placed;
    } cases[] = {
        // Under the first block it is drawn 192 pixels higher, its column
        // header under the first block's bottom, outside its clip.
        {0.5f, {{1, {480, 480, 4320, 2400}}, {1, {480, 2208, 4320, 3360}}}},
        // At the top of the next page it shows its header, at full height.
        {1.5f, {{1, {480, 378, 4320, 6138}}, {2, {480, 0, 4320, 1152}}}},
    };
    for (const auto& c : cases) {
        Queue.Items().Clear();
        TPrintItem* item = AddItem({c.FirstAspect, 0.3f});
        item->Blocks(0)->SetHasHeader(true);
        item->Blocks(1)->SetColHeaderHeight(0.05f);
        Queue.Repaginate();
        EXPECT_EQ(Placed(), c.Placed) << c.FirstAspect;
    }
    // In the last case, on page 2, the clip starts above the block's top, so the column header is
    // not cut off there.
    EXPECT_EQ(Queue.Frames().Frames(1)->ClipRect().Top, -2);
}

// A page of 83 pixels leaves blocks exactly nothing, one of 40 less than nothing. The tall block
// matters here: cutting it into pieces of no height would never come to an end.
TEST_F(PrintPages, APageWithoutRoomBelowItsFooterTakesNoBlock)
{
    AddItem({2.0f});
    AddItem({0.5f});
    for (const QRect page :
         {QRect(0, 0, 4800, 83), QRect(0, 0, 4800, 40), QRect(0, 0, 0, 0), QRect(0, 0, 0, 6600)}) {
        Device->Page = page;
        // The new page size takes effect with the next paging, so both steps are repeated for each
        // size.
        Queue.Repaginate();
        Queue.BuildPages();
        EXPECT_EQ(Queue.Frames().Count(), 0) << page.height();
        EXPECT_EQ(Queue.Pages().Count(), 0) << page.height();
    }
}

TEST_F(PrintPages, APrinterWithoutAResolutionCountsAs600)
{
    Device->Ppp = 0;
    // About 6521 pixels tall, some 4 more than fit above an 83-pixel footer but well within the
    // full 6600. A second page therefore shows that the footer's height was worked out from 600
    // too.
    AddItem({6517.0f / 3840.0f + 0.001f});
    Queue.Repaginate();
    EXPECT_EQ(Queue.PixelsPerInch(), 600);
    // The return characters on both sides make this match a whole line of the log, not a part of
    // one.
    EXPECT_TRUE(Log.AsString().contains(QLatin1String("\rPPI 600\r")));
    EXPECT_EQ(Queue.Frames().MaxPageNum(), 2) << "the footer keeps 83 pixels";
}

TEST_F(PrintPages, TheOnePageScaleIsTheLargestThatFitsAndLeavesTheQueueAsItWas)
{
    EXPECT_EQ(Queue.EstablishOnePageScale(), 100) << "nothing queued fits anywhere";
    EXPECT_TRUE(Log.Lines(Log.Count() - 1) == QLatin1String("End EstablishOnePageScale"));

    AddItem({2.0f});
    Queue.SetPercent(35);
    // 65 percent makes the block 3120 wide and 6240 tall, which still fits in 6517.
    EXPECT_EQ(Queue.EstablishOnePageScale(), 65) << "at 70 percent the block is 6720 pixels tall";
    EXPECT_EQ(Queue.Percent(), 35);
    // Taken before paging again, so it holds the frames the scale search left behind. They must
    // equal those of a fresh paging at 35 percent.
    const TPlaced after = Placed();
    EXPECT_EQ(Queue.Pages().Count(), 1) << "pages built at the queue's own scale";
    Queue.Repaginate();
    EXPECT_EQ(Placed(), after);

    const QString trace = Log.AsString();
    const QStringList steps{QStringLiteral("\rTry 70 Percent\r"),
                            QStringLiteral("\rEstablishOnePageScale finally\r"),
                            QStringLiteral("\rBuildPages\r")};
    // Each search starts at the previous match and not after it, because the return that ends one
    // line also begins the next. A missing step gives -1, which fails the check, and max keeps the
    // position for the steps after it.
    qsizetype at = 0;
    for (const QString& step : steps) {
        const qsizetype found = trace.indexOf(step, at);
        EXPECT_GE(found, at) << step.toStdString();
        at = std::max(at, found);
    }
    // Once 70 percent has failed nothing larger is tried, so the search does not come down from
    // 100.
    EXPECT_FALSE(trace.contains(QLatin1String("Try 75 Percent")));
    EXPECT_FALSE(trace.contains(QLatin1String("End EstablishOnePageScale")));
}

TEST_F(PrintPages, AnItemStartsOnThePageOfItsFirstBlockAndIsPicturedByKind)
{
    TPrintItem* first = AddItem({1.0f});
    // Together these blocks need 6528 pixels, 11 more than a page has, so they land on pages 2 and
    // 3. The item still reports the page of its first block.
    TPrintItem* second = AddItem({1.5f, 0.2f});
    TPrintItem* empty = AddItem({});
    EXPECT_EQ(first->StartsOnPage(), -1) << "before paging";
    Queue.Repaginate();
    EXPECT_EQ(first->StartsOnPage(), 1);
    EXPECT_EQ(second->StartsOnPage(), 2);
    EXPECT_EQ(empty->StartsOnPage(), -1);

    // A plot's picture comes right after the one for the same position without a plot. Compact and
    // default items share a picture.
    const struct
    {
        bool IsPlot;
        TPrintPosition Position;
        int Index;
    } cases[] = {{false, ppCompact, 1}, {false, ppDefault, 1}, {false, ppNewColumn, 5}, {false, ppNewPage, 3},
                 {true, ppCompact, 2},  {true, ppDefault, 2},  {true, ppNewColumn, 6},  {true, ppNewPage, 4}};
    for (const auto& c : cases) {
        first->SetIsPlot(c.IsPlot);
        first->SetPosition(c.Position);
        EXPECT_EQ(first->ImageIndex(), c.Index) << c.IsPlot << c.Position;
    }
}

TEST_F(PrintPages, TakingAnItemOrBlockAwayDropsThePagesThatShowIt)
{
    TPrintItem* item = AddItem({1.0f, 0.5f});
    AddItem({0.5f});
    Queue.Repaginate();
    Queue.BuildPages();
    // Frames and pages must go at once, without waiting for the next paging, since they would
    // still show the deleted block. Its pointer is dead after this call.
    item->Delete(item->Blocks(1));
    EXPECT_EQ(Queue.Frames().Count(), 0);
    EXPECT_EQ(Queue.Pages().Count(), 0);
    Queue.Repaginate();
    Queue.Items().Delete(item);
    EXPECT_EQ(Queue.Frames().Count(), 0);
    Queue.Repaginate();
    EXPECT_EQ(Queue.Frames().Count(), 1);
}

// ---------------------------------------------------------------------------
// Built pages

// The footer's texts at 600 dots per inch.
QFont FooterFont(int Points = 8)
{
    QFont font(QStringLiteral("Arial"));
    // 8 points become 66.67 and so 67 pixels, 6 points exactly 50. A size in pixels does not
    // depend on the resolution of the screen the tests run on.
    font.setPixelSize(static_cast<int>(std::nearbyint(Points * 600 / 72.0)));
    return font;
}

TEST_F(PrintPages, TheFooterNamesTheProgramTheTimeThePageAndEachFarmFileOnce)
{
    // Half past two in the afternoon. The object is not used again, but it has to live until the
    // pages are built for the footer to show this time.
    const TManualClock clock(EncodeDate(2015, 3, 4) + 14.5 / 24);
    // Three blocks of 1152 pixels share page 1, where the repeated name must appear once, in the
    // place of its first use. The tall block after them takes pages 2 and 3.
    for (const char* file : {"Hill.rvx", "East.rvx", "Hill.rvx"}) {
        TPrintItem* item = AddItem({0.3f});
        item->Blocks(0)->SetRuveloFile(QLatin1String(file));
    }
    AddItem({2.0f})->Blocks(0)->SetRuveloFile(QStringLiteral("East.rvx"));
    Queue.Repaginate();
    Queue.BuildPages();
    ASSERT_EQ(Queue.Pages().Count(), 3);
    // Time and month name are in the locale's own form, so the expected text is put together with
    // QLocale to hold on machines with other settings.
    const QString time = QLocale().toString(QTime(14, 30), QLocale::ShortFormat);
    const QString printed = QStringLiteral("Printed by ") + ProductNameAndVersion() +
                            QStringLiteral(" on 04 ") + QLocale().monthName(3, QLocale::ShortFormat) +
                            QStringLiteral(" 15 ") + time;
    QStringList texts;
    for (const TDrawnText& text : TextsOf(Queue.Pages().Pages(0)->Metafile())) {
        texts << text.Text;
        EXPECT_EQ(text.Font.pixelSize(), 67) << "8 points";
        // Text is positioned by its baseline, so the lowest strokes touch the page's bottom edge
        // when the baseline lies one descent above it.
        EXPECT_NEAR(text.Point.y(), 6600 - QFontMetrics(FooterFont()).descent(), 1)
            << "on the page's last line";
    }
    EXPECT_EQ(texts,
              (QStringList{printed, QStringLiteral("Page 1 of 3"), QStringLiteral("Hill.rvx, East.rvx")}));
    // The names are gathered page by page: Hill.rvx is not on page 3, so it is not named there.
    EXPECT_EQ(TextsOf(Queue.Pages().Pages(2)->Metafile()).back().Text, QStringLiteral("East.rvx"));
}

TEST_F(PrintPages, TheFooterShortensFileNamesThatDoNotFit)
{
    // A fixed time keeps the first text equally wide in every build; the widths below are measured
    // once and rely on that.
    const TManualClock clock;
    const QString files = QStringLiteral("North Ridge Station.rvx, Lower Terraces.TVN, Back Country.rvx");
    // Shortening drops the extensions, in capitals too, and the space after each comma.
    const QString shortened = QStringLiteral("North Ridge Station,Lower Terraces,Back Country");
    // The block is only a tenth as tall as it is wide, so at every width tried there is one page
    // and the page text stays the same.
    AddItem({0.1f})->Blocks(0)->SetRuveloFile(files);
    Queue.Repaginate();
    Queue.BuildPages();
    ASSERT_EQ(Queue.Pages().Count(), 1);
    const std::vector<TDrawnText> wide = TextsOf(Queue.Pages().Pages(0)->Metafile());
    ASSERT_EQ(wide.size(), 3u);
    const QFontMetrics metrics(FooterFont());
    const int left = metrics.horizontalAdvance(wide[0].Text);
    const int right = metrics.horizontalAdvance(QStringLiteral("Page 1 of 1  "));
    const int small = QFontMetrics(FooterFont(6)).horizontalAdvance(shortened);
    // The widths force one step after another: full names, shortened names, the smaller font, and
    // last a text still too wide, which is not cut but starts right after the first text.
    const struct
    {
        int Width;
        QString Text;
        int PixelSize;
        int X; // -1: centred in the space left
    } cases[] = {
        {left + right + metrics.horizontalAdvance(files) + 40, files, 67, -1},
        {left + right + metrics.horizontalAdvance(files) - 10, shortened, 67, -1},
        {left + right + small + 10, shortened, 50, -1},
        {left + right + small - 10, shortened, 50, left},
    };
    for (const auto& c : cases) {
        Device->Page = QRect(0, 0, c.Width, 6600);
        Queue.Repaginate();
        Queue.BuildPages();
        const std::vector<TDrawnText> texts = TextsOf(Queue.Pages().Pages(0)->Metafile());
        ASSERT_EQ(texts.size(), 3u) << c.Width;
        EXPECT_EQ(texts[2].Text, c.Text) << c.Width;
        EXPECT_EQ(texts[2].Font.pixelSize(), c.PixelSize) << c.Width;
        const QFontMetrics used(texts[2].Font);
        // Measured with the font actually drawn, since the smaller one leaves a different gap.
        const int gap = c.Width - left - right - used.horizontalAdvance(c.Text);
        EXPECT_NEAR(texts[2].Point.x(), c.X >= 0 ? c.X : left + gap / 2, 1) << c.Width;
    }
}

TEST_F(PrintPages, HeadingsAreBoldAndSubheadingsItalicSizedToTheHeader)
{
    for (const bool withSub : {true, false}) {
        Queue.Items().Clear();
        TPrintItem* item = AddItem({0.5f});
        item->SetHeading(QStringLiteral("Stock Reconciliation for Hill"));
        item->SetSubHeading(withSub ? QStringLiteral("Jul 14 - Jun 15") : QString());
        TPrintBlock* block = item->Blocks(0);
        block->SetHasHeader(true);
        block->SetHeaderLeft(0.125f);
        block->SetHeaderRight(0.875f);
        block->SetHeaderTop(0.03125f);
        block->SetHeaderBottom(0.078125f);
        Queue.Repaginate();
        Queue.BuildPages();
        const TPrintFrame* frame = Queue.Frames().Frames(0);
        ASSERT_EQ(frame->HeaderDY(), 180);
        std::vector<TDrawnText> texts = TextsOf(Queue.Pages().Pages(0)->Metafile());
        // Without a farm file the footer draws two texts, the program's and the page number, and
        // the headings come before them.
        ASSERT_EQ(texts.size(), withSub ? 4u : 3u) << "the headings and the footer";

        // 180 pixels high: the heading is 11 points, the subheading 6.
        const TDrawnText& heading = texts[0];
        EXPECT_EQ(heading.Text, item->Heading());
        EXPECT_TRUE(heading.Font.bold());
        EXPECT_FALSE(heading.Font.italic());
        // 11 points at 600 dots per inch are 91.67 pixels, rounded to 92.
        EXPECT_EQ(heading.Font.pixelSize(), 92);
        const QFontMetrics headingMetrics(heading.Font);
        // The point is the left end of the baseline, so half the text's width is added to find its
        // middle and the ascent is taken off to find its top.
        EXPECT_NEAR(heading.Point.x() + headingMetrics.horizontalAdvance(heading.Text) / 2.0,
                    frame->HeaderXPos(50), 1);
        // With a subheading the heading moves up to 5 percent of the header to make room; alone it
        // starts at 25 percent.
        EXPECT_NEAR(heading.Point.y() - headingMetrics.ascent(), frame->HeaderYPos(withSub ? 5 : 25), 1);
        if (withSub) {
            const TDrawnText& sub = texts[1];
            EXPECT_EQ(sub.Text, item->SubHeading());
            EXPECT_TRUE(sub.Font.italic());
            EXPECT_FALSE(sub.Font.bold());
            EXPECT_EQ(sub.Font.pixelSize(), 50);
            EXPECT_NEAR(sub.Point.y() - QFontMetrics(sub.Font).ascent(), frame->HeaderYPos(60), 1);
        }
    }
}

// Dark pixels of a part of an image.
int Ink(const QImage& Image, const QRect& Part)
{
    int ink = 0;
    // Parts outside the image are cut off first, so no pixel is read beyond its edge; a part
    // wholly outside counts as 0.
    const QRect part = Part.intersected(Image.rect());
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            ink += qGray(Image.pixel(x, y)) < 128 ? 1 : 0;
    return ink;
}

// A page drawn at a tenth of its size.
QImage Rendered(const QPicture& Page)
{
    QImage image(480, 660, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, which would otherwise be counted as ink.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.1, 0.1);
    PlayUnscaled(painter, Page);
    return image;
}

TEST_F(PrintPages, ABlockPaintsItsPictureOnlyInsideItsClipWhateverThePictureClips)
{
    // A black picture that clips part of itself and then turns clipping
    // off, as a chart in a report group does.
    SavePicture(QStringLiteral("tall.pic"), 1000, 2000, [](QPainter& Painter) {
        Painter.save();
        Painter.setClipRect(0, 0, 1000, 500);
        Painter.fillRect(0, 0, 1000, 1000, Qt::black);
        // Taken literally this would also switch off the clip of the block being painted, and the
        // second band would run over the footer.
        Painter.setClipping(false);
        Painter.restore();
        Painter.fillRect(0, 1000, 1000, 1000, Qt::black);
    });
    TPrintItem* item = AddItem({2.0f});
    item->Blocks(0)->SetFileName(QStringLiteral("tall.pic"));
    TPrintItem* missing = AddItem({0.5f});
    missing->Blocks(0)->SetFileName(QStringLiteral("gone.pic"));
    Queue.Repaginate();
    Queue.BuildPages();
    // The tall block takes two pages, so the third exists only for the block without a picture. It
    // does not join page 2, although 5354 pixels are free there.
    ASSERT_EQ(Queue.Pages().Count(), 3) << "the missing picture's block is still placed";

    const QImage first = Rendered(Queue.Pages().Pages(0)->Metafile());
    EXPECT_EQ(Ink(first, QRect(48, 0, 384, 96)), 384 * 96) << "the clipped part of the picture";
    EXPECT_EQ(Ink(first, QRect(48, 200, 384, 160)), 0) << "the part the picture clipped away";
    EXPECT_EQ(Ink(first, QRect(48, 384, 384, 267)), 384 * 267) << "after its clip is off";
    // Samples the stretch between the footer's two texts, which stays empty because no farm file
    // is set.
    EXPECT_EQ(Ink(first, QRect(200, 652, 180, 8)), 0) << "nothing over the footer's line";
    const QImage second = Rendered(Queue.Pages().Pages(1)->Metafile());
    EXPECT_EQ(Ink(second, QRect(48, 0, 384, 116)), 384 * 116) << "the rest on the next page";
    EXPECT_EQ(Ink(second, QRect(48, 117, 384, 480)), 0);
    const QImage third = Rendered(Queue.Pages().Pages(2)->Metafile());
    // Stops at row 640 to leave out the footer's texts at the bottom.
    EXPECT_EQ(Ink(third, QRect(0, 0, 480, 640)), 0);
}

TEST_F(PrintPages, AnItemCopiesToTheClipboardAsOneImageOfItsBlocks)
{
    SavePicture(QStringLiteral("top.pic"), 1000, 400, [](QPainter& Painter) {
        Painter.fillRect(0, 0, 1000, 400, Qt::white);
        Painter.fillRect(0, 300, 1000, 100, Qt::black);
    });
    // The second block's first 100 units are its column header, which
    // the first block's bottom covers.
    SavePicture(QStringLiteral("bottom.pic"), 1000, 300, [](QPainter& Painter) {
        Painter.fillRect(0, 0, 1000, 100, QColor(200, 0, 0));
        Painter.fillRect(0, 100, 1000, 200, Qt::white);
        Painter.fillRect(0, 250, 1000, 50, Qt::black);
    });
    TPrintItem* item = AddItem({0.4f, 0.3f});
    item->Blocks(0)->SetFileName(QStringLiteral("top.pic"));
    item->Blocks(1)->SetFileName(QStringLiteral("bottom.pic"));
    item->Blocks(1)->SetColHeaderHeight(0.1f);
    // An image left from earlier must not be taken for the result. The item is copied without any
    // paging before it.
    QGuiApplication::clipboard()->clear();
    item->CopyToClipboard();
    const QImage image = QGuiApplication::clipboard()->image();
    // 400 + 300 units, less the 100 of the hidden column header, at the pictures' own size.
    ASSERT_EQ(image.size(), QSize(1000, 600));
    EXPECT_EQ(Ink(image, QRect(0, 300, 1000, 100)), 100000) << "the first block's bottom";
    // Red is counted on its own because Ink would take the column header for the black band that
    // should cover it. One column of pixels is enough, since the band spans the full width.
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        red += qRed(image.pixel(500, y)) > 150 && qGreen(image.pixel(500, y)) < 100 ? 1 : 0;
    EXPECT_LE(red, 2) << "the second block's column header stays hidden";
    EXPECT_EQ(Ink(image, QRect(0, 550, 1000, 50)), 50000) << "the second block ends the image";
}

} // namespace
