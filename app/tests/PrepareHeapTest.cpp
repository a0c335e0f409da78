#include "app/PrepareHeap.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <unistd.h>
#endif

// The heap grows once by the reserve, so that the model's records do not
// grow it page by page; with the sanitizers' own allocator, nothing happens.
TEST(PrepareHeap, GrowsTheHeapOnceByItsReserve)
{
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    const char* before = static_cast<const char*>(sbrk(0));
    PrepareHeap();
    const char* after = static_cast<const char*>(sbrk(0));
    EXPECT_GE(after - before, std::ptrdiff_t{64} << 20);
    void* block = std::malloc(std::size_t{1} << 20);
    EXPECT_EQ(static_cast<const char*>(sbrk(0)), after) << "taken from the reserve";
    std::free(block);
#else
    PrepareHeap();
    GTEST_SKIP() << "the heap is not the GNU C library's";
#endif
}
