// Shared helpers of the runner's tests: a test corpus installed as the build
// variant, a machine bound for direct calls, and whole runs on the headless
// front-end with the screen captured at every key wait.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/variant.h"
#include "golden_screen.h"
#include "variant_scope.h"
#include "pc/headless.h"
#include "pc/machine.h"

namespace conftest {

using Cells = golden::Cells;  // 80 x 50, row by row

const unsigned Columns = golden::Columns;
const unsigned Rows = golden::Rows;

// A corpus in the embedded format, held as the running variant while the
// object lives. `longCaptions` picks the conform-a/conform-bn captions and the
// 30-blank line.
class TestCorpus {
public:
    TestCorpus(const std::vector<std::string>& lines, const std::vector<std::string>& items, bool longCaptions = false);
    // Raw blocks, for corpora that break the format.
    struct Raw {};
    TestCorpus(Raw, std::vector<Byte> source, std::vector<Byte> expected, bool longCaptions = false);
    ~TestCorpus();
    TestCorpus(const TestCorpus&) = delete;
    TestCorpus& operator=(const TestCorpus&) = delete;

private:
    void Install(bool longCaptions);
    std::vector<Byte> source_;
    std::vector<Byte> expected_;
    BuildVariant variant_{};
    const BuildVariant* previous_ = nullptr;
};

std::vector<Byte> SourceBlock(const std::vector<std::string>& lines, unsigned nuls = 1);
std::vector<Byte> ExpectedBlock(const std::vector<std::string>& items, unsigned nuls = 0);

using VariantScope = testsupport::VariantScope;

Cells Snapshot(const pc::Machine& m);
std::uint16_t CellAt(const Cells& cells, unsigned row, unsigned column);
// `length` characters of a row from a column.
std::string TextAt(const Cells& cells, unsigned row, unsigned column, unsigned length);
// A row's characters with trailing blanks removed.
std::string RowText(const Cells& cells, unsigned row);

// A run of cells expected on a screen: text from a column, one attribute.
struct CellRun {
    unsigned row;
    unsigned column;
    std::string text;
    std::uint8_t attribute;
};
void ExpectRuns(const Cells& screen, const std::vector<CellRun>& runs);

std::string Blanks(unsigned n);

// The line number shown on row 46 at a wait, or -1 when the row shows none.
long LineNumberShown(const Cells& cells);
// Every cell a blank in attribute 0Fh, as the clear leaves it.
bool IsCleared(const Cells& cells);

struct Recording {
    pc::Headless::Result result;
    std::vector<Cells> waits;  // the screen at each key wait, in order
};

// Runs ConfMain; at every key wait the screen is recorded and the next key
// of the script queued. The run stops when the script is exhausted.
Recording RunScript(const std::vector<pc::KeyCode>& keys);

// Keys a run answers every wait with; enough to end any small corpus.
std::vector<pc::KeyCode> EscKeys(unsigned count);

const pc::KeyCode KeyA = 0x1E61;

}  // namespace conftest
