// Byte buffers for the string tests: built from text with its CR, read back
// up to the CR, and sized exactly so that the sanitizer sees any overrun.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/types.h"

struct TestBuffer {
    std::vector<Byte> bytes;

    // The text, its CR, then `fill` up to `size` bytes. Size 0 means just
    // room for the text and its CR; a size that leaves no room for the CR
    // gives a buffer full of text without one.
    explicit TestBuffer(std::string_view text, std::size_t size = 0, Byte fill = '#')
        : bytes(size ? size : text.size() + 1, fill) {
        std::size_t i = 0;
        for (; i < text.size() && i < bytes.size(); i++) bytes[i] = static_cast<Byte>(text[i]);
        if (i < bytes.size()) bytes[i] = CR;
    }

    Str str() { return Str{bytes.data(), static_cast<Word>(bytes.size())}; }
    CStr cstr() const { return CStr{bytes.data(), static_cast<Word>(bytes.size())}; }
    std::string text() const;
    // Every byte of the buffer.
    std::string raw() const { return std::string(bytes.begin(), bytes.end()); }
};

// The bytes of a string before its CR (or up to the buffer's end).
inline std::string TextOf(CStr s) {
    std::string out;
    for (Word i = 0; i < s.size && s.at[i] != CR; i++) out += static_cast<char>(s.at[i]);
    return out;
}

inline std::string TestBuffer::text() const { return TextOf(cstr()); }

// A CR-ended text as a constant buffer for arguments that are only read.
inline TestBuffer Text(std::string_view text) { return TestBuffer(text); }
