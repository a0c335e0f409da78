#include "controls/fields/ListPanel.h"

#include "controls/widgets/tests/WidgetTestTools.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ListPanelTest : public ::testing::Test
{
protected:
    QWidget Window;
    TListPanel* Panel = new TListPanel(&Window);
    QLineEdit* Other = new QLineEdit(&Window);
    int Changes = 0;
    int Validations = 0;

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&Window);
        layout->addWidget(Panel);
        layout->addWidget(Other);
        Panel->SetCaption(QStringLiteral("Breed"));
        Panel->SetItems({QStringLiteral("Romney"), QStringLiteral("Merino"), QStringLiteral("Romney"),
                         QStringLiteral("-"), QStringLiteral("~Other")});
        Panel->SetOnChange([this](QObject*) { ++Changes; });
        Panel->SetOnValidate([this](QObject*) { ++Validations; });
        ASSERT_TRUE(ShowActive(Window));
    }

    QComboBox* Combo() { return Panel->Editor(); }
};

TEST_F(ListPanelTest, TextSelectsTheLastEqualItem)
{
    Panel->SetText(QStringLiteral("Romney"));
    EXPECT_EQ(Panel->ItemIndex(), 2);
    Panel->SetText(QStringLiteral("romney"));
    EXPECT_EQ(Panel->ItemIndex(), -1) << "case counts";
    Panel->SetText(QStringLiteral("Merino"));
    EXPECT_EQ(Panel->ItemIndex(), 1);
    Panel->SetText(QStringLiteral("Perendale"));
    EXPECT_EQ(Panel->ItemIndex(), -1);
    EXPECT_EQ(Panel->Text(), "");
    EXPECT_EQ(Changes + Validations, 0) << "code fires nothing";
}

TEST_F(ListPanelTest, FreeTextDropDownAlsoShowsTheText)
{
    Panel->SetStyle(csDropDown);
    Panel->SetText(QStringLiteral("Perendale"));
    EXPECT_EQ(Panel->ItemIndex(), -1);
    EXPECT_EQ(Panel->Text(), "Perendale");
}

TEST_F(ListPanelTest, ItemIndexOutOfRangeIsRefused)
{
    Panel->SetItemIndex(1);
    for (const int index : {5, -2, 1000})
        Panel->SetItemIndex(index);
    EXPECT_EQ(Panel->ItemIndex(), 1);
    Panel->SetItemIndex(-1);
    EXPECT_EQ(Panel->ItemIndex(), -1);
    EXPECT_EQ(Changes + Validations, 0);
}

TEST_F(ListPanelTest, ChoosingAnItemValidatesAtOnce)
{
    Panel->SetItemIndex(0);
    Panel->SetFocus();
    ASSERT_TRUE(Panel->Focused());
    QTest::keyClick(Combo(), Qt::Key_Down);
    EXPECT_EQ(Panel->ItemIndex(), 1);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Validations, 1);
    EXPECT_FALSE(Panel->Changed());
    Other->setFocus();
    EXPECT_EQ(Validations, 1) << "leaving adds nothing";
    Panel->SetFocus();
    QTest::keyClick(Combo(), Qt::Key_Return);
    EXPECT_EQ(Validations, 2) << "Enter validates";
}

TEST_F(ListPanelTest, DropDownWidthFitsTheWidestItem)
{
    Panel->AddItem(QStringLiteral("A much longer breed name than the others"));
    Panel->SetDropDownWidth(-1);
    const QFontMetrics metrics(Combo()->font());
    const int bar = Combo()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Combo());
    EXPECT_EQ(Panel->DropDownWidth(),
              metrics.horizontalAdvance(QStringLiteral("A much longer breed name than the others")) +
                  2 * bar);
    EXPECT_GE(Combo()->view()->minimumWidth(), Panel->DropDownWidth());
    Panel->SetDropDownWidth(500);
    EXPECT_EQ(Panel->DropDownWidth(), 500) << "wider than the box is taken as it is";
}

TEST_F(ListPanelTest, TheDroppedListDrawsItsItemsAsTheBoxDoes)
{
    for (int drop = 0; drop < 2; ++drop) {
        Combo()->showPopup();
        const QAbstractItemView* list = Combo()->view();
        ASSERT_TRUE(list->isVisible());
        const QRect row = list->visualRect(list->model()->index(4, 0));
        const QImage image = list->viewport()->grab(row).toImage();
        EXPECT_GE(Darkest(image, image.rect()), qGray(Rgb(clGrayText)) - 8) << "\"~Other\" has no black";
        EXPECT_LT(Darkest(image, image.rect()), 200) << "but grey text";
        Combo()->hidePopup();
    }
}

TEST_F(ListPanelTest, SortedKeepsTheItemsInOrder)
{
    Panel->SetItems({QStringLiteral("b"), QStringLiteral("C"), QStringLiteral("a")});
    Panel->SetItemIndex(1);
    Panel->SetSorted(true);
    EXPECT_EQ(Panel->Items(), QStringList({"a", "b", "C"}));
    EXPECT_EQ(Panel->Text(), "C");
    Panel->AddItem(QStringLiteral("B2"));
    EXPECT_EQ(Panel->Items(), QStringList({"a", "b", "B2", "C"}));
}

// The columns and rows that hold ink.
QRect InkBounds(const QImage& Image)
{
    QRect bounds;
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            if (qGray(Image.pixel(x, y)) < 250)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

QImage DrawItem(const QString& Item)
{
    QImage image(120, 17, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QPainter painter(&image);
    painter.setFont(ArialFont(8));
    DrawListItem(painter, image.rect(), Item, Qt::white);
    return image;
}

TEST(ListPanelDraw, GreyItemsAndSeparators)
{
    const QImage plain = DrawItem(QStringLiteral("word"));
    const QImage grey = DrawItem(QStringLiteral("~word"));
    EXPECT_LT(Darkest(plain, plain.rect()), 40) << "black text";
    EXPECT_GE(Darkest(grey, grey.rect()), qGray(Rgb(clGrayText)) - 8) << "grey text";
    EXPECT_LT(Darkest(grey, grey.rect()), 200);
    EXPECT_EQ(InkBounds(grey), InkBounds(plain)) << "drawn without its tilde";
    Keep(grey, QStringLiteral("list-item-grey"));

    const QImage separator = DrawItem(QStringLiteral("-"));
    const int row = 17 / 2 - 1;
    for (const int x : {0, 60, 119}) {
        EXPECT_EQ(separator.pixel(x, row), Rgb(cl3DDkShadow));
        EXPECT_EQ(separator.pixel(x, row + 1), Rgb(cl3DLight));
        EXPECT_EQ(separator.pixel(x, row + 2), Rgb(clWhite));
    }
}

TEST_F(ListPanelTest, ClosedBoxDrawsTheChosenItemGrey)
{
    Panel->SetItemIndex(4);
    Other->setFocus();
    const QImage image = Grab(*Panel);
    Keep(image, QStringLiteral("list-field"));
    const QRect box = Combo()->geometry();
    const QRect text(box.left() + 4, box.top() + 4, 30, box.height() - 8);
    EXPECT_GE(Darkest(image, text), qGray(Rgb(clGrayText)) - 8) << "no black";
    EXPECT_LT(Darkest(image, text), 200) << "but grey text";
}

} // namespace
