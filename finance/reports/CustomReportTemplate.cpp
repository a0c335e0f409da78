/*
 * Builds the field lists a custom report offers and finds the fields picked from them. The
 * constructors append through Add, and SelCount and SelItems walk that same order with the same
 * test, so each index from 0 to SelCount - 1 finds a field.
 */
#include "finance/reports/CustomReportTemplate.h"

int TCustomReportFieldList::SelCount() const
{
    int count = 0;
    for (const auto& field : FList)
        count += field->Enabled() && field->Selected() ? 1 : 0;
    return count;
}

TCustomReportField* TCustomReportFieldList::SelItems(int Index) const
{
    int seen = 0;
    // The count moves on only for fields that pass both flags: with the 1st, 3rd and 4th picked,
    // Index 1 gives the 3rd.
    for (const auto& field : FList)
        if (field->Enabled() && field->Selected() && seen++ == Index)
            return field.get();
    return nullptr;
}

TCustomReportField* TCustomReportFieldList::Add(QChar Code, const char* Caption, const char* Units,
                                                int Decimals)
{
    FList.push_back(std::make_unique<TCustomReportField>(Code, QString::fromUtf8(Caption),
                                                         QString::fromUtf8(Units), Decimals));
    return FList.back().get();
}

TCustomReportFarmFields::TCustomReportFarmFields()
    : FStartCover(Add(QLatin1Char('A'), "Cover (kg/ha)", "kg/ha", 0)),
      FStartMinCover(Add(QLatin1Char('B'), "Min. Cover (kg/ha)", "kg/ha", 0)),
      FPastureGrowth(Add(QLatin1Char('C'), "Past. Gr. (kgDM/ha/d)", "kg/ha/d", 1))
{}

TCustomReportMobFields::TCustomReportMobFields()
{
    // The getters read these fields by position, EndNumber at 0 to Deaths at 13, so inserting or
    // reordering here shifts what they return.
    Add(QLatin1Char('D'), "End Number", "", 0);
    Add(QLatin1Char('E'), "End Live Wt (kg)", "kg", 0);
    Add(QLatin1Char('F'), "LW Gain (kg/d)", "kg/d", 1);
    Add(QLatin1Char('G'), "Intake (kg/hd/d)", "kg/h/d", 1);
    Add(QLatin1Char('H'), "Sales", "", 0);
    Add(QLatin1Char('I'), "Sale kg (Lwt)", "kg/hd", 0);
    Add(QLatin1Char('J'), "Sale $/hd", "$/hd", 0);
    Add(QLatin1Char('K'), "Purchases", "", 0);
    Add(QLatin1Char('L'), "Purchase kg (Lwt)", "kg/hd", 0);
    Add(QLatin1Char('M'), "Purchase $/hd", "$/hd", 0);
    Add(QLatin1Char('N'), "Transfers Out", "", 0);
    Add(QLatin1Char('O'), "Transfers In", "", 0);
    Add(QLatin1Char('P'), "Weanings", "", 0);
    Add(QLatin1Char('Q'), "Deaths", "", 0);
}
