/*
 * Collects the sections in a fixed order in FCSV, each first made in the scratch list FCSVTmp and
 * then copied over by AddSection. Writing is a separate step that takes the lines as they stand,
 * so FillCSV must come before WriteCSVToFile.
 */
#include "finance/dump/DataDump.h"

#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "core/stream/FileWrite.h"
#include "finance/dump/CSVText.h"
#include "finance/dump/DDNitrogen.h"
#include "finance/dump/DDPasture.h"
#include "finance/dump/DDStockRec.h"
#include "finance/dump/DDSupplements.h"
#include "finance/dump/ModelSummary.h"
#include "finance/dump/NetGrowthTable.h"
#include "finance/dump/SupplyDemandTable.h"
#include "finance/records/PlanFinancialData.h"
#include "pasture/periods/FarmPeriodList.h"

void TDataDump::FillCSV(TPlan& APlan)
{
    FCSV.clear();
    // The sections read calculated results, so both runs come before the first of them.
    APlan.Periods().ForceRun(false);
    APlan.FinancialPeriods().ForceRun(false);

    // AddSection copies FCSVTmp without emptying it, so each section clears it first or the
    // previous section's lines would appear again.
    FCSVTmp.clear();
    TModelSummary(APlan).GetCSV1(FCSVTmp);
    AddSection(QString());

    TDDPastureCover cover;
    FillFromDDReport(cover, APlan, QStringLiteral("Pasture Cover"));
    TDDPastureGrowth growth;
    FillFromDDReport(growth, APlan, QStringLiteral("Pasture Growth Rates"));

    FCSVTmp.clear();
    TNetGrowthTable(APlan).GetCSV(FCSVTmp);
    AddSection(QStringLiteral("Net Growth"));

    TDDNitrogen nitrogen;
    FillFromDDReport(nitrogen, APlan, QStringLiteral("Nitrogen"));
    TDDSupplements supplements;
    FillFromDDReport(supplements, APlan, QStringLiteral("Supplements"));

    // Always per grazing hectare, whatever a view last chose.
    FCSVTmp.clear();
    TSupplyDemandTable(APlan, adGraze).GetCSV(FCSVTmp);
    AddSection(QStringLiteral("Supply Demand"));

    TDDStockRec stock;
    FillFromDDReport(stock, APlan, QStringLiteral("Stock Reconciliation"));
}

void TDataDump::FillFromDDReport(TDDReport& AReport, TPlan& APlan, const QString& ACaption)
{
    FCSVTmp.clear();
    AReport.SetPlan(&APlan);
    AReport.GetCSV(FCSVTmp);
    AddSection(ACaption);
}

void TDataDump::AddSection(const QString& ACaption)
{
    // Blank lines are dropped before the separating empty line goes into FCSV, so the separator
    // survives.
    FCSVTmp.removeIf(IsBlankCSVLine);
    if (!ACaption.isEmpty())
        FCSV << QStringLiteral("*** ") + ACaption.toUpper() + QStringLiteral(" ***");
    FCSV << FCSVTmp;
    FCSV << QString();
}

void TDataDump::WriteCSVToFile(const QString& AFileName) const
{
    // An empty answer means success; otherwise it is the reason the message quotes.
    if (const QString reason = WriteWholeFile(AFileName, CSVFileBytes(FCSV)); !reason.isEmpty())
        throw EInOutError(QStringLiteral("Cannot write \"%1\": %2").arg(AFileName, reason));
}
