/*
 * Sets up the shared transactions view in its purchases mode.
 */
#include "views/stock/FramePurchases.h"

TFramePurchases::TFramePurchases(QWidget* Parent) : TFrameTransactions(Parent, true)
{
    SetPageName(QStringLiteral("Purchases"));
    SetHelpPage(QStringLiteral("purchases"));
}
