#include "app/PrepareHeap.h"

// Any header of the C library says whether it is the GNU one.
#include <cstdlib>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)

#include <array>
#include <cstddef>
#include <cstdint>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t Reserve = std::size_t{64} << 20;
constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;
// Below the size the C library maps on its own instead of taking from the
// heap.
constexpr std::size_t Block = std::size_t{96} << 10;

char* HeapEnd()
{
    return static_cast<char*>(sbrk(0));
}

} // namespace

// A farm's results are tens of megabytes of small records made in one go,
// and touching fresh memory costs a page fault every 4 KB: the heap grows
// once by a large step, kept rather than given back, and the system is
// asked to back that step with huge pages.
void PrepareHeap()
{
    mallopt(M_TOP_PAD, static_cast<int>(Reserve));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * Reserve));
    char* const before = HeapEnd();
    if (before == reinterpret_cast<char*>(-1))
        return;
    // Taking blocks until the heap grows makes it grow now, by the step.
    std::array<void*, 64> blocks{};
    std::size_t taken = 0;
    while (taken < blocks.size() && HeapEnd() == before) {
        void* block = malloc(Block);
        // Kept from the optimiser, which drops a block only ever freed.
        asm volatile("" : : "g"(block) : "memory");
        blocks[taken++] = block;
    }
    for (std::size_t i = 0; i < taken; ++i)
        free(blocks[i]);
    const auto start = (reinterpret_cast<std::uintptr_t>(before) + HugePage - 1) & ~(HugePage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(HeapEnd()) & ~(HugePage - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

#else

void PrepareHeap() {}

#endif
