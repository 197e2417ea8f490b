// Digit-string arithmetic on CR-ended digit text in any base from 2 to 36.
// Results are built in resultBuffer; the multiplications and BigFormat64
// keep their intermediate values in the work slots.
#include "core/big.h"

#include "core/cr_fill.h"
#include "core/num.h"
#include "core/str_bounds.h"

Byte bigRunningSum[BigSlotSize] = {'0', CR_FILL_250, CR, CR, CR, CR};
Byte bigProductSum[BigSlotSize] = {'0', CR_FILL_250, CR, CR, CR, CR};
Byte bigMultiplierText[BigSlotSize] = {CR_FILL_250, CR_FILL_5};
Byte bigPartialProduct[BigSlotSize] = {CR_FILL_250, CR_FILL_5};
Byte bigTwoPow32[BigSlotSize] = {'4', '2', '9', '4', '9', '6', '7', '2', '9', '6', CR_FILL_125,
                                 CR_FILL_25, CR_FILL_25, CR_FILL_25, CR_FILL_25, CR_FILL_5,
                                 CR_FILL_5, CR_FILL_5, CR_FILL_5};
Byte bigLowText[BigSlotSize] = {CR_FILL_250, CR_FILL_5};

namespace {

const Byte zeroText[] = {'0', CR};

Str Result() { return StrOf(resultBuffer); }

void ClearResult() { StrFillCr(Result()); }

void ClearSlot(Byte (&slot)[BigSlotSize]) {
    for (Byte& b : slot) b = CR;
}

void ZeroSlot(Byte (&slot)[BigSlotSize]) {
    ClearSlot(slot);
    slot[0] = '0';
}

// An empty result marks a failure: no valid result is empty.
Word ResultFailed() { return resultBuffer[0] == CR; }

Word BaseValid(Dword base) { return base >= 2 && base <= 36; }

Word FitsOperand(CStr a) { return StrLen(a) <= BigDigitsMax; }

CStr OrZero(CStr a) { return StrLen(a) == 0 ? StrOf(zeroText) : a; }

// a without its leading zeros (one stays for zero); empty reads as "0".
CStr Stripped(CStr a) {
    Word skip = 0;
    while (StrGet(a, skip) == '0' && StrGet(a, skip + 1u) != CR) skip++;
    return OrZero(StrFrom(a, skip));
}

// Digit i counted from the last (0), '0' in front of the first.
Dword DigitFromEnd(CStr a, Dword length, Dword i) {
    return i < length ? NumDigitValue(a.at[length - 1 - i]) : 0;
}

// Removes the leading '0' characters of the result, keeping one.
void StripResult() {
    Word skip = 0;
    while (resultBuffer[skip] == '0' && resultBuffer[skip + 1] != CR) skip++;
    StrDeleteRange(Result(), 1, skip);
}

// Ends the digits collected least significant first and turns them round.
void FinishDigits(Dword count) {
    resultBuffer[count] = CR;
    StrReverse(Result());
}

}  // namespace

// The longer string is the greater; equal lengths compare by character code.
Word BigCompare(CStr a, CStr b) {
    a = Stripped(a);
    b = Stripped(b);
    Dword la = StrLen(a);
    Dword lb = StrLen(b);
    if (la != lb) return la > lb ? 1 : 2;
    for (Dword i = 0; i < la; i++)
        if (a.at[i] != b.at[i]) return a.at[i] > b.at[i] ? 1 : 2;
    return 0;
}

// The shorter operand counts as '0'-filled in front to the longer's length.
void BigAdd(CStr a, CStr b, Dword base) {
    ClearResult();
    if (!BaseValid(base) || !FitsOperand(a) || !FitsOperand(b)) return;
    a = OrZero(a);
    b = OrZero(b);
    Dword la = StrLen(a);
    Dword lb = StrLen(b);
    Dword n = la > lb ? la : lb;
    Dword carry = 0;
    Dword count = 0;
    for (Dword i = 0; i < n; i++) {
        Dword s = DigitFromEnd(a, la, i) + DigitFromEnd(b, lb, i) + carry;
        resultBuffer[count++] = NumDigitChar(Byte(s % base));
        carry = s / base;
    }
    if (carry != 0) {
        if (count == BigDigitsMax) {
            ClearResult();
            StrFillCr(StrOf(lineBuffer));
            return;
        }
        resultBuffer[count++] = NumDigitChar(Byte(carry));
    }
    FinishDigits(count);
    StrFillCr(StrOf(lineBuffer));
}

void BigSubtract(CStr a, CStr b, Dword base) {
    ClearResult();
    if (!BaseValid(base) || !FitsOperand(a) || !FitsOperand(b)) return;
    a = Stripped(a);
    b = Stripped(b);
    Word negative = BigCompare(a, b) == 2;
    CStr minuend = negative ? b : a;
    CStr subtrahend = negative ? a : b;
    Dword lm = StrLen(minuend);
    Dword ls = StrLen(subtrahend);
    int borrow = 0;
    for (Dword i = 0; i < lm; i++) {
        int d = int(DigitFromEnd(minuend, lm, i)) - int(DigitFromEnd(subtrahend, ls, i)) - borrow;
        borrow = d < 0;
        resultBuffer[i] = NumDigitChar(Byte(d < 0 ? d + int(base) : d));
    }
    FinishDigits(lm);
    StripResult();
    if (negative) {
        const Byte minus[] = {'-', CR};
        if (StrLen(Result()) < BigDigitsMax)
            StrInsert(Result(), StrOf(minus), 1);
        else
            ClearResult();
    }
    StrFillCr(StrOf(lineBuffer));
}

// bigRunningSum receives a + bigRunningSum count times. The time grows with
// count; BigMul passes single digit values.
void BigMulCount(CStr a, Dword count, Dword base) {
    ClearResult();
    if (!BaseValid(base) || !FitsOperand(a)) return;
    if (count == 0) {
        StrCopy(StrOf(zeroText), Result());
        return;
    }
    ZeroSlot(bigRunningSum);
    for (Dword i = 0; i < count; i++) {
        BigAdd(a, StrOf(bigRunningSum), base);
        if (ResultFailed()) break;
        StrCopy(StrOf(resultBuffer), StrOf(bigRunningSum));
    }
    ZeroSlot(bigRunningSum);
}

// One partial product per character of n's NumFormat text, that text's
// leading '0' included, each shifted by its place with '0' characters.
void BigMul(CStr a, Dword n, Dword base) {
    ClearResult();
    if (!BaseValid(base) || !FitsOperand(a)) return;
    ZeroSlot(bigProductSum);
    NumFormat(n, base, StrOf(bigMultiplierText));
    Dword places = StrLen(StrOf(bigMultiplierText));
    Word failed = 0;
    for (Dword k = 0; k < places && !failed; k++) {
        BigMulCount(a, NumDigitValue(bigMultiplierText[places - 1 - k]), base);
        Dword length = StrLen(StrOf(resultBuffer));
        failed = ResultFailed() || length + k > BigDigitsMax;
        if (failed) break;
        StrCopy(StrOf(resultBuffer), StrOf(bigPartialProduct));
        for (Dword j = 0; j < k; j++) bigPartialProduct[length + j] = '0';
        bigPartialProduct[length + k] = CR;
        BigAdd(StrOf(bigPartialProduct), StrOf(bigProductSum), base);
        failed = ResultFailed();
        if (!failed) StrCopy(StrOf(resultBuffer), StrOf(bigProductSum));
    }
    ClearResult();
    if (!failed) StrCopy(StrOf(bigProductSum), Result());
    ZeroSlot(bigRunningSum);
    ZeroSlot(bigProductSum);
    ClearSlot(bigMultiplierText);
    ClearSlot(bigPartialProduct);
}

// Long division, digit by digit. The partial dividend is held as a 64-bit
// number, so every divisor from 1 to FFFFFFFFh works in every base.
void BigDiv(CStr a, Dword d, Dword base, Dword& remainder) {
    ClearResult();
    remainder = 0;
    if (!BaseValid(base) || d == 0 || !FitsOperand(a)) return;
    a = Stripped(a);
    Dword length = StrLen(a);
    std::uint64_t partial = 0;
    Dword count = 0;
    for (Dword i = 0; i < length; i++) {
        partial = partial * base + NumDigitValue(a.at[i]);
        std::uint64_t digit = partial / d;
        partial %= d;
        if (digit != 0 || count != 0) resultBuffer[count++] = NumDigitChar(Byte(digit));
    }
    if (count == 0) resultBuffer[count++] = '0';
    resultBuffer[count] = CR;
    remainder = Dword(partial);
    ZeroSlot(bigRunningSum);
}

// In base 10: high x 2^32 through bigTwoPow32, plus the low half's text.
// Other bases have no constant of their own and take the digits of the value
// directly.
void BigFormat64(Dword high, Dword low, Dword base) {
    ClearResult();
    if (!BaseValid(base)) return;
    if (base != 10) {
        std::uint64_t value = std::uint64_t{high} << 32 | low;
        Dword count = 0;
        do {
            resultBuffer[count++] = NumDigitChar(Byte(value % base));
            value /= base;
        } while (value != 0);
        FinishDigits(count);
        StrFillCr(StrOf(lineBuffer));
        return;
    }
    BigMul(StrOf(bigTwoPow32), high, base);
    StrCopy(StrOf(resultBuffer), StrOf(bigRunningSum));
    NumFormat(low, base, StrOf(bigLowText));
    BigAdd(StrOf(bigRunningSum), StrOf(bigLowText), base);
    ClearSlot(bigLowText);
    ZeroSlot(bigRunningSum);
}
