// Each program runs headless over its whole corpus, every key Esc. The
// verdict of each line (row 3) is read at the wait that shows its number
// (row 46): the single wait of a match, the second wait of a mismatch. The
// lines that do not match must be exactly those listed in the program's
// corpora/<program>/mismatches.txt, each with its text.
//
// With CORPORA_DUMP_DIR set, every line's verdict and both result rows are
// written to <dir>/<program>.verdicts (line, verdict, text, produced, reference).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "conformance/runner.h"
#include "corpus_files.h"
#include "pc/headless.h"
#include "programs/variants.h"
#include "tests/program_test_name.h"

namespace {

struct Program {
    const char* name;
    const BuildVariant* variant;
};

const Program programs[] = {
    {"conform-a", &conformAVariant},     {"conform-bn", &conformBnVariant},   {"conform-os", &conformOsVariant},
    {"conform-stx", &conformStxVariant}, {"conform-vx", &conformVxVariant},
};

const unsigned VerdictRow = 3;
const unsigned NumberRow = 46;

struct LineResult {
    bool seen = false;
    bool match = false;
    std::string produced;
    std::string reference;
};

std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The decimal number at the start of row 46, or 0 when the row shows none.
unsigned long NumberShown(const pc::Headless& h) {
    unsigned long number = 0;
    for (char c : h.rowText(NumberRow)) {
        if (c < '0' || c > '9') break;
        number = number * 10 + static_cast<unsigned long>(c - '0');
    }
    return number;
}

struct Listed {
    std::string text;
    std::string reason;
};

// mismatches.txt: "number TAB text TAB reason" per line.
std::map<unsigned long, Listed> ListedMismatches(const std::string& program) {
    std::map<unsigned long, Listed> listed;
    for (const std::string& row : CorpusFileLines(program, "mismatches.txt")) {
        std::size_t tab1 = row.find('\t');
        std::size_t tab2 = tab1 == std::string::npos ? tab1 : row.find('\t', tab1 + 1);
        EXPECT_NE(tab2, std::string::npos) << program << ": malformed mismatches.txt row: " << row;
        if (tab2 == std::string::npos) continue;
        listed[std::stoul(row.substr(0, tab1))] = {row.substr(tab1 + 1, tab2 - tab1 - 1), row.substr(tab2 + 1)};
    }
    return listed;
}

class CorpusRun : public ::testing::TestWithParam<Program> {};

TEST_P(CorpusRun, MismatchesAreExactlyTheListedLines) {
    const Program& program = GetParam();
    const BuildVariant* previous = buildVariant;
    buildVariant = program.variant;

    std::vector<std::string> lines = CorpusFileLines(program.name, "source.txt");
    ASSERT_FALSE(lines.empty());
    std::vector<LineResult> results(lines.size() + 1);
    bool beyond = false;
    pc::Headless h;
    h.onWait([&](pc::Headless& self) {
        unsigned long number = NumberShown(self);
        if (number != 0) {
            if (number >= results.size()) {
                beyond = true;
            } else if (!results[number].seen) {
                LineResult& r = results[number];
                r.seen = true;
                r.match = self.rowText(VerdictRow).find("OPCODES MATCH") != std::string::npos;
                r.produced = Trimmed(self.rowText(1));
                r.reference = Trimmed(self.rowText(2));
            }
        }
        self.pushKey(pc::key::Esc);
        return true;
    });
    pc::Headless::Result run = h.run(ConfMain);
    buildVariant = previous;

    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.code, 0);
    EXPECT_FALSE(beyond) << "a line number beyond the corpus was shown";

    if (const char* dir = std::getenv("CORPORA_DUMP_DIR")) {
        std::ofstream dump(std::string(dir) + "/" + program.name + ".verdicts");
        for (std::size_t n = 1; n < results.size(); ++n)
            dump << n << '\t' << (results[n].match ? "match" : "mismatch") << '\t' << lines[n - 1] << '\t'
                 << results[n].produced << '\t' << results[n].reference << '\n';
    }

    std::map<unsigned long, Listed> listed = ListedMismatches(program.name);
    unsigned matching = 0;
    for (std::size_t n = 1; n < results.size(); ++n) {
        const LineResult& r = results[n];
        ASSERT_TRUE(r.seen) << program.name << ": line " << n << " was not run";
        auto entry = listed.find(n);
        if (r.match) {
            ++matching;
            EXPECT_EQ(entry, listed.end()) << program.name << ": listed line " << n << " matches: " << lines[n - 1];
        } else {
            EXPECT_NE(entry, listed.end()) << program.name << ": line " << n << " mismatches unlisted: "
                                           << lines[n - 1] << "\n  " << r.produced << "\n  " << r.reference;
        }
        if (entry != listed.end()) {
            EXPECT_EQ(entry->second.text, lines[n - 1]) << program.name << ": line " << n << " listed with another text";
            EXPECT_FALSE(entry->second.reason.empty()) << program.name << ": line " << n << " listed without reason";
        }
    }
    for (const auto& [number, entry] : listed)
        EXPECT_LE(number, lines.size()) << program.name << ": listed line " << number << " beyond the corpus";
    std::cout << program.name << ": " << matching << " of " << lines.size() << " lines match\n";
}

INSTANTIATE_TEST_SUITE_P(Programs, CorpusRun, ::testing::ValuesIn(programs), ProgramTestName());

}  // namespace
