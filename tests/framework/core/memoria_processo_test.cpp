#include "framework/core/memoria_processo.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace zel {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMallocDaGlibc = false;  // the sanitizers bring their own allocator
#else
constexpr bool kMallocDaGlibc = true;
#endif

// A block of a group write's size (hundreds of KiB) must come from the
// heap and go back to it, not be mapped and unmapped for each group.
TEST(ReterMemoriaLiberada, LargeBlocksStayInTheHeapOnceSet) {
    if (!kMallocDaGlibc) GTEST_SKIP() << "allocator of the sanitizer";
    ASSERT_TRUE(ReterMemoriaLiberada());
    const auto mapeados = mallinfo2().hblks;
    constexpr std::size_t kTamanho = 1024 * 1024;
    void* bloco = std::malloc(kTamanho);
    ASSERT_NE(bloco, nullptr);
    std::memset(bloco, 1, kTamanho);
    EXPECT_EQ(mallinfo2().hblks, mapeados);
    std::free(bloco);
    // Freed at the heap's top, it is kept for the next one.
    const auto livre = mallinfo2().fordblks;
    EXPECT_GE(livre, kTamanho);
}

}  // namespace
}  // namespace zel
