/*
 * Implements the grazing contracts, whose fees are held in undoable values by age band, by month
 * or as a single value. The concrete kinds supply ContractType, from which the base class derives
 * the group, and their fee lists all pass through FeesText to become one line of text. Reading and
 * writing take the identifier, the base record and then the fees, in an order that both sides must
 * keep.
 */
#include "core/prices/Contract.h"

#include "core/app/NumberText.h"
#include "core/stream/FileVersion.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// Both limits are inclusive; the message carries the name, the index and the limits.
void CheckRange(int Index, int Low, int High, const char* What)
{
    if (Index < Low || Index > High)
        throw std::out_of_range(std::string(What) + " " + std::to_string(Index) + " outside " +
                                std::to_string(Low) + " to " + std::to_string(High));
}

QString FeeText(float Fee)
{
    // The test is on the stored value, not on the printed text: 5.001 is not whole and takes the
    // two-decimal pattern.
    return FormatFloat(Fee == std::trunc(Fee) ? QStringLiteral("$0") : QStringLiteral("$0.00"), Fee);
}

// Sets the fee at From and at each following place that held the same fee,
// up to the first that held another.
template<class Values> void CarryForward(Values& Fees, std::size_t From, float Fee)
{
    // The old fee is read before the loop because the first pass overwrites it. With fees 5, 5, 8,
    // 5, starting at the first and setting 6 gives 6, 6, 8, 5: the last 5 lies beyond a different
    // fee and stays.
    const float old = Fees.at(From).Value();
    for (std::size_t i = From; i < Fees.size() && Fees[i].Value() == old; ++i)
        Fees[i].SetValue(Fee);
}

} // namespace

// CanDelete relies on this answer. Contracts keep no count of their mobs, so the farm's mobs are
// searched until one points here.
bool TContract::IsInUse()
{
    for (const TMob* mob : MobsOfFarm(Farm()))
        if (mob->Contract() == this)
            return true;
    return false;
}

int TContract::ContractGroup() const
{
    // The enum order is the stored byte order and does not follow the groups, hence the explicit
    // mapping; ctNotUsed lands in the default.
    switch (ContractType()) {
    case ctByAge:
    case ctByMonth:
        return 0;
    case ctByWeightGain:
        return 1;
    case ctByDMAge:
    case ctByDMMonth:
        return 2;
    default:
        return 3;
    }
}

QString TContract::FeesText(const float* Fees, int Count)
{
    QString result;
    QString previous;
    for (int i = 0; i < Count; ++i) {
        const QString text = FeeText(Fees[i]);
        // Texts are compared, not values, so neighbouring fees that print alike merge. Only the
        // fee just before counts: 5, 5, 8, 5 becomes "$5, $8, $5".
        if (i > 0 && text == previous)
            continue;
        if (!result.isEmpty())
            result += QStringLiteral(", ");
        result += text;
        previous = text;
    }
    return result;
}

// TAgewiseContract

TAgewiseContract::TAgewiseContract(TUndoObject* AParent)
    : TContract(AParent), FGrazingFee(MakeUndoArray<TUndoSingle, BandCount>(this))
{}

float TAgewiseContract::GrazingFee(int Band) const
{
    CheckRange(Band, 0, BandCount - 1, "age band");
    return FGrazingFee[static_cast<std::size_t>(Band)].Value();
}

void TAgewiseContract::SetGrazingFee(int Band, float Value)
{
    CheckRange(Band, 0, BandCount - 1, "age band");
    FGrazingFee[static_cast<std::size_t>(Band)].SetValue(Value);
}

int TAgewiseContract::BandOfAge(float AgeMonths)
{
    // The default rounding mode takes halves to the even neighbour.
    const double age = std::nearbyint(static_cast<double>(AgeMonths));
    // Written as a negation so that a NaN age also gives -1. The test follows the rounding: 98.5
    // becomes 98 and passes, 99.5 becomes 100 and fails.
    if (!(age >= 0 && age <= 99))
        return -1;
    if (age <= 4)
        return 0;
    // Age 5 gives band 1 and age 23 gives band 19. An age of 4.5 has already rounded to 4 and
    // taken band 0.
    if (age <= 23)
        return static_cast<int>(age) - 4;
    return BandCount - 1;
}

float TAgewiseContract::FeeByAge(float AgeMonths) const
{
    // The -1 must be caught here, since GrazingFee would throw on it.
    const int band = BandOfAge(AgeMonths);
    return band < 0 ? 0 : GrazingFee(band);
}

// The comparison is exact, with no tolerance, so Price must be the same float that was stored.
bool TAgewiseContract::IsFixedPrice(float Price) const
{
    for (const TUndoSingle& fee : FGrazingFee)
        if (fee.Value() != Price)
            return false;
    return true;
}

void TAgewiseContract::SetGrazingFeeAndCarryForward(int Band, float Fee)
{
    CheckRange(Band, 0, BandCount - 1, "age band");
    CarryForward(FGrazingFee, static_cast<std::size_t>(Band), Fee);
}

QString TAgewiseContract::QAString() const
{
    float fees[BandCount];
    for (int i = 0; i < BandCount; ++i)
        fees[i] = GrazingFee(i);
    return FeesText(fees, BandCount);
}

void TAgewiseContract::ReadStream(TStream& Stream)
{
    // Older records begin with the base part; reading an identifier from them would consume its
    // bytes and shift all that follows.
    if (ReadingFileVersion > 6302)
        ReadUniqueID(Stream);
    TContract::ReadStream(Stream);
    ReadAll(FGrazingFee, Stream);
}

void TAgewiseContract::WriteStream(TStream& Stream)
{
    // Written without a version test, so the record has the form that ReadStream expects after
    // 6302.
    WriteUniqueID(Stream);
    TContract::WriteStream(Stream);
    WriteAll(FGrazingFee, Stream);
}

// TMonthlyContract

TMonthlyContract::TMonthlyContract(TUndoObject* AParent)
    : TContract(AParent), FMonthlyFee(MakeUndoArray<TUndoSingle, 12>(this))
{}

float TMonthlyContract::MonthlyFee(int Month) const
{
    CheckRange(Month, 1, 12, "month");
    // Months count from 1 and the array from 0.
    return FMonthlyFee[static_cast<std::size_t>(Month - 1)].Value();
}

void TMonthlyContract::SetMonthlyFee(int Month, float Value)
{
    CheckRange(Month, 1, 12, "month");
    FMonthlyFee[static_cast<std::size_t>(Month - 1)].SetValue(Value);
}

void TMonthlyContract::SetMonthlyFeeAndCarryForward(int Month, float Fee)
{
    CheckRange(Month, 1, 12, "month");
    CarryForward(FMonthlyFee, static_cast<std::size_t>(Month - 1), Fee);
}

QString TMonthlyContract::QAString() const
{
    float fees[12];
    for (int m = 1; m <= 12; ++m)
        fees[m - 1] = MonthlyFee(m);
    return FeesText(fees, 12);
}

void TMonthlyContract::ReadStream(TStream& Stream)
{
    // No version test is needed: TContractLists reads monthly contracts from files of 6306 on,
    // which is past the 6302 limit of the other kinds.
    ReadUniqueID(Stream);
    TContract::ReadStream(Stream);
    ReadAll(FMonthlyFee, Stream);
}

void TMonthlyContract::WriteStream(TStream& Stream)
{
    WriteUniqueID(Stream);
    TContract::WriteStream(Stream);
    WriteAll(FMonthlyFee, Stream);
}

// TSimpleContract

TSimpleContract::TSimpleContract(TUndoObject* AParent) : TContract(AParent), FValue(this) {}

QString TSimpleContract::QAString() const
{
    // FeesText takes a pointer to a run of fees, so the single value goes into a local whose
    // address can be passed as a run of one.
    const float value = Value();
    return FeesText(&value, 1);
}

void TSimpleContract::ReadStream(TStream& Stream)
{
    if (ReadingFileVersion > 6302)
        ReadUniqueID(Stream);
    TContract::ReadStream(Stream);
    FValue.ReadStream(Stream);
}

void TSimpleContract::WriteStream(TStream& Stream)
{
    WriteUniqueID(Stream);
    TContract::WriteStream(Stream);
    FValue.WriteStream(Stream);
}
