// One simulated PC: memory and the devices behind the BIOS and DOS services.
// Tests make as many machines as they like; a program runs on the machine
// bound to it (Bind), which the pc.h calls reach.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "pc/clock.h"
#include "pc/disk_drives.h"
#include "pc/key_forms.h"
#include "pc/memory.h"
#include "pc/ports.h"
#include "pc/vesa.h"
#include "pc/virtual_time.h"

namespace pc {

// The program ended through DOS function 4Ch; code is its return code.
struct ProgramExit {
    int code;
};

// A front-end ended the run while the program waited for a key.
struct RunStopped {};

class Machine {
public:
    Machine();
    // Devices hold references to the machine's own clocks.
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    Memory memory;

    // Keys waiting to be read by the keyboard service, oldest first, in their
    // extended form.
    std::deque<KeyCode> keys;

    // Called by the keyboard service when the program waits for a key and
    // `keys` is empty. It must queue at least one key or throw (RunStopped,
    // ProgramExit); returning with the queue still empty ends the run with
    // RunStopped.
    std::function<void(Machine&)> onKeyWait;

    // Called by the keyboard service's check for a key (functions 01h, 11h)
    // when `keys` is empty; it may queue keys that have arrived. Optional.
    std::function<void(Machine&)> onKeyPoll;

    // The BIOS tick count's source (Host by default; see clock.h).
    BiosClock clock;

    // The devices' time: the tick clock plus the program's delay units.
    VirtualTime time{clock};

    PortBus ports{time};
    DiskDrives disks;

    // The video BIOS's VESA extension (present unless a test switches it off).
    VesaBios vesa;

    // Bell characters the teletype has sounded.
    unsigned bells = 0;

    // BIOS video state, display page 0.
    std::uint8_t videoMode() const;
    std::uint16_t textColumns() const;  // from the BIOS data area
    std::uint16_t textRows() const;     // from the BIOS data area
    std::uint8_t cursorRow() const;
    std::uint8_t cursorColumn() const;
    std::uint8_t cursorStart() const;   // start-line byte with its flag bits
    std::uint8_t cursorEnd() const;

    // The text-buffer cell (attribute * 256 + character) at a row and column.
    std::uint16_t textCell(unsigned row, unsigned column) const;
};

// Binds a machine to the running program for the lifetime of the object.
class Bind {
public:
    explicit Bind(Machine& m);
    ~Bind();
    Bind(const Bind&) = delete;
    Bind& operator=(const Bind&) = delete;

private:
    Machine* previous_;
};

// The machine bound now; using pc.h with none bound is a programming error.
Machine& current();

}  // namespace pc
