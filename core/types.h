// The plain types of the program code.
#pragma once

#include <cstddef>
#include <cstdint>

typedef std::uint8_t Byte;
typedef std::uint16_t Word;
typedef std::uint32_t Dword;
typedef std::int16_t SWord;

const Byte CR = 0x0D;
const Byte LF = 0x0A;

// A near buffer that holds a CR-terminated string. The size bounds every
// access: a read at or past the size gives CR, a write there is dropped, so no
// operation reaches outside the buffer it was handed.
struct Str {
    Byte* at;
    Word size;
};

// The same for a string that is only read.
struct CStr {
    const Byte* at;
    Word size;
    CStr(const Byte* a, Word n) : at(a), size(n) {}
    CStr(Str s) : at(s.at), size(s.size) {}
};

template <std::size_t N>
inline Str StrOf(Byte (&buffer)[N]) {
    static_assert(N <= 0xFFFF);
    return Str{buffer, static_cast<Word>(N)};
}

template <std::size_t N>
inline CStr StrOf(const Byte (&buffer)[N]) {
    static_assert(N <= 0xFFFF);
    return CStr{buffer, static_cast<Word>(N)};
}

// The part of a buffer from a byte offset on (empty past its end).
inline Str StrFrom(Str s, Word offset) {
    return offset < s.size ? Str{s.at + offset, static_cast<Word>(s.size - offset)} : Str{s.at + s.size, 0};
}
inline CStr StrFrom(CStr s, Word offset) {
    return offset < s.size ? CStr{s.at + offset, static_cast<Word>(s.size - offset)} : CStr{s.at + s.size, 0};
}

// Bounded byte access.
inline Byte StrGet(CStr s, Dword i) { return i < s.size ? s.at[i] : CR; }
inline void StrPut(Str s, Dword i, Byte b) {
    if (i < s.size) s.at[i] = b;
}
