#pragma once

#include "controls/tests/EventWaits.h"
#include "core/calendar/Calendar.h"
#include "finance/dump/DataDump.h"
#include "lite/FrameLiteWizard.h"
#include "lite/tests/LiteTesting.h"

#include <QPushButton>
#include <QTest>

#include <limits>
#include <memory>

// Farms whose mobs Edit Mob and Add a Mob edit as the Lite view opens them,
// a page at a time, and the figures that tell one farm from another.
class TMobEditTest : public TShellTest
{
protected:
    ~TMobEditTest() override
    {
        FarmData().CloseAll();
        UndoLog.Purge(std::numeric_limits<TDateTime>::max());
    }

    static QStringList Figures(TFarm& Farm)
    {
        TDataDump dump;
        dump.FillCSV(*Farm.Plans().ActualOrPlan());
        return dump.Lines();
    }
    // The dump's line that starts with Start.
    static QString FigureLine(TFarm& Farm, const QString& Start)
    {
        for (const QString& line : Figures(Farm))
            if (line.startsWith(Start))
                return line;
        return {};
    }
    static TFarm* OpenSample()
    {
        TFarm* farm = FarmData().AddFarm();
        farm->LoadFromFile(QStringLiteral(RUVELO_SAMPLE_FARM));
        return farm;
    }
    // A farm of a short-term run from January 2013, one block, no stock.
    static TFarm* JanuaryFarm()
    {
        TFarm* farm = FarmData().AddFarm();
        farm->Clear();
        farm->General().SetLongTerm(false);
        for (TMonthRange* range : {&farm->Cal()->Run(), &farm->Cal()->Display()})
            range->SetStart1Code(201301);
        farm->Cal()->Run().SetCount(12);
        farm->TouchAll();
        farm->SetName(QStringLiteral("January Farm"));
        LoadFarmDefaults(*farm);
        TPlan& plan = *farm->Plans().ActualOrPlan();
        TBlock& block = *plan.Blocks().AddItem();
        block.SetName(QStringLiteral("Block 1"));
        block.SetPasture(farm->Pastures().Pasture(1));
        block.Paddocks().SetArea(1500);
        plan.Blocks().SetInitialCover(1800);
        return farm;
    }
    // The farm saved and opened again in its place.
    TFarm* SaveAndReopen(TFarm& Farm) const
    {
        const QString file = FarmFolder() + QStringLiteral("/edited.rvl");
        Farm.SaveToFile(file);
        FarmData().CloseAll();
        return FarmData().OpenFarm(file);
    }

    // Edit Mob (or Add a Mob) as the Lite view opens it: its undo step and
    // the farm's snapshot first; shown and active, for keys.
    template<class W> std::unique_ptr<W> OpenWizard(TFarm& Farm, TMob* Mob)
    {
        Clock.AdvanceSeconds(1);
        UndoLog.Add(Mob ? QStringLiteral("Edit Mob") : QStringLiteral("Add a Mob"));
        FarmData().SaveSnapshot();
        auto wizard = std::make_unique<W>();
        wizard->SetOnCloseBox([this](TViewFrame*) { ++Closed; });
        wizard->SetSelObject(&Farm);
        if (Mob)
            wizard->SetSubObject(Mob);
        wizard->show();
        wizard->activateWindow();
        EXPECT_TRUE(WaitForActive(wizard.get()));
        Closed = 0;
        return wizard;
    }
    static void Next(TFrameLiteWizard& Wizard) { QTest::mouseClick(Wizard.btnNext1(), Qt::LeftButton); }
    // The wizard opened on the mob and taken by Next to the page.
    template<class W> std::unique_ptr<W> OpenWizardAt(TFarm& Farm, TMob& Mob, int Page)
    {
        auto wizard = OpenWizard<W>(Farm, &Mob);
        while (wizard->PageIndex() < Page && Closed == 0)
            Next(*wizard);
        EXPECT_EQ(wizard->PageIndex(), Page);
        return wizard;
    }
    // Next until the wizard closes; the last button's caption.
    QString NextToTheEnd(TFrameLiteWizard& Wizard)
    {
        QString last;
        for (int page = 0; page < 16 && Closed == 0; ++page) {
            last = Wizard.btnNext1()->text();
            Next(Wizard);
        }
        EXPECT_EQ(Closed, 1) << "the wizard closes";
        return last;
    }

    TManualClock Clock;
    // How many times the wizard opened last closed.
    int Closed = 0;
};
