/*
 * Works out what a change in stock numbers does to a farm's margin and answers in JSON text.
 * RunModel fills the given farm with standard content, adds the base enterprises, sets the
 * region's growth and matches it to demand, then takes the gross margin before and after the
 * numbers change. The JSON is written after the change, so its cover and demand are read with the
 * modified stock in place. Visitor details lead to notes and an archive file, and the undo history
 * is purged last. The other methods look up the built-in tables, pass scaling on, read typed
 * numbers and find the archive folder.
 */
#include "lite/standard/ShowdayProModel.h"

#include "core/app/RuveloPersist.h"
#include "core/app/TextRoutines.h"
#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/Note.h"
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "core/undo/Clock.h"
#include "lite/standard/FarmGenerator.h"
#include "lite/standard/ShowdayResults.h"
#include "livestock/Enterprise.h"
#include "pasture/BlockList.h"
#include "pasture/model/PastureModel.h"

#include <QDir>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct TRegion
{
    const char* Name;
    // kg DM per ha a day, July to June.
    const char* Rates;
};

// A row's position is the region number that callers pass and GetRegionName shows, so moving a row
// changes what that number means. RunModel needs twelve comma-separated numbers in a row; with
// fewer it would leave the block's growth as built.
const TRegion Regions[TShowdayProModel::RegionCount] = {
    {"Northland (fertile)", "013,020,034,040,042,048,038,032,028,023,019,019"},
    {"Northland (other)", "011,017,027,034,038,036,020,016,020,018,016,014"},
    {"Waikato/King Country", "012,021,032,047,051,040,030,019,017,020,013,010"},
    {"Waikato (dairy)", "015,025,048,056,065,060,048,042,038,031,022,015"},
    {"Bay of Plenty", "012,023,039,051,041,042,035,030,027,020,014,012"},
    {"Central NI", "005,012,030,042,045,051,034,019,023,024,011,005"},
    {"HB/East Coast (fertile)", "013,021,032,047,055,044,030,027,035,029,022,014"},
    {"HB/East Coast (dry)", "013,018,030,040,035,022,019,019,024,025,021,014"},
    {"Taranaki (hill)", "005,005,009,017,039,058,057,039,024,016,012,007"},
    {"Taranaki (dairy)", "011,019,035,051,052,049,040,032,033,027,018,011"},
    {"Wanganui (flats)", "018,019,038,055,054,057,056,027,023,029,021,016"},
    {"Wanganui (hill)", "012,011,021,033,047,039,031,017,014,016,013,010"},
    {"Manawatu (flat)", "016,021,034,046,052,052,044,037,038,024,020,016"},
    {"Manawatu (sand)", "005,008,021,029,028,022,017,018,015,014,015,012"},
    {"Manawatu (hill)", "010,011,020,030,046,047,038,022,026,018,011,009"},
    {"Wairarapa (fertile)", "014,029,042,061,050,031,026,022,022,024,019,019"},
    {"Wairarapa (dry)", "006,012,019,034,035,026,017,012,016,013,010,008"},
    {"Marlborough (dry)", "003,011,028,044,028,018,013,011,011,014,009,003"},
    {"West Coast SI", "005,011,022,035,050,039,035,036,030,019,011,007"},
    {"Canterbury (deep soils)", "007,008,037,057,056,056,050,039,031,018,010,007"},
    {"Canterbury (stony)", "005,007,028,041,036,029,020,014,015,012,007,006"},
    {"Canterbury (hill)", "003,005,008,020,036,051,034,037,016,007,004,002"},
    {"Otago (south)", "006,009,027,051,051,045,035,030,022,015,009,006"},
    {"Otago (eastern)", "005,008,022,047,058,042,031,025,025,018,007,003"},
    {"Otago (central)", "000,000,012,020,018,014,012,007,006,004,001,000"},
    {"Southland (fertile)", "007,010,034,058,062,061,055,053,040,023,012,007"},
    {"Southland (northern)", "004,006,022,047,057,041,033,027,023,016,009,005"},
};

struct TEnterpriseNames
{
    // As the show-day window lists them.
    const char* Name;
    // As the result text names them.
    const char* ShortName;
};

// The rows stand in the order of the generator's index. RunModel hands the same number to
// AddStandardEnterprise and to the name lookups, so a row out of place would put one enterprise's
// name on another's figures.
const TEnterpriseNames EnterpriseNames[TFarmGenerator::StandardEnterpriseCount] = {
    {"Breeding Ewes - Lambs Store", "Ewes Lambs Store"},
    {"Breeding Ewes - Lambs Prime", "Ewes Lambs Prime"},
    {"Breeding Cows - Breed Replacements", "Cows Breed Repl"},
    {"Breeding Cows - Buy Replacements", "Cows Buy Repl"},
    {"Bulls - 100 kg Calves to 18 mths", "Bull Calves"},
    {"Bulls - 200 kg Weaners to 18 mths", "Bull Weaners"},
    {"Bulls - Yearlings to 2 year old", "Bull Yearlings"},
    {"Bulls - 18 mth to 2 year old", "Bulls 18 mth"},
    {"Heifers - Weaners to 18 mths", "Heifers"},
    {"Steers - Weaners to 2 year old", "Steers"},
    {"Trading Lambs - Summer", "Lambs Summer"},
    {"Trading Lambs - Winter", "Lambs Winter"},
    {"Dairy Grazers - Calves", "Dairy Calves"},
    {"Dairy Grazers - Yearlings", "Dairy Yearlings"},
    {"Dairy Grazers - Winter Cows", "Dairy Cows"},
};

// The result text ends its lines with a carriage return alone.
const QString LineEnd = QStringLiteral("\r");
const QString LocalTest = QStringLiteral("LOCAL_TEST");
constexpr double DefaultArea = 100;
constexpr int YearMonths = 12;

// With "." as the decimal separator whatever the locale, for a client that
// reads JSON; halves away from zero.
QString PointNumber(double Value, int Decimals)
{
    // Rounds before formatting: 2.25 to one decimal goes through 22.5 and 23 to 2.3. A small
    // negative such as -0.04 rounds to minus zero, which the test below turns into 0 so that the
    // text does not read "-0.0".
    const double scale = std::pow(10.0, Decimals);
    const double rounded = std::round(Value * scale) / scale;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', Decimals);
}

bool Given(const QString& Detail)
{
    const QString trimmed = Detail.trimmed();
    return !trimmed.isEmpty() && trimmed != QLatin1String("-1");
}

// The run's months from its first, twelve of them.
std::array<int, YearMonths> RunYear(TFarm& Farm)
{
    // Starts from the farm's own run, so it must follow FillStandardFarm, which sets that run.
    // Item 0 is then July and item 11 June, the order of the regions' rates.
    std::array<int, YearMonths> codes{};
    int code = Farm.OwnCalendar()->Run().Start1Code();
    for (int& c : codes) {
        c = code;
        code = NextMonthCode(code);
    }
    return codes;
}

QString Joined(const QStringList& Items)
{
    return Items.join(QStringLiteral(", "));
}

} // namespace

QString TShowdayProModel::RunModel(TFarm& AFarm, const TSlots& AEnt, const TSlots& ABase,
                                   const TSlots& AModified, double Area, int Region, const QString& AName,
                                   const QString& AEmail, const QString& APhone)
{
    const bool details = Given(AName) || Given(AEmail) || Given(APhone);
    AFarm.AppendTrace(QStringLiteral("SH1"));
    // A negative base counts as none: the slot's enterprise, if any, comes
    // in with the modified numbers.
    TSlots base{};
    for (int i = 0; i < SlotCount; ++i)
        base[i] = std::max(ABase[i], 0);
    // An area of 0 is kept: the block is scaled by 0, and the demand figures further down are
    // divided by 100 instead.
    const double area = Area < 0 ? DefaultArea : Area;
    QString detailText;
    if (details) {
        for (int i = 0; i < SlotCount; ++i) {
            if (AEnt[i] < 0)
                continue;
            detailText += GetEnterpriseName(AEnt[i]) + LineEnd + QStringLiteral("Base: ") +
                          QString::number(base[i]) + QStringLiteral("Modified: ") +
                          QString::number(AModified[i]) + LineEnd;
        }
        detailText += QStringLiteral("Area: ") + PointNumber(area, 1) + LineEnd + QStringLiteral("Region: ") +
                      GetRegionName(Region) + LineEnd + QStringLiteral("Name: ") + AName + LineEnd +
                      QStringLiteral("Email: ") + AEmail + LineEnd + QStringLiteral("Phone: ") + APhone +
                      LineEnd;
    }
    AFarm.AppendTrace(QStringLiteral("SH2"));

    TFarmGenerator generator;
    std::array<TEnterprise*, SlotCount> enterprises{};
    TPlan* plan = nullptr;
    {
        TSuspendScope suspend(AFarm);
        AFarm.AppendTrace(QStringLiteral("SH2A"));
        // Must come before the first enterprise is added, since it replaces the farm's content.
        generator.FillStandardFarm(AFarm);
        AFarm.AppendTrace(QStringLiteral("SH2B"));
        // A slot with no base stays null here and joins only after the first margin, so that the
        // enterprise's whole margin counts as change.
        for (int i = 0; i < SlotCount; ++i)
            if (AEnt[i] >= 0 && base[i] > 0)
                enterprises[i] = generator.AddStandardEnterprise(AFarm, AEnt[i], base[i]);
        plan = AFarm.Plans().ActualOrPlan();
        TBlock* block = plan->Blocks().Count() > 0 ? plan->Blocks().Blocks(0) : nullptr;
        // The area test keeps a zero out of the division. With the standard block of 100 ha, an
        // area of 250 gives a factor of 2.5.
        if (block && block->Area() > 0)
            ScaleBlock(*block, static_cast<float>(area / block->Area()));
        // An unknown region gives an empty text, which splits into fewer than twelve items, so the
        // block keeps the growth it was built with.
        const QStringList rates = GetRegionPGR(Region).split(QLatin1Char(','));
        if (block && rates.size() >= YearMonths) {
            const std::array<int, YearMonths> codes = RunYear(AFarm);
            for (int i = 0; i < YearMonths; ++i)
                block->SetPGRBase(codes[i], 0, static_cast<float>(StrToIntOrZero(rates[i])));
        }
    }
    AFarm.AppendTrace(QStringLiteral("SH3"));
    // Runs once, after the region's rates are in and while the plan holds only the base stock. It
    // is not repeated when the numbers change: a second match would fit the growth to the new
    // stock, and the margins would no longer compare the two on the same pasture.
    plan->MatchGrowthToDemand();
    AFarm.AppendTrace(QStringLiteral("SH4"));

    const float baseMargin = PlanGrossMargin(*plan);
    AFarm.AppendTrace(QStringLiteral(" GM1 ") + PointNumber(baseMargin, 0) + QStringLiteral(" "));
    AFarm.AppendTrace(QStringLiteral("SH5"));
    for (int i = 0; i < SlotCount; ++i) {
        if (AEnt[i] < 0)
            continue;
        // With base 200, a modified 300 scales by 1.5 and 0 scales by 0, while 200 or -1 leaves
        // the enterprise as it is. With base 0, a modified 50 adds the enterprise now. The pointer
        // is filled in the first case because the base stock was added under the same test, a base
        // above 0.
        if (base[i] > 0 && AModified[i] >= 0 && AModified[i] != base[i])
            ScaleEnterprise(*enterprises[i], static_cast<float>(AModified[i]) / static_cast<float>(base[i]));
        else if (base[i] == 0 && AModified[i] > 0)
            enterprises[i] = generator.AddStandardEnterprise(AFarm, AEnt[i], AModified[i]);
    }
    const float modifiedMargin = PlanGrossMargin(*plan);
    AFarm.AppendTrace(QStringLiteral(" GM2 ") + PointNumber(modifiedMargin, 0) + QStringLiteral(" "));
    AFarm.AppendTrace(QStringLiteral("SH6"));

    const std::array<int, YearMonths> codes = RunYear(AFarm);
    QString result = QStringLiteral("{") + LineEnd;
    QStringList growth;
    for (int code : codes)
        growth << PointNumber(plan->Blocks().PGRBase(code, 0), 1);
    result += QStringLiteral("\"pasture\": [") + Joined(growth) + QStringLiteral("],") + LineEnd;
    AFarm.AppendTrace(QStringLiteral("SH7"));
    result += QStringLiteral("\"cover\": [");
    TModelPeriodList& model = plan->Model().Periods();
    // Writes twelve opening covers; the last month's closing cover follows as the thirteenth
    // value, which is why a comma can stand after the twelfth. A month the model does not have
    // counts as 0.
    for (int code : codes) {
        TModelPeriodSet* month = model.MonthsByCode(code, 0);
        result += PointNumber(month ? month->Data().Pasture().StartCover() : 0, 0) + QStringLiteral(", ");
    }
    TModelPeriodSet* last = model.MonthsByCode(codes.back(), 0);
    result +=
        PointNumber(last ? last->Data().Pasture().FinishCover() : 0, 0) + QStringLiteral("],") + LineEnd;
    AFarm.AppendTrace(QStringLiteral("SH8"));
    const double perHa = area > 0 ? area : DefaultArea;
    // Counts the enterprises written, not the slots: with only slots 0 and 3 in use, the keys are
    // ent0 and ent1.
    int block = 0;
    for (int i = 0; i < SlotCount; ++i) {
        if (AEnt[i] < 0 || (base[i] <= 0 && AModified[i] <= 0))
            continue;
        QStringList demand;
        for (int code : codes)
            demand << PointNumber(enterprises[i] ? EnterpriseDailyDemand(*enterprises[i], code) / perHa : 0,
                                  1);
        // A negative modified number means unchanged, so base 150 with -1 gives a current of 150,
        // beside a max of 300. The comma that closes an entry needs no special case for the last
        // one, as "dollars" follows.
        const int current = AModified[i] < 0 ? base[i] : AModified[i];
        result += QStringLiteral("\"ent%1\": {").arg(block++) + QStringLiteral("\"name\": \"") +
                  GetEnterpriseShortName(AEnt[i]) + QStringLiteral("\",") + QStringLiteral("\"min\": 0,") +
                  QStringLiteral("\"max\": ") + QString::number(2 * base[i]) + QStringLiteral(",") +
                  QStringLiteral("\"current\": ") + QString::number(current) + QStringLiteral(",") +
                  QStringLiteral("\"demand\": [") + Joined(demand) + QStringLiteral("]},") + LineEnd;
    }
    result += QStringLiteral("\"dollars\": ") + PointNumber(modifiedMargin - baseMargin, 0) + LineEnd;
    result += QStringLiteral("}");
    AFarm.AppendTrace(QStringLiteral("SH9"));
    AFarm.SetSHDollars(modifiedMargin - baseMargin);

    if (details) {
        // The notes go in before the save, so the archived file carries the answer and the
        // visitor's details.
        AFarm.Notes().AddItem()->SetContent(result);
        AFarm.Notes().AddItem()->SetContent(detailText);
        if (AName.trimmed() != LocalTest) {
            const QString folder = ArchiveFolder();
            const QString file =
                DateTimeToQt(Now()).toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QStringLiteral(".tvn");
            try {
                // Thrown to the handler just below, so a folder that cannot be made is reported
                // like a failed save and the run still reaches the purge and returns its answer.
                // Exceptions of other types are not caught here and skip both.
                if (!QDir().mkpath(folder))
                    throw EInOutError(QStringLiteral("Cannot make the folder \"%1\"").arg(folder));
                AFarm.SaveToFile(QDir(folder).filePath(file));
            } catch (const EInOutError& e) {
                // The visitor's answer stands; the archive copy is lost.
                UserInterface().ShowMessageBox(e.Message(), mkError);
            }
        }
    }
    // Everything up to and including this moment: the build cannot be undone.
    AFarm.Purge(std::nextafter(Now(), std::numeric_limits<TDateTime>::infinity()));
    AFarm.AppendTrace(QStringLiteral("SH10"));
    return result;
}

void TShowdayProModel::ScaleBlock(TBlock& Block, float Factor)
{
    Block.Scale(Factor);
}

// The factor is relative to the present numbers, not to the standard base size: once 200 head have
// been scaled to 300, going back takes 200 / 300.
void TShowdayProModel::ScaleEnterprise(TEnterprise& Enterprise, float Factor)
{
    TFarmGenerator::ScaleEnterprise(Enterprise, Factor);
}

QString TShowdayProModel::GetRegionPGR(int Region)
{
    // RunModel passes its caller's number on untested, so this test is what keeps the index inside
    // the table.
    if (Region < 0 || Region >= RegionCount)
        return QString();
    return QString::fromLatin1(Regions[Region].Rates);
}

QString TShowdayProModel::GetRegionName(int Region)
{
    if (Region < 0 || Region >= RegionCount)
        return QString::number(Region) + QStringLiteral(" ?");
    return QString::number(Region) + QLatin1Char(' ') + QString::fromLatin1(Regions[Region].Name);
}

QString TShowdayProModel::GetEnterpriseName(int Index)
{
    if (Index < 0 || Index >= TFarmGenerator::StandardEnterpriseCount)
        return QString::number(Index) + QLatin1Char(' ');
    return QString::number(Index) + QLatin1Char(' ') + QString::fromLatin1(EnterpriseNames[Index].Name);
}

QString TShowdayProModel::GetEnterpriseShortName(int Index)
{
    if (Index < 0 || Index >= TFarmGenerator::StandardEnterpriseCount)
        return QString();
    return QString::fromLatin1(EnterpriseNames[Index].ShortName);
}

QString TShowdayProModel::ArchiveFolder()
{
    // Read from the settings at the call and not held, so a changed setting counts from the next
    // archived farm. The folder is not made here; RunModel makes it before saving.
    const QString folder = RuveloPersist().AsString(QStringLiteral("ShowdayArchiveDir"));
    if (!folder.isEmpty())
        return folder;
    return QDir(RuveloPersist().AsString(QStringLiteral("DataDir")))
        .filePath(QStringLiteral("Showday Archive"));
}

int TShowdayProModel::TypedNumber(const QString& Text)
{
    // RunModel takes 0 as a real number: as a base it keeps the slot out of the first margin, as a
    // modified number it scales the base stock by 0. Only a negative modified number means keep
    // the base.
    return StrToIntOrZero(Text);
}

double TShowdayProModel::TypedArea(const QString& Text)
{
    // A 0 is likewise taken as an area of 0 ha, not as the 100 ha that a negative area stands for.
    return StrToFloatOrZero(Text);
}
