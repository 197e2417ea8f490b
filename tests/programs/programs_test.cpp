// The five programs run as processes with standard input and output that are
// no terminal: keys come from standard input, every key wait writes the
// screen followed by a form-feed line, and the end of the input ends the run
// with status 2 and a one-line message.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "corpus_conform_a.h"
#include "corpus_conform_bn.h"
#include "corpus_conform_os.h"
#include "corpus_conform_stx.h"
#include "corpus_conform_vx.h"
#include "tests/program_test_name.h"

namespace {

struct Outcome {
    int status = -1;  // exit status, or -1 when the process did not exit
    std::string out;
    std::string err;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TempPath(const char* what) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/conform-programs-" + std::to_string(::getpid()) + "-" + what;
}

// Runs the program with both outputs captured in files and standard input
// read from `inputPath`, or, when that is empty, from a pipe fed `input`.
Outcome RunProgram(const std::string& program, const std::string& inputPath, const std::string& input = "") {
    std::string outPath = TempPath("out"), errPath = TempPath("err");
    std::string path = std::string(CONFORM_PROGRAM_DIR) + "/" + program;
    int feed[2] = {-1, -1};
    if (inputPath.empty() && ::pipe(feed) != 0) return {};
    pid_t child = ::fork();
    if (child == 0) {
        int in = inputPath.empty() ? feed[0] : ::open(inputPath.c_str(), O_RDONLY);
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0) ::_exit(127);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (feed[1] >= 0) ::close(feed[1]);
        ::execl(path.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (feed[0] >= 0) {
        ::close(feed[0]);
        // The program may end before it has read everything.
        std::signal(SIGPIPE, SIG_IGN);
        for (std::size_t done = 0; done < input.size();) {
            ssize_t n = ::write(feed[1], input.data() + done, input.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(feed[1]);
    }
    Outcome outcome;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    outcome.out = ReadAll(outPath);
    outcome.err = ReadAll(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return outcome;
}

// The screens written at the key waits, each split into its rows.
std::vector<std::vector<std::string>> Screens(const std::string& out) {
    std::vector<std::vector<std::string>> screens(1);
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line == "\f") {
            screens.emplace_back();
        } else {
            screens.back().push_back(line);
        }
    }
    if (screens.back().empty()) screens.pop_back();  // nothing after the last form feed
    return screens;
}

long LineNumber(const std::vector<std::string>& screen) {
    if (screen.size() <= 46 || screen[46].empty()) return -1;
    const std::string& row = screen[46];
    std::size_t digits = row.find_first_not_of("0123456789");
    if (digits == 0) return -1;
    return std::stol(row.substr(0, digits));
}

struct Program {
    const char* name;
    Dword lines;
};

const Program programs[] = {
    {"conform-a", CorpusLinesConformA},   {"conform-bn", CorpusLinesConformBn}, {"conform-os", CorpusLinesConformOs},
    {"conform-stx", CorpusLinesConformStx}, {"conform-vx", CorpusLinesConformVx},
};

void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

class ProgramRun : public ::testing::TestWithParam<Program> {};

TEST_P(ProgramRun, EndOfInputEndsWithStatusTwoAndOneMessageLine) {
    Outcome o = RunProgram(GetParam().name, "/dev/null");
    EXPECT_EQ(o.status, 2);
    ASSERT_FALSE(o.err.empty());
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    EXPECT_EQ(Screens(o.out).size(), 1u);  // the screen of the first wait, then the input ended
}

// Esc answers every wait (enough of them for two per line): after a match it advances, after a mismatch it is
// the awaited Esc and then the key that advances, and at the end it exits.
TEST_P(ProgramRun, EscKeysRunTheWholeCorpusAndExitZero) {
    const Program& p = GetParam();
    Outcome o = RunProgram(p.name, "", std::string(2 * p.lines + 100, '\033'));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");

    std::vector<std::vector<std::string>> screens = Screens(o.out);
    ASSERT_GE(screens.size(), p.lines + 1);
    Dword lastNumber = 0;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        ASSERT_EQ(screens[i].size(), 50u) << "screen " << i;
        long n = LineNumber(screens[i]);
        if (n < 0) continue;
        ASSERT_TRUE(n == static_cast<long>(lastNumber) + 1) << "screen " << i << " shows line " << n;
        lastNumber = static_cast<Dword>(n);
    }
    EXPECT_EQ(lastNumber, p.lines);
    for (const std::string& row : screens.back()) EXPECT_EQ(row, "") << "the final wait shows a blank screen";
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, ProgramRun, ::testing::ValuesIn(programs), ProgramTestName());

}  // namespace
