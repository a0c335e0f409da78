/*
 * Builds a farm's expense budget from a fixed table of lines and works out each line's cost for a
 * year, a month, a hectare or a stock unit. An ordinary line turns its value into dollars through
 * its denominator and, where needed, the divisors of the plan set on the whole budget. A subtotal
 * asks the budget instead, which adds up the ordinary lines of the category. Timing then places a
 * yearly amount in months, except where the model supplies the monthly figure. The tables, the
 * default budget and the streams all share one line order.
 */
#include "finance/Expenses.h"

#include "core/calendar/DateText.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"

#include <QStringList>

#include <utility>

namespace {

// The index serves only to repeat the expression: 0 to 11 give twelve ticks, each constructed with
// the same parent.
template<std::size_t... I>
std::array<TUndoBoolean, sizeof...(I)> MakeMonths(TUndoObject* Parent, std::index_sequence<I...>)
{
    return {{(static_cast<void>(I), TUndoBoolean(Parent))...}};
}

struct TLineInfo
{
    const char* Caption;
    TExpCategory Category;
    TExpModel Model;
    bool IsTotal;
    bool TwiceYearly;
};

// A row's position is its line index, counted from 0. DefaultBudget and the stream order depend on
// it, so a row inserted in the middle would shift default and stored amounts onto other lines.
// Subtotals are summed by category, not by position.
constexpr std::array<TLineInfo, TExpenses::LineCount> Lines{{
    {"Wages", ecLabour, emNone, false, false},
    {"Management Wage", ecLabour, emNone, false, false},
    {"Wages", ecLabour, emNone, true, false},
    {"Animal Health", ecStock, emHealth, false, false},
    {"Shearing", ecStock, emShear, false, false},
    {"Velveting", ecStock, emVelvet, false, false},
    {"Stock", ecStock, emNone, true, false},
    {"Conservation", ecSupp, emCons, false, false},
    {"Cash Crops", ecSupp, emCash, false, false},
    {"Forage Crops", ecSupp, emForage, false, false},
    {"Purchased Feeds", ecSupp, emFeed, false, false},
    {"Regrassing", ecSupp, emRegrassing, false, false},
    {"Feed/Crops", ecSupp, emNone, true, false},
    {"Grazing", ecGrazing, emGrazing, false, false},
    {"Grazing", ecGrazing, emNone, true, false},
    {"Fertiliser (Excl. N)", ecFert, emNone, false, true},
    {"Nitrogen", ecFert, emNitrogen, false, false},
    {"Fertiliser", ecFert, emNone, true, false},
    {"Irrigation", ecOtherOp, emNone, false, false},
    {"Weed & Pest", ecOtherOp, emNone, false, false},
    {"Vehicles", ecOtherOp, emNone, false, false},
    {"Fuel", ecOtherOp, emNone, false, false},
    {"R&M Land & Buildings", ecOtherOp, emNone, false, false},
    {"R&M Plant & Equpiment", ecOtherOp, emNone, false, false},
    {"Freight", ecOtherOp, emNone, false, false},
    {"Electricity", ecOtherOp, emNone, false, false},
    {"Other Farm Working", ecOtherOp, emNone, true, false},
    {"Administration", ecOverhead, emNone, false, false},
    {"Insurance", ecOverhead, emNone, false, true},
    {"ACC", ecOverhead, emNone, false, true},
    {"Rates", ecOverhead, emNone, false, true},
    {"Overheads", ecOverhead, emNone, true, false},
    {"Depreciation", ecDepreciation, emNone, false, false},
    {"Operating Expenses", ecWorking, emNone, true, false},
    {"Lease", ecOther, emNone, false, false},
    {"Interest", ecOther, emNone, false, true},
    {"Principal", ecOther, emNone, false, true},
    {"Drawings", ecOther, emNone, false, true},
    {"Taxation", ecOther, emNone, false, true},
    {"Other Expenses", ecOther, emNone, true, false},
    {"Expenses", ecAll, emNone, true, false},
}};

// Indexed by the value of TExpCategory, so the texts must keep the order of that enum.
constexpr std::array<const char*, 11> CategoryTexts{
    "Wages",     "Stock",        "Feed",    "Grazing", "Fertiliser", "Other Farm Working Expenses",
    "Overheads", "Depreciation", "Working", "Other",   "Total"};

// The default budget: a line's denominator and value.
struct TDefaultLine
{
    // The index into Lines: 15 is "Fertiliser (Excl. N)", which starts at $540 per hectare.
    int Line;
    TExpDenom Denom;
    float Value;
};

// Every other line keeps $0 in total.
constexpr std::array<TDefaultLine, 25> DefaultBudget{{
    {0, edPerSU, 32},   {1, edPerSU, 50},   {3, edModel, 0},    {4, edModel, 0},   {5, edModel, 0},
    {7, edModel, 0},    {8, edModel, 0},    {9, edModel, 0},    {10, edModel, 0},  {11, edModel, 0},
    {13, edModel, 0},   {16, edModel, 0},   {15, edPerHa, 540}, {18, edTotal, 0},  {19, edPerHa, 27},
    {20, edPerHa, 88},  {21, edPerHa, 100}, {22, edPerHa, 200}, {23, edPerHa, 50}, {24, edPerSU, 10},
    {27, edPerHa, 110}, {28, edPerHa, 18},  {29, edPerSU, 1},   {30, edPerHa, 95}, {32, edPerHa, 350},
}};

// Lines the current layout holds beyond those of the files of 6337 to 6404
// and of the 6.3.71 program.
constexpr int OlderExpenseLineCount = 36;

// Checks the byte before it is used as a TExpDenom: 0 to 4 pass, edNone included, and 5 or more is
// reported as damage.
std::uint8_t ReadDenom(TStream& Stream)
{
    const std::uint8_t value = Stream.ReadByte();
    if (value >= ExpDenomCount)
        TStream::Damaged(QStringLiteral("it names an unknown kind of expense amount (%1)").arg(value));
    return value;
}

} // namespace

TExpenseTiming::TExpenseTiming(TUndoObject* AParent)
    : TUndoObject(AParent), FMonths(MakeMonths(this, std::make_index_sequence<12>()))
{
    TSuppressScope quiet(*this);
    SelectAll();
}

// Subtracting 1 before the remainder keeps December at 12: 24 gives 23 % 12 + 1 = 12, and 25 gives
// 1. Months below 1 come back unchanged, so the callers test for them before indexing.
int TExpenseTiming::Wrap(int Month)
{
    return Month > 12 ? (Month - 1) % 12 + 1 : Month;
}

bool TExpenseTiming::ByMonth(int Month) const
{
    Month = Wrap(Month);
    return Month >= 1 && FMonths[static_cast<std::size_t>(Month - 1)].Value();
}

void TExpenseTiming::SetByMonth(int Month, bool Value)
{
    Month = Wrap(Month);
    if (Month >= 1)
        FMonths[static_cast<std::size_t>(Month - 1)].SetValue(Value);
}

int TExpenseTiming::Count() const
{
    int count = 0;
    for (const TUndoBoolean& month : FMonths)
        count += month.Value() ? 1 : 0;
    return count;
}

int TExpenseTiming::First() const
{
    for (int m = 1; m <= 12; ++m)
        if (ByMonth(m))
            return m;
    return 0;
}

// Two or four ticks count as regular only when evenly spaced from the first. April and October
// give efSixMonth, April and September efCustom. A step past December wraps to a month before the
// first tick, which is unticked, so it cannot match by mistake. With no ticks the result is
// efCustom.
TExpFreq TExpenseTiming::Frequency() const
{
    const int first = First();
    switch (Count()) {
    case 12:
        return efMonth;
    case 1:
        return efYear;
    case 2:
        return ByMonth(first + 6) ? efSixMonth : efCustom;
    case 4:
        return ByMonth(first + 3) && ByMonth(first + 6) && ByMonth(first + 9) ? efQuarter : efCustom;
    default:
        return efCustom;
    }
}

QString TExpenseTiming::AsString() const
{
    if (Frequency() == efMonth)
        return QStringLiteral("Monthly");
    QStringList names;
    // Stops at the fourth name; Count() below then tells whether others were left out. The year
    // 2000 only serves to make a date from the month.
    for (int m = 1; m <= 12 && names.size() < 4; ++m)
        if (ByMonth(m))
            names << FormatDateTime(QStringLiteral("mmm"), EncodeDate(2000, m, 1));
    QString text = names.join(QStringLiteral(", "));
    if (Count() > 4)
        text += QStringLiteral(", ...");
    return text;
}

void TExpenseTiming::SelectAll()
{
    for (TUndoBoolean& month : FMonths)
        month.SetValue(true);
}

void TExpenseTiming::Clear()
{
    for (TUndoBoolean& month : FMonths)
        month.SetValue(false);
}

void TExpenseTiming::SetTwiceYearly()
{
    // A new timing has all twelve months ticked, so they must be cleared before two are chosen.
    Clear();
    SetByMonth(4, true);
    SetByMonth(10, true);
}

void TExpenseTiming::ReadStream(TStream& Stream)
{
    for (TUndoBoolean& month : FMonths)
        month.ReadStream(Stream);
}

void TExpenseTiming::WriteStream(TStream& Stream)
{
    for (TUndoBoolean& month : FMonths)
        month.WriteStream(Stream);
}

TExpenseField::TExpenseField(TExpenses* AParent, TExpCategory ACategory, const QString& ACaption,
                             TExpModel AModelState, bool AIsTotal)
    : TUndoObject(AParent), FCategory(ACategory), FCaption(ACaption), FDenom(this), FLastDenom(this),
      FValue(this), FModelState(AModelState), FIsTotal(AIsTotal), FTiming(this)
{
    TSuppressScope quiet(*this);
    FDenom.SetValue(edTotal);
    FLastDenom.SetValue(edTotal);
}

// The cast is unchecked. It holds because the constructor accepts only a TExpenses as parent.
const TExpenses& TExpenseField::Set() const
{
    return *static_cast<const TExpenses*>(Parent());
}

// The prefix tells apart lines with the same table caption, such as "Wages" and "Total Wages".
QString TExpenseField::Caption() const
{
    return FIsTotal ? QStringLiteral("Total ") + FCaption : FCaption;
}

QString TExpenseField::CategoryAsString() const
{
    return QString::fromLatin1(CategoryTexts.at(FCategory));
}

void TExpenseField::SetDenom(TExpDenom Value)
{
    // Setting the same denominator again must not overwrite LastDenom. After a change from edPerSU
    // to edPerHa, a second edPerHa still leaves edPerSU there.
    if (Value == Denom())
        return;
    // Saved first, because Denom() reads the field that the next line replaces.
    FLastDenom.SetValue(Denom());
    FDenom.SetValue(Value);
}

// Lines hold no plan of their own, so one SetPlan on the set serves them all. The set keeps a bare
// pointer and does not own the plan.
IExpensePlan* TExpenseField::Plan() const
{
    return Set().Plan();
}

// The multiplier that turns the value into dollars a year: $32 per stock unit with 5000 units
// makes $160,000. Without a plan the per-unit kinds give 0. edNone also ends at 0, which keeps
// such a line out of the sums.
float TExpenseField::Factor() const
{
    IExpensePlan* plan = Plan();
    switch (Denom()) {
    case edTotal:
        return 1;
    case edPerSU:
        return plan ? plan->DenomSU() : 0;
    case edPerHa:
        return plan ? plan->DenomArea() : 0;
    default:
        return 0;
    }
}

float TExpenseField::Total() const
{
    // The model case comes first because Factor gives 0 for edModel.
    if (Denom() == edModel)
        return ModelValue(0);
    if (FIsTotal)
        return Set().Total(FCategory);
    return Value() * Factor();
}

// The number is stored as entered and the denominator changed to match; the former value is not
// converted. SetPerHa and SetPerSU work the same way.
void TExpenseField::SetTotal(float Value)
{
    SetValue(Value);
    SetDenom(edTotal);
}

float TExpenseField::PerHa() const
{
    if (FIsTotal)
        return Set().PerHa(FCategory);
    // An amount entered per hectare is returned as it stands, with no plan needed and no rounding
    // from multiplying and dividing by the area. Others are derived: $200,000 over 200 hectares
    // gives $1000.
    if (Denom() == edPerHa)
        return Value();
    const float area = Plan() ? Plan()->DenomArea() : 0;
    return area > 0 ? Total() / area : 0;
}

void TExpenseField::SetPerHa(float Value)
{
    SetValue(Value);
    SetDenom(edPerHa);
}

float TExpenseField::PerSU() const
{
    if (FIsTotal)
        return Set().PerSU(FCategory);
    if (Denom() == edPerSU)
        return Value();
    const float units = Plan() ? Plan()->DenomSU() : 0;
    return units > 0 ? Total() / units : 0;
}

void TExpenseField::SetPerSU(float Value)
{
    SetValue(Value);
    SetDenom(edPerSU);
}

float TExpenseField::TotalByMonth(int MonthCode) const
{
    if (Denom() == edModel)
        return ModelValue(MonthCode);
    // A ticked month means Count() is at least 1, so the division cannot be by zero. With $1200
    // ticked for April and October, code 200504 gives $600 and 200505 gives 0.
    if (FTiming.ByMonth(MonthCode % 100))
        return Total() / static_cast<float>(FTiming.Count());
    return 0;
}

float TExpenseField::ModelValue(int MonthCode) const
{
    if (FModelState == emNone || !Plan())
        return 0;
    return Plan()->ModelExpense(FModelState, MonthCode);
}

void TExpenseField::ReadStream(TStream& Stream)
{
    // Written straight to the field, since SetDenom would put the line's previous denominator into
    // LastDenom. Files up to 6339 have no LastDenom, and the line then keeps the one it had.
    FDenom.SetValue(ReadDenom(Stream));
    if (ReadingFileVersion > 6339)
        FLastDenom.SetValue(ReadDenom(Stream));
    FValue.ReadStream(Stream);
}

void TExpenseField::WriteStream(TStream& Stream)
{
    FDenom.WriteStream(Stream);
    FLastDenom.WriteStream(Stream);
    FValue.WriteStream(Stream);
}

TExpenses::TExpenses(TUndoObject* AParent) : TFarmObject(AParent), FSystem(this)
{
    TSuppressScope quiet(*this);
    FList.reserve(Lines.size());
    for (const TLineInfo& line : Lines) {
        auto field = std::make_unique<TExpenseField>(this, line.Category, QString::fromLatin1(line.Caption),
                                                     line.Model, line.IsTotal);
        if (line.TwiceYearly)
            field->Timing().SetTwiceYearly();
        FList.push_back(std::move(field));
    }
}

TExpenses::~TExpenses() = default;

// Adds one figure of each ordinary line in the category. Depreciation, for example, counts towards
// ecDepreciation, ecWorking and ecAll, but Interest only towards ecOther and ecAll.
template<class TLineValue> float TExpenses::Sum(TExpCategory Category, TLineValue Value) const
{
    float sum = 0;
    for (const auto& line : FList) {
        // Subtotals must be skipped: they would count their lines twice, and asking one for its
        // figure would call back into this sum without end.
        if (line->IsTotal())
            continue;
        if (line->Category() == Category || Category == ecAll ||
            (Category == ecWorking && line->Category() != ecOther))
            sum += Value(*line);
    }
    return sum;
}

float TExpenses::Total(TExpCategory Category) const
{
    return Sum(Category, [](const TExpenseField& Line) { return Line.Total(); });
}

// Adds the lines' own per-hectare figures instead of dividing the total, so amounts entered per
// hectare count even when no plan is set.
float TExpenses::PerHa(TExpCategory Category) const
{
    return Sum(Category, [](const TExpenseField& Line) { return Line.PerHa(); });
}

float TExpenses::PerSU(TExpCategory Category) const
{
    return Sum(Category, [](const TExpenseField& Line) { return Line.PerSU(); });
}

void TExpenses::ReadStream(TStream& Stream)
{
    TFarmObject::ReadStream(Stream);
    FSystem.ReadStream(Stream);
    // The files of 6337 to 6404 hold 36 lines; the current layout (only
    // copies made through a stream) all of them, so that a copy loses none.
    const int lines = ReadingFileVersion > 6404 ? LineCount : OlderExpenseLineCount;
    for (int i = 0; i < lines; ++i)
        FList[static_cast<std::size_t>(i)]->ReadStream(Stream);
}

void TExpenses::WriteStream(TStream& Stream)
{
    // Name, System and lines must go out in the order that ReadStream takes them.
    TFarmObject::WriteStream(Stream);
    FSystem.WriteStream(Stream);
    const int lines = SaveAs6371 ? OlderExpenseLineCount : LineCount;
    for (int i = 0; i < lines; ++i)
        FList[static_cast<std::size_t>(i)]->WriteStream(Stream);
}

TExpensesList::TExpensesList(TUndoObject* AParent) : TTypedList(AParent, ClassOf<TExpenses>()) {}

TExpenses* TExpensesList::AddBlankExpenses()
{
    TExpenses* expenses = AddItem();
    expenses->SetName(QStringLiteral("Expenses"));
    return expenses;
}

TExpenses* TExpensesList::AddDefaultExpenses()
{
    TExpenses* expenses = AddBlankExpenses();
    for (const TDefaultLine& line : DefaultBudget) {
        TExpenseField* field = expenses->Fields(line.Line);
        // SetDenom, unlike a direct write, records edTotal as LastDenom for each line that moves
        // away from it.
        field->SetValue(line.Value);
        field->SetDenom(line.Denom);
    }
    return expenses;
}

// Comes to 4 + 1 + 36 × 5 = 185 bytes. The current layout, with 41 lines of 6 bytes, needs at
// least 251, so the older one sets the minimum.
qint64 TExpensesList::MinItemBytes() const
{
    // The name, System and the older layout's 36 lines without LastDenom.
    return 4 + 1 + OlderExpenseLineCount * (1 + 4);
}

// Compares pointers, not contents: another set with equal amounts does not count. A set that
// belongs to no farm is not in use.
bool TExpenses::IsInUse()
{
    TFarm* farm = Farm();
    if (!farm)
        return false;
    for (int i = 0; i < farm->Plans().Count(); ++i)
        if (farm->Plans().Plans(i)->Expenses() == this)
            return true;
    return false;
}

void TExpenses::NotifyChange()
{
    TFarmObject::NotifyChange();
    // A set that no plan budgets by affects no plan's results, so they are left standing.
    if (TFarm* farm = Farm(); farm && IsInUse())
        farm->TouchFinancial();
}
