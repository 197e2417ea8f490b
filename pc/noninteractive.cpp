/*
 * Runs a program on keys from a callable source, with no terminal control. The wait and poll
 * callbacks take keys from the same source, but only the wait prints the screen. The end of the
 * keys leaves the callback as an exception, passes through the running program and becomes an exit
 * status here.
 */
#include "pc/noninteractive.h"

#include <ios>
#include <istream>
#include <ostream>

#include "pc/ascii_keys.h"
#include "pc/screen_text.h"

namespace pc {

namespace {

struct EndOfInput {};

void QueueNextKey(Machine& m, const KeySource& nextKey) {
    const std::optional<KeyCode> key = nextKey();
    if (!key) throw EndOfInput{};
    m.keys.push_back(*key);
}

}  // namespace

int runNonInteractive(ProgramEntry entry, const KeySource& nextKey, std::ostream& output, std::ostream& errors,
                      std::string_view programName) {
    // With badbit in the mask, a failed write throws out of the callback and so ends the run. The
    // caller's stream keeps the changed mask afterwards.
    output.exceptions(output.exceptions() | std::ios::badbit);
    Machine m;
    m.onKeyWait = [&](Machine& machine) {
        output << screenText(machine) << "\f\n" << std::flush;
        QueueNextKey(machine, nextKey);
    };
    // A program that polls for a key gets the next key too, so that a
    // polling loop also ends with the input.
    m.onKeyPoll = [&](Machine& machine) { QueueNextKey(machine, nextKey); };
    try {
        return runProgram(m, entry);
    } catch (const EndOfInput&) {
        errors << programName << ": end of input while waiting for a key\n" << std::flush;
        return EndOfInputStatus;
    } catch (const std::ios_base::failure& failure) {
        errors << programName << ": cannot write the screens: " << failure.code().message() << '\n' << std::flush;
        return OutputFailedStatus;
    }
}

int runNonInteractive(ProgramEntry entry, std::istream& input, std::ostream& output, std::ostream& errors,
                      std::string_view programName) {
    const KeySource nextByte = [&]() -> std::optional<KeyCode> {
        // The result stays an int_type until the end-of-file test, so that byte FFh is still told
        // apart from the end.
        const std::istream::int_type byte = input.get();
        if (byte == std::istream::traits_type::eof()) return std::nullopt;
        return asciiKey(static_cast<std::uint8_t>(byte));
    };
    return runNonInteractive(entry, nextByte, output, errors, programName);
}

}  // namespace pc
