/*
 * Maps four BIOS drive numbers to slots and turns a cylinder, head and sector request into sector
 * reads or writes on the image in the slot. Attaching settles the geometry once, and transfer
 * relies on its limits from then on. A transfer passes a chain of checks, then any injected fault,
 * and only then moves data through a buffer. Faults are kept by drive number apart from the slots,
 * so attaching or detaching an image leaves them in place.
 */
#include "pc/disk_drives.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace pc {

namespace {

// Index into the drive slots, or 4 for a drive number the PC lacks.
std::size_t SlotIndex(std::uint8_t drive) {
    switch (drive) {
    case 0x00: return 0;
    case 0x01: return 1;
    case 0x80: return 2;
    case 0x81: return 3;
    default: return 4;
    }
}

// A request has 10 cylinder bits, giving 1024, and 6 sector bits counted from 1, giving 63. With
// at most 64 heads the head fits in 6 bits, and the two left over extend the cylinder to 12 bits,
// giving 4096. The limit of 64 must match the one used when int13 decodes a request.
void CheckAddressable(const DiskGeometry& g) {
    const unsigned maxCylinders = g.heads <= 64 ? 4096 : 1024;
    if (g.sectorsPerTrack == 0 || g.sectorsPerTrack > 63 || g.heads == 0 || g.heads > 256 || g.cylinders == 0 ||
        g.cylinders > maxCylinders)
        throw std::invalid_argument("disk geometry " + std::to_string(g.cylinders) + "/" + std::to_string(g.heads) +
                                    "/" + std::to_string(g.sectorsPerTrack) + " cannot be addressed by the BIOS");
}

DiskGeometry GeometryOf(std::uint8_t drive, const DiskImage& image, const DiskAttachOptions& options) {
    if (options.geometry) return *options.geometry;
    if (!(drive & 0x80)) {
        const auto g = FloppyGeometryForSize(image.sectors() * DiskSectorBytes);
        if (!g) throw std::invalid_argument("floppy image of no standard size needs a geometry");
        return *g;
    }
    std::array<std::uint8_t, DiskSectorBytes> mbr{};
    // Cleared again because a failed read may have filled part of the buffer; an all-zero table
    // then yields the default heads and sectors.
    if (!image.readSector(0, mbr)) mbr.fill(0);
    return HardDiskGeometryFromTable(mbr, image.sectors());
}

}  // namespace

std::optional<DiskDrives::Drive>& DiskDrives::slot(std::uint8_t drive) {
    const std::size_t i = SlotIndex(drive);
    if (i >= drives_.size()) throw std::invalid_argument("no BIOS drive " + std::to_string(drive));
    return drives_[i];
}

const std::optional<DiskDrives::Drive>& DiskDrives::slot(std::uint8_t drive) const {
    return const_cast<DiskDrives*>(this)->slot(drive);
}

void DiskDrives::attach(std::uint8_t drive, const std::filesystem::path& image, DiskAttachOptions options) {
    std::optional<Drive>& s = slot(drive);
    DiskImage opened(image, options.readOnly);
    const DiskGeometry g = GeometryOf(drive, opened, options);
    CheckAddressable(g);
    // Replaced last, so an image that fails to open or has a refused geometry leaves the drive as
    // it was.
    s.emplace(Drive{std::move(opened), g});
}

void DiskDrives::detach(std::uint8_t drive) {
    slot(drive).reset();
}

bool DiskDrives::present(std::uint8_t drive) const {
    // The index is tested first because slot throws for an unknown number, which here must simply
    // give false.
    return SlotIndex(drive) < drives_.size() && slot(drive).has_value();
}

const DiskGeometry& DiskDrives::geometry(std::uint8_t drive) const {
    const std::optional<Drive>& s = slot(drive);
    if (!s) throw std::logic_error("no image behind BIOS drive " + std::to_string(drive));
    return s->geometry;
}

void DiskDrives::injectFault(std::uint8_t drive, std::uint32_t lba, DiskAccess access, DiskStatus status,
                             unsigned times) {
    faults_.push_back({drive, lba, access, status, times});
}

std::optional<DiskStatus> DiskDrives::takeFault(std::uint8_t drive, std::uint32_t first, std::uint8_t count,
                                                DiskAccess access) {
    for (auto f = faults_.begin(); f != faults_.end(); ++f) {
        const DiskAccess faulted = access == DiskAccess::Verify ? DiskAccess::Read : access;
        // The lower bound is tested before the subtraction, which is unsigned and would wrap. With
        // first 10 and count 3, sectors 10 to 12 match, while 13 - 10 = 3 does not.
        if (f->drive != drive || f->access != faulted || f->lba < first || f->lba - first >= count) continue;
        const DiskStatus status = f->status;
        // A count of 1 is the last use and removes the entry, while 0 matches neither branch and
        // stays. The status was copied beforehand because erase invalidates f.
        if (f->times == 1) faults_.erase(f);
        else if (f->times > 1) --f->times;
        return status;
    }
    return std::nullopt;
}

DiskStatus DiskDrives::transfer(DiskAccess access, std::uint8_t drive, std::uint16_t cylinder, std::uint8_t head,
                                std::uint8_t sector, std::uint8_t count, Memory& memory, std::uint16_t seg,
                                std::uint16_t off) {
    if (!present(drive)) return missingDriveStatus(drive);
    Drive& d = *slot(drive);
    const DiskGeometry& g = d.geometry;
    if (count == 0) return DiskStatus::BadCommand;
    if (sector == 0 || sector > g.sectorsPerTrack || head >= g.heads || cylinder >= g.cylinders)
        return DiskStatus::SectorNotFound;
    if (sector - 1u + count > g.sectorsPerTrack) return DiskStatus::SectorNotFound;
    if (std::uint32_t{off} + std::uint32_t{count} * DiskSectorBytes > 0x10000) return DiskStatus::DmaBoundary;
    // With 2 heads and 18 sectors per track, cylinder 1, head 0, sector 1 gives (1 * 2 + 0) * 18 +
    // 1 - 1 = 36.
    const std::uint32_t lba = (std::uint32_t{cylinder} * g.heads + head) * g.sectorsPerTrack + sector - 1u;
    if (std::uint64_t{lba} + count > d.image.sectors()) return DiskStatus::SectorNotFound;
    if (access == DiskAccess::Write && d.image.readOnly()) return DiskStatus::WriteProtected;
    // Taken after the checks above, so a refused request does not use up a counted fault.
    if (const auto fault = takeFault(drive, lba, count, access)) return *fault;

    // The segment is not left (checked above), so the bytes are contiguous.
    const std::uint32_t base = linear(seg, off);
    std::vector<std::uint8_t> bytes(std::size_t{count} * DiskSectorBytes);
    if (access != DiskAccess::Write) {
        for (std::uint8_t i = 0; i < count; ++i) {
            const std::span<std::uint8_t, DiskSectorBytes> s(bytes.data() + std::size_t{i} * DiskSectorBytes,
                                                             DiskSectorBytes);
            if (!d.image.readSector(lba + i, s)) return DiskStatus::BadCrc;
        }
        // Memory is filled only once every sector has been read, so a read failing midway leaves
        // it unchanged.
        if (access == DiskAccess::Read)
            for (std::size_t i = 0; i < bytes.size(); ++i) memory.at(base + static_cast<std::uint32_t>(i)) = bytes[i];
        return DiskStatus::Ok;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = memory.at(base + static_cast<std::uint32_t>(i));
    for (std::uint8_t i = 0; i < count; ++i) {
        const std::span<const std::uint8_t, DiskSectorBytes> s(bytes.data() + std::size_t{i} * DiskSectorBytes,
                                                               DiskSectorBytes);
        if (!d.image.writeSector(lba + i, s)) return DiskStatus::WriteFault;
    }
    return DiskStatus::Ok;
}

DiskStatus DiskDrives::missingDriveStatus(std::uint8_t drive) const {
    return drive & 0x80 ? DiskStatus::BadCommand : DiskStatus::Timeout;
}

}  // namespace pc
