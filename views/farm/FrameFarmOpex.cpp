/*
 * Fills a comparison with the operating expenses of one farm's plans and leaves the drawing to the
 * statement frame; with no farm the comparison stays cleared.
 */
#include "views/farm/FrameFarmOpex.h"

#include "core/farm/Farm.h"
#include "views/farm/FrameOpex.h"

TFrameFarmOpex::TFrameFarmOpex(QWidget* Parent) : TFrameStatementCompare(Parent)
{
    SetPageName(QStringLiteral("Operating Expenses"));
    SetHelpPage(QStringLiteral("opex"));
}

const TStatementLook& TFrameFarmOpex::Look() const
{
    return OpexCompareLook();
}

void TFrameFarmOpex::Refresh()
{
    RefreshFrom([this] {
        FData.Clear();
        FFarm = Farm();
        if (FFarm)
            FData.FillPlans(*FFarm);
    });
}
