// The front-end for tests: keys come from a queue the test fills; when the
// program waits for a key and the queue is empty, the test's callback may look
// at the screen, queue keys, or end the run.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "pc/host.h"

namespace pc {

class Headless {
public:
    // Called at a key wait with an empty queue. Return false to end the run.
    using WaitHandler = std::function<bool(Headless&)>;

    Headless();

    Machine& machine() { return machine_; }
    const Machine& machine() const { return machine_; }

    void pushKey(KeyCode key);
    void pushKeys(std::initializer_list<KeyCode> keys);
    void onWait(WaitHandler handler) { handler_ = std::move(handler); }

    struct Result {
        bool exited = false;  // ended through DOS 4Ch
        int code = 0;         // its return code
        unsigned waits = 0;   // key waits that found the queue empty
    };
    Result run(ProgramEntry entry);

    // The text screen as the program left it.
    std::uint16_t cell(unsigned row, unsigned column) const;       // attribute * 256 + character
    std::string rowText(unsigned row) const;                       // characters as bytes, trailing blanks kept
    std::string screenText() const;                                // rows as UTF-8 text, trailing blanks removed

private:
    Machine machine_;
    WaitHandler handler_;
    unsigned waits_ = 0;
};

}  // namespace pc
