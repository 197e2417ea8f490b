// Blocks of CR-ended entries (the special-case words, the operand-form
// keywords): where each entry begins and where its CR stands, found once at
// compile time by counting CRs, so that a step reaches entry n at once.
#pragma once

#include <cstddef>

#include "core/types.h"

template <std::size_t N>
struct CrBlockIndex {
    Word start[N];
    Word cr[N];
};

// The block must hold at least N entries; the static_asserts beside each
// index check that it holds exactly N.
template <std::size_t N>
constexpr CrBlockIndex<N> EncIndexCrBlock(const Byte* block) {
    CrBlockIndex<N> index{};
    Word at = 0;
    for (std::size_t n = 0; n < N; ++n) {
        index.start[n] = at;
        while (block[at] != CR) ++at;
        index.cr[n] = at;
        ++at;
    }
    return index;
}
