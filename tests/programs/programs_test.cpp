// The five programs run as processes with standard output that is no
// terminal: keys come from standard input (a pipe, a file, or a terminal
// typed at), every key wait writes the screen followed by a form-feed line,
// and the end of the input ends the run with status 2 and a one-line
// message. Their arguments: --help and nothing else.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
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

struct Invocation {
    std::string inputPath{};  // standard input from this file, or, when empty, from a pipe fed `input`
    std::string input{};
    std::vector<std::string> arguments{};
    std::string outputPath{};  // standard output to this file, or, when empty, to one the outcome holds
};

// Runs the program with its standard error (and output) captured in files.
Outcome RunProgram(const std::string& program, const Invocation& how) {
    std::string outPath = how.outputPath.empty() ? TempPath("out") : how.outputPath, errPath = TempPath("err");
    std::string path = std::string(CONFORM_PROGRAM_DIR) + "/" + program;
    std::vector<const char*> argv = {program.c_str()};
    for (const std::string& argument : how.arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    int feed[2] = {-1, -1};
    if (how.inputPath.empty() && ::pipe(feed) != 0) return {};
    pid_t child = ::fork();
    if (child == 0) {
        int in = how.inputPath.empty() ? feed[0] : ::open(how.inputPath.c_str(), O_RDONLY);
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0) ::_exit(127);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (feed[1] >= 0) ::close(feed[1]);
        ::execv(path.c_str(), const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    if (feed[0] >= 0) {
        ::close(feed[0]);
        // The program may end before it has read everything.
        std::signal(SIGPIPE, SIG_IGN);
        for (std::size_t done = 0; done < how.input.size();) {
            ssize_t n = ::write(feed[1], how.input.data() + done, how.input.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(feed[1]);
    }
    Outcome outcome;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    if (how.outputPath.empty()) {
        outcome.out = ReadAll(outPath);
        std::remove(outPath.c_str());
    }
    outcome.err = ReadAll(errPath);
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
    Outcome o = RunProgram(GetParam().name, {.inputPath = "/dev/null"});
    EXPECT_EQ(o.status, 2);
    ASSERT_FALSE(o.err.empty());
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    EXPECT_EQ(Screens(o.out).size(), 1u);  // the screen of the first wait, then the input ended
}

// Esc answers every wait (enough of them for two per line): after a match it advances, after a mismatch it is
// the awaited Esc and then the key that advances, and at the end it exits.
TEST_P(ProgramRun, EscKeysRunTheWholeCorpusAndExitZero) {
    const Program& p = GetParam();
    Outcome o = RunProgram(p.name, {.input = std::string(2 * p.lines + 100, '\033')});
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

TEST_P(ProgramRun, HelpTellsTheUseAndExitsZero) {
    const std::string name = GetParam().name;
    for (const char* flag : {"--help", "-h"}) {
        SCOPED_TRACE(flag);
        Outcome o = RunProgram(name, {.inputPath = "/dev/null", .arguments = {flag}});
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.out.rfind("usage: " + name + " [-h | --help]\n\n", 0), 0u) << o.out;
        EXPECT_NE(o.out.find("\"OPCODES DO NOT MATCH ...\"    Esc"), std::string::npos) << "the keys";
        EXPECT_NE(o.out.find("not a terminal"), std::string::npos) << "the non-interactive use";
        EXPECT_EQ(o.err, "");
    }
}

TEST_P(ProgramRun, AnyOtherArgumentIsRefusedWithStatusTwo) {
    const std::string name = GetParam().name;
    const std::vector<std::string> refused[] = {{"--verbose"}, {"x"}, {"-"}, {"--help", "x"}, {"-hx"}};
    for (const std::vector<std::string>& arguments : refused) {
        SCOPED_TRACE(arguments.back());
        Outcome o = RunProgram(name, {.inputPath = "/dev/null", .arguments = arguments});
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.out, "") << "the program does not start";
        EXPECT_EQ(o.err.rfind(name + ": unknown argument \"" + arguments.back() + "\"", 0), 0u) << o.err;
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    }
}

TEST_P(ProgramRun, AFullOutputDeviceEndsTheRunWithAMessage) {
    const std::string name = GetParam().name;
    Outcome o = RunProgram(name, {.input = "\033\033\033", .outputPath = "/dev/full"});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, name + ": cannot write the screens: No space left on device\n");
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, ProgramRun, ::testing::ValuesIn(programs), ProgramTestName());

// A program run with standard input on a given pipe or terminal and its
// screens read one at a time from a pipe, as a driver reads them.
class DrivenProgram {
public:
    // A terminal as the input becomes the program's controlling terminal, so
    // that Ctrl-C typed there reaches it.
    DrivenProgram(const std::string& program, int input) {
        int out[2], err[2];
        if (::pipe(out) != 0 || ::pipe(err) != 0) return;
        const std::string path = std::string(CONFORM_PROGRAM_DIR) + "/" + program;
        child_ = ::fork();
        if (child_ == 0) {
            if (::isatty(input)) {
                ::setsid();
                ::ioctl(input, TIOCSCTTY, 0);
            }
            ::dup2(input, 0);
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            ::close_range(3, ~0U, 0);  // the driver's ends too, so that closing them ends the input
            ::execl(path.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }

    ~DrivenProgram() {
        if (child_ > 0 && ::waitpid(child_, nullptr, WNOHANG) == 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        for (int fd : {out_, err_})
            if (fd >= 0) ::close(fd);
    }

    // The rows of the next screen written, or nothing when the output ends
    // (or stays silent for ten seconds) first.
    std::vector<std::string> nextScreen() {
        std::size_t end;
        while ((end = pending_.find("\f\n")) == std::string::npos) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0) return {};
            char bytes[4096];
            const ssize_t got = ::read(out_, bytes, sizeof bytes);
            if (got <= 0) return {};
            pending_.append(bytes, static_cast<std::size_t>(got));
        }
        std::vector<std::vector<std::string>> screens = Screens(pending_.substr(0, end + 2));
        pending_.erase(0, end + 2);
        return screens.empty() ? std::vector<std::string>{} : screens.front();
    }

    // Waits for the end; gives the exit status, and the standard error in `err`.
    int finish(std::string& err) {
        for (char bytes[4096];;) {
            const ssize_t got = ::read(err_, bytes, sizeof bytes);
            if (got <= 0) break;
            err.append(bytes, static_cast<std::size_t>(got));
        }
        int status = 0;
        if (::waitpid(child_, &status, 0) != child_) return -1;
        child_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t child_ = -1;
    int out_ = -1, err_ = -1;
    std::string pending_;
};

void Send(int fd, std::string_view keys) {
    ASSERT_EQ(::write(fd, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

const std::string matchVerdict = "OPCODES MATCH PRESS ANY KEY TO CONTINUE";
const std::string mismatchVerdict = "OPCODES DO NOT MATCH PRESS ESC TO CONTINUE";
constexpr long firstMismatchOfBn = 1045;  // the first CMPSB line of conform-bn

// Answers each match screen of conform-bn with a blank, after reading it,
// up to the first mismatch; gives that screen.
std::vector<std::string> DriveToTheFirstMismatch(DrivenProgram& run, int keys) {
    for (long line = 1;; ++line) {
        std::vector<std::string> screen = run.nextScreen();
        EXPECT_EQ(screen.size(), 50u) << "at line " << line;
        if (screen.size() != 50u || screen[3] != matchVerdict) {
            EXPECT_EQ(line, firstMismatchOfBn);
            return screen;
        }
        EXPECT_EQ(LineNumber(screen), line);
        Send(keys, " ");
    }
}

TEST(DrivenRun, APipeDriverReadsEachScreenBeforeItSendsTheNextKey) {
    int keys[2];
    ASSERT_EQ(::pipe(keys), 0);
    std::signal(SIGPIPE, SIG_IGN);
    DrivenProgram run("conform-bn", keys[0]);
    ::close(keys[0]);
    const std::vector<std::string> mismatch = DriveToTheFirstMismatch(run, keys[1]);
    ASSERT_EQ(mismatch.size(), 50u);
    EXPECT_EQ(mismatch[3], mismatchVerdict);
    Send(keys[1], "x");
    EXPECT_EQ(run.nextScreen(), mismatch) << "any key but Esc is ignored";
    Send(keys[1], "\x1b");
    EXPECT_EQ(LineNumber(run.nextScreen()), firstMismatchOfBn);
    ::close(keys[1]);
    std::string err;
    EXPECT_EQ(run.finish(err), 2);
    EXPECT_EQ(err, "conform-bn: end of input while waiting for a key\n");
}

// With standard input a terminal and standard output a pipe, the keys typed
// are read at once without echo, as the terminal front-end reads them: Alt+X
// (ESC x) is no Esc, a lone Esc is; Ctrl-C ends the run and the terminal is
// put back as it was.
TEST(DrivenRun, KeysTypedAtATerminalAreReadRawAndAltXIsNoEsc) {
    int master = -1, slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios before{};
    ASSERT_EQ(::tcgetattr(slave, &before), 0);
    ASSERT_TRUE(before.c_lflag & ECHO);
    ASSERT_TRUE(before.c_lflag & ICANON);
    {
        DrivenProgram run("conform-bn", slave);
        const std::vector<std::string> mismatch = DriveToTheFirstMismatch(run, master);
        ASSERT_EQ(mismatch.size(), 50u);
        EXPECT_EQ(mismatch[3], mismatchVerdict);
        Send(master, "\x1bx");
        EXPECT_EQ(run.nextScreen(), mismatch) << "Alt+X is ignored, as any key but Esc";
        Send(master, "\x1b");
        EXPECT_EQ(LineNumber(run.nextScreen()), firstMismatchOfBn);
        pollfd echoed{master, POLLIN, 0};
        EXPECT_EQ(::poll(&echoed, 1, 0), 0) << "nothing is echoed";
        Send(master, "\x03");
        std::string err;
        EXPECT_EQ(run.finish(err), 130);
    }
    termios after{};
    ASSERT_EQ(::tcgetattr(slave, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    ::close(master);
    ::close(slave);
}

}  // namespace
