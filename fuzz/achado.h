#pragma once

#include <cstdio>
#include <cstdlib>

// A broken invariant: say which and abort, so that libFuzzer keeps the input
// and the corpus replay fails.
#define ZEL_ACHADO_SE(condicao, ...)                      \
    do {                                                  \
        if (condicao) {                                   \
            std::fprintf(stderr, "achado: " __VA_ARGS__); \
            std::fprintf(stderr, "\n");                   \
            std::abort();                                 \
        }                                                 \
    } while (false)
