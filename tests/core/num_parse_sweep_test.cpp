// NumParse and NumIsNumber on every short text over the bytes that decide
// the syntax, against a model that reads the documented rules pass by pass:
// a first byte up to '9'; every byte but the last a hex digit (upper case);
// a last byte H or h (radix 16), B or b (radix 2, the others binary digits)
// or a hex digit (the default radix); the value wrapping at 32 bits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/num.h"

namespace {

bool IsHex(Byte c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

Dword Digit(Byte c) { return c > '9' ? c - 0x37u : c - 0x30u; }

struct Reading {
    Word ok;
    Dword value;
};

Reading Model(const std::vector<Byte>& text, Dword defaultRadix) {
    std::size_t n = 0;
    while (n < text.size() && text[n] != CR) n++;
    if (n == 0 || text[0] > '9') return {0, NumFailValue};
    for (std::size_t i = 0; i + 1 < n; i++)
        if (!IsHex(text[i])) return {0, NumFailValue};
    const Byte last = text[n - 1];
    Dword radix = defaultRadix;
    std::size_t digits = n;
    if (last == 'H' || last == 'h') {
        radix = 16;
        digits = n - 1;
    } else if (last == 'B' || last == 'b') {
        for (std::size_t i = 0; i + 1 < n; i++)
            if (text[i] != '0' && text[i] != '1') return {0, NumFailValue};
        radix = 2;
        digits = n - 1;
    } else if (!IsHex(last)) {
        return {0, NumFailValue};
    }
    Dword value = 0;
    for (std::size_t i = 0; i < digits; i++) value = value * radix + Digit(text[i]);
    return {1, value};
}

const std::string alphabet = "0129AFGHhBb@ :/Za";

void Check(const std::vector<Byte>& text) {
    for (Dword radix : {2u, 10u, 16u}) {
        const Reading expected = Model(text, radix);
        Word ok = 7;
        const Dword value = NumParse(CStr{text.data(), static_cast<Word>(text.size())}, radix, ok);
        const std::string shown(text.begin(), text.end());
        ASSERT_EQ(ok, expected.ok) << shown << " radix " << radix;
        ASSERT_EQ(value, expected.value) << shown << " radix " << radix;
        ASSERT_EQ(NumIsNumber(CStr{text.data(), static_cast<Word>(text.size())}), expected.ok) << shown;
    }
}

// Up to four bytes, each text once ended by CR and once filling its buffer.
TEST(NumParseSweep, EveryShortTextReadsAsTheRulesSay) {
    std::vector<Byte> text;
    for (std::size_t length = 0; length <= 4; length++) {
        std::size_t count = 1;
        for (std::size_t i = 0; i < length; i++) count *= alphabet.size();
        for (std::size_t k = 0; k < count; k++) {
            text.clear();
            for (std::size_t i = 0, rest = k; i < length; i++, rest /= alphabet.size())
                text.push_back(static_cast<Byte>(alphabet[rest % alphabet.size()]));
            Check(text);
            text.push_back(CR);
            text.push_back('7');  // past the CR: no part of the text
            Check(text);
        }
    }
}

TEST(NumParseSweep, LongTextsWrapAndKeepTheirSyntax) {
    const char* cases[] = {"0FFFFFFFFFFH", "1111111111111111111111111111111111B", "99999999999", "0123456789ABCDEF",
                           "0123456789ABCDEFH", "01010101010101010101010101010101010B", "0000000000000000000012B"};
    for (const char* c : cases) {
        const std::string s(c);
        Check(std::vector<Byte>(s.begin(), s.end()));
    }
}

}  // namespace
