// hostMain in a child process: on pipes it takes the non-interactive
// front-end, on a pseudo-terminal the terminal one, and either way the
// process ends with the right status.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "pc/host.h"
#include "pc/pc.h"

namespace {

// Loads the 8 x 8 font (so the screen needs 80 x 50) and shows HELLO.
void GreetIn80By50(pc::Regs& r) {
    r.ax = 0x1112;
    pc::int10(r);
    const char* text = "HELLO";
    for (std::uint16_t i = 0; text[i]; ++i) pc::poke16(0xB800, 2 * i, static_cast<std::uint16_t>(0x1F00 | text[i]));
}

// Greets, then ends with the scan code of the first key (extended read) as
// its return code.
void GreetAndExitWithScanCode() {
    pc::Regs r;
    GreetIn80By50(r);
    r.ax = 0x1000;
    pc::int16(r);
    r.ax = static_cast<std::uint16_t>(0x4C00 | r.ah());
    pc::int21(r);
}

// Greets, checks for a key (function 01h) until one comes, and ends with its
// scan code.
void PollThenExitWithScanCode() {
    pc::Regs r;
    GreetIn80By50(r);
    do {
        r.ax = 0x0100;
        pc::int16(r);
    } while (r.zero);
    r.ax = static_cast<std::uint16_t>(0x4C00 | r.ah());
    pc::int21(r);
}

// Reads one key, then computes for ever.
void ReadKeyThenSpin() {
    pc::Regs r;
    r.ax = 0x0000;
    pc::int16(r);
    for (;;) pc::peek8(0, 0);
}

// Reads one key, then aborts as a failed check would.
void ReadKeyThenAbort() {
    pc::Regs r;
    r.ax = 0x0000;
    pc::int16(r);
    std::abort();
}

// hostMain as a program without arguments calls it.
int HostMain(pc::ProgramEntry entry) {
    const char* const argv[] = {"test_pc", nullptr};
    return pc::hostMain(entry, 1, argv, "");
}

// The child's exit status; a child that hangs is killed and gives -1.
int StatusOf(pid_t child) {
    int status = 0;
    for (int tries = 0; waitpid(child, &status, WNOHANG) == 0; ++tries) {
        if (tries == 1000) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        usleep(10000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Reads until the text shows up or the child closes its end; true when found.
bool ReadUntil(int fd, std::string& seen, std::string_view wanted) {
    while (seen.find(wanted) == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0) return false;
        char bytes[4096];
        const ssize_t got = read(fd, bytes, sizeof bytes);
        if (got <= 0) return false;
        seen.append(bytes, static_cast<std::size_t>(got));
    }
    return true;
}

void ReadToEnd(int fd, std::string& seen) {
    ReadUntil(fd, seen, std::string(1, '\0') + "never");
}

struct PipeRun {
    int status;
    std::string out, err;
};

PipeRun RunOnPipes(const std::string& input) {
    int in[2], out[2], err[2];
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        _exit(HostMain(GreetAndExitWithScanCode));
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    EXPECT_EQ(write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(in[1]);
    PipeRun run;
    ReadToEnd(out[0], run.out);
    ReadToEnd(err[0], run.err);
    close(out[0]);
    close(err[0]);
    run.status = StatusOf(child);
    return run;
}

TEST(HostMain, PipesGetScreenDumpsAndTheReturnCode) {
    const PipeRun run = RunOnPipes("q");
    EXPECT_EQ(run.status, 0x10);  // scan code of Q
    EXPECT_EQ(run.out.rfind("HELLO\n", 0), 0u);
    EXPECT_EQ(run.out.size(), 6u + 49u + 2u);  // 50 rows, then the form-feed line
    EXPECT_EQ(run.err, "");
}

TEST(HostMain, EmptyInputStopsAtOnceWithStatus2) {
    const PipeRun run = RunOnPipes("");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(": end of input while waiting for a key\n"), std::string::npos);
}

// Only both ends on a terminal make the terminal front-end; with one of them
// on a pipe the run is non-interactive: plain screen dumps, keys as bytes.
TEST(HostMain, OneEndOnAPipeRunsNonInteractive) {
    for (const bool inputIsTerminal : {true, false}) {
        SCOPED_TRACE(inputIsTerminal ? "input on the terminal" : "output on the terminal");
        int master = -1, slave = -1, bytes[2];
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        ASSERT_EQ(pipe(bytes), 0);
        const pid_t child = fork();
        if (child == 0) {
            setsid();
            dup2(inputIsTerminal ? slave : bytes[0], 0);
            dup2(inputIsTerminal ? bytes[1] : slave, 1);
            for (int fd : {master, slave, bytes[0], bytes[1]}) close(fd);
            _exit(HostMain(GreetAndExitWithScanCode));
        }
        close(slave);
        close(inputIsTerminal ? bytes[1] : bytes[0]);  // the child's end
        const int keysTo = inputIsTerminal ? master : bytes[1];
        const int screensFrom = inputIsTerminal ? bytes[0] : master;
        ASSERT_EQ(write(keysTo, "q\n", 2), 2);
        std::string seen;
        ASSERT_TRUE(ReadUntil(screensFrom, seen, "\f"));
        EXPECT_EQ(StatusOf(child), 0x10);
        EXPECT_EQ(seen.find("HELLO"), 0u);
        EXPECT_EQ(seen.find("\x1b["), std::string::npos) << "no terminal control";
        for (int fd : {master, inputIsTerminal ? bytes[0] : bytes[1]}) close(fd);
    }
}

class Terminal : public ::testing::Test {
protected:
    void start(unsigned short columns, unsigned short rows, pc::ProgramEntry entry = GreetAndExitWithScanCode) {
        winsize ws{};
        ws.ws_col = columns;
        ws.ws_row = rows;
        child_ = forkpty(&master_, nullptr, nullptr, &ws);
        ASSERT_GE(child_, 0);
        if (child_ == 0) _exit(HostMain(entry));
    }
    void type(std::string_view bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    int finish() {
        ReadToEnd(master_, seen_);
        close(master_);
        return StatusOf(child_);
    }
    void TearDown() override {
        if (child_ > 0 && waitpid(child_, nullptr, WNOHANG) == 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
    }

    pid_t child_ = -1;
    int master_ = -1;
    std::string seen_;
};

TEST_F(Terminal, DrawsInTheAlternateScreenAndReadsKeys) {
    start(80, 50);
    ASSERT_TRUE(ReadUntil(master_, seen_, "HELLO"));
    EXPECT_NE(seen_.find("\x1b[?1049h"), std::string::npos);
    type("\x1b[B");  // Down
    EXPECT_EQ(finish(), 0x50);
    EXPECT_NE(seen_.rfind("\x1b[?1049l"), std::string::npos) << "the terminal is put back";
}

TEST_F(Terminal, KeypadEnterHasItsOwnCode) {
    start(80, 50);
    ASSERT_TRUE(ReadUntil(master_, seen_, "HELLO"));
    type("\x1bOM");
    EXPECT_EQ(finish(), 0xE0);
}

TEST_F(Terminal, CtrlCEndsWith130) {
    start(100, 60);
    ASSERT_TRUE(ReadUntil(master_, seen_, "HELLO"));
    type("\x03");
    EXPECT_EQ(finish(), 130);
    EXPECT_NE(seen_.rfind("\x1b[?1049l"), std::string::npos);
}

TEST_F(Terminal, CtrlCEndsTheRunWhileTheProgramComputes) {
    start(80, 25, ReadKeyThenSpin);
    ASSERT_TRUE(ReadUntil(master_, seen_, "\x1b[?1049h"));
    type("x");
    type("\x03");
    EXPECT_EQ(finish(), 130);
    EXPECT_NE(seen_.rfind("\x1b[?1049l"), std::string::npos);
}

// SIGTERM ends through the front-end's handler, SIGQUIT takes its own course
// (a core dump) once the terminal is back.
TEST_F(Terminal, TerminationAndQuitSignalsRestoreTheTerminalAndStillEnd) {
    for (const int signal : {SIGTERM, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        seen_.clear();
        start(80, 50);
        ASSERT_TRUE(ReadUntil(master_, seen_, "HELLO"));
        kill(child_, signal);
        EXPECT_EQ(finish(), 128 + signal);
        EXPECT_NE(seen_.rfind("\x1b[?1049l"), std::string::npos);
    }
}

TEST_F(Terminal, AnAbortRestoresTheTerminalAndStillAborts) {
    start(80, 25, ReadKeyThenAbort);
    ASSERT_TRUE(ReadUntil(master_, seen_, "\x1b[?1049h"));
    type("x");
    EXPECT_EQ(finish(), 128 + SIGABRT);
    EXPECT_NE(seen_.rfind("\x1b[?1049l"), std::string::npos);
}

// A terminal that cannot be read (here standard input is open for writing
// only) ends the run; it does not spin on the failing read.
TEST(TerminalInput, AFailingReadEndsTheRunWithStatus1) {
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 50;
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &ws), 0);
    const std::string slaveName = ttyname(slave);
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        close(master);
        const int writeOnly = open(slaveName.c_str(), O_WRONLY | O_NOCTTY);
        dup2(writeOnly, 0);
        dup2(slave, 1);
        dup2(slave, 2);
        _exit(HostMain(GreetAndExitWithScanCode));
    }
    close(slave);
    std::string seen;
    ASSERT_TRUE(ReadUntil(master, seen, "HELLO"));
    ASSERT_EQ(write(master, "x", 1), 1);
    EXPECT_EQ(StatusOf(child), 1);
    ReadToEnd(master, seen);
    close(master);
    EXPECT_NE(seen.rfind("\x1b[?1049l"), std::string::npos);
}

TEST_F(Terminal, TooSmallWindowAsksForMoreUntilResized) {
    start(80, 25);
    ASSERT_TRUE(ReadUntil(master_, seen_, "Enlarge the window"));
    EXPECT_EQ(seen_.find("HELLO"), std::string::npos);
    type("a");  // ignored while the screen cannot be shown
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 50;
    ioctl(master_, TIOCSWINSZ, &ws);
    ASSERT_TRUE(ReadUntil(master_, seen_, "HELLO"));
    type("b");
    EXPECT_EQ(finish(), 0x30);
}

TEST_F(Terminal, APollingProgramGetsItsKeysAndEscGivesUpOnASmallWindow) {
    start(80, 50, PollThenExitWithScanCode);
    ASSERT_TRUE(ReadUntil(master_, seen_, "HELLO"));
    type("\x1b[A");
    EXPECT_EQ(finish(), 0x48);
    seen_.clear();
    start(80, 25, PollThenExitWithScanCode);
    ASSERT_TRUE(ReadUntil(master_, seen_, "Enlarge the window"));
    type("a\x1b");
    EXPECT_EQ(finish(), 1);
}

TEST_F(Terminal, TooSmallWindowAndEscEndsWithStatus1) {
    start(80, 25);
    ASSERT_TRUE(ReadUntil(master_, seen_, "Enlarge the window"));
    type("\x1b");
    EXPECT_EQ(finish(), 1);
    EXPECT_NE(seen_.find("the terminal is 80 x 25; the screen needs 80 x 50"), std::string::npos);
}

}  // namespace
