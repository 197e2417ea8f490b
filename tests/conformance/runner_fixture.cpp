/*
 * Builds small corpora, makes them the running variant and reads back the screens that a run
 * leaves. A TestCorpus must exist before RunScript starts, because the runner finds its corpus
 * through the global buildVariant. RunScript collects a snapshot at each key wait, and the
 * remaining helpers pick text, attributes or the line number out of such a snapshot.
 */
#include "runner_fixture.h"

#include <gtest/gtest.h>

#include "conformance/runner.h"

namespace conftest {

// {"NOP"} with one NUL gives 4E 4F 50 0D 0A 00.
std::vector<Byte> SourceBlock(const std::vector<std::string>& lines, unsigned nuls) {
    std::vector<Byte> block;
    for (const std::string& line : lines) {
        block.insert(block.end(), line.begin(), line.end());
        block.push_back(CR);
        block.push_back(LF);
    }
    block.insert(block.end(), nuls, 0);
    return block;
}

// Items stay hex digits as text, so "90" gives 39 30 00, not the byte 90h.
std::vector<Byte> ExpectedBlock(const std::vector<std::string>& items, unsigned nuls) {
    std::vector<Byte> block;
    for (const std::string& item : items) {
        block.insert(block.end(), item.begin(), item.end());
        block.push_back(0);
    }
    block.insert(block.end(), nuls, 0);
    return block;
}

namespace {
// The same texts as in programs/captions.h, written out again; a changed caption has to be changed
// in both places.
const Byte longProduced[] = "OPCODE BY TORVANEST ZEK\r";
const Byte longReference[] = "OPCODE BY MICROSOFT CODEVIEW\r";
const Byte shortProduced[] = "OPCODE BY ZEK\r";
const Byte shortReference[] = "OPCODE BY CODEVIEW\r";
}  // namespace

TestCorpus::TestCorpus(const std::vector<std::string>& lines, const std::vector<std::string>& items, bool longCaptions)
    : source_(SourceBlock(lines)), expected_(ExpectedBlock(items)) {
    Install(longCaptions);
}

TestCorpus::TestCorpus(Raw, std::vector<Byte> source, std::vector<Byte> expected, bool longCaptions)
    : source_(std::move(source)), expected_(std::move(expected)) {
    Install(longCaptions);
}

// The variant points into the two vectors, so they must be filled before this runs and left
// unchanged afterwards. Fields not set here, such as the block table presets, stay zero.
void TestCorpus::Install(bool longCaptions) {
    variant_.name = "test";
    variant_.captionProduced = longCaptions ? longProduced : shortProduced;
    variant_.captionReference = longCaptions ? longReference : shortReference;
    variant_.blankLineLength = longCaptions ? 30 : 85;
    variant_.fillCrCount = 250;
    variant_.editFieldRecordSize = 300;
    variant_.editFieldTextSize = 64;
    variant_.dirBoxFieldCapacity = 30;
    variant_.corpusSource = source_.data();
    variant_.corpusSourceSize = static_cast<Dword>(source_.size());
    variant_.corpusExpected = expected_.data();
    variant_.corpusExpectedSize = static_cast<Dword>(expected_.size());
    previous_ = buildVariant;
    buildVariant = &variant_;
}

// Restores what was installed before, so nested corpora must end in reverse order of their
// creation.
TestCorpus::~TestCorpus() { buildVariant = previous_; }

Cells Snapshot(const pc::Machine& m) { return golden::Capture(m); }

std::uint16_t CellAt(const Cells& cells, unsigned row, unsigned column) { return golden::CellAt(cells, row, column); }

std::string TextAt(const Cells& cells, unsigned row, unsigned column, unsigned length) {
    std::string text;
    for (unsigned i = 0; i < length; ++i) text += static_cast<char>(CellAt(cells, row, column + i) & 0xFF);
    return text;
}

std::string RowText(const Cells& cells, unsigned row) {
    std::string text = TextAt(cells, row, 0, Columns);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

void ExpectRuns(const Cells& screen, const std::vector<CellRun>& runs) {
    for (const CellRun& run : runs) {
        for (unsigned i = 0; i < run.text.size(); ++i) {
            // A cell has the attribute in its high byte and the character in its low one: "1" in
            // 0Fh is 0x0F31. The cast to Byte keeps a negative char from spreading into the
            // attribute.
            std::uint16_t want = static_cast<std::uint16_t>(run.attribute << 8 | static_cast<Byte>(run.text[i]));
            EXPECT_EQ(CellAt(screen, run.row, run.column + i), want)
                << "row " << run.row << " column " << run.column + i << " of \"" << run.text << "\"";
        }
    }
}

std::string Blanks(unsigned n) { return std::string(n, ' '); }

// Reads digits from column 0 until a cell is no digit or not in attribute 0Fh; "12" gives 1, then
// 1 * 10 + 2. Without a digit in column 0 there is no number.
long LineNumberShown(const Cells& cells) {
    long number = 0;
    unsigned column = 0;
    for (; column < Columns; ++column) {
        std::uint16_t cell = CellAt(cells, 46, column);
        char c = static_cast<char>(cell & 0xFF);
        if (c < '0' || c > '9' || (cell >> 8) != 0x0F) break;
        number = number * 10 + (c - '0');
    }
    return column == 0 ? -1 : number;
}

bool IsCleared(const Cells& cells) {
    for (std::uint16_t cell : cells)
        if (cell != 0x0F20) return false;
    return true;
}

// The snapshot is taken before the script is checked, so the wait that finds no key left is
// recorded too: n keys give at most n + 1 waits.
Recording RunScript(const std::vector<pc::KeyCode>& keys) {
    pc::Headless h;
    Recording recording;
    std::size_t next = 0;
    h.onWait([&](pc::Headless& self) {
        recording.waits.push_back(Snapshot(self.machine()));
        if (next == keys.size()) return false;
        self.pushKey(keys[next++]);
        return true;
    });
    recording.result = h.run(ConfMain);
    return recording;
}

std::vector<pc::KeyCode> EscKeys(unsigned count) { return std::vector<pc::KeyCode>(count, pc::key::Esc); }

}  // namespace conftest
