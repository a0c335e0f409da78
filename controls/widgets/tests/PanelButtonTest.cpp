/*
 * Checks a push button and the drawing helpers it rests on. The helpers are tested on plain values
 * first: the lightening of a colour, the corners of the arrow shapes and the turning of a glyph
 * into its disabled look. The button tests then grab a shown button and look for ink or colours,
 * or click it and follow its down state, its click count and its popup menu. The menu's guard
 * against reopening is the one part that depends on time, and there the test calls the timer's
 * step itself.
 */
#include "controls/widgets/PanelButton.h"

#include "controls/widgets/tests/WidgetTestTools.h"

#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Each component moves by a share of its distance to 255, so white cannot move and a negative
// percentage darkens. The row with -50 is the one that tells this rounding from Nearest: both take
// 31.5 to 32 and 127.5 to 128, but Nearest would take -0.5 to 0 and leave 0xFE where 0xFD is
// expected.
TEST(LightenColor, MovesEachComponentTowardWhite)
{
    const struct
    {
        TColor Color;
        int Percent;
        TColor Result;
    } cases[] = {
        {clBtnFace, 50, 0xE0E0E0}, // 192 + 31.5 rounds away from zero
        {clBlack, 100, clWhite},   {clBlack, 50, 0x808080},
        {clRed, 50, 0x8080FF},     // red stays 255, green and blue go halfway
        {0xFEFEFE, -50, 0xFDFDFD}, // -0.5 rounds away from zero too
        {clWhite, 30, clWhite},    {0x102030, 0, 0x102030},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LightenColor(c.Color, c.Percent), c.Result)
            << std::hex << c.Color << " by " << std::dec << c.Percent;
}

using TCorners = std::vector<QPoint>;

// The corners lie in a square of 100 by 100 with y growing downward. Their order counts, since
// they are joined into an outline in that order.
TEST(ArrowCorners, OutlinesPointingLeft)
{
    EXPECT_EQ(ArrowCorners(asSingle, adLeft), (TCorners{{25, 50}, {75, 100}, {75, 0}}));
    // Both heads form one outline, which passes through (50, 50) twice.
    EXPECT_EQ(ArrowCorners(asDouble, adLeft),
              (TCorners{{50, 50}, {50, 0}, {0, 50}, {50, 100}, {50, 50}, {100, 100}, {100, 0}}));
    // A bar from 13 to 38 and a head whose tip touches the bar at (38, 50), again in one outline.
    EXPECT_EQ(ArrowCorners(asStop, adLeft),
              (TCorners{{38, 0}, {13, 0}, {13, 100}, {38, 100}, {38, 50}, {88, 100}, {88, 0}, {38, 50}}));
    EXPECT_EQ(ArrowCorners(asFat, adLeft),
              (TCorners{{50, 0}, {0, 50}, {50, 100}, {50, 75}, {100, 75}, {100, 25}, {50, 25}}));
    EXPECT_EQ(ArrowCorners(asThin, adLeft),
              (TCorners{{25, 25}, {0, 50}, {25, 75}, {25, 60}, {100, 60}, {100, 40}, {25, 40}}));
    EXPECT_EQ(ArrowCorners(asMini, adLeft), (TCorners{{37, 50}, {62, 75}, {62, 25}}));
}

// Right is left with x replaced by 100 - x, up is left with x and y exchanged, and down is up with
// y replaced by 100 - y. The tip (25, 50) thus becomes (75, 50), (50, 25) and (50, 75).
TEST(ArrowCorners, OtherDirectionsMirrorAndTurn)
{
    EXPECT_EQ(ArrowCorners(asSingle, adRight), (TCorners{{75, 50}, {25, 100}, {25, 0}}));
    EXPECT_EQ(ArrowCorners(asSingle, adUp), (TCorners{{50, 25}, {100, 75}, {0, 75}}));
    EXPECT_EQ(ArrowCorners(asSingle, adDown), (TCorners{{50, 75}, {100, 25}, {0, 25}}));
    EXPECT_EQ(ArrowCorners(asThin, adDown),
              (TCorners{{25, 75}, {50, 100}, {75, 75}, {60, 75}, {60, 0}, {40, 0}, {40, 75}}));
}

TEST(MonoGlyph, DarkAndPureColoursAreInk)
{
    const QRgb shadow = Rgb(clBtnShadow);
    const QRgb face = Rgb(clBtnFace);
    // The cases close to the limit matter most: 127 in all three components is still ink, while
    // 128 beside a 1 is not. A single bright component counts as ink if the other two are 0, so
    // full red does and yellow does not.
    const struct
    {
        QRgb Colour;
        bool Ink;
    } cases[] = {
        {qRgb(0, 0, 0), true},        {qRgb(255, 0, 0), true},     {qRgb(0, 0, 200), true},
        {qRgb(100, 100, 100), true},  {qRgb(127, 127, 127), true}, {qRgb(255, 255, 255), false},
        {qRgb(200, 200, 200), false}, {qRgb(255, 255, 0), false},  {qRgb(128, 1, 0), false},
    };
    for (const auto& c : cases) {
        // One pixel, so no highlight pass applies.
        QImage glyph(1, 1, QImage::Format_RGB32);
        glyph.setPixel(0, 0, c.Colour);
        EXPECT_EQ(MonoGlyph(glyph, clBtnFace).pixel(0, 0), c.Ink ? shadow : face) << std::hex << c.Colour;
    }
}

TEST(MonoGlyph, InkWithoutInkBelowRightIsHighlighted)
{
    // Ink on the diagonal from the top left and in the last column.
    QImage glyph(3, 3, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    // Pixel (0, 0) has ink at (1, 1), below and to the right of it, while (1, 1) has the white (2,
    // 2) there.
    for (const QPoint at : {QPoint(0, 0), QPoint(1, 1), QPoint(2, 0), QPoint(2, 1)})
        glyph.setPixel(at, qRgb(0, 0, 0));
    const QImage mono = MonoGlyph(glyph, clBtnFace);
    EXPECT_EQ(mono.pixel(0, 0), Rgb(clBtnShadow)) << "ink below right";
    EXPECT_EQ(mono.pixel(1, 1), Rgb(clBtnHighlight)) << "white below right";
    EXPECT_EQ(mono.pixel(2, 0), Rgb(clBtnShadow)) << "the last column is left";
    // There is ink at (2, 1), below right of this pixel, but only ink is ever highlighted, so the
    // white stays face.
    EXPECT_EQ(mono.pixel(1, 0), Rgb(clBtnFace));
}

// The columns and rows inside the bevel that hold other than the face.
QRect InkBounds(const QImage& Image, QRgb Face)
{
    // Starts as a null rectangle, which takes on the first pixel united with it; with no ink found
    // it stays empty, and the caller must test for that.
    QRect bounds;
    for (int y = 1; y < Image.height() - 1; ++y) {
        for (int x = 1; x < Image.width() - 1; ++x) {
            if (Image.pixel(x, y) != Face)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

TEST(PanelButton, ArrowAloneWhenTheCaptionDoesNotFit)
{
    TPanelButton button;
    button.SetArrow(true);
    button.SetCaption(QStringLiteral("A caption far too wide"));
    button.show();
    const QImage image = Grab(button);
    Keep(image, QStringLiteral("panel-button-arrow"));
    const QRect ink = InkBounds(image, Rgb(clBtnFace));
    ASSERT_FALSE(ink.isEmpty());
    const int u = QFontMetrics(button.Font().Font).horizontalAdvance(QLatin1Char('e'));
    // The expected size of the arrow's square, about two letters wide and a multiple of 4. Halves
    // go to the even neighbour: a letter of 7 pixels gives 3.5, then 4 and a size of 16, while one
    // of 5 gives 2.5, then 2 and a size of 8.
    const int s = 4 * Nearest(2.0 * u / 4.0);
    // One more than the size, because corners at both 0 and s are drawn. Any part of the caption
    // would make the ink wider.
    EXPECT_LE(ink.width(), s + 1) << "only the arrow";
    // The sum of the left and right edges is twice the ink's centre, so a difference of 2 allows
    // it to be one pixel off the middle.
    EXPECT_LE(std::abs(ink.left() + ink.right() + 1 - button.width()), 2) << "centred";
    EXPECT_LE(std::abs(ink.top() + ink.bottom() + 1 - button.height()), 2);
}

TEST(PanelButton, GlyphAndCaptionDrawEtchedWhenDisabled)
{
    TPanelButton button;
    button.resize(90, 22);
    // A black square on white.
    QImage glyph(10, 10, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    for (int y = 2; y < 8; ++y) {
        for (int x = 2; x < 8; ++x)
            glyph.setPixel(x, y, qRgb(0, 0, 0));
    }
    button.SetGlyph(glyph);
    button.SetCaption(QStringLiteral("Print"));
    button.show();
    const QImage enabled = Grab(button);
    button.SetEnabled(false);
    const QImage disabled = Grab(button);
    Keep(enabled, QStringLiteral("panel-button-enabled"));
    Keep(disabled, QStringLiteral("panel-button-disabled"));
    int black = 0;
    int etched = 0;
    int white = 0;
    // The loops leave out the outermost pixels of the 90 by 22 button, where the bevel's own light
    // and dark edges would be counted as glyph or caption.
    for (int y = 1; y < 21; ++y) {
        for (int x = 1; x < 89; ++x) {
            black += disabled.pixel(x, y) == Rgb(clBlack) ? 1 : 0;
            etched += disabled.pixel(x, y) == Rgb(clBtnShadow) ? 1 : 0;
            white += enabled.pixel(x, y) == Rgb(clWhite) ? 1 : 0;
        }
    }
    // Neither the square nor the caption may keep its black when disabled.
    EXPECT_EQ(black, 0);
    EXPECT_GT(etched, 10);
    EXPECT_EQ(white, 0) << "the glyph's white is transparent";
}

TEST(PanelButton, DownShowsTheLighterFaceWithoutBevel)
{
    TPanelButton button;
    button.show();
    EXPECT_TRUE(button.Raised());
    EXPECT_EQ(button.DownColor(), LightenColor(clBtnFace, 50));
    button.SetDown(true);
    EXPECT_FALSE(button.Raised());
    // The corner pixel would belong to the bevel if there were one, so the lighter face here shows
    // both the colour and the missing edge.
    EXPECT_EQ(Grab(button).pixel(0, 0), qRgb(224, 224, 224));
    button.SetDown(false);
    EXPECT_TRUE(button.Raised());
    button.SetBevelled(false);
    EXPECT_FALSE(button.Raised());
}

// The handler runs for the second press of a double click too, so the button goes down, up and
// down again over three clicks.
TEST(PanelButton, ToggleFlipsOnEveryClickAndDoubleClick)
{
    TPanelButton button;
    button.SetToggle(true);
    int clicks = 0;
    button.SetOnClick([&](QObject* Sender) {
        EXPECT_EQ(Sender, &button);
        ++clicks;
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.Down());
    DoubleClick(&button);
    EXPECT_EQ(clicks, 3) << "a double click is two clicks";
    EXPECT_TRUE(button.Down());
}

// Three clicks follow one another: the first opens the menu and does nothing else, the second
// falls under the guard and acts as an ordinary click, the third, with the guard lifted, opens the
// menu again.
TEST(PanelButton, MenuOpensInsteadOfTheClickAndGuardsTheNextClick)
{
    QWidget window;
    auto* button = new TPanelButton(&window);
    button->move(10, 10);
    QMenu menu;
    menu.addAction(QStringLiteral("One"));
    int shown = 0;
    // The menu closes itself at the next turn of the event loop after it is shown, so the test
    // does not wait for someone to dismiss it.
    QObject::connect(&menu, &QMenu::aboutToShow, [&] {
        ++shown;
        QTimer::singleShot(0, &menu, &QMenu::close);
    });
    button->SetToggle(true);
    button->SetPopupMenu(&menu);
    int clicks = 0;
    button->SetOnClick([&](QObject*) { ++clicks; });
    window.show();

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(menu.pos(), button->mapToGlobal(QPoint(0, button->height() + 1)))
        << "under the lower left corner";
    EXPECT_FALSE(button->Down());
    EXPECT_EQ(clicks, 0);
    // Still true although the menu has closed: this is the guard, and it holds until the timer's
    // step.
    EXPECT_TRUE(button->MenuShowing());

    // The click that closed the menu arrives within 200 ms: an ordinary click.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(button->Down());
    EXPECT_EQ(clicks, 1);

    // Called directly in place of waiting for the timer to run out.
    button->MenuTimerTick();
    EXPECT_FALSE(button->MenuShowing());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(shown, 2);
    // Down is left over from the second click: opening the menu neither toggles the button nor
    // counts as a click.
    EXPECT_TRUE(button->Down());
    EXPECT_EQ(clicks, 1);
}

} // namespace
