#pragma once

#include "core/undo/UndoValues.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

// A fixed number of undoable floats indexed from 1, for settings that do not
// depend on the year. Streamed as the values in index order, 32-bit floats.
template<int N> class TUndoSingleArrayN : public TUndoObject
{
public:
    explicit TUndoSingleArrayN(TUndoObject* AParent = nullptr)
        : TUndoObject(AParent), FArr(MakeValues(this, std::make_index_sequence<N>()))
    {}

    static constexpr int Size = N;

    // std::out_of_range outside 1 to N.
    float Value(int Index) const { return At(Index).Value(); }
    void SetValue(int Index, float Value) { At(Index).SetValue(Value); }

    void ReadStream(TStream& Stream) override
    {
        for (TUndoSingle& value : FArr)
            value.ReadStream(Stream);
    }
    void WriteStream(TStream& Stream) override
    {
        for (TUndoSingle& value : FArr)
            value.WriteStream(Stream);
    }

private:
    template<std::size_t... I>
    static std::array<TUndoSingle, N> MakeValues(TUndoObject* Parent, std::index_sequence<I...>)
    {
        return {{(static_cast<void>(I), TUndoSingle(Parent))...}};
    }

    const TUndoSingle& At(int Index) const
    {
        if (Index < 1 || Index > N)
            throw std::out_of_range("index " + std::to_string(Index) + " outside 1 to " + std::to_string(N));
        return FArr[static_cast<std::size_t>(Index - 1)];
    }
    TUndoSingle& At(int Index) { return const_cast<TUndoSingle&>(std::as_const(*this).At(Index)); }

    std::array<TUndoSingle, N> FArr;
};

// Twelve values, one per calendar month (1 January to 12 December).
class TUndoSingleArray12 : public TUndoSingleArrayN<12>
{
public:
    using TUndoSingleArrayN::TUndoSingleArrayN;
};

// Twenty-four values, one per half-month: 2m - 1 for days 1 to 15 of month m,
// 2m for the rest of it.
class TUndoSingleArray24 : public TUndoSingleArrayN<24>
{
public:
    using TUndoSingleArrayN::TUndoSingleArrayN;
};
