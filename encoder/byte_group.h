// Eight bytes of a text taken as one number, for the first steps of a line,
// which look for a few byte values (CR, blank, tab, comma) in short texts:
// one test covers eight bytes, so the loop over a token of up to eight bytes
// always ends after its first group, where a loop byte by byte ends at a
// place that changes from line to line.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/types.h"

typedef std::uint64_t ByteGroup;

// The text's first byte is the group's lowest, so "the first byte found"
// is the lowest marked one.
static_assert(std::endian::native == std::endian::little);

const Word ByteGroupSize = 8;
const ByteGroup ByteGroupHighBits = 0x8080808080808080ull;

inline constexpr ByteGroup EncEachByte(Byte b) { return 0x0101010101010101ull * b; }

inline ByteGroup EncLoadGroup(const Byte* at) {
    ByteGroup g;
    std::memcpy(&g, at, ByteGroupSize);
    return g;
}

inline void EncStoreGroup(Byte* at, ByteGroup g) { std::memcpy(at, &g, ByteGroupSize); }

// Marks (the high bit) the bytes of g that equal b. The lowest mark is
// always right; above a byte that equals b a borrow may mark others, so
// only the lowest mark is ever used.
inline constexpr ByteGroup EncMarkBytes(ByteGroup g, Byte b) {
    const ByteGroup x = g ^ EncEachByte(b);
    return (x - EncEachByte(1)) & ~x & ByteGroupHighBits;
}

// Marks every byte of g below `limit` (at most 80h), exactly: with the
// high bits cleared first no sum carries into the next byte.
inline ByteGroup EncMarkBelow(ByteGroup g, Byte limit) {
    const ByteGroup low = g & ~ByteGroupHighBits;
    return ~(low + EncEachByte(static_cast<Byte>(0x80 - limit))) & ~g & ByteGroupHighBits;
}

// Marks every byte of g from lo to hi (both below 80h), exactly.
inline ByteGroup EncMarkRange(ByteGroup g, Byte lo, Byte hi) {
    return EncMarkBelow(g, static_cast<Byte>(hi + 1)) & ~EncMarkBelow(g, lo);
}

// The number of bytes before the lowest mark (the group's size without one).
inline Word EncBytesBefore(ByteGroup marks) { return static_cast<Word>(std::countr_zero(marks) / 8); }

// All bits of the bytes before the lowest mark (all bits without one).
inline constexpr ByteGroup EncMaskBefore(ByteGroup marks) { return ((marks & (0 - marks)) >> 7) - 1; }

// g's bytes where `mask` is set over those of `old`.
inline ByteGroup EncMergeGroup(ByteGroup old, ByteGroup g, ByteGroup mask) { return (old & ~mask) | (g & mask); }
