/*
 * Works out the shape of a disk, floppies from a table of sizes and hard disks by testing
 * geometries against the partition table, and moves single sectors between a host file and the
 * caller's buffer. A DiskImage owns one file descriptor, which a move hands on and the final owner
 * closes. The sector count is taken when the file is opened and bounds each later read and write.
 */
#include "pc/disk_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace pc {

namespace {

struct FloppyFormat {
    std::uint64_t bytes;
    DiskGeometry geometry;
};

constexpr std::array<FloppyFormat, 8> floppyFormats{{
    {163840, {40, 1, 8}},
    {184320, {40, 1, 9}},
    {327680, {40, 2, 8}},
    {368640, {40, 2, 9}},
    {737280, {80, 2, 9}},
    {1228800, {80, 2, 15}},
    {1474560, {80, 2, 18}},
    {2949120, {80, 2, 36}},
}};

constexpr DiskGeometry defaultHardDisk{0, 16, 63};
constexpr std::size_t tableOffset = 0x1BE;
constexpr std::size_t entryBytes = 16;

}  // namespace

std::optional<DiskGeometry> FloppyGeometryForSize(std::uint64_t bytes) {
    for (const FloppyFormat& f : floppyFormats)
        if (f.bytes == bytes) return f.geometry;
    return std::nullopt;
}

namespace {

struct TableChs {
    unsigned cylinder, head, sector;
    std::uint32_t lba;
};

// The bytes FE FF FF give head 254, sector 63 and cylinder FFh | C0h << 2 = 1023.
TableChs ChsAt(std::span<const std::uint8_t> chs, std::uint32_t lba) {
    return {chs[2] | (chs[1] & 0xC0u) << 2, chs[0], chs[1] & 0x3Fu, lba};
}

// 1 when every CHS below the last cylinder an entry can name converts to its LBA.
bool Fits(const std::vector<TableChs>& points, unsigned heads, unsigned sectors) {
    for (const TableChs& p : points) {
        // Cylinder 1023 is the largest that 10 bits hold, and tables also use it for positions
        // beyond, so such a point proves nothing about the geometry.
        if (p.cylinder >= 1023) continue;
        // Cylinder 0, head 32, sector 33 at LBA 2048 fits 63 sectors per track: 32 * 63 + 33 - 1 =
        // 2048.
        if (std::uint64_t{p.cylinder * heads + p.head} * sectors + p.sector - 1 != p.lba) return false;
    }
    return true;
}

}  // namespace

DiskGeometry HardDiskGeometryFromTable(std::span<const std::uint8_t, DiskSectorBytes> mbr, std::uint64_t imageSectors) {
    std::vector<TableChs> points;
    unsigned maxHead = 0, sectors = 0;
    for (std::size_t e = 0; e < 4; ++e) {
        const auto entry = mbr.subspan(tableOffset + e * entryBytes, entryBytes);
        if (std::all_of(entry.begin(), entry.begin() + 4, [](std::uint8_t b) { return b == 0; })) continue;
        const std::uint32_t start = entry[8] | entry[9] << 8 | entry[10] << 16 | std::uint32_t{entry[11]} << 24;
        const std::uint32_t size = entry[12] | entry[13] << 8 | entry[14] << 16 | std::uint32_t{entry[15]} << 24;
        points.push_back(ChsAt(entry.subspan(1, 3), start));
        points.push_back(ChsAt(entry.subspan(5, 3), start + size - 1));
        maxHead = std::max({maxHead, unsigned{entry[1]}, unsigned{entry[5]}});
        sectors = std::max(sectors, unsigned{entry[6] & 0x3Fu});
    }
    DiskGeometry g = defaultHardDisk;
    if (!points.empty()) {
        // The geometry that puts every entry's CHS at its LBA, most sectors
        // per track and then fewest heads first; else the largest named.
        g.heads = static_cast<std::uint16_t>(maxHead + 1);
        g.sectorsPerTrack = static_cast<std::uint16_t>(std::max(sectors, 1u));
        bool found = false;
        for (unsigned s = 63; s >= 1 && !found; --s)
            for (unsigned h = maxHead + 1; h <= 256 && !found; ++h)
                if (Fits(points, h, s)) {
                    g = {0, static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(s)};
                    found = true;
                }
    }
    const std::uint64_t perCylinder = std::uint64_t{g.heads} * g.sectorsPerTrack;
    // Rounds up so that a partial last cylinder stays reachable: at 1008 sectors per cylinder,
    // 1009 sectors give 2. The cap keeps the cast from wrapping to a small count, and attach
    // refuses a value that high.
    g.cylinders = static_cast<std::uint16_t>(std::min<std::uint64_t>((imageSectors + perCylinder - 1) / perCylinder, 0xFFFF));
    return g;
}

DiskImage::DiskImage(const std::filesystem::path& path, bool readOnly) : readOnly_(readOnly) {
    fd_ = ::open(path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (fd_ < 0) throw std::runtime_error("disk image " + path.string() + ": " + std::strerror(errno));
    struct stat st{};
    if (::fstat(fd_, &st) != 0) {
        // Saved because close may change errno. The destructor does not run when the constructor
        // throws, so the descriptor has to be closed here.
        const int error = errno;
        ::close(fd_);
        throw std::runtime_error("disk image " + path.string() + ": " + std::strerror(error));
    }
    sectors_ = static_cast<std::uint64_t>(st.st_size) / DiskSectorBytes;
}

DiskImage::~DiskImage() {
    if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so its destructor does not close the descriptor now owned here.
DiskImage::DiskImage(DiskImage&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), readOnly_(other.readOnly_), sectors_(other.sectors_) {}

DiskImage& DiskImage::operator=(DiskImage&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        readOnly_ = other.readOnly_;
        sectors_ = other.sectors_;
    }
    return *this;
}

bool DiskImage::readSector(std::uint32_t lba, std::span<std::uint8_t, DiskSectorBytes> out) const {
    if (lba >= sectors_) return false;
    const off_t at = static_cast<off_t>(lba) * DiskSectorBytes;
    // pread takes its own offset, so reads depend on no shared file position. A short read counts
    // as failure, though out may already hold some bytes.
    return ::pread(fd_, out.data(), out.size(), at) == static_cast<ssize_t>(out.size());
}

bool DiskImage::writeSector(std::uint32_t lba, std::span<const std::uint8_t, DiskSectorBytes> in) {
    // The bound also keeps the image at its size, since pwrite past the end would extend the file.
    if (readOnly_ || lba >= sectors_) return false;
    const off_t at = static_cast<off_t>(lba) * DiskSectorBytes;
    return ::pwrite(fd_, in.data(), in.size(), at) == static_cast<ssize_t>(in.size());
}

}  // namespace pc
