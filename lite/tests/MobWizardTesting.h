#pragma once

#include "core/calendar/DateTime.h"
#include "lite/MobTemplate.h"
#include "lite/tests/LiteTesting.h"
#include "livestock/StockClassList.h"

// The sample farm (run July 2014 to June 2015) and, beside it, a farm of the
// same run whose plan has no enterprise yet; templates dated by the sample's
// display range.
class TMobWizardTest : public TLiteFarmTest
{
protected:
    TMobWizardTest()
    {
        Empty = FarmData().AddFarm();
        FillSampleFarm(*Empty, QStringLiteral("Empty Farm"));
        EmptyPlan = Empty->Plans().Plans(0);
        while (EmptyPlan->Enterprises().Count() > 0)
            EmptyPlan->Enterprises().DeleteItem(0);
        Empty->SetSaved(true);
        ForgetSteps();
    }

    // A template as the wizard starts one for the plan's display range.
    static void Dated(TMobTemplate& Template, TPlan& APlan)
    {
        const TMonthRange& display = APlan.Cal()->Display();
        Template.StartDate = display.StartDate();
        Template.EndDate = display.EndDate();
    }
    // A class chosen, by its index in the stock-class list.
    static void Choose(TMobTemplate& Template, int Class)
    {
        Template.ApplyStockClass(*StockClassList.Items(Class));
    }
    // Mixed-age ewes of Count head at 60 kg, mated on 15 March 2014 before
    // the run and weaned on 15 December 2014 within it, 125 %.
    static void BreedingEwes(TMobTemplate& Template, int Count = 200)
    {
        Choose(Template, EweClass);
        Template.StartNum = Count;
        Template.StartLwt = 60;
        Template.StartFwt = 30;
        Template.Mated1 = true;
        Template.MateDate1 = EncodeDate(2014, 3, 15);
        Template.WeanDate1 = EncodeDate(2014, 12, 15);
        Template.WeanPct1 = 125;
        Template.MateDate2 = EncodeDate(2015, 3, 15);
        Template.WeanDate2 = EncodeDate(2015, 12, 15);
        Template.WeanPct2 = 125;
    }
    // Undoes the last ratified step as the window's Undo does.
    static void UndoLastStep()
    {
        const TDateTime before = UndoLog.LastRatifiedDate();
        {
            TSuppressScope suppress(FarmData());
            FarmData().Undo(before);
        }
        UndoLog.Undo(before);
        FarmData().TouchAll();
    }

    static constexpr int EweLambClass = 0;
    static constexpr int EweHoggetClass = 1;
    static constexpr int EweClass = 2;
    static constexpr int RamClass = 5;
    static constexpr int MixedCattleClass = 35;

    TFarm* Empty = nullptr;
    TPlan* EmptyPlan = nullptr;
};
