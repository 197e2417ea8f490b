#include "pc/noninteractive.h"

#include <istream>
#include <ostream>

#include "pc/ascii_keys.h"
#include "pc/screen_text.h"

namespace pc {

namespace {

struct EndOfInput {};

void QueueNextByte(Machine& m, std::istream& input) {
    const std::istream::int_type byte = input.get();
    if (byte == std::istream::traits_type::eof()) throw EndOfInput{};
    m.keys.push_back(asciiKey(static_cast<std::uint8_t>(byte)));
}

}  // namespace

int runNonInteractive(ProgramEntry entry, std::istream& input, std::ostream& output, std::ostream& errors,
                      std::string_view programName) {
    Machine m;
    m.onKeyWait = [&](Machine& machine) {
        output << screenText(machine) << "\f\n";
        QueueNextByte(machine, input);
    };
    // A program that polls for a key gets the next byte too, so that a
    // polling loop also ends with the input.
    m.onKeyPoll = [&](Machine& machine) { QueueNextByte(machine, input); };
    try {
        const int code = runProgram(m, entry);
        output.flush();
        return code;
    } catch (const EndOfInput&) {
        output.flush();
        errors << programName << ": end of input while waiting for a key\n";
        errors.flush();
        return EndOfInputStatus;
    }
}

}  // namespace pc
