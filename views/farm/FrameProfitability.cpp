/*
 * Fills the profitability statement for either a single plan or the farm data root, which stands
 * for all its farms combined. Refresh chooses the case by the type of the selected object and
 * leaves rows, divisors and FPlan for the base frame to lay out and print.
 */
#include "views/farm/FrameProfitability.h"

#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"

// Categories other than 0 and 1 get no label, so RowCell prints such a row's own caption in bold
// across both label columns.
const TStatementLook& ProfitabilityLook()
{
    static const TStatementLook look{0.5, true, 2, [](int Category) -> const char* {
                                         switch (Category) {
                                         case 0:
                                             return "Revenue";
                                         case 1:
                                             return "Expenses";
                                         default:
                                             return nullptr;
                                         }
                                     }};
    return look;
}

TFrameProfitability::TFrameProfitability(QWidget* Parent) : TFrameStatement(Parent)
{
    SetPageName(QStringLiteral("Profitability"));
}

const TStatementLook& TFrameProfitability::Look() const
{
    return ProfitabilityLook();
}

void TFrameProfitability::Refresh()
{
    RefreshFrom([this] {
        // Clearing first means a selection that is neither kind shows an empty statement with no
        // divisors and no plan.
        FRows.Clear();
        FDenomArea = 0;
        FDenomSU = 0;
        FPlan = nullptr;
        if (auto* root = dynamic_cast<TFarmData*>(SelObject())) {
            SetCaption(QStringLiteral("Combined ") + Caption());
            std::vector<TPlan*> plans;
            // Farms for which ActualOrPlan gives nothing are left out of the combined figures.
            for (int i = 0; i < root->Farms().Count(); ++i)
                if (TPlan* plan = root->Farms().Farms(i)->Plans().ActualOrPlan())
                    plans.push_back(plan);
            FRows.FillCombined(plans);
            // The combined divisors come from the filled rows, so they must be read after
            // FillCombined.
            FDenomArea = FRows.DenomArea();
            FDenomSU = FRows.DenomSU();
            FPlan = plans.empty() ? nullptr : plans.back();
        } else if (auto* plan = dynamic_cast<TPlan*>(SelObject())) {
            FPlan = plan;
            // The calendar is set before the fill, the farm's own where the plan belongs to one
            // and otherwise the plan's.
            FRows.SetCal(plan->Farm() ? plan->Farm()->Cal() : plan->Cal());
            FRows.Fill(*plan, false);
            FRows.RemoveEmptyRows();
            FDenomArea = plan->DenomArea();
            FDenomSU = plan->DenomSU();
        }
    });
}
