#pragma once

#include "core/calendar/MonthCode.h"
#include "core/tests/LocaleScope.h"
#include "finance/dump/ReportTable.h"
#include "pasture/periods/FarmPeriodList.h"
#include "pasture/tests/FeedFarm.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

// The feed farm (July 2012 for a year, shown whole) in the English (New
// Zealand) locale, for the data dump's sections.
class TDumpFarm : public ::testing::Test
{
protected:
    static constexpr int Jul = 201207;
    static constexpr int Aug = 201208;
    static constexpr int Sep = 201209;
    static constexpr int Jun = 201306;

    // The lines of a table.
    static QStringList Lines(TReportTable& Table)
    {
        QStringList lines;
        Table.GetCSV(lines);
        return lines;
    }

    // The plan's farm periods run, then each stock class given a closing
    // head count that month Code adds Step to (and an opening one of the
    // first month's), on the farm. The last step before the results are
    // read: the periods' sets join their data at the first read.
    struct TClassStock
    {
        QString Name;
        float Head;
        float Step = 0;
    };
    void SetClassStock(std::initializer_list<TClassStock> Classes)
    {
        const TFarmPeriodSet& all = *F.Plan->Periods().All();
        for (int i = 0; i < all.Count(); ++i) {
            TFarmPeriod& period = *all.Periods(i);
            const int months = MonthCodeDiff(Jul, period.MonthCode());
            for (const TClassStock& stock : Classes) {
                TStockData& data =
                    period.Data().StockClasses1().FindOrCreateByName(stock.Name)->StockOnFarm();
                const float head = stock.Head + stock.Step * static_cast<float>(months);
                data.Initial().SetCount(head);
                data.Final().SetCount(head);
            }
        }
    }

    TLocaleScope Locale{QLocale(QLocale::English, QLocale::NewZealand)};
    TFeedFarm F;
};
