// In the window the program opens (1000 x 800), with the text two sizes
// larger and the help pane open, the charts' legends, a histogram's axis,
// the panes and lists beside the views and the views' titles keep their
// room: nothing overlaps, nothing is cut alike, and where the room runs out
// the view scrolls.

#include "app/tests/window/SampleWindow.h"
#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/fields/EditPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/plot/HistPlot.h"
#include "controls/plot/LegendPanel.h"
#include "controls/plot/PlotPanel.h"
#include "core/app/RuveloPersist.h"
#include "shell/dialogs/FrameHelp.h"
#include "shell/frames/FrameProperties.h"
#include "shell/frames/ViewScroll.h"
#include "views/farm/FrameFarmReport.h"
#include "views/pasture/FrameAllocation.h"
#include "views/pasture/FrameCover.h"
#include "views/pasture/FrameLandUse.h"
#include "views/pasture/FrameList.h"
#include "views/pasture/FramePastureGrowth.h"
#include "views/pasture/FrameTargetCover.h"
#include "views/stock/FrameEvents.h"
#include "views/stock/FrameShear.h"
#include "views/stock/tests/EventsTesting.h"
#include "views/stock/tests/ReportTesting.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>

#include <algorithm>

namespace {

class ViewRoom : public TSampleWindowTest
{
protected:
    void SetUp() override
    {
        Open(SampleFile());
        // As a first start places it.
        Window->resize(1000, 800);
        SettleChanges();
    }
    void TearDown() override
    {
        TSampleWindowTest::TearDown();
        RuveloPersist().SetScreenText(8);
    }

    // A click on the main toolbar's button of a command.
    void ClickTool(const char* Name)
    {
        QAction* action = Command(Name);
        ASSERT_TRUE(action->isEnabled()) << Name;
        for (QObject* object : action->associatedObjects())
            if (auto* button = qobject_cast<QToolButton*>(object); button && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                SettleChanges();
                return;
            }
        ADD_FAILURE() << "no button of " << Name;
    }
    // The hardest setting: A+ twice, the help pane open.
    void Crowd()
    {
        ClickTool("btnLarger");
        ClickTool("btnLarger");
        ASSERT_EQ(RuveloPersist().ScreenText(), 10);
        ClickTool("btnHelp");
        ASSERT_TRUE(Window->FrameHelp()->isVisible());
        SettleChanges();
    }
    // A click on a node of the tree, then on a view of the list.
    TFrameDisplay* ShowView(QTreeWidgetItem* Node, const QString& Caption)
    {
        Select(Node);
        TMenuPanel* list = Window->MenuPanel1();
        for (int i = 0; i < list->Count(); ++i)
            if (list->Items(i)->Caption() == Caption) {
                Click(list->Items(i));
                SettleChanges();
                QApplication::processEvents();
                return Window->FrameDisplay();
            }
        ADD_FAILURE() << "no view " << Caption.toStdString() << " in "
                      << ViewList().join(QLatin1Char('|')).toStdString();
        return nullptr;
    }
    // The sample again, added beside the first as a user adds a farm.
    void AddSecondFarm()
    {
        const QString second = FarmFolder() + QStringLiteral("/Second.rvx");
        ASSERT_TRUE(QFile::copy(SampleFile(), second));
        Dialogs.Answers = {second};
        ClickTool("btnAdd");
        ASSERT_EQ(FarmData().Farms().Count(), 2) << Messages().join(QLatin1Char('|')).toStdString();
    }
    QTreeWidgetItem* NodeOfObject(const TUndoObject* Object) const { return Window->NodeOf(Object); }
    TFarm* Farm() const { return FarmData().Farms().Farms(0); }
    TPlan* Plan() const { return Farm()->Plans().Plans(0); }
    template<class T> T* Show(TUndoObject* Object, const QString& Caption)
    {
        auto* view = dynamic_cast<T*>(ShowView(NodeOfObject(Object), Caption));
        EXPECT_NE(view, nullptr) << Caption.toStdString();
        return view;
    }

    // The legend's captions of a grid band, each checked to have the room
    // of its swatch and whole caption at the text size.
    static QStringList WholeCaptions(TFairReport& Grid, int Group, TBandType Type,
                                     const std::function<QString(int Row, int Col)>& Caption)
    {
        TFairReportBand* band = Grid.BandOf(Group, Type);
        EXPECT_NE(band, nullptr);
        QStringList captions;
        if (!band)
            return captions;
        const QFontMetrics metrics(ReportCellFont(RuveloPersist().ScreenText()), Grid.PaintPanel());
        const int zero = metrics.horizontalAdvance(QLatin1Char('0'));
        for (int row = 0; row < band->RowCount(); ++row)
            for (int col = 0; col < band->ColCount(); ++col) {
                const QString text = Caption(row, col);
                if (text.isEmpty())
                    continue;
                captions << text;
                const QRect rect = Grid.CellRect(*band, col, row, true);
                const int swatch = rect.height() - (rect.height() - Near(0.6 * rect.height())) / 2;
                EXPECT_GE(rect.width() - swatch, metrics.horizontalAdvance(text) + zero)
                    << text.toStdString() << " cut in row " << row << ", column " << col;
                EXPECT_GE(rect.left(), 0) << text.toStdString();
                EXPECT_LE(rect.right(), Grid.PaintPanel()->width()) << text.toStdString();
            }
        return captions;
    }
    // A legend panel's entries, as it lays them out at its size: side by
    // side only with room between them, inside the panel.
    static void ExpectApart(TLegendPanel& Panel)
    {
        TPlotLegend& legend = Panel.Legend();
        const TRect client = TRect::FromQRect(Panel.rect());
        legend.SetPaintRect(client);
        legend.SetSourceRect(client);
        const std::vector<TLegendPlace> places = legend.Layout();
        legend.SetPaintRect({});
        legend.SetSourceRect({});
        ASSERT_EQ(static_cast<int>(places.size()), legend.ColorList().Count());
        EXPECT_EQ(Panel.height(), Panel.heightForWidth(Panel.width())) << "the legend has its rows' room";
        for (std::size_t i = 0; i < places.size(); ++i) {
            const TLegendPlace& a = places[i];
            EXPECT_GE(a.Box.left(), 0);
            EXPECT_LE(a.CaptionAt.x() + a.CaptionWidth, Panel.width())
                << legend.ColorList().Captions(static_cast<int>(i)).toStdString();
            for (std::size_t j = i + 1; j < places.size(); ++j) {
                const TLegendPlace& b = places[j];
                if (b.Box.top() != a.Box.top())
                    continue;
                EXPECT_GT(b.Box.left(), a.CaptionAt.x() + a.CaptionWidth)
                    << legend.ColorList().Captions(static_cast<int>(i)).toStdString() << " runs into "
                    << legend.ColorList().Captions(static_cast<int>(j)).toStdString();
            }
        }
    }
    // The window as the user sees it, kept where RUVELO_SCREENSHOT_DIR names.
    void Shot(const QString& Name) const
    {
        const QString folder = qEnvironmentVariable("RUVELO_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        Window->grab().save(folder + QLatin1Char('/') + Name + QStringLiteral(".png"));
    }
};

} // namespace

// The views the issue names, at the hardest setting, kept as pictures.
TEST_F(ViewRoom, Pictures)
{
    if (qEnvironmentVariable("RUVELO_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "pictures only where RUVELO_SCREENSHOT_DIR names a folder";
    Crowd();
    TFarm* farm = Farm();
    TPlan* plan = farm->Plans().Plans(0);
    struct TShot
    {
        TUndoObject* Object;
        const char* Caption;
        const char* Name;
    };
    const TShot shots[] = {{plan, "Cover", "pasture-cover"},         {plan, "Cover ", "pasture-cover-report"},
                           {plan, "Land Use", "land-use"},           {plan, "Allocation", "allocation"},
                           {plan, "Growth Rate", "growth-rate"},     {farm, "Target Cover", "target-cover"},
                           {farm, "Pasture Types", "pasture-types"}, {farm, "Crops & Feeds", "crops-feeds"}};
    for (const TShot& shot : shots) {
        ShowView(NodeOfObject(shot.Object), QLatin1String(shot.Caption));
        Shot(QLatin1String(shot.Name));
    }
    // The shearing editor: the first shearing of the breeding ewes.
    if (TFrameDisplay* view =
            ShowView(Node(QStringLiteral("Breeding Ewes - Lambs Store"), QStringLiteral("Ewes")),
                     QStringLiteral("Shearing"))) {
        if (auto* events = dynamic_cast<TFrameEvents*>(view); events && events->MenuPanel1()->Count() > 0) {
            Click(events->MenuPanel1()->Items(0));
            SettleChanges();
        }
        Shot(QStringLiteral("shearing-editor"));
    }
    // The reports of all farms, with a second farm open.
    AddSecondFarm();
    for (const auto& [caption, name] : {std::pair{"Farm", "all-farms-farm"},
                                        {"Stock", "all-farms-stock"},
                                        {"Pasture", "all-farms-pasture"},
                                        {"Supply/Demand ", "all-farms-supply-demand"}}) {
        ShowView(NodeOfObject(&FarmData()), QLatin1String(caption));
        Shot(QLatin1String(name));
    }
}

// Every legend the issue found cut or overlapping keeps its captions whole:
// the pasture cover's panel, the land use and allocation legends of the
// grid, and the legends of the reports of all farms, which take rows of the
// group header at the text size rather than a shrunk font.
TEST_F(ViewRoom, LegendsTakeRowsAndReadWhole)
{
    Crowd();
    if (auto* cover = Show<TFrameCover>(Plan(), QStringLiteral("Cover"))) {
        SCOPED_TRACE("Pasture Cover");
        EXPECT_GT(cover->LegendPanel()->Legend().RowCount(), 1) << "too narrow for one row";
        ExpectApart(*cover->LegendPanel());
    }
    if (auto* landUse = Show<TFrameLandUse>(Plan(), QStringLiteral("Land Use"))) {
        SCOPED_TRACE("Land Use");
        TFairReport& grid = *landUse->FairReport();
        const QStringList captions =
            WholeCaptions(grid, TFrameLandUse::PlotGroup, btTotal, [&](int Row, int Col) {
                return CellText(grid, TFrameLandUse::PlotGroup, btTotal, Row, Col);
            });
        EXPECT_EQ(captions,
                  QStringList({"Pasture - N", "Pasture + N", "Feed Crop", "Cash Crop", "Conservation"}));
    }
    if (auto* allocation = Show<TFrameAllocation>(Plan(), QStringLiteral("Allocation"))) {
        SCOPED_TRACE("Allocation");
        TFairReport& grid = *allocation->FairReport();
        const QStringList captions =
            WholeCaptions(grid, TFrameAllocation::IntakePlot, btTotal, [&](int Row, int Col) {
                return CellText(grid, TFrameAllocation::IntakePlot, btTotal, Row, Col);
            });
        ASSERT_EQ(captions.size(), allocation->ItemCount());
        for (int i = 0; i < allocation->ItemCount(); ++i)
            EXPECT_EQ(captions[i], allocation->ItemName(i));
    }
    AddSecondFarm();
    for (const char* caption : {"Farm", "Stock", "Pasture", "Supply/Demand "}) {
        SCOPED_TRACE(caption);
        auto* report = Show<TFrameFarmReport>(&FarmData(), QLatin1String(caption));
        if (!report)
            continue;
        TFairReport& grid = *report->FairReport();
        const int group = grid.SelGroup();
        const QStringList captions = WholeCaptions(grid, group, btGroupHeader, [&](int Row, int Col) {
            return report->LegendCaptionAt(group, Row, Col);
        });
        EXPECT_GE(captions.size(), 4) << "both plots' legends";
        EXPECT_LT(report->LegendPerRow(), 3) << "too narrow for an entry a column";
    }
}

// The shearing editor at the larger text: its column of fields keeps the
// room of what it holds, the histogram beside it covers none of them and
// the means below stay on the card; the histogram's axes write every label
// they place, a space apart.
TEST_F(ViewRoom, TheShearingEditorsHistogramCoversNothing)
{
    Crowd();
    auto* events = dynamic_cast<TFrameEvents*>(
        ShowView(Node(QStringLiteral("Breeding Ewes - Lambs Store"), QStringLiteral("Ewes")),
                 QStringLiteral("Shearing")));
    ASSERT_NE(events, nullptr);
    ASSERT_GT(events->MenuPanel1()->Count(), 0);
    Click(events->MenuPanel1()->Items(0));
    SettleChanges();
    auto* shear = dynamic_cast<TFrameShear*>(events->Editor());
    ASSERT_NE(shear, nullptr);
    ASSERT_TRUE(WaitFor([shear] { return shear->isVisible(); }, "the shearing editor"));

    QWidget* left = shear->Panel3();
    QWidget* right = shear->pnlRight();
    const QRect fields = left->childrenRect();
    EXPECT_GE(left->width(), fields.right() + 1) << "the fields' column holds its fields";
    EXPECT_GE(right->x(), left->x() + left->width()) << "the histogram starts after the fields";
    for (QWidget* field :
         std::initializer_list<QWidget*>{shear->lblOverride(), shear->edtActualFleeceWt(),
                                         shear->edtActualCost(), shear->edtPreMean(), shear->edtPostMean()}) {
        const QRect onCard(field->mapTo(shear->PanelBack(), QPoint(0, 0)), field->size());
        EXPECT_TRUE(shear->PanelBack()->rect().contains(onCard)) << field->objectName().toStdString();
        if (field->window() == right->window() && !right->isAncestorOf(field)) {
            const QRect histogram(shear->pnlPlotEwes()->mapTo(shear->PanelBack(), QPoint(0, 0)),
                                  shear->pnlPlotEwes()->size());
            EXPECT_FALSE(histogram.intersects(onCard)) << field->objectName().toStdString();
        }
    }

    THistPanel& panel = *shear->pnlPlotEwes();
    panel.grab();
    for (TPlotAxis* axis : {&panel.Plot().AxisBottom(), &panel.Plot().AxisLeft()}) {
        SCOPED_TRACE(axis->Horizontal() ? "bottom" : "left");
        const std::vector<TAxisLabel>& painted = axis->PaintedLabels();
        EXPECT_FALSE(painted.empty());
        EXPECT_EQ(painted.size(), axis->Marks(amLabel).size()) << "no label left out, the top one neither";
        const QFontMetrics metrics(axis->LabelFont().Font, &panel);
        std::vector<TAxisLabel> sorted = painted;
        std::sort(sorted.begin(), sorted.end(),
                  [](const TAxisLabel& A, const TAxisLabel& B) { return A.Pos < B.Pos; });
        for (std::size_t i = 1; axis->Horizontal() && i < sorted.size(); ++i) {
            const int wa = metrics.horizontalAdvance(sorted[i - 1].Text);
            const int wb = metrics.horizontalAdvance(sorted[i].Text);
            EXPECT_GE((sorted[i].Pos - wb / 2) - (sorted[i - 1].Pos - wa / 2 + wa),
                      metrics.horizontalAdvance(QLatin1Char(' ')))
                << sorted[i - 1].Text.toStdString() << " " << sorted[i].Text.toStdString();
        }
        EXPECT_GE(axis->LabelFont().Font.pointSize(), 6);
    }
}

// The tree, the view list, a list view's list and the charts keep their
// room however much a view needs; the window keeps its size, and a view
// larger than its room scrolls to every field.
TEST_F(ViewRoom, PanesKeepTheirRoomAndTheViewScrolls)
{
    Crowd();
    const auto expectPanes = [this] {
        EXPECT_GE(Window->TreeView1()->parentWidget()->width(), 120) << "the tree";
        TMenuPanel* list = Window->MenuPanel1();
        EXPECT_GE(list->width(), list->CaptionsWidth()) << "the view list";
        EXPECT_EQ(Window->width(), 1000) << "the window keeps its size";
    };
    // A mob's properties need more than the room beside the help pane.
    ShowView(Node(QStringLiteral("Breeding Ewes - Lambs Store"), QStringLiteral("Ewes")),
             QStringLiteral("Properties"));
    expectPanes();
    TViewScroll* scroll = Window->ViewScroll();
    ASSERT_EQ(scroll->View(), Window->FrameDisplay());
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0) << "the view scrolls";

    if (auto* types = Show<TFrameList>(Farm(), QStringLiteral("Pasture Types"))) {
        SCOPED_TRACE("Pasture Types");
        expectPanes();
        EXPECT_GE(types->MenuPanel1()->width(), 118) << "the list of pasture types";
    }
    if (auto* growth = Show<TFramePastureGrowth>(Plan(), QStringLiteral("Growth Rate"))) {
        SCOPED_TRACE("Growth Rate");
        expectPanes();
        EXPECT_GE(growth->PlotPanel()->width(), LeastChartWidth);
        EXPECT_GE(growth->PlotPanel()->height(), LeastChartHeight);
    }
    if (auto* target = Show<TFrameTargetCover>(Farm(), QStringLiteral("Target Cover"))) {
        SCOPED_TRACE("Target Cover");
        expectPanes();
        EXPECT_GE(target->PlotPanel()->width(), LeastChartWidth);
        EXPECT_GE(target->PlotPanel()->height(), LeastChartHeight);
        ExpectApart(*target->LegendPanel());
    }
    if (auto* feeds = Show<TFrameList>(Farm(), QStringLiteral("Crops & Feeds"))) {
        SCOPED_TRACE("Crops & Feeds");
        expectPanes();
        EXPECT_GE(feeds->MenuPanel1()->width(), 118) << "the list of feeds";
        TViewScroll* editor = feeds->EditorScroll();
        ASSERT_NE(feeds->ItemFrame(), nullptr);
        ASSERT_EQ(editor->View(), feeds->ItemFrame());
        // Every value of the feed's card can be brought into sight.
        int fields = 0;
        for (QWidget* widget : feeds->ItemFrame()->findChildren<QWidget*>()) {
            auto* field = dynamic_cast<TEditPanel*>(widget);
            if (!field || !field->isVisibleTo(feeds->ItemFrame()))
                continue;
            ++fields;
            const QRect value(field->width() - field->FieldWidth(), 0, field->FieldWidth(), field->height());
            const QPoint centre = field->mapTo(feeds->ItemFrame(), value.center());
            editor->ensureVisible(centre.x(), centre.y(), value.width() / 2 + 1, value.height() / 2 + 1);
            QApplication::processEvents();
            const QRect seen(field->mapTo(editor->viewport(), value.topLeft()), value.size());
            EXPECT_TRUE(editor->viewport()->rect().contains(seen))
                << field->objectName().toStdString() << "'s value lies outside the room at " << seen.x()
                << ", " << seen.y();
        }
        EXPECT_GT(fields, 5);
    }
}

// A title longer than its header is cut to what tells it apart: it starts
// after the undock button and ends before the header's end, centred
// between them.
TEST_F(ViewRoom, LongTitlesStayClearOfTheUndockButton)
{
    Crowd();
    AddSecondFarm();
    const auto expectClear = [](TFrameDisplay* View) {
        ASSERT_NE(View, nullptr);
        auto* header = static_cast<TViewHeader*>(View->Header());
        const QRect room = header->contentsRect();
        EXPECT_GT(room.left(), View->Popout()->geometry().right()) << "clear of the undock button";
        const QString shown = header->ShownText();
        EXPECT_LE(header->fontMetrics().horizontalAdvance(shown), room.width()) << "inside the room";
        // Whole, or parts of it in their order, the object's name last.
        qsizetype from = 0;
        for (const QString& part : shown.split(QChar(0x2026), Qt::SkipEmptyParts)) {
            from = header->text().indexOf(part, from);
            ASSERT_GE(from, 0) << shown.toStdString();
            from += part.size();
        }
        if (!shown.endsWith(QChar(0x2026))) {
            EXPECT_EQ(from, header->text().size()) << shown.toStdString();
        }
    };
    expectClear(ShowView(NodeOfObject(&FarmData()), QStringLiteral("Stock")));
    expectClear(ShowView(Node(QStringLiteral("Breeding Ewes - Lambs Store"), QStringLiteral("Ewes")),
                         QStringLiteral("Numbers")));
}
