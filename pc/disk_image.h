// One disk image behind a BIOS drive: a host file opened once and read and
// written in place, one 512-byte sector at a time (pread/pwrite). It is never
// loaded whole or rewritten whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace pc {

constexpr std::uint32_t DiskSectorBytes = 512;

struct DiskGeometry {
    std::uint16_t cylinders = 0;
    std::uint16_t heads = 0;
    std::uint16_t sectorsPerTrack = 0;

    std::uint64_t sectors() const { return std::uint64_t{cylinders} * heads * sectorsPerTrack; }
    bool operator==(const DiskGeometry&) const = default;
};

// The geometry of a standard floppy image of this many bytes (160 KB to
// 2.88 MB), none for any other size.
std::optional<DiskGeometry> FloppyGeometryForSize(std::uint64_t bytes);

// A hard disk's geometry from the partition table in its first sector: the
// heads and sectors per track that put every entry's start and end CHS at
// its LBA (the most sectors per track, then the fewest heads; when none
// does, the largest head and sector named); cylinders enough to cover every
// sector of the image. Without a non-empty entry, 16 heads of 63 sectors.
DiskGeometry HardDiskGeometryFromTable(std::span<const std::uint8_t, DiskSectorBytes> mbr, std::uint64_t imageSectors);

class DiskImage {
public:
    // Opens the file (read-only when asked); throws std::runtime_error.
    DiskImage(const std::filesystem::path& path, bool readOnly);
    ~DiskImage();
    DiskImage(DiskImage&& other) noexcept;
    DiskImage& operator=(DiskImage&& other) noexcept;
    DiskImage(const DiskImage&) = delete;
    DiskImage& operator=(const DiskImage&) = delete;

    bool readOnly() const { return readOnly_; }
    std::uint64_t sectors() const { return sectors_; }  // whole sectors in the file

    // One sector each; false when the host read or write fails or is short.
    bool readSector(std::uint32_t lba, std::span<std::uint8_t, DiskSectorBytes> out) const;
    bool writeSector(std::uint32_t lba, std::span<const std::uint8_t, DiskSectorBytes> in);

private:
    int fd_ = -1;
    bool readOnly_ = false;
    std::uint64_t sectors_ = 0;
};

}  // namespace pc
