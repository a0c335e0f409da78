#pragma once

#include "app/tests/window/SampleWindow.h"
#include "controls/fields/NumPanel.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "shell/frames/FrameDisplay.h"

#include <QFile>
#include <QLineEdit>

// The full edition's window on a copy of the sample, which its saves write
// over, with the scenario and fields the edits of a session go to.
class TSampleCopyWindowTest : public TSampleWindowTest
{
protected:
    void SetUp() override
    {
        File = FarmFolder() + QStringLiteral("/standard-farm.rvx");
        ASSERT_TRUE(QFile::copy(SampleFile(), File));
        Open(File);
    }

    static TFarm& Farm() { return *FarmData().Farms().Farms(0); }
    // The first scenario that takes edits.
    static TPlan& Scenario()
    {
        for (int i = 0; i < Farm().Plans().Count(); ++i)
            if (!Farm().Plans().Plans(i)->Locked())
                return *Farm().Plans().Plans(i);
        return *Farm().Plans().Plans(0);
    }
    // The scenario's Area field in its Properties.
    TNumPanel* ShowArea()
    {
        Select(Window->NodeOf(&Scenario()));
        Choose(QStringLiteral("Properties"));
        SettleChanges();
        auto* field = Window->FrameDisplay()
                          ? Window->FrameDisplay()->findChild<TNumPanel*>(QStringLiteral("edtArea"))
                          : nullptr;
        EXPECT_NE(field, nullptr);
        return field;
    }
    // Clicks into a number field and types over what it shows, no Tab.
    void TypeOver(TNumPanel& Field, const QString& Text)
    {
        QTest::mouseClick(Field.Editor(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), Field.Editor());
        Press(Qt::Key_Home);
        Press(Qt::Key_End, Qt::ShiftModifier);
        TypeInto(Field.Editor(), Text);
    }

    QString File;
};
