// Measuring and copying 8 bytes at a time: every buffer size and CR place
// around the block edges, and buffers that touch or share bytes, against
// byte-by-byte models of the documented results. Each case works in one
// backing array, so a byte written outside the destination shows too.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/str.h"

namespace {

const Word backingSize = 64;

// A backing array of bytes that differ from CR and from one another's
// neighbours, with a CR at `cr` (none when it lies outside the array).
std::vector<Byte> Backing(Dword cr) {
    std::vector<Byte> bytes(backingSize);
    for (Dword i = 0; i < backingSize; i++) bytes[i] = static_cast<Byte>('A' + i % 26);
    if (cr < backingSize) bytes[cr] = CR;
    return bytes;
}

std::string Raw(const std::vector<Byte>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The length as documented: the bytes before the first CR, at most size.
Dword ModelLen(const Byte* at, Dword size) {
    Dword n = 0;
    while (n < size && at[n] != CR) n++;
    return n;
}

// StrCopy as documented, byte by byte in the live array: a byte is read
// after the bytes before it were written, so an overlapping copy sees them.
void ModelCopy(const Byte* s, Word sSize, Byte* d, Word dSize) {
    if (dSize == 0) return;
    const Dword room = dSize - 1u;
    Dword i = 0;
    for (; i < room && i < sSize && s[i] != CR; i++) d[i] = s[i];
    d[i] = CR;
}

// StrAppend as documented for a t outside s: the texts joined, cut so that
// the CR is the buffer's last byte.
void ModelAppend(Byte* s, Word sSize, const Byte* t, Word tSize) {
    if (sSize == 0) return;
    const Dword n = ModelLen(s, sSize);
    const Dword lt = ModelLen(t, tSize);
    const Dword room = sSize - 1u;
    const Dword end = n + lt < room ? n + lt : room;
    for (Dword i = n; i < end; i++) s[i] = t[i - n];
    s[end] = CR;
}

TEST(StrBlocks, StrLenFindsTheFirstCrAtEveryPlace) {
    for (Word size = 0; size <= 40; size++) {
        for (Dword cr = 0; cr <= size + 1u; cr++) {
            std::vector<Byte> bytes = Backing(cr);
            if (cr + 3 < backingSize) bytes[cr + 3] = CR;  // a second CR changes nothing
            ASSERT_EQ(StrLen(CStr{bytes.data(), size}), ModelLen(bytes.data(), size)) << size << " " << cr;
        }
    }
}

TEST(StrBlocks, StrLenOfATextStartingAnywhereInItsBuffer) {
    for (Word start = 0; start < 12; start++)
        for (Word size = 0; size + start <= 36; size++)
            for (Dword cr = start; cr <= start + size + 1u; cr++) {
                std::vector<Byte> bytes = Backing(cr);
                ASSERT_EQ(StrLen(CStr{bytes.data() + start, size}), ModelLen(bytes.data() + start, size))
                    << start << " " << size << " " << cr;
            }
}

// Source and destination anywhere in one array: apart, touching at either
// end, or sharing bytes; every CR place in the source, and none.
TEST(StrBlocks, StrCopyMatchesTheByteByByteCopyWhereverTheBuffersLie) {
    const Word sourceAt = 20;
    for (Word sSize = 0; sSize <= 19; sSize++)
        for (Word dAt = 0; dAt + 19 <= backingSize; dAt++)
            for (Word dSize = 0; dSize <= 19; dSize++)
                for (Dword cr = sourceAt; cr <= sourceAt + sSize + 1u; cr++) {
                    std::vector<Byte> ours = Backing(cr);
                    std::vector<Byte> model = ours;
                    StrCopy(CStr{ours.data() + sourceAt, sSize}, Str{ours.data() + dAt, dSize});
                    ModelCopy(model.data() + sourceAt, sSize, model.data() + dAt, dSize);
                    ASSERT_EQ(Raw(ours), Raw(model))
                        << "source 20+" << sSize << " destination " << dAt << "+" << dSize << " CR " << cr;
                }
}

// The destination's bytes past the copied CR keep what they held, also
// where the last block of the copy overlaps the block before it.
TEST(StrBlocks, StrCopyLeavesTheBytesAfterTheCr) {
    for (Word length = 0; length <= 30; length++) {
        std::vector<Byte> source = Backing(length);
        std::vector<Byte> d(32, '#');
        StrCopy(CStr{source.data(), 32}, Str{d.data(), 32});
        std::string expected(reinterpret_cast<const char*>(source.data()), length);
        expected += '\r';
        expected += std::string(31 - length, '#');
        ASSERT_EQ(Raw(d), expected) << length;
    }
}

TEST(StrBlocks, StrAppendMatchesTheJoinedTextCutAtTheBufferEnd) {
    for (Word sSize = 0; sSize <= 26; sSize++)
        for (Dword n = 0; n <= sSize; n++)  // n = sSize: a full buffer without CR
            for (Word tSize = 0; tSize <= 18; tSize++)
                for (Dword lt = 0; lt <= tSize; lt++) {
                    std::vector<Byte> ours = Backing(n);
                    for (Dword i = 0; i < 20; i++) ours[40 + i] = static_cast<Byte>('a' + i);
                    if (40 + lt < backingSize) ours[40 + lt] = CR;
                    std::vector<Byte> model = ours;
                    StrAppend(Str{ours.data(), sSize}, CStr{ours.data() + 40, tSize});
                    ModelAppend(model.data(), sSize, model.data() + 40, tSize);
                    ASSERT_EQ(Raw(ours), Raw(model)) << sSize << " " << n << " " << tSize << " " << lt;
                }
}

// StrEqualNoCase as documented: bytes fold together when equal or 20h
// apart; the walk ends at the first CR of either (past a buffer's end: CR).
Word ModelEqualNoCase(const std::vector<Byte>& s, const std::vector<Byte>& t) {
    for (std::size_t i = 0;; i++) {
        const Byte a = i < s.size() ? s[i] : CR;
        const Byte b = i < t.size() ? t[i] : CR;
        if (a == CR || b == CR) return a == b;
        const Byte d = static_cast<Byte>(a - b);
        if (a != b && d != 0x20 && d != 0xE0) return 0;
    }
}

// A text of 1 to 20 bytes against copies with one byte changed at every
// place (a byte 20h or E0h away, one 1 or 40h away, CR, a high byte), in
// buffers that end at the text, just after it, or 8 and more bytes later.
TEST(StrBlocks, StrEqualNoCaseMatchesTheByteWalk) {
    const Byte changes[] = {0x20, 0xE0, 0x01, 0x40, 0x80, 0xA0};
    for (std::size_t length = 0; length <= 20; length++) {
        std::vector<Byte> base(length);
        for (std::size_t i = 0; i < length; i++) base[i] = static_cast<Byte>("aZ@`{0 \x7F\xC1"[i % 9]);
        for (std::size_t extra : {0u, 1u, 9u}) {
            std::vector<Byte> s = base;
            if (extra) s.push_back(CR);
            while (s.size() < length + extra) s.push_back('#');
            std::vector<std::vector<Byte>> others = {s, base};
            for (std::size_t place = 0; place < length + 1; place++) {
                for (Byte change : changes) {
                    std::vector<Byte> t = s;
                    t.resize(std::max(t.size(), place + 1), CR);
                    t[place] = static_cast<Byte>(t[place] + change);
                    others.push_back(t);
                }
                std::vector<Byte> t = s;
                t.resize(std::max(t.size(), place + 1), CR);
                t[place] = CR;
                others.push_back(t);
            }
            for (const std::vector<Byte>& t : others) {
                const CStr sText{s.data(), static_cast<Word>(s.size())};
                const CStr tText{t.data(), static_cast<Word>(t.size())};
                ASSERT_EQ(StrEqualNoCase(sText, tText), ModelEqualNoCase(s, t)) << Raw(s) << " | " << Raw(t);
                ASSERT_EQ(StrEqualNoCase(tText, sText), ModelEqualNoCase(t, s)) << Raw(t) << " | " << Raw(s);
            }
        }
    }
}

// The block reads stay inside their buffers: each buffer is a heap block
// of exactly its size, so that the sanitizer build sees a read past it.
std::unique_ptr<Byte[]> Exact(Word size, Dword cr, Byte fill) {
    auto bytes = std::make_unique<Byte[]>(size);
    for (Word i = 0; i < size; i++) bytes[i] = static_cast<Byte>(fill + i % 7);
    if (cr < size) bytes[cr] = CR;
    return bytes;
}

TEST(StrBlocks, BlockReadsStayInsideBuffersOfExactSize) {
    for (Word size = 0; size <= 24; size++) {
        for (Dword cr = 0; cr <= size; cr++) {
            const auto s = Exact(size, cr, 'A');
            const CStr text{s.get(), size};
            ASSERT_EQ(StrLen(text), ModelLen(s.get(), size)) << size << " " << cr;
            for (Word dSize = 0; dSize <= 24; dSize += 3) {
                const auto d = Exact(dSize, dSize, 'a');
                std::vector<Byte> model(d.get(), d.get() + dSize);
                StrCopy(text, Str{d.get(), dSize});
                ModelCopy(s.get(), size, model.data(), dSize);
                ASSERT_EQ(std::string(d.get(), d.get() + dSize), Raw(model)) << size << " " << cr << " " << dSize;
                const auto a = Exact(dSize, dSize / 2, 'a');
                std::vector<Byte> appended(a.get(), a.get() + dSize);
                StrAppend(Str{a.get(), dSize}, text);
                ModelAppend(appended.data(), dSize, s.get(), size);
                ASSERT_EQ(std::string(a.get(), a.get() + dSize), Raw(appended)) << size << " " << cr << " " << dSize;
            }
            const auto same = Exact(size, cr, 'a');  // folds with s byte for byte
            ASSERT_EQ(StrEqualNoCase(text, CStr{same.get(), size}), 1u) << size << " " << cr;
        }
    }
}

}  // namespace
