// The reading checks, each on a small window that shows its fault and on
// the same window mended, and the room a cell's text keeps, measured on
// texts as a grid reports them.

#include "app/tests/layout/ReadingChecks.h"

#include "app/tests/layout/CheckCase.h"
#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/fields/EditPanel.h"
#include "controls/fields/ListPanel.h"
#include "controls/plot/PlotPanel.h"
#include "shell/frames/FrameDisplay.h"
#include "shell/frames/FramePlotReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A note of a statement naming two farms, too long for one line of a
// narrow table.
QString NoteText()
{
    return QStringLiteral("Operating expenses come from each farm's expense budget. Without one, every "
                          "line is 0 for: East, West.");
}

QLabel* PlacedLabel(QWidget& Parent, const QString& Text, const QRect& Place)
{
    auto* label = new QLabel(Text, &Parent);
    label->setObjectName(QStringLiteral("lbl") + QString(Text).remove(QLatin1Char(' ')));
    QFont font = label->font();
    font.setPointSize(9);
    label->setFont(font);
    label->setGeometry(Place);
    return label;
}

const TCheckCase ReadingCases[] = {
    {"tabs cut alike where the bar could scroll", lkTabCut,
     [](QWidget& Window, bool Faulty) {
         auto* tabs = new QTabBar(&Window);
         tabs->setObjectName(QStringLiteral("tabClasses"));
         tabs->setElideMode(Faulty ? Qt::ElideRight : Qt::ElideNone);
         tabs->setUsesScrollButtons(true);
         for (const char* caption : {"Ewe Lamb", "Ewe Hogget", "Ewe", "Mixed Lamb", "Mixed Hogget"})
             tabs->addTab(QLatin1String(caption));
         tabs->setGeometry(10, 10, 160, 30);
     }},
    {"a disabled check box drawn as dark as an enabled one", lkReadsEnabled,
     [](QWidget& Window, bool Faulty) {
         auto* panel = new QWidget(&Window);
         panel->setGeometry(10, 10, 300, 60);
         QPalette palette = panel->palette();
         if (Faulty) {
             palette.setColor(QPalette::WindowText, Qt::black);
         } else {
             for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
                 palette.setColor(group, QPalette::WindowText, Qt::black);
         }
         panel->setPalette(palette);
         auto* box = new QCheckBox(QStringLiteral("6.3 Compatibility Mode"), panel);
         box->setObjectName(QStringLiteral("edtCompatibilityMode"));
         box->setGeometry(5, 5, 250, 24);
         box->setEnabled(false);
     }},
    {"two column heads run into one phrase", lkNoRoom,
     [](QWidget& Window, bool Faulty) {
         QLabel* model = PlacedLabel(Window, QStringLiteral("Model"), {10, 10, 60, 20});
         model->adjustSize();
         const int gap = Faulty ? 3 : 20;
         PlacedLabel(Window, QStringLiteral("Override"), {10 + model->width() + gap, 10, 80, 20});
     }},
    {"a drop-down leaving its field's foot showing", lkFieldFrame,
     [](QWidget& Window, bool Faulty) {
         auto* field = new TListPanel(&Window);
         field->setObjectName(QStringLiteral("edtStartMonth"));
         field->SetCaption(QStringLiteral("Start Month"));
         field->SetItems({QStringLiteral("July"), QStringLiteral("August")});
         field->SetItemIndex(0);
         field->setGeometry(10, 10, 220, 30);
         field->setFixedHeight(30);
         if (Faulty) {
             // Once the field has placed it: the list at the height it
             // would take of itself.
             QComboBox* list = field->Editor();
             QTimer::singleShot(0, list, [list] { list->resize(list->width(), list->sizeHint().height()); });
         }
     }},
    {"an editor's labels in two sizes", lkMixedSizes,
     [](QWidget& Window, bool Faulty) {
         auto* view = new TFrameDisplay(&Window);
         view->setGeometry(0, 0, 400, 300);
         auto* field = new TListPanel(view);
         field->SetCaption(QStringLiteral("Feed Type"));
         field->setGeometry(10, 60, 220, 21);
         auto* label = new QLabel(QStringLiteral("Date In"), view);
         label->setFont(Faulty ? ArialFont(11) : FieldCaptionFont());
         label->setGeometry(10, 100, 150, 24);
     }},
    {"a plot drawn at the top of a tall panel", lkRoomUnused,
     [](QWidget& Window, bool Faulty) {
         auto* panel = new TPlotPanel(&Window);
         panel->setObjectName(QStringLiteral("pltCover"));
         panel->setGeometry(10, 10, 200, 280);
         // A caption as high as the panel's foot pulls the plot up as far
         // as an aspect ratio kept in a tall panel did.
         TPlotAxis& bottom = panel->Plot().AxisBottom();
         bottom.SetCaption1(QStringLiteral("kg"));
         TControlFont font = bottom.Caption1Font();
         font.Font.setPointSize(Faulty ? 72 : 8);
         bottom.SetCaption1Font(font);
     }},
    {"a note under a table cut short", lkShrunk,
     [](QWidget& Window, bool Faulty) {
         // The note in one line, which the grid shrinks and cuts, or
         // broken between words into lines that each fit.
         const QStringList lines =
             Faulty ? QStringList{NoteText()}
                    : QStringList{QStringLiteral("Operating expenses come from each farm's expense"),
                                  QStringLiteral("budget. Without one, every line is 0 for: East,"),
                                  QStringLiteral("West.")};
         auto* grid = new TFairReport(&Window);
         grid->setObjectName(QStringLiteral("FairReport1"));
         grid->SetGroupCount(1);
         grid->Data().SetRowCount(2);
         grid->Data().SetColCount(3);
         grid->Data().SetOnGetCell([](TFairReport*, TReportCell& ACell) {
             ACell.SetSize(8);
             ACell.SetText(QString::number(2600 + ACell.Col()));
         });
         grid->FootNote().SetRowCount(static_cast<int>(lines.size()));
         grid->FootNote().SetColCount(1);
         grid->FootNote().SetOnGetCell([lines](TFairReport*, TReportCell& ACell) {
             ACell.SetSize(8);
             ACell.SetItalic(true);
             ACell.SetText(lines.value(ACell.Row()));
         });
         grid->setGeometry(10, 10, 300, 160);
     }},
    {"a chart's title past the chart's edge", lkOutOfRoom,
     [](QWidget& Window, bool Faulty) {
         // A chart view's grid, its chart a cell the view draws itself.
         auto* view = new TFramePlotReport(&Window);
         view->setGeometry(0, 0, 400, 300);
         TFairReport* grid = view->FairReport();
         grid->SetGroupCount(1);
         grid->Data().SetRowCount(1);
         grid->Data().SetColCount(1);
         grid->Data().SetRowHeight(120);
         grid->Data().SetOnGetCell([](TFairReport*, TReportCell& ACell) { ACell.SetOwnerDraw(true); });
         // The title centred on a plot narrower than itself, its last
         // letter a pixel past the cell's edge: within what the room of a
         // text forgives, and still a letter cut.
         grid->Data().SetOnDrawCell([Faulty](TFairReport*, TReportCellDraw& ACell) {
             ACell.Draw();
             QPainter& canvas = *ACell.Canvas();
             const QString title = QStringLiteral("Feed Supply and Demand");
             const int width = QFontMetrics(canvas.font(), canvas.device()).horizontalAdvance(title);
             const int right = ACell.Left() + ACell.Width();
             const int left = Faulty ? right - width + 2 : right - width - 4;
             canvas.drawText(left, ACell.Top() + 20, title);
         });
     }},
    {"a list of one short name beside an editor that scrolls", lkRoomUnused,
     [](QWidget& Window, bool Faulty) {
         auto* splitter = new QSplitter(Qt::Horizontal, &Window);
         splitter->setGeometry(10, 10, 380, 200);
         auto* list = new QListWidget(splitter);
         list->setObjectName(QStringLiteral("lstCrops"));
         list->addItem(QStringLiteral("Hay small"));
         auto* editor = new QScrollArea(splitter);
         editor->setObjectName(QStringLiteral("EditorScroll"));
         auto* card = new QWidget;
         card->setMinimumSize(260, 150);
         editor->setWidget(card);
         splitter->setSizes(Faulty ? QList<int>{280, 100} : QList<int>{100, 280});
     }},
};

class ReadingCheckTest : public testing::TestWithParam<TCheckCase>
{};

} // namespace

TEST_P(ReadingCheckTest, FindsItsFaultAndNothingOnceMended)
{
    const std::vector<TLayoutFault> faulty = CheckCaseFaults(GetParam(), true);
    EXPECT_FALSE(faulty.empty()) << GetParam().Name;
    for (const TLayoutFault& fault : faulty)
        EXPECT_FALSE(fault.Place.isEmpty()) << fault.Line().toStdString();
    for (const TLayoutFault& fault : CheckCaseFaults(GetParam(), false))
        ADD_FAILURE() << GetParam().Name << ": " << fault.Line().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Checks, ReadingCheckTest, testing::ValuesIn(ReadingCases), CheckCaseTestName);

namespace {

// A text as a grid reports it: drawn from Left, Width wide, in a room from
// RoomLeft, RoomWidth wide; at 8 points on the screen "0" is 6 pixels, so
// a text keeps 3 from each side.
struct TRoomCase
{
    const char* Name;
    int RoomLeft;
    int RoomWidth;
    int Left;
    int Width;
    bool Faulty;
};

const TRoomCase RoomCases[] = {
    {"a figure on its cell's left line", 100, 40, 100, 34, true},
    {"a figure on its cell's right line", 100, 40, 106, 34, true},
    {"a figure two pixels from its right line", 100, 40, 104, 34, true},
    {"a figure with half a \"0\" each side", 100, 40, 103, 34, false},
    {"a centred label", 0, 120, 30, 60, false},
};

} // namespace

TEST(ReadingChecks, ACellsTextKeepsHalfAZeroFromEachSide)
{
    for (const TRoomCase& c : RoomCases) {
        SCOPED_TRACE(c.Name);
        TDrawnCellText text;
        text.Whole = text.Shown = QStringLiteral("218534");
        text.Font = QFont(QStringLiteral("Arial"), 8);
        ASSERT_EQ(QFontMetrics(text.Font).horizontalAdvance(QLatin1Char('0')) / 2, 3);
        const int height = QFontMetrics(text.Font).height();
        text.Room = QRect(c.RoomLeft, 0, c.RoomWidth, height + 4);
        text.Drawn = QRect(c.Left, 2, c.Width, height);
        EXPECT_EQ(CellRoomFault(text, nullptr).has_value(), c.Faulty);
    }
}
