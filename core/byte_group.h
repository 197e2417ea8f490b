// Eight bytes of a text taken as one number: one test covers eight bytes,
// so a loop over a short text ends after its first group, where a loop byte
// by byte ends at a place that changes from text to text. Marks are the
// high bit of a byte.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/types.h"

typedef std::uint64_t ByteGroup;

// The text's first byte is the group's lowest, so "the first byte found"
// is the lowest marked one.
static_assert(std::endian::native == std::endian::little, "the first byte read is the lowest");

const Word ByteGroupSize = 8;
const ByteGroup ByteGroupHighBits = 0x8080808080808080ull;

inline constexpr ByteGroup GroupEachByte(Byte b) { return 0x0101010101010101ull * b; }

inline ByteGroup GroupLoad(const Byte* at) {
    ByteGroup g;
    std::memcpy(&g, at, ByteGroupSize);
    return g;
}

inline void GroupStore(Byte* at, ByteGroup g) { std::memcpy(at, &g, ByteGroupSize); }

// Marks the bytes of g that equal b. The lowest mark is always right: b
// becomes 0 under the XOR, and only a 0 byte keeps its high bit when 1 is
// taken from it; above a byte that equals b a borrow may mark others, so
// only the lowest mark is ever used. 0 when no byte equals b.
inline constexpr ByteGroup GroupMarkBytes(ByteGroup g, Byte b) {
    const ByteGroup x = g ^ GroupEachByte(b);
    return (x - GroupEachByte(1)) & ~x & ByteGroupHighBits;
}

// Marks every byte of g below `limit` (at most 80h), exactly: with the
// high bits cleared first no sum carries into the next byte.
inline constexpr ByteGroup GroupMarkBelow(ByteGroup g, Byte limit) {
    const ByteGroup low = g & ~ByteGroupHighBits;
    return ~(low + GroupEachByte(static_cast<Byte>(0x80 - limit))) & ~g & ByteGroupHighBits;
}

// Marks every byte of g from lo to hi (both below 80h), exactly.
inline constexpr ByteGroup GroupMarkRange(ByteGroup g, Byte lo, Byte hi) {
    return GroupMarkBelow(g, static_cast<Byte>(hi + 1)) & ~GroupMarkBelow(g, lo);
}

// The number of bytes before the lowest mark, 8 when there is none.
inline constexpr Word GroupBytesBefore(ByteGroup marks) { return static_cast<Word>(std::countr_zero(marks) / 8); }

// The number of marks, for exact marks (GroupMarkBelow's): each byte's
// mark moved down to its lowest bit, the bytes summed into the top byte by
// one multiplication (the sum is at most 8, so no byte overflows). Plain
// arithmetic, as the baseline processor has no population count.
inline constexpr Word GroupCountMarks(ByteGroup exactMarks) {
    return static_cast<Word>(((exactMarks >> 7) * GroupEachByte(1)) >> 56);
}

// All bits of the bytes before the lowest mark (all bits without one).
inline constexpr ByteGroup GroupMaskBefore(ByteGroup marks) { return ((marks & (0 - marks)) >> 7) - 1; }

// g's bytes where `mask` is set over those of `old`.
inline constexpr ByteGroup GroupMerge(ByteGroup old, ByteGroup g, ByteGroup mask) { return (old & ~mask) | (g & mask); }
