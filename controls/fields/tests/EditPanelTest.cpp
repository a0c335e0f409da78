#include "controls/fields/NumPanel.h"
#include "controls/fields/StringPanel.h"
#include "controls/widgets/tests/WidgetTestTools.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The pale yellow of read-only fields.
constexpr TColor PaleYellow = 14745599;

// Pixels of a colour in a rectangle of an image.
int CountIn(const QImage& Image, const QRect& Rect, TColor Color)
{
    int count = 0;
    for (int y = Rect.top(); y <= Rect.bottom(); ++y) {
        for (int x = Rect.left(); x <= Rect.right(); ++x)
            count += Image.pixel(x, y) == Rgb(Color) ? 1 : 0;
    }
    return count;
}

// Dark pixels (text) in a rectangle.
int InkIn(const QImage& Image, const QRect& Rect)
{
    int count = 0;
    for (int y = Rect.top(); y <= Rect.bottom(); ++y) {
        for (int x = Rect.left(); x <= Rect.right(); ++x)
            count += qGray(Image.pixel(x, y)) < 96 ? 1 : 0;
    }
    return count;
}

class EditPanelTest : public ::testing::Test
{
protected:
    QWidget Window;
    QLineEdit* Before = new QLineEdit(&Window);
    TNumPanel* Panel = new TNumPanel(&Window);
    QLineEdit* After = new QLineEdit(&Window);

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&Window);
        layout->addWidget(Before);
        layout->addWidget(Panel);
        layout->addWidget(After);
        Panel->setFixedSize(140, 21);
        Panel->SetCaption(QStringLiteral("Live weight"));
        Panel->SetReadOnlyColor(PaleYellow);
        Panel->SetValue(42);
        ASSERT_TRUE(ShowActive(Window));
    }

    QRect CaptionArea() const { return QRect(0, 0, Panel->width() - Panel->FieldWidth(), Panel->height()); }
    // The value's rectangle inside the sunken border.
    QRect ValueArea() const
    {
        return QRect(Panel->width() - Panel->FieldWidth() + 2, 2, Panel->FieldWidth() - 4,
                     Panel->height() - 4);
    }
};

TEST_F(EditPanelTest, ReadOnlyShowsTheValueWithoutAnEditorAndTabSkipsIt)
{
    Panel->SetReadOnly(true);
    const QImage image = Grab(*Panel);
    Keep(image, QStringLiteral("field-read-only"));
    EXPECT_FALSE(Panel->Editor()->isVisible());
    EXPECT_GT(CountIn(image, ValueArea(), PaleYellow), ValueArea().width() * ValueArea().height() / 2);
    EXPECT_GT(InkIn(image, ValueArea()), 10) << "the value is drawn";

    Before->setFocus();
    QTest::keyClick(Before, Qt::Key_Tab);
    EXPECT_TRUE(After->hasFocus()) << "Tab skips the read-only field";

    Panel->SetReadOnly(false);
    Before->setFocus();
    QTest::keyClick(Before, Qt::Key_Tab);
    EXPECT_TRUE(Panel->Focused()) << "an editable field takes the focus";
}

TEST_F(EditPanelTest, DisabledShowsAGreyCaptionAndAnEmptyField)
{
    Panel->SetEnabled(false);
    const QImage image = Grab(*Panel);
    Keep(image, QStringLiteral("field-disabled"));
    EXPECT_EQ(Panel->CaptionColor(), clGrayText);
    // Grey text on the face: nothing darker than the grey, something darker
    // than the face.
    EXPECT_GE(Darkest(image, CaptionArea()), qGray(Rgb(clGrayText)) - 8);
    EXPECT_LT(Darkest(image, CaptionArea()), qGray(Rgb(clBtnFace)) - 32);
    EXPECT_FALSE(Panel->Editor()->isVisible());
    EXPECT_EQ(CountIn(image, ValueArea(), clBtnFace), ValueArea().width() * ValueArea().height())
        << "nothing in the field";
    EXPECT_EQ(Panel->Text(), "42") << "the value is kept";

    Panel->SetEnabled(true);
    const QImage enabled = Grab(*Panel);
    Keep(enabled, QStringLiteral("field-editable"));
    EXPECT_TRUE(Panel->Editor()->isVisible());
    EXPECT_LT(Darkest(enabled, CaptionArea()), 40) << "black text";
    EXPECT_GT(InkIn(enabled, ValueArea()), 5);
}

TEST_F(EditPanelTest, PrefixSuffixAndEllipsisNarrowTheValue)
{
    const TFieldBox plain = Panel->FieldTextRect();
    EXPECT_EQ(plain.Left, 70);
    EXPECT_EQ(plain.Right, 140);
    Panel->SetPrefix(QStringLiteral("$"));
    Panel->SetSuffix(QStringLiteral("kg"));
    const QFontMetrics metrics(Panel->ReadOnlyFont().Font);
    EXPECT_EQ(Panel->FieldTextRect().Left, 70 + metrics.horizontalAdvance(QStringLiteral("$")) + 4);
    EXPECT_EQ(Panel->FieldTextRect().Right, 140 - metrics.horizontalAdvance(QStringLiteral("kg")) - 4);

    int clicks = 0;
    Panel->SetOnEllipsisClick([&](QObject* Sender) {
        EXPECT_EQ(Sender, Panel);
        ++clicks;
    });
    Panel->SetEllipsis(true);
    const QToolButton* button = Panel->EllipsisButton();
    EXPECT_TRUE(button->isVisible());
    // At the right end of the field's box, which the unit stands beside.
    const int boxRight = 140 - metrics.horizontalAdvance(QStringLiteral("kg")) - 4;
    EXPECT_EQ(Panel->FieldFrame().Right, boxRight);
    EXPECT_EQ(button->geometry(), QRect(boxRight - 16, 2, 15, 18));
    EXPECT_EQ(button->text(), QStringLiteral("\u00B7\u00B7\u00B7"));
    EXPECT_EQ(Panel->FieldTextRect().Right, 140 - metrics.horizontalAdvance(QStringLiteral("kg")) - 4 - 15);
    QTest::mouseClick(Panel->EllipsisButton(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    Keep(Grab(*Panel), QStringLiteral("field-prefix-suffix-ellipsis"));

    Panel->SetEnabled(false);
    EXPECT_FALSE(button->isVisible()) << "a disabled field has no ellipsis button";
}

TEST_F(EditPanelTest, FieldWidthIsClampedToTheControl)
{
    Panel->SetFieldWidth(500);
    EXPECT_EQ(Panel->FieldWidth(), 140);
    Panel->SetFieldWidth(-3);
    EXPECT_EQ(Panel->FieldWidth(), 0);
    Panel->SetFieldWidth(60);
    EXPECT_EQ(Panel->FieldCenterX(), 110);
    Panel->setFixedSize(30, 21);
    Panel->setFixedSize(140, 21);
    EXPECT_EQ(Panel->FieldWidth(), 60) << "a passing small size keeps the width";
}

TEST(EditPanel, DestroyingAFocusedChangedFieldRaisesNothing)
{
    int validations = 0;
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* panel = new TStringPanel(&window);
        layout->addWidget(panel);
        layout->addWidget(new QLineEdit(&window));
        panel->SetOnValidate([&](QObject*) { ++validations; });
        ASSERT_TRUE(ShowActive(window));
        panel->SetFocus();
        QTest::keyClicks(panel->Editor(), QStringLiteral("typed"));
        ASSERT_TRUE(panel->Changed());
    }
    EXPECT_EQ(validations, 0);
}

} // namespace
