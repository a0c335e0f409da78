/*
 * Routes the operations of a generic cell to the implementation of its concrete kind, using the
 * kind byte in place of virtual calls. One helper turns that byte into a typed reference, and a
 * second does so for a pair of cells. The public operations pass these a small lambda naming the
 * kind's own method, after working out any split share the cells need.
 */
#include "pasture/periods/PeriodField.h"

#include "pasture/periods/CompoundField.h"
#include "pasture/periods/CoverField.h"
#include "pasture/periods/DMField.h"
#include "pasture/periods/SimpleField.h"
#include "pasture/periods/TransactionField.h"

#include <type_traits>

namespace {

// Do(cell) with the cell at its kind's own type.
template<class TCell, class TDo> void AtKind(TCell& Cell, TDo Do)
{
    using TSimple = std::conditional_t<std::is_const_v<TCell>, const TSimpleField, TSimpleField>;
    using TCompound = std::conditional_t<std::is_const_v<TCell>, const TCompoundField, TCompoundField>;
    using TCover = std::conditional_t<std::is_const_v<TCell>, const TCoverField, TCoverField>;
    using TDM = std::conditional_t<std::is_const_v<TCell>, const TDMField, TDMField>;
    using TTransaction =
        std::conditional_t<std::is_const_v<TCell>, const TTransactionField, TTransactionField>;
    // There is no default case, so a kind added to the enumeration needs its own case here;
    // without one, its cells would silently skip every operation.
    switch (Cell.Kind()) {
    case fkSimple:
        Do(static_cast<TSimple&>(Cell));
        return;
    case fkCompound:
        Do(static_cast<TCompound&>(Cell));
        return;
    case fkCover:
        Do(static_cast<TCover&>(Cell));
        return;
    case fkDM:
        Do(static_cast<TDM&>(Cell));
        return;
    case fkTransaction:
        Do(static_cast<TTransaction&>(Cell));
        return;
    }
}

// Do(mine, theirs) with both cells at the kind of Mine: records pair cells
// of one kind.
template<class TDo> void PairAtKind(TPeriodField& Mine, const TPeriodField& Theirs, TDo Do)
{
    AtKind(Mine, [&Theirs, &Do](auto& Cell) {
        // Theirs is cast to the type found for Mine without a check of its own kind, so pairing
        // cells of different kinds would be undefined behaviour.
        Do(Cell, static_cast<const std::remove_reference_t<decltype(Cell)>&>(Theirs));
    });
}

} // namespace

void TPeriodField::AddShare(const TPeriodField& X, const TSpanShare& Share)
{
    // The share carries the proration: a 30-day record taking a total of 600 from a 60-day one
    // gets 600 / 60 * 30 = 300 through its Total.
    PairAtKind(*this, X, [&Share](auto& Mine, const auto& Theirs) { Mine.AddOf(Theirs, Share); });
}

void TPeriodField::AddAdjacent(const TPeriodField& X, bool IsFirst, bool IsLast)
{
    PairAtKind(*this, X, [IsFirst, IsLast](auto& Mine, const auto& Theirs) {
        Mine.AdjacentOf(Theirs, IsFirst, IsLast);
    });
}

void TPeriodField::CopyFrom(const TPeriodField& X)
{
    PairAtKind(*this, X, [](auto& Mine, const auto& Theirs) { Mine.CopyOf(Theirs); });
}

void TPeriodField::KeepFirst(float ADays)
{
    // Days() is read through the owning record, so the cell must have one, and its period must not
    // be shortened yet. Keeping 10 of 30 days gives a share of one third.
    const TKeepShare keep(ADays, Days());
    AtKind(*this, [&keep](auto& Cell) { Cell.KeepFirstOf(keep); });
}

void TPeriodField::KeepLast(float ADays)
{
    const TKeepShare keep(ADays, Days());
    AtKind(*this, [&keep](auto& Cell) { Cell.KeepLastOf(keep); });
}

void TPeriodField::Clear()
{
    AtKind(*this, [](auto& Cell) { Cell.ClearOf(); });
}
