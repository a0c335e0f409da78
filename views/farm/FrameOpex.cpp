/*
 * Fills an operating expenses statement from the selected plan and supplies the labels and notes
 * that go with it. Refresh puts the rows and divisors in place inside RefreshFrom, and the base
 * frame then lays them out through Look and SourceNote. The free functions give the same labels
 * and a budget note to statements shown side by side.
 */
#include "views/farm/FrameOpex.h"

#include "core/farm/Farm.h"
#include "core/farm/Plan.h"

namespace {

const char* OpexLabel(int Category)
{
    // Indexed by category from 1 to 9, with slot 0 unused. For a category outside that range the
    // null result makes RowCell print the row's own caption instead.
    static const char* const labels[] = {nullptr,      "Labour", "Stock",     "Feed",         "Grazing",
                                         "Fertiliser", "Other",  "Overheads", "Depreciation", "Other"};
    return Category >= 1 && Category <= 9 ? labels[Category] : nullptr;
}

} // namespace

const TStatementLook& OpexLook()
{
    static const TStatementLook look{1.0, false, 1, OpexLabel};
    return look;
}

const TStatementLook& OpexCompareLook()
{
    static const TStatementLook look{0.5, true, 1, OpexLabel};
    return look;
}

QString OpexBudgetNote(const TOpexCompare& Statements)
{
    const QStringList without = Statements.WithoutBudget();
    if (without.isEmpty())
        return {};
    // For two farms A and B the sentence ends in "0 for: A, B."
    return QStringLiteral("Operating expenses come from each farm's expense budget. Without one, every line "
                          "is 0 for: ") +
           without.join(QStringLiteral(", ")) + QLatin1Char('.');
}

TFrameOpex::TFrameOpex(QWidget* Parent) : TFrameStatement(Parent)
{
    SetPageName(QStringLiteral("Operating Expenses"));
    SetHelpPage(QStringLiteral("opex"));
}

const TStatementLook& TFrameOpex::Look() const
{
    return OpexLook();
}

QString TFrameOpex::SourceNote() const
{
    // Read during layout, after the fill, so both members describe the current selection. With no
    // plan there is nothing to explain.
    if (!FPlan || FRows.HasBudget())
        return {};
    return QStringLiteral("Operating expenses come from the farm's expense budget. This farm has none, so "
                          "every line is 0.");
}

void TFrameOpex::Refresh()
{
    RefreshFrom([this] {
        // Everything is reset before the cast, so selecting something other than a plan gives an
        // empty statement and not the previous plan's figures.
        FRows.Clear();
        FDenomArea = 0;
        FDenomSU = 0;
        FPlan = dynamic_cast<TPlan*>(SelObject());
        if (!FPlan)
            return;
        FRows.SetCal(FPlan->Farm() ? FPlan->Farm()->Cal() : FPlan->Cal());
        FRows.Fill(*FPlan);
        FRows.RemoveEmptyRows();
        FDenomArea = FPlan->DenomArea();
        FDenomSU = FPlan->DenomSU();
    });
}
