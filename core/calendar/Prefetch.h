#pragma once

#include <cstddef>

// The unit the processor moves memory in, and so the unit of asking ahead.
constexpr std::size_t CacheLineBytes = 64;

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
    for (std::size_t line = 0; line < Bytes; line += CacheLineBytes)
        __builtin_prefetch(bytes + line, static_cast<int>(Intent));
}
