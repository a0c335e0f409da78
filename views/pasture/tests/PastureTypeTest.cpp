/*
 * Checks the page on which a farm's pasture types are edited. The fixture opens the list of types
 * and takes the page of the selected one, which is the pasture at index 1. The tests then work in
 * both directions: they set values on the pasture and read the grid's cells, or type into cells
 * and the name field and read the pasture. Rows count from 0 and the model's months from 1, so row
 * r is month r + 1 throughout.
 */
#include "core/tests/LocaleScope.h"
#include "pasture/Pasture.h"
#include "views/pasture/FramePastureType.h"
#include "views/pasture/FramePastureTypes.h"
#include "views/pasture/tests/PastureViewTesting.h"

#include <QLabel>

namespace {

using TypeCol = TFramePastureType;

// Holds the list view and, inside it, the page under test. A failed assertion in SetUp keeps the
// test body from running, so the tests can use Page and Medium without checking them.
class PastureTypePage : public TPastureViewTest
{
protected:
    void SetUp() override
    {
        Types = Open<TFramePastureTypes>(Farm);
        Page = dynamic_cast<TFramePastureType*>(Types->ItemFrame());
        ASSERT_NE(Page, nullptr);
        Medium = Farm->Pastures().Pasture(1);
        ASSERT_EQ(Page->Pasture(), Medium);
    }
    // Asks the grid again at each call, so a value just set on the model is seen without
    // refreshing the page.
    TCellSeen Data(int Row, int Column) { return CellOf(*Page->FairReport(), 0, btData, Row, Column); }

    std::unique_ptr<TFramePastureTypes> Types;
    // Belongs to the view in Types and is usable only while that view is open.
    TFramePastureType* Page = nullptr;
    TPasture* Medium = nullptr;
};

} // namespace

TEST_F(PastureTypePage, TheGridShowsEachMonthsSharesAndEnergies)
{
    TFairReport& grid = *Page->FairReport();
    EXPECT_EQ(
        RowOf(grid, 0, btColHeader, 0, TypeCol::ColumnCount),
        (QStringList{"Month", "Controlled %", "", "", "Uncontrolled %", "", "", "Energy MJME/kgDM", "", ""}));
    EXPECT_EQ(RowOf(grid, 0, btColHeader, 1, TypeCol::ColumnCount),
              (QStringList{"", "Green", "Stem", "Dead", "Green", "Stem", "Dead", "Green", "Stem", "Dead"}));
    // A lambda, so that the names are read again under each locale below.
    const auto months = [this] {
        QStringList names;
        for (int r = 0; r < 12; ++r)
            names << Data(r, TypeCol::colMonth).Text;
        return names;
    };
    {
        TLocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(months(), (QStringList{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct",
                                         "Nov", "Dec"}));
    }
    {
        TLocaleScope locale(QLocale(QLocale::French, QLocale::France));
        // The expected name comes from QLocale itself, so the test does not depend on how Qt
        // abbreviates it. The next check rules out a fallback to English.
        EXPECT_EQ(months().first(), QLocale(QLocale::French).monthName(1, QLocale::ShortFormat));
        EXPECT_NE(months().first(), "Jan");
    }
    Medium->Controlled().SetGreen(7, 60);
    // 11.25 is exact in binary and so a true half; the cell's "11.3" shows one decimal, rounded
    // up.
    Medium->SetQualGreen(7, 11.25f);
    EXPECT_EQ(Data(6, TypeCol::colControlledGreen).Text, "60");
    EXPECT_EQ(Data(6, TypeCol::colControlledDead).Text, QString::number(Medium->Controlled().Dead(7)));
    EXPECT_EQ(Data(6, TypeCol::colQualGreen).Text, "11.3");
    EXPECT_EQ(Page->Caption(), "Properties for Medium Quality");
    EXPECT_TRUE(Page->InUseLabel()->isVisible());
}

// The dead share is what green and stem leave of 100, so it cannot be typed, while the energy of
// dead pasture can. Locking the page makes all columns display only.
TEST_F(PastureTypePage, OnlyTheDeadColumnsAndTheMonthsAreNotEditable)
{
    for (int c = 0; c < TypeCol::ColumnCount; ++c) {
        const bool editable =
            c != TypeCol::colMonth && c != TypeCol::colControlledDead && c != TypeCol::colUncontrolledDead;
        EXPECT_EQ(Data(0, c).State, editable ? csEditable : csDisplay) << c;
    }
    Page->SetLocked(true);
    for (int c = 0; c < TypeCol::ColumnCount; ++c)
        EXPECT_EQ(Data(0, c).State, csDisplay) << "locked " << c;
}

// Typed through the grid's editor: the model caps green at 95 and keeps
// the three shares adding up to 100, and the grid shows what it stored.
TEST_F(PastureTypePage, NinetySevenAsJanuaryControlledGreenStoresNinetyFive)
{
    // 97 is cut to 95, and as dead keeps at least 5, nothing is left for stem: 95 + 0 + 5 = 100.
    TypeIntoCell(*Page->FairReport(), 0, btData, 0, TypeCol::colControlledGreen, QStringLiteral("97"));
    EXPECT_EQ(Medium->Controlled().Green(1), 95);
    EXPECT_EQ(Medium->Controlled().Green(1) + Medium->Controlled().Stem(1) + Medium->Controlled().Dead(1),
              100);
    EXPECT_GE(Medium->Controlled().Dead(1), 5);
    EXPECT_EQ(Data(0, TypeCol::colControlledGreen).Text, "95");
    EXPECT_EQ(Data(0, TypeCol::colControlledDead).Text, QString::number(Medium->Controlled().Dead(1)));

    // The uncontrolled shares and the energies are stored apart from the controlled shares, so one
    // cell of each is typed as well.
    TypeIntoCell(*Page->FairReport(), 0, btData, 1, TypeCol::colUncontrolledStem, QStringLiteral("20"));
    EXPECT_EQ(Medium->UnControlled().Stem(2), 20);
    TypeIntoCell(*Page->FairReport(), 0, btData, 2, TypeCol::colQualDead, QStringLiteral("7.5"));
    EXPECT_FLOAT_EQ(Medium->QualDead(3), 7.5f);
}

// The refused text must leave the stored value exactly as it was, hence the plain comparison of
// floats, and the user is told which text was wrong.
TEST_F(PastureTypePage, ATextThatIsNoNumberIsRefusedAndWritesNothing)
{
    const float before = Medium->QualStem(4);
    TypeIntoCell(*Page->FairReport(), 0, btData, 3, TypeCol::colQualStem, QStringLiteral("a1"));
    EXPECT_EQ(Medium->QualStem(4), before);
    EXPECT_TRUE(WasShown(UI, QStringLiteral("\"a1\" is not a valid number")));
}

TEST_F(PastureTypePage, ANameTypedIsKeptWhenTheSelectionMoves)
{
    Page->NameField()->SetText(QStringLiteral("Flats Ryegrass"));
    // Selecting another type must store the pending name in the old pasture before the page turns
    // to the new one. In the wrong order, the name would land on pasture 0.
    Types->MenuPanel1()->Items(0)->SetSelected(true);
    EXPECT_EQ(Medium->Name(), "Flats Ryegrass");
    EXPECT_EQ(Page->Pasture(), Farm->Pastures().Pasture(0));
    EXPECT_EQ(Page->NameField()->Text(), "Low Quality");

    // Spaces rather than an empty text, so the name has to be judged by its content and not by its
    // length.
    Page->NameField()->SetText(QStringLiteral("   "));
    Page->TidyUp();
    EXPECT_EQ(Farm->Pastures().Pasture(0)->Name(), "Low Quality") << "a blank name is not taken";
}
