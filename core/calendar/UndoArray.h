#pragma once

#include "core/undo/UndoObject.h"

#include <array>
#include <cstddef>
#include <utility>

// Fixed arrays of undoable values held by value in their owner: each element
// is made with the owner as its parent, so it joins the owner's children in
// index order; the owner streams every element in index order.

template<class T, std::size_t N> using TUndoArray = std::array<T, N>;

namespace UndoArrayDetail {
template<class T, std::size_t... I>
std::array<T, sizeof...(I)> Make(TUndoObject* Parent, std::index_sequence<I...>)
{
    return {{(static_cast<void>(I), T(Parent))...}};
}
} // namespace UndoArrayDetail

template<class T, std::size_t N> TUndoArray<T, N> MakeUndoArray(TUndoObject* Parent)
{
    return UndoArrayDetail::Make<T>(Parent, std::make_index_sequence<N>());
}

template<class Range> void ReadAll(Range& Values, TStream& Stream)
{
    for (auto& value : Values)
        value.ReadStream(Stream);
}

template<class Range> void WriteAll(Range& Values, TStream& Stream)
{
    for (auto& value : Values)
        value.WriteStream(Stream);
}
