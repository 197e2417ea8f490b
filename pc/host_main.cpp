#include <cerrno>
#include <exception>
#include <iostream>
#include <istream>
#include <ostream>
#include <string_view>

#include <unistd.h>

#include "pc/fd_stream.h"
#include "pc/host.h"
#include "pc/noninteractive.h"
#include "pc/terminal.h"

namespace pc {

namespace {

int RunNonInteractive(ProgramEntry entry, std::string_view name) {
    FdInBuf inBuf(STDIN_FILENO);
    FdOutBuf outBuf(STDOUT_FILENO);
    std::istream input(&inBuf);
    std::ostream output(&outBuf);
    return runNonInteractive(entry, input, output, std::cerr, name);
}

}  // namespace

int hostMain(ProgramEntry entry) {
    const std::string_view name = program_invocation_short_name;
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

}  // namespace pc
