/*
 * Collects the captions of the stock report's groups, in order.
 */
#include "views/farm/FrameFarmStock.h"

QStringList TFrameFarmStock::SCList() const
{
    QStringList names;
    for (const TStockReportGroup& group : FReport.Groups())
        names << group.Caption;
    return names;
}
