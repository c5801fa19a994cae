#include "framework/core/memoria_processo.h"

#include <malloc.h>

namespace zel {

bool ReterMemoriaLiberada() {
    // The largest threshold glibc accepts for mmap (HEAP_MAX_SIZE / 2 on
    // 64-bit): blocks below it come from the heap and are reused.
    constexpr int kLimiteMmap = 32 * 1024 * 1024;
    constexpr int kLimiteDevolucao = 256 * 1024 * 1024;
    const bool mmap = mallopt(M_MMAP_THRESHOLD, kLimiteMmap) == 1;
    const bool devolucao = mallopt(M_TRIM_THRESHOLD, kLimiteDevolucao) == 1;
    return mmap && devolucao;
}

}  // namespace zel
