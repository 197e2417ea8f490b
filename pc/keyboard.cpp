// BIOS keyboard service (interrupt 16h): the dispatch on AH over the key
// queue of the machine. The queue holds extended-form keys; the standard
// functions convert them, and skip the keys they cannot report.
#include <optional>

#include "pc/bios_data.h"
#include "pc/key_forms.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace pc {

namespace {

// The next key of the queue, waiting for the front-end when it is empty.
KeyCode KeyTakeNext(Machine& m) {
    if (m.keys.empty() && m.onKeyWait) m.onKeyWait(m);
    if (m.keys.empty()) throw RunStopped{};
    const KeyCode key = m.keys.front();
    m.keys.pop_front();
    return key;
}

KeyCode KeyReadStandard(Machine& m) {
    for (;;) {
        if (const std::optional<KeyCode> key = standardKeyForm(KeyTakeNext(m))) return *key;
    }
}

// The first key the check reports, without taking it; nothing when the
// queue is empty. Keys the standard check cannot report are dropped, as the
// BIOS drops them from its buffer.
std::optional<KeyCode> KeyPeek(Machine& m, bool extended) {
    if (m.keys.empty() && m.onKeyPoll) m.onKeyPoll(m);
    while (!m.keys.empty()) {
        if (extended) return m.keys.front();
        if (const std::optional<KeyCode> key = standardKeyForm(m.keys.front())) return key;
        m.keys.pop_front();
    }
    return std::nullopt;
}

void KeyCheck(Machine& m, Regs& r, bool extended) {
    const std::optional<KeyCode> key = KeyPeek(m, extended);
    r.zero = !key;
    if (key) r.ax = *key;
}

}  // namespace

void int16(Regs& r) {
    Machine& m = current();
    switch (r.ah()) {
    case 0x00: r.ax = KeyReadStandard(m); break;
    case 0x01: KeyCheck(m, r, false); break;
    case 0x02: r.setAl(m.memory.read8(BiosDataSeg, bda::KeyboardFlags)); break;
    case 0x10: r.ax = KeyTakeNext(m); break;
    case 0x11: KeyCheck(m, r, true); break;
    case 0x12:
        r.setAl(m.memory.read8(BiosDataSeg, bda::KeyboardFlags));
        r.setAh(m.memory.read8(BiosDataSeg, bda::KeyboardFlags2));
        break;
    default: break;
    }
}

}  // namespace pc
