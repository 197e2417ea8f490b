// The BIOS drives (00h, 01h floppies; 80h, 81h hard disks), each optionally
// backed by a disk image with its geometry. The model knows cylinders, heads
// and sectors, not registers: disk.cpp decodes the interrupt's requests.
// Tests attach images, make sectors fail and read the log of every reset and transfer.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "pc/disk_image.h"
#include "pc/memory.h"

namespace pc {

enum class DiskStatus : std::uint8_t {
    Ok = 0x00,
    BadCommand = 0x01,      // also a hard-disk number beyond the drives present, or a count of 0
    WriteProtected = 0x03,  // a write to a read-only image
    SectorNotFound = 0x04,  // outside the geometry or the image, or past the end of the track
    DmaBoundary = 0x09,     // the transfer would pass the end of its 64 KB segment
    BadCrc = 0x10,          // uncorrectable data error on a read
    Timeout = 0x80,         // a floppy drive that does not answer
    WriteFault = 0xCC,      // the write did not take
};

// Verify checks the sectors as a read does but changes no memory.
enum class DiskAccess : std::uint8_t { Read, Write, Verify };

// One interrupt 13h call as the BIOS decoded it.
struct DiskCall {
    std::uint8_t function = 0;
    std::uint8_t drive = 0;
    std::uint16_t cylinder = 0;
    std::uint8_t head = 0;
    std::uint8_t sector = 0;
    std::uint8_t count = 0;
    DiskStatus status = DiskStatus::Ok;
    bool operator==(const DiskCall&) const = default;
};

struct DiskAttachOptions {
    // Taken from the image when absent: from its size for a floppy, from its
    // partition table for a hard disk.
    std::optional<DiskGeometry> geometry;
    bool readOnly = false;
};

class DiskDrives {
public:
    // Opens the image behind a drive (00h, 01h, 80h or 81h), replacing any
    // image it had. Throws std::invalid_argument for another drive, a floppy
    // image of no standard size without a geometry, or a geometry the packed
    // request cannot address (0 or more than 63 sectors per track, 0 or more
    // than 256 heads, more than 1024 cylinders, or 4096 with at most 64
    // heads); std::runtime_error when the file cannot be opened.
    void attach(std::uint8_t drive, const std::filesystem::path& image, DiskAttachOptions options = {});
    void detach(std::uint8_t drive);

    bool present(std::uint8_t drive) const;
    // The geometry of a present drive.
    const DiskGeometry& geometry(std::uint8_t drive) const;

    // Every transfer touching this sector of the drive with this access (Read
    // also fails a verify) fails with the status, `times` times (0: until
    // clearFaults).
    void injectFault(std::uint8_t drive, std::uint32_t lba, DiskAccess access, DiskStatus status, unsigned times = 0);
    void clearFaults() { faults_.clear(); }

    // Reads, writes or verifies count sectors from cylinder, head, sector
    // (1-based) on one track, to or from memory at seg:off. A failing request
    // transfers nothing.
    DiskStatus transfer(DiskAccess access, std::uint8_t drive, std::uint16_t cylinder, std::uint8_t head,
                        std::uint8_t sector, std::uint8_t count, Memory& memory, std::uint16_t seg, std::uint16_t off);

    // The status an operation on a drive without an image ends with.
    DiskStatus missingDriveStatus(std::uint8_t drive) const;
    DiskStatus lastStatus() const { return last_; }
    void setLastStatus(DiskStatus status) { last_ = status; }

    const std::vector<DiskCall>& log() const { return log_; }
    void record(const DiskCall& call) { log_.push_back(call); }
    void clearLog() { log_.clear(); }

private:
    struct Drive {
        DiskImage image;
        DiskGeometry geometry;
    };
    struct Fault {
        std::uint8_t drive;
        std::uint32_t lba;
        DiskAccess access;
        DiskStatus status;
        unsigned times;
    };

    std::optional<Drive>& slot(std::uint8_t drive);
    const std::optional<Drive>& slot(std::uint8_t drive) const;
    std::optional<DiskStatus> takeFault(std::uint8_t drive, std::uint32_t first, std::uint8_t count, DiskAccess access);

    std::array<std::optional<Drive>, 4> drives_;  // 00h, 01h, 80h, 81h
    std::vector<Fault> faults_;
    std::vector<DiskCall> log_;
    DiskStatus last_ = DiskStatus::Ok;
};

}  // namespace pc
