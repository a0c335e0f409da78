/*
 * Drives a drag panel with synthetic mouse events and checks which handle is taken, which
 * callbacks follow in which order, and what stays on the screen meanwhile. The fixture keeps a
 * plan of handles, and the owner's paint rebuilds the panel's handle list from it, so a test plans
 * its handles, shows the panel and only then presses. The callbacks append to one list of strings,
 * which is compared as a whole, so a missing, extra or misplaced event fails. The last two tests
 * leave the panel out and draw feedback lines and single handles straight onto an image.
 */
#include "controls/plot/DragPanel.h"

#include "controls/plot/tests/PlotTestTools.h"
#include "core/tests/RecordingUserInterface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

namespace {

// The mouse moving over a widget with no button held.
void Hover(QWidget& Widget, QPoint At)
{
    // Sent directly and handled before sendEvent returns, so the cursor can be read on the next
    // line.
    QMouseEvent event(QEvent::MouseMove, At, Widget.mapToGlobal(At), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&Widget, &event);
}

// A drag panel whose owner, like a view, makes its handles anew in every
// paint, and which records the drag events it gets.
class DragPanel : public ::testing::Test
{
protected:
    DragPanel()
    {
        Panel.resize(300, 200);
        // Runs for the owner's paints only; a repaint the panel serves from its cache leaves
        // Paints as it is, which is how the tests tell the two apart.
        Panel.SetOnPaint([this](QObject*, QPainter& Canvas, TRect) {
            ++Paints;
            // Without this each paint would add the planned handles once more. It also frees the
            // handles of the paint before, so a pointer to one doesn't survive an owner's paint.
            Panel.Handles().Clear();
            for (const TDragHandle& plan : Planned) {
                TDragHandle* handle = Panel.Handles().Add();
                handle->SetX(plan.X());
                handle->SetY(plan.Y());
                handle->SetTarget(plan.Target());
                handle->SetCode(plan.Code());
                handle->Draw(Canvas);
            }
        });
        Record(Panel, QStringLiteral("A"));
    }

    // Plans a handle for the next paint; the panel doesn't know it until then. The order of the
    // calls is kept, and it matters where two handles are both within reach of a press.
    void Handle(int X, int Y, int Code, TDragTarget Target = dtPoint)
    {
        TDragHandle& plan = Planned.emplace_back(nullptr);
        plan.SetX(X);
        plan.SetY(Y);
        plan.SetCode(Code);
        plan.SetTarget(Target);
    }

    // Shows the panel, so that its paint makes the handles.
    void Show()
    {
        ASSERT_TRUE(ShowActive(Panel));
        // Paints at once instead of waiting for the event loop, so the handles exist when Show
        // returns.
        Panel.repaint();
    }

    // Puts a recorder on each of the five drag events of a panel. An entry reads "A start" when
    // the sender is the panel itself and "A start (partner)" when it is anything else, null
    // included. The panel is held by reference and has to outlive its handlers.
    void Record(TDragPanel& Target, const QString& Name)
    {
        // The outer lambda fixes the event's word and returns the real handler. Name is copied, as
        // the caller's string may be a temporary that is gone when the handler runs.
        const auto record = [this, &Target, Name](const char* Event) {
            return [this, &Target, Name, Event](QObject* Sender) {
                Events << QStringLiteral("%1 %2%3").arg(
                    Name, QLatin1String(Event), Sender == &Target ? QString() : QStringLiteral(" (partner)"));
            };
        };
        Target.SetOnDragStart(record("start"));
        Target.SetOnDragMove(record("move"));
        Target.SetOnDragEnd(record("end"));
        Target.SetOnDragClick(record("click"));
        Target.SetOnDragCancel(record("cancel"));
    }

    // A deque doesn't move its elements when it grows at the end, so a handle stays where it was
    // built.
    std::deque<TDragHandle> Planned;
    TDragPanel Panel;
    QStringList Events;
    int Paints = 0;
};

} // namespace

TEST_F(DragPanel, AMoveOfTwoPixelsIsAClickAndOfThreeADrag)
{
    Handle(100, 100, 7);
    Show();
    const QStringList drag{QStringLiteral("A start"), QStringLiteral("A move"), QStringLiteral("A end")};
    // The distance counts from the press, not from the move before: {2, -2} and {-2, 2} lie 4
    // pixels apart on each axis but 2 from the press, so it stays a click. In the drags the first
    // move, of 3 pixels, gives the start, and the second the move.
    const struct
    {
        std::vector<QPoint> Moves;
        QStringList Events;
    } cases[] = {
        {{}, {QStringLiteral("A click")}},
        {{{2, -2}, {-2, 2}}, {QStringLiteral("A click")}},
        {{{3, 0}, {6, 0}}, drag},
        {{{0, -3}, {0, -6}}, drag},
    };
    for (const auto& c : cases) {
        Events.clear();
        const QPoint down(102, 98);
        // With no moves the release happens where the press did.
        QPoint at = down;
        QTest::mousePress(&Panel, Qt::LeftButton, Qt::NoModifier, down);
        for (const QPoint& by : c.Moves) {
            at = down + by;
            QTest::mouseMove(&Panel, at);
        }
        QTest::mouseRelease(&Panel, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(Events, c.Events) << c.Moves.size();
        EXPECT_EQ(Panel.Handles().Status(), dsNone);
    }
}

TEST_F(DragPanel, TheHandleMovesWithTheMouseFromTheFirstDragMoveOn)
{
    Handle(100, 100, 7);
    Show();
    QPoint atStart;
    QPoint atMove;
    // These handlers replace the fixture's recorders for the two events and note where the handle
    // stands when each arrives.
    Panel.SetOnDragStart([&](QObject*) {
        atStart = QPoint(Panel.Handles().Current()->NewX(), Panel.Handles().Current()->NewY());
    });
    Panel.SetOnDragMove([&](QObject*) {
        atMove = QPoint(Panel.Handles().Current()->NewX(), Panel.Handles().Current()->NewY());
    });
    // The press is 5 pixels left of the handle and 4 below it. That offset is kept, so the handle
    // doesn't jump to the mouse.
    QTest::mousePress(&Panel, Qt::LeftButton, Qt::NoModifier, QPoint(95, 104));
    ASSERT_NE(Panel.Handles().Current(), nullptr);
    EXPECT_EQ(Panel.Handles().Current()->Code(), 7);
    // This move starts the drag, and the handle still reports its old place, (100, 100), in the
    // start event.
    QTest::mouseMove(&Panel, QPoint(95, 114));
    EXPECT_EQ(atStart, QPoint(100, 100));
    // Measured from the press the mouse has gone (4, 20), which takes the handle from (100, 100)
    // to (104, 120).
    QTest::mouseMove(&Panel, QPoint(99, 124));
    EXPECT_EQ(atMove, QPoint(104, 120));
    QTest::mouseRelease(&Panel, Qt::LeftButton, Qt::NoModifier, QPoint(99, 124));
}

TEST_F(DragPanel, TheHandleAddedFirstWinsAndEachKindHasItsReach)
{
    Handle(100, 100, 1);
    Handle(106, 100, 2);
    Show();
    // Both handles are within reach, the first 4 pixels away and the second 2: the order of adding
    // decides, not the distance.
    QTest::mousePress(&Panel, Qt::LeftButton, Qt::NoModifier, QPoint(104, 100));
    ASSERT_NE(Panel.Handles().Current(), nullptr);
    EXPECT_EQ(Panel.Handles().Current()->Code(), 1);
    QTest::mouseRelease(&Panel, Qt::LeftButton, Qt::NoModifier, QPoint(104, 100));
    QTest::mousePress(&Panel, Qt::LeftButton, Qt::NoModifier, QPoint(160, 160));
    EXPECT_EQ(Panel.Handles().Current(), nullptr) << "a press far from every handle takes none";
    EXPECT_EQ(Panel.Handles().Status(), dsNone);
    QTest::mouseRelease(&Panel, Qt::LeftButton, Qt::NoModifier, QPoint(160, 160));

    TDragHandleList list;
    TDragHandle* point = list.Add();
    point->SetX(100);
    point->SetY(100);
    // A point reaches 11 pixels on each axis separately, so (111, 89) is near, though further off
    // in a straight line than (112, 100), which is not. A line reaches 3 pixels on its own
    // coordinate and ignores the other one, whatever its value.
    const struct
    {
        TDragTarget Target;
        QPoint At;
        bool Near;
    } cases[] = {
        {dtPoint, {111, 89}, true},  {dtPoint, {112, 100}, false}, {dtPoint, {100, 112}, false},
        {dtPoint, {89, 111}, true},  {dtVLine, {103, -500}, true}, {dtVLine, {96, 900}, false},
        {dtHLine, {-900, 97}, true}, {dtHLine, {100, 104}, false},
    };
    for (const auto& c : cases) {
        point->SetTarget(c.Target);
        EXPECT_EQ(point->IsNearTo(c.At.x(), c.At.y()), c.Near)
            << c.Target << " " << c.At.x() << "," << c.At.y();
    }
}

TEST_F(DragPanel, HoveringOverALineShowsItsResizeCursor)
{
    // The coordinate a line has no use for is given as -1.
    Handle(150, -1, 1, dtVLine);
    Handle(-1, 60, 2, dtHLine);
    Show();
    Hover(Panel, QPoint(152, 120));
    EXPECT_EQ(Panel.cursor().shape(), Qt::SizeHorCursor);
    Hover(Panel, QPoint(40, 58));
    EXPECT_EQ(Panel.cursor().shape(), Qt::SizeVerCursor);
    // 110 pixels from the upright line and 60 from the level one, so the cursor has to go back to
    // the arrow.
    Hover(Panel, QPoint(40, 120));
    EXPECT_EQ(Panel.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(DragPanel, PartnersFollowTheDragWithoutASender)
{
    TDragPanel partner;
    TDragPanel partnersPartner;
    Record(partner, QStringLiteral("B"));
    Record(partnersPartner, QStringLiteral("C"));
    // A chain of three: the events reach the partner, but not the partner's own partner, so no
    // entry of C is expected below.
    partner.Partners().Add(&partnersPartner);
    Panel.Partners().Add(&partner);
    {
        // This panel is destroyed at the end of the block while it is still listed as a partner;
        // the drag that follows has to pass over it.
        TDragPanel gone;
        Panel.Partners().Add(&gone);
    }
    Handle(100, 100, 1);
    Show();
    QTest::mousePress(&Panel, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    // The one move is 10 pixels and is used up as the start, so no move event is expected. Each of
    // the panel's own events comes before the partner's.
    QTest::mouseMove(&Panel, QPoint(100, 90));
    QTest::mouseRelease(&Panel, Qt::LeftButton, Qt::NoModifier, QPoint(100, 90));
    EXPECT_EQ(Events, (QStringList{QStringLiteral("A start"), QStringLiteral("B start (partner)"),
                                   QStringLiteral("A end"), QStringLiteral("B end (partner)")}));
}

// From the press on a handle to the end of the drag the panel shows what
// it painted last: the owner's paint, which frees the handles, never runs.
TEST_F(DragPanel, DuringADragThePanelRepaintsFromItsCache)
{
    Handle(100, 100, 1);
    Show();
    const int paints = Paints;
    QTest::mousePress(&Panel, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    // Kept to compare addresses later: had the owner's paint run, the handle would have been freed
    // and another made.
    TDragHandle* current = Panel.Handles().Current();
    QTest::mouseMove(&Panel, QPoint(100, 80));
    Panel.repaint();
    EXPECT_EQ(Paints, paints);
    EXPECT_EQ(Panel.Handles().Current(), current);

    TXORLines feedback;
    TXORLineSegment& segment = feedback.Current().Add();
    // A single segment along row 150, well away from the handle on row 100, so that nothing but
    // the feedback changes that row.
    segment = TXORLineSegment{20, 280, 150, 150, true, false};
    feedback.Draw(Panel);
    EXPECT_TRUE(Panel.FeedbackShown());
    const QImage during = Grab(Panel);
    EXPECT_EQ(Paints, paints);
    // The drag is over, but the panel goes on showing its cache until the feedback is erased.
    QTest::mouseRelease(&Panel, Qt::LeftButton, Qt::NoModifier, QPoint(100, 80));
    EXPECT_EQ(Paints, paints) << "the feedback still shows";
    feedback.Erase(Panel);
    const QImage after = Grab(Panel);
    EXPECT_GT(Paints, paints) << "painted afresh once the feedback is gone";
    int changed = 0;
    // Columns 20 to 279 make 260 pixels. Column 280 isn't counted, as a line leaves its end pixel
    // out.
    for (int x = 20; x < 280; ++x)
        changed += during.pixel(x, 150) != after.pixel(x, 150) ? 1 : 0;
    EXPECT_EQ(changed, 260) << "the line inverted every pixel under it";
}

TEST_F(DragPanel, ClearingTheHandlesCancelsTheDrag)
{
    Handle(100, 100, 1);
    Show();
    QTest::mousePress(&Panel, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(&Panel, QPoint(110, 100));
    // Frees the handle in the middle of the drag, after the move above has started it. The move
    // and release that follow find no drag and add no event.
    Panel.Handles().Clear();
    EXPECT_EQ(Panel.Handles().Current(), nullptr);
    EXPECT_EQ(Panel.Handles().Status(), dsNone);
    QTest::mouseMove(&Panel, QPoint(120, 100));
    QTest::mouseRelease(&Panel, Qt::LeftButton, Qt::NoModifier, QPoint(120, 100));
    EXPECT_EQ(Events, (QStringList{QStringLiteral("A start"), QStringLiteral("A cancel")}));
}

TEST_F(DragPanel, AFailingDragHandlerBecomesAMessage)
{
    TRecordingUserInterface messages;
    Handle(100, 100, 1);
    Show();
    // The first move below only starts the drag; the second is the one that reaches this handler.
    // Qt doesn't support exceptions leaving an event handler, so the panel has to catch it.
    Panel.SetOnDragMove([](QObject*) { throw std::runtime_error("The weight is out of range."); });
    QTest::mousePress(&Panel, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(&Panel, QPoint(100, 90));
    QTest::mouseMove(&Panel, QPoint(100, 80));
    QTest::mouseRelease(&Panel, Qt::LeftButton, Qt::NoModifier, QPoint(100, 80));
    // Gives a message that was put off to the event loop the chance to arrive before the list is
    // compared.
    QApplication::processEvents();
    EXPECT_EQ(messages.Messages(), std::vector<QString>{QStringLiteral("The weight is out of range.")});
    EXPECT_EQ(Panel.Handles().Status(), dsNone);
}

TEST(XORLines, DrawingTheSameLineAgainLeavesThePictureAsAfterTheFirst)
{
    TCanvasImage canvas(60, 40);
    canvas.Painter.fillRect(0, 0, 30, 40, Qt::darkGreen);
    // A deep copy, so that the drawing that follows doesn't change it.
    const QImage before = canvas.Image.copy();
    TXORLines lines;
    // Current is asked for anew in each call, because Draw swaps the two lines and a reference
    // kept from before would then mean the line on show.
    const auto build = [&] {
        TXORLine& line = lines.Current();
        line.Add() = TXORLineSegment{5, 25, 30, 30, true, false};
        // Joined to the segment before at (25, 30). The third segment starts 2 pixels after this
        // one ends and is therefore marked as not joined.
        line.Add() = TXORLineSegment{25, 50, 30, 10, true, true};
        line.Add() = TXORLineSegment{52, 58, 10, 10, true, false};
    };
    build();
    lines.Draw(canvas.Painter);
    const QImage first = canvas.Image.copy();
    // Dark green, 0x008000, inverts to 0xFF7FFF; the mask leaves the alpha byte out of the
    // comparison.
    const QRgb inverted = ~QColor(Qt::darkGreen).rgb() & 0xFFFFFF;
    EXPECT_EQ(first.pixel(5, 30) & 0xFFFFFF, inverted);
    // Inverted by both segments, the joint would be green again and show as a hole in the line.
    EXPECT_EQ(first.pixel(25, 30) & 0xFFFFFF, inverted) << "a joint is inverted once";
    EXPECT_EQ(first.pixel(50, 10), Rgb(clWhite)) << "a line leaves its end out";
    EXPECT_EQ(first.pixel(51, 10), Rgb(clWhite)) << "a segment not joined to the one before";
    EXPECT_EQ(first.pixel(55, 10), Rgb(clBlack));

    // The same frame once more: the old line is erased and an equal one drawn, so the picture has
    // to match the first. A missing erase would invert the pixels back to the bare background.
    build();
    lines.Draw(canvas.Painter);
    EXPECT_EQ(canvas.Image, first);
    lines.Erase(canvas.Painter);
    EXPECT_EQ(canvas.Image, before);
    lines.Erase(canvas.Painter);
    EXPECT_EQ(canvas.Image, before) << "nothing left to erase";
}

TEST(DragHandle, PointsDrawAsDotsAndNothingAtANegativePlace)
{
    TCanvasImage canvas(40, 40);
    TDragHandleList list;
    TDragHandle* handle = list.Add();
    handle->SetX(10);
    handle->SetY(10);
    handle->Draw(canvas.Painter);
    handle->SetX(30);
    handle->SetSelected(true);
    handle->Draw(canvas.Painter);
    // The same handle a third time, now at column 20 with a negative y. The two dots drawn before
    // lie outside columns 15 to 24, so any ink there would come from this call.
    handle->SetY(-1);
    handle->SetX(20);
    handle->SetStyle(dsDiamond);
    handle->Draw(canvas.Painter);
    const QImage& image = canvas.Done();
    EXPECT_EQ(image.pixel(10, 10), Rgb(clGray));
    EXPECT_EQ(image.pixel(30, 10), Rgb(clRed));
    EXPECT_GT(CountInRow(image, 10, 24, 36, clBlack), 0) << "a black ring round the red";
    EXPECT_FALSE(InkBounds(image, QRect(15, 0, 10, 40)).isValid());
}
