#pragma once

#include <cstddef>

enum class TPrefetchIntent
{
    Reading = 0,
    Writing = 1
};

// Asks for every cache line of the bytes from From, to be read (or written)
// soon. Only a hint: nothing it does changes a result.
template<TPrefetchIntent Intent = TPrefetchIntent::Reading>
void PrefetchLines(const void* From, std::size_t Bytes)
{
    const auto* bytes = static_cast<const char*>(From);
    for (std::size_t line = 0; line < Bytes; line += 64)
        __builtin_prefetch(bytes + line, static_cast<int>(Intent));
}
