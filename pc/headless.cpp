/*
 * Drives a program on its own machine without a terminal, then lets the caller read the screen. A
 * key wait on an empty queue reaches the hook set by run, which counts it and asks the handler for
 * more; a refusal stops the program through an exception that run turns into a result.
 */
#include "pc/headless.h"

#include "pc/screen_text.h"

namespace pc {

Headless::Headless() {
    // Tests never wait on the wall clock: every read of the tick count moves
    // it on by one.
    machine_.clock.mode = BiosClock::Mode::Stepped;
}

void Headless::pushKey(KeyCode key) {
    machine_.keys.push_back(key);
}

void Headless::pushKeys(std::initializer_list<KeyCode> keys) {
    machine_.keys.insert(machine_.keys.end(), keys);
}

Headless::Result Headless::run(ProgramEntry entry) {
    waits_ = 0;
    machine_.onKeyWait = [this](Machine&) {
        ++waits_;
        // Returning true without queuing a key also ends the run: the keyboard service throws
        // RunStopped when the queue is still empty.
        if (!handler_ || !handler_(*this)) throw RunStopped{};
    };
    Result result;
    try {
        result.code = runProgram(machine_, entry);
        result.exited = true;
    } catch (const RunStopped&) {
        result.exited = false;
    }
    result.waits = waits_;
    return result;
}

std::uint16_t Headless::cell(unsigned row, unsigned column) const {
    return machine_.textCell(row, column);
}

std::string Headless::rowText(unsigned row) const {
    std::string text;
    for (unsigned column = 0; column < machine_.textColumns(); ++column)
        text += static_cast<char>(machine_.textCell(row, column));
    return text;
}

std::string Headless::screenText() const {
    return pc::screenText(machine_);
}

}  // namespace pc
