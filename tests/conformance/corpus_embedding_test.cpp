// The embedded corpora of the five programs: each block is exactly its text
// file with every line ended by CR LF (or NUL for a reference item), followed
// by the NULs its layout file names, and holds an item for every line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "corpus_conform_a.h"
#include "corpus_conform_bn.h"
#include "corpus_conform_os.h"
#include "corpus_conform_stx.h"
#include "corpus_conform_vx.h"

namespace {

// Compares the corpus blocks compiled into the programs with a rebuild of them from their text
// files, then runs the embedding tool on small inputs and checks its exit status. A block is held
// as pointer and byte count, because NULs lie inside it and end no more than an item. The rebuild
// reads the text, replaces the line ends and appends the padding counted in the layout file. The
// line and item counts serve only the check that no line lacks an item.
struct EmbeddedCorpus {
    const char* name;
    const Byte* source;
    Dword sourceSize;
    const Byte* expected;
    Dword expectedSize;
    Dword lines;
    Dword items;
};

// The name doubles as the corpus folder under CONFORM_CORPORA_DIR, so it must match the directory
// as well as label the failures.
const EmbeddedCorpus corpora[] = {
    {"conform-a", corpusSourceConformA, CorpusSourceConformASize, corpusExpectedConformA, CorpusExpectedConformASize,
     CorpusLinesConformA, CorpusItemsConformA},
    {"conform-bn", corpusSourceConformBn, CorpusSourceConformBnSize, corpusExpectedConformBn,
     CorpusExpectedConformBnSize, CorpusLinesConformBn, CorpusItemsConformBn},
    {"conform-os", corpusSourceConformOs, CorpusSourceConformOsSize, corpusExpectedConformOs,
     CorpusExpectedConformOsSize, CorpusLinesConformOs, CorpusItemsConformOs},
    {"conform-stx", corpusSourceConformStx, CorpusSourceConformStxSize, corpusExpectedConformStx,
     CorpusExpectedConformStxSize, CorpusLinesConformStx, CorpusItemsConformStx},
    {"conform-vx", corpusSourceConformVx, CorpusSourceConformVxSize, corpusExpectedConformVx,
     CorpusExpectedConformVxSize, CorpusLinesConformVx, CorpusItemsConformVx},
};

// Binary mode keeps a CR in the file visible to the comparison on platforms that translate line
// ends. A file that can't be opened gives an empty string, not an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text file with each line end replaced by `end`.
std::string WithLineEnds(const std::string& text, const std::string& end) {
    std::string out;
    for (char c : text) {
        // Only LF counts as a line end, so a last line without one gets no end: "NOP\nHLT" becomes
        // "NOP\r\nHLT" for CR LF.
        if (c == '\n') {
            out += end;
        } else {
            out += c;
        }
    }
    return out;
}

// Looks the key up among blank-separated words and returns the number after its first usable
// occurrence. With "source-nuls 2\nexpected-nuls 1\n" and the key expected-nuls it passes over two
// words, then returns 1.
unsigned LayoutCount(const std::string& layout, const std::string& key) {
    std::istringstream words(layout);
    std::string word;
    while (words >> word) {
        unsigned n = 0;
        if (word == key && words >> n) return n;
    }
    // An absent key must not look like a padding of 0, which is a valid count.
    return ~0u;
}

TEST(CorpusEmbedding, BlocksAreTheTextFilesWithTheirLineEndsAndPadding) {
    for (const EmbeddedCorpus& c : corpora) {
        std::string dir = std::string(CONFORM_CORPORA_DIR) + "/" + c.name;
        std::string layout = ReadText(dir + "/layout");
        std::string source = WithLineEnds(ReadText(dir + "/source.txt"), "\r\n") +
                             std::string(LayoutCount(layout, "source-nuls"), '\0');
        // The NUL is passed as a string of length 1, because a plain "\0" literal would convert to
        // an empty string and drop the item ends.
        std::string expected = WithLineEnds(ReadText(dir + "/expected.txt"), std::string(1, '\0')) +
                               std::string(LayoutCount(layout, "expected-nuls"), '\0');
        // Building the string from pointer and size compares the NULs too; without the size it
        // would stop at the first one.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(c.source), c.sourceSize), source) << c.name;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(c.expected), c.expectedSize), expected) << c.name;
    }
}

TEST(CorpusEmbedding, EveryLineHasAnItemAndTheSourceEndsInNul) {
    for (const EmbeddedCorpus& c : corpora) {
        EXPECT_GE(c.items, c.lines) << c.name;
        // Stops here for an empty block, since the size is unsigned and the index below would wrap
        // around.
        ASSERT_GT(c.sourceSize, 0u) << c.name;
        EXPECT_EQ(c.source[c.sourceSize - 1], 0) << c.name;
        // This allows at most 65534 bytes, one less than the largest block the embedder accepts.
        EXPECT_LT(c.sourceSize, 0xFFFFu) << c.name;
    }
}

// One run of the embedder: the contents of its three input files and the exit status it must give.
struct EmbedCase {
    const char* name;
    std::string source;
    std::string expected;
    std::string layout;
    int status;
};

// Builds a layout file with both keys, so Layout(1, 0) gives "source-nuls 1\nexpected-nuls 0\n".
std::string Layout(unsigned sourceNuls, unsigned expectedNuls) {
    return "source-nuls " + std::to_string(sourceNuls) + "\nexpected-nuls " + std::to_string(expectedNuls) + "\n";
}

// The embedder fails the build on input that would give a malformed block.
TEST(CorpusEmbedding, EmbedderRefusesMalformedInput) {
    const EmbedCase cases[] = {
        {"well-formed", "NOP\nSUB AX,BX \n", "90\n2BC3\n", "source-nuls 2\nexpected-nuls 1\n", 0},
        {"last line without newline", "NOP", "90", "source-nuls 1\nexpected-nuls 0\n", 0},
        {"CR in a line", "NOP\r\n", "90\n", "source-nuls 1\nexpected-nuls 0\n", 1},
        {"tab in a line", "SUB\tAX,BX\n", "2BC3\n", "source-nuls 1\nexpected-nuls 0\n", 1},
        {"empty line", "NOP\n\nNOP\n", "90\n90\n", "source-nuls 1\nexpected-nuls 0\n", 1},
        {"odd number of digits", "NOP\n", "900\n", "source-nuls 1\nexpected-nuls 0\n", 1},
        {"lower-case digit", "NOP\n", "0f08\n", "source-nuls 1\nexpected-nuls 0\n", 1},
        {"no end marker", "NOP\n", "90\n", "source-nuls 0\nexpected-nuls 0\n", 1},
        {"layout key missing", "NOP\n", "90\n", "source-nuls 1\n", 1},
        {"unknown layout key", "NOP\n", "90\n", "source-nuls 1\nexpected-nuls 0\nextra 1\n", 1},
        {"line of 2 characters", "IN\n", "EC\n", Layout(1, 0), 1},
        {"line of 38 characters", std::string(38, 'A') + "\n", "90\n", Layout(1, 0), 0},
        {"line of 39 characters", std::string(39, 'A') + "\n", "90\n", Layout(1, 0), 1},
        // "NOP" CR LF is 5 bytes, "90" NUL 3: the blocks of 65535 bytes are the largest.
        {"source block of 65535 bytes", "NOP\n", "90\n", Layout(65530, 0), 0},
        {"source block of 65536 bytes", "NOP\n", "90\n", Layout(65531, 0), 1},
        {"reference block of 65535 bytes", "NOP\n", "90\n", Layout(1, 65532), 0},
        {"reference block of 65536 bytes", "NOP\n", "90\n", Layout(1, 65533), 1},
    };
    const char* tmp = std::getenv("TMPDIR");
    // The process id keeps test processes running at the same time out of each other's files.
    std::string dir = std::string(tmp ? tmp : "/tmp") + "/conform-embed-" + std::to_string(::getpid());
    ::mkdir(dir.c_str(), 0700);
    for (const EmbedCase& c : cases) {
        // The three streams are temporaries, closed at the end of their statements, so the
        // contents are on file before the tool starts.
        std::ofstream(dir + "/source.txt", std::ios::binary) << c.source;
        std::ofstream(dir + "/expected.txt", std::ios::binary) << c.expected;
        std::ofstream(dir + "/layout", std::ios::binary) << c.layout;
        std::string command = std::string(CONFORM_EMBED_TOOL) + " conform-test " + dir + " " + dir + "/out.cpp " + dir +
                              "/out.h 2>/dev/null";
        int status = std::system(command.c_str());
        // system() returns a wait status, from which the macro takes the exit code.
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.name;
    }
    // rmdir removes only an empty directory, so a further file written by the tool has to join
    // this list.
    for (const char* file : {"source.txt", "expected.txt", "layout", "out.cpp", "out.h"}) {
        ::unlink((dir + "/" + file).c_str());
    }
    ::rmdir(dir.c_str());
}

}  // namespace
