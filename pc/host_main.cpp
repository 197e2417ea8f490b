/*
 * Decides from the arguments, and from whether standard input and output are terminals, what the
 * process does: show the usage, refuse an argument, or run the program under a front-end. An
 * exception that escapes a front-end ends as a message on standard error and status 1; an
 * interruption while keys are typed to the non-interactive one has a status of its own.
 */
#include <cerrno>
#include <exception>
#include <iostream>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "pc/fd_stream.h"
#include "pc/host.h"
#include "pc/noninteractive.h"
#include "pc/terminal.h"
#include "pc/terminal_keys.h"
#include "pc/terminal_session.h"

namespace pc {

namespace {

int RunNonInteractive(ProgramEntry entry, std::string_view name) {
    FdOutBuf outBuf(STDOUT_FILENO);
    std::ostream output(&outBuf);
    if (::isatty(STDIN_FILENO)) {
        // The keys typed, as the terminal front-end reads them; nothing echoes.
        TerminalSession session(TerminalSession::Screen::Untouched);
        TerminalKeys keys;
        const KeySource nextKey = [&]() -> std::optional<KeyCode> {
            // A read may come back without a key, so it is repeated; this source ends only with a
            // key or an exception.
            for (;;)
                if (const std::optional<KeyCode> key = keys.read(-1)) return key;
        };
        try {
            return runNonInteractive(entry, nextKey, output, std::cerr, name);
        } catch (const Interrupted&) {
            // Without this catch, Run would print a message and give status 1.
            return InterruptedStatus;
        }
    }
    FdInBuf inBuf(STDIN_FILENO);
    std::istream input(&inBuf);
    return runNonInteractive(entry, input, output, std::cerr, name);
}

int Run(ProgramEntry entry, std::string_view name) {
    try {
        if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) return runInTerminal(entry, name);
        return RunNonInteractive(entry, name);
    } catch (const RunStopped&) {
        std::cerr << name << ": the run was stopped\n";
    } catch (const std::exception& e) {
        std::cerr << name << ": " << e.what() << '\n';
    } catch (...) {
        // Caught so that the front-end is unwound and the terminal put back.
        std::cerr << name << ": the program ended abnormally\n";
    }
    return 1;
}

int ShowUsage(std::string_view name, std::string_view usage) {
    const std::string text = "usage: " + std::string(name) + " [-h | --help]\n\n" + std::string(usage);
    // Goes straight to the descriptor, so a failed write, to a full disk for example, is known
    // here and changes the status.
    if (writeAll(STDOUT_FILENO, text)) return 0;
    std::cerr << name << ": cannot write the usage: " << std::generic_category().message(errno) << '\n';
    return 1;
}

}  // namespace

int hostMain(ProgramEntry entry, int argc, const char* const* argv, std::string_view usage) {
    const std::string_view name = program_invocation_short_name;
    // Covers an argc of 0 as well, where argv[1] must not be read.
    if (argc <= 1) return Run(entry, name);
    const std::string_view first = argv[1];
    if (argc == 2 && (first == "-h" || first == "--help")) return ShowUsage(name, usage);
    // With "--help x" the option itself is valid, so the extra "x" is named; with "x --help" the
    // first argument is.
    const std::string_view refused = argc > 2 && (first == "-h" || first == "--help") ? argv[2] : first;
    std::cerr << name << ": unknown argument \"" << refused << "\" (the program takes none; " << name
              << " --help shows its use)\n";
    return UsageStatus;
}

}  // namespace pc
