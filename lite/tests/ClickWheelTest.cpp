/*
 * Drives the wheel widget without showing it, through simulated mouse clicks and direct ClickAt
 * calls, and checks its geometry, selection and colours. A fixture builds a fresh five-sector
 * wheel for each test and logs the caption of the sector passed to each selection change. Tests
 * then compare that log, or the caption of the sector now selected, with the sector expected at a
 * point.
 */
#include "lite/ClickWheel.h"

#include <QTest>

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace {

constexpr float Quarter = std::numbers::pi_v<float> / 2;

// A 200 x 200 wheel: centre (100, 100), outer radius 90, inner 36; the disc
// and the ring sectors named after where they lie.
class ClickWheel : public ::testing::Test
{
protected:
    ClickWheel()
    {
        Wheel.resize(200, 200);
        // The order matters: the first sector added becomes the disc, and the rest fill the ring
        // from straight down.
        for (const char* caption : {"Disc", "DownRight", "RightUp", "UpLeft", "LeftDown"}) {
            TClickSector* sector = Wheel.Add();
            sector->SetCaption(QLatin1String(caption));
            sector->SetEnabled(true);
        }
        Wheel.SetOnSelChange([this](TClickSector* Sender) { Changes.push_back(Sender->Caption()); });
        // Qt holds back a hidden widget's resize event, so the layout is asked for directly.
        Wheel.Layout();
    }

    // Caption of the first selected sector, or a null string if there is none; an empty caption
    // would compare equal to that.
    QString Selected() const
    {
        for (int i = 0; i < Wheel.Count(); ++i)
            if (Wheel.Sectors(i)->Selected())
                return Wheel.Sectors(i)->Caption();
        return QString();
    }

    TClickWheel Wheel;
    std::vector<QString> Changes;
};

} // namespace

TEST_F(ClickWheel, FourRingSectorsAreQuartersTheFirstFromStraightDownToTheRight)
{
    EXPECT_EQ(Wheel.Center(), QPoint(100, 100));
    EXPECT_EQ(Wheel.RadiusOuter(), 90);
    EXPECT_EQ(Wheel.RadiusInner(), 36);
    EXPECT_TRUE(Wheel.Sectors(0)->IsCenter());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(Wheel.Sectors(i)->Angle1(), (i - 1) * Quarter, 1e-5) << i;
        EXPECT_NEAR(Wheel.Sectors(i)->Angle2(), i * Quarter, 1e-5) << i;
    }
    EXPECT_NEAR(Wheel.Sectors(1)->AngleMid(), Quarter / 2, 1e-5);

    struct Click
    {
        QPoint At;
        const char* Sector;
    };
    // Angles grow from straight down towards the right, with y pointing down: (160, 110) is 60
    // right and 10 below the centre, about 80 degrees, so still in the first quarter, while (160,
    // 90) is about 100 and in the second.
    for (const Click& click :
         {Click{{160, 110}, "DownRight"}, Click{{105, 170}, "DownRight"}, Click{{160, 90}, "RightUp"},
          Click{{95, 20}, "UpLeft"}, Click{{40, 110}, "LeftDown"}, Click{{110, 110}, "Disc"},
          Click{{100, 100}, "Disc"}}) {
        QTest::mouseClick(&Wheel, Qt::LeftButton, Qt::NoModifier, click.At);
        EXPECT_EQ(Selected(), QLatin1String(click.Sector)) << click.At.x() << "," << click.At.y();
    }
    // Seven clicks give five entries, as the second and the last repeat the selection before them.
    EXPECT_EQ(Changes, (std::vector<QString>{"DownRight", "RightUp", "UpLeft", "LeftDown", "Disc"}))
        << "a click on the selected sector changes nothing";

    QTest::mouseClick(&Wheel, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(Selected(), QString()) << "outside clears";
}

TEST_F(ClickWheel, TheCentreIsTheClientMidpointWhereverTheWheelSits)
{
    QWidget parent;
    parent.resize(600, 600);
    Wheel.setParent(&parent);
    Wheel.move(300, 250);
    Wheel.Layout();
    EXPECT_EQ(Wheel.Center(), QPoint(100, 100));
    Wheel.ClickAt(160, 110);
    EXPECT_EQ(Selected(), "DownRight");
    // The parent would delete the wheel as its child, but the wheel is a fixture member, so it is
    // detached first.
    Wheel.setParent(nullptr);
}

TEST_F(ClickWheel, ADisabledSectorIsGreyCannotBeChosenAndLosesItsSelection)
{
    TClickSector& sector = *Wheel.Sectors(2);
    sector.SetColor(0x00ABCDEF);
    sector.SetSelected(true);
    EXPECT_NE(sector.Color(), 0x00ABCDEF) << "lightened while selected";
    EXPECT_EQ(sector.FillColor(), sector.Color());
    sector.SetEnabled(false);
    EXPECT_FALSE(sector.Selected());
    EXPECT_EQ(sector.Color(), 0x00ABCDEF);
    EXPECT_EQ(sector.FillColor(), clBtnFace);
    EXPECT_EQ(sector.CaptionColor(), clGray);
    EXPECT_EQ(Wheel.Sectors(1)->CaptionColor(), clBlack);
    // This point lies in sector 2, the disabled one.
    Wheel.ClickAt(160, 90);
    EXPECT_EQ(Selected(), QString());
}

TEST_F(ClickWheel, ADiscAloneHasNoRingAndASmallWheelNothing)
{
    TClickWheel lone;
    lone.resize(200, 200);
    TClickSector* disc = lone.Add();
    disc->SetEnabled(true);
    // 60 from the centre, where the fixture's wheel has its ring.
    lone.ClickAt(160, 100);
    EXPECT_FALSE(disc->Selected());
    lone.ClickAt(110, 100);
    EXPECT_TRUE(disc->Selected());

    Wheel.resize(15, 15);
    Wheel.Layout();
    EXPECT_EQ(Wheel.RadiusOuter(), 0);
    Wheel.ClickAt(7, 7);
    EXPECT_EQ(Selected(), QString());
    EXPECT_FALSE(Wheel.grab().isNull()) << "paints without a ring";
}
