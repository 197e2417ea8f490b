// The BIOS drives (00h, 01h floppies; 80h, 81h hard disks). No drive has an
// image behind it yet, so every drive is missing; the status each kind of
// drive reports then is the one a real BIOS gives.
#pragma once

#include <cstdint>

namespace pc {

enum class DiskStatus : std::uint8_t {
    Ok = 0x00,
    BadCommand = 0x01,  // also a hard-disk number beyond the drives present
    Timeout = 0x80,     // a floppy drive that does not answer
};

class DiskDrives {
public:
    bool present(std::uint8_t drive) const;

    // The status an operation on a drive ends with, kept for function 01h.
    DiskStatus missingDriveStatus(std::uint8_t drive) const;
    DiskStatus lastStatus() const { return last_; }
    void setLastStatus(DiskStatus status) { last_ = status; }

private:
    DiskStatus last_ = DiskStatus::Ok;
};

}  // namespace pc
