// The non-interactive front-end on string streams: the screen dumps, the
// keys of the input bytes, and the end of the input.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "pc/ascii_keys.h"
#include "pc/noninteractive.h"
#include "pc/pc.h"

namespace {

// Global because the program under test is a plain function without parameters or result. A test
// that compares it must start from an empty list.
std::vector<pc::KeyCode> keysRead;

// Shows the count of keys read so far in the corner, and reads keys until
// Esc; then ends with return code 3.
void CountKeysUntilEsc() {
    pc::Regs r;
    // The 8 x 8 font turns the 25 rows into 50, the number of lines Screen() expects.
    r.ax = 0x1112;
    pc::int10(r);
    for (std::uint8_t n = 0;; ++n) {
        // Attribute 0x0F in the high byte, the character '0' + n in the low one. This shows a
        // digit while n is at most 9.
        pc::poke16(0xB800, 0, static_cast<std::uint16_t>(0x0F30 + n));
        // Character 0xB0 lies outside ASCII, so the dump has to convert it to UTF-8 to match the
        // text in Screen().
        pc::poke16(0xB800, 2, 0x0FB0);  // ░
        r.ax = 0x0000;
        pc::int16(r);
        // Recorded before the test for Esc, so 0x011B closes the list of keys read.
        keysRead.push_back(r.ax);
        if (r.ah() == 0x01) break;
    }
    r.ax = 0x4C03;
    pc::int21(r);
}

struct Outcome {
    int status;
    std::string out, err;
};

// Runs the counting program with input as its standard input and returns the status with both
// output texts. The keys stay behind in keysRead until the next run.
Outcome RunOn(const std::string& input) {
    keysRead.clear();
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = pc::runNonInteractive(CountKeysUntilEsc, in, out, err, "conform-test");
    return {status, out.str(), err.str()};
}

// The dump expected of CountKeysUntilEsc: row 0, then 49 empty rows as bare line ends, then a form
// feed on a line of its own.
std::string Screen(char digit) {
    std::string s = std::string(1, digit) + "░\n";
    for (int row = 1; row < 50; ++row) s += '\n';
    return s + "\f\n";
}

TEST(NonInteractive, EveryWaitDumpsTheScreenThenTakesAByte) {
    const Outcome run = RunOn("a\r\x1b");
    EXPECT_EQ(run.status, 3);
    // Three bytes answer three waits, and each screen shows the number of keys read before it: 0,
    // 1, 2.
    EXPECT_EQ(run.out, Screen('0') + Screen('1') + Screen('2'));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(keysRead, (std::vector<pc::KeyCode>{0x1E61, 0x1C0D, 0x011B}));
}

TEST(NonInteractive, BytesAreKeysWithTheirScanCodes) {
    // The length 9 is needed because the string holds a NUL, at which a plain literal would end.
    // Line feed gives the Enter key 0x1C0D as carriage return does, and 0x82 comes through with
    // scan code 0.
    RunOn(std::string("\nZ 9\x7f\t\x82\x00\x1b", 9));
    EXPECT_EQ(keysRead, (std::vector<pc::KeyCode>{0x1C0D, 0x2C5A, 0x3920, 0x0A39, 0x0E08, 0x0F09, 0x0082, 0x0300, 0x011B}));
}

// Row 0: "A", a NUL, "B", then a NUL and a coloured blank; the last cell of
// row 49 a "Z"; then a key wait.
void WriteEdgeCellsAndWait() {
    pc::Regs r;
    r.ax = 0x1112;
    pc::int10(r);
    const std::uint16_t row0[] = {0x0741, 0x0700, 0x0742, 0x1F00, 0x4F20};
    for (std::uint16_t i = 0; i < std::size(row0); ++i) pc::poke16(0xB800, 2 * i, row0[i]);
    pc::poke16(0xB800, 49 * 160 + 79 * 2, 0x075A);
    r.ax = 0x0000;
    pc::int16(r);
}

TEST(NonInteractive, RowsDropTrailingBlanksAndNulsWhateverTheirColour) {
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(pc::runNonInteractive(WriteEdgeCellsAndWait, in, out, err, "conform-test"), 2);
    // The NUL between A and B prints as a blank, while the NUL and blank after B vanish despite
    // their colours. Rows 1 to 48 give the 48 bare line ends, and the 79 blanks before Z stay
    // because Z follows them.
    EXPECT_EQ(out.str(), "A B\n" + std::string(48, '\n') + std::string(79, ' ') + "Z\n\f\n");
}

TEST(NonInteractive, EndOfInputStopsWithAMessageAndStatus2) {
    const Outcome run = RunOn("");
    EXPECT_EQ(run.status, pc::EndOfInputStatus);
    EXPECT_EQ(run.out, Screen('0'));
    EXPECT_EQ(run.err, "conform-test: end of input while waiting for a key\n");
    const Outcome partway = RunOn("xy");
    EXPECT_EQ(partway.status, 2);
    // Two keys answer two waits; the third screen is written before the input is found to be at
    // its end.
    EXPECT_EQ(partway.out, Screen('0') + Screen('1') + Screen('2'));
}

// Holds what is written until the stream is flushed.
class FlushedText : public std::stringbuf {
public:
    std::string flushed;

protected:
    // Called when the stream is flushed. Emptying the buffer keeps text that was already moved
    // from being added again at the next flush.
    int sync() override {
        flushed += str();
        str("");
        return 0;
    }
};

TEST(NonInteractive, EachScreenIsFlushedBeforeTheKeyIsAsked) {
    keysRead.clear();
    FlushedText buffer;
    std::ostream out(&buffer);
    std::ostringstream err;
    std::vector<std::string> seenAtEachAsk;
    const std::string keys = "ab\x1b";
    const pc::KeySource nextKey = [&]() -> std::optional<pc::KeyCode> {
        // Takes what had been flushed by the time of this ask. The push comes first, so size() - 1
        // is the index of this key: the first ask gives keys[0]. Esc as the third key ends the
        // program before the index can run past the string.
        seenAtEachAsk.push_back(buffer.flushed);
        return pc::asciiKey(static_cast<std::uint8_t>(keys[seenAtEachAsk.size() - 1]));
    };
    EXPECT_EQ(pc::runNonInteractive(CountKeysUntilEsc, nextKey, out, err, "conform-test"), 3);
    EXPECT_EQ(seenAtEachAsk, (std::vector<std::string>{Screen('0'), Screen('0') + Screen('1'),
                                                       Screen('0') + Screen('1') + Screen('2')}));
}

// Refuses every write, as a full device does.
class RefusingBuffer : public std::streambuf {
protected:
    // With no put area each character arrives here, and the end-of-file result makes the stream
    // set its bad bit.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(NonInteractive, AFailedWriteEndsTheRunWithAMessage) {
    keysRead.clear();
    RefusingBuffer refusing;
    std::ostream out(&refusing);
    std::istringstream in("abc\x1b");
    std::ostringstream err;
    EXPECT_EQ(pc::runNonInteractive(CountKeysUntilEsc, in, out, err, "conform-test"), pc::OutputFailedStatus);
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // reason after it open.
    EXPECT_EQ(err.str().rfind("conform-test: cannot write the screens: ", 0), 0u) << err.str();
    // The first line end is also the last character: the message is a single line.
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1);
    EXPECT_TRUE(keysRead.empty()) << "no key is read after the first screen failed";
}

}  // namespace
