#include "fat/sector_io.h"

#include <cstdint>

#include "fat/bios_disk.h"
#include "fat/volume.h"
#include "windows/message_box.h"

namespace {

const Byte diskWriteError[] = {'D', 'I', 'S', 'K', ' ', 'W', 'R', 'I', 'T', 'E',
                               ' ', 'E', 'R', 'R', 'O', 'R', CR};

const Dword diskSegmentBytes = 0x10000;

// 1 when the run fits its buffer segment and every sector of it can be
// named in a BIOS request with the volume's geometry.
Word DiskRequestFits(Dword lba, Word count, Dword offset) {
    const Word sectorsPerTrack = volume.sectorsPerTrack;
    const Word heads = volume.heads;
    if (count == 0 || std::uint64_t{offset} + std::uint64_t{count} * DiskSectorSize > diskSegmentBytes) return 0;
    if (sectorsPerTrack == 0 || sectorsPerTrack > 63 || heads == 0 || heads > 256) return 0;
    // Cylinders only grow along the run, so its last sector decides.
    const std::uint64_t last = std::uint64_t{lba} + count - 1;
    const std::uint64_t cylinder = last / sectorsPerTrack / heads;
    return cylinder < (heads <= 64 ? 4096u : 1024u) ? 1 : 0;
}

// The BIOS request for an LBA: cylinder bits 8-9 in the sector byte, 10-11
// in the head byte.
ChsAddress DiskLbaToChs(Dword lba) {
    const Word sectorsPerTrack = volume.sectorsPerTrack;
    const Word heads = volume.heads;
    const Dword sector = lba % sectorsPerTrack + 1;
    const Dword track = lba / sectorsPerTrack;
    const Dword cylinder = track / heads;
    const Dword head = track % heads;
    return {static_cast<Byte>(head + ((cylinder >> 10) & 3) * 64),
            static_cast<Byte>(sector | ((cylinder >> 8) & 3) << 6),
            static_cast<Byte>(cylinder)};
}

// One chunk on one track: up to DiskAttempts calls, after one reset.
Word DiskTransferChunk(Byte function, Dword lba, Word count, Word segment, Word offset) {
    const Byte drive = volume.drive;
    DiskBiosReset(drive);
    const ChsAddress chs = DiskLbaToChs(lba);
    for (Word attempt = 0; attempt < DiskAttempts; ++attempt)
        if (DiskBiosTransfer(function, drive, chs, static_cast<Byte>(count), segment, offset)) return 1;
    return 0;
}

// The run split at track ends; every chunk is tried, the result is 1 only
// when all went through.
Word DiskTransfer(Byte function, Dword lba, Word count, Dword segment, Dword offset) {
    if (!DiskRequestFits(lba, count, offset)) return 0;
    const Word sectorsPerTrack = volume.sectorsPerTrack;
    Word transferred = 1;
    Word remaining = count;
    Dword current = lba;
    Dword at = offset;
    while (remaining > 0) {
        const Word room = static_cast<Word>(sectorsPerTrack - current % sectorsPerTrack);
        const Word chunk = room >= remaining ? remaining : room;
        if (!DiskTransferChunk(function, current, chunk, static_cast<Word>(segment), static_cast<Word>(at)))
            transferred = 0;
        at += Dword{chunk} * DiskSectorSize;
        current += chunk;
        remaining = static_cast<Word>(remaining - chunk);
    }
    return transferred;
}

// 1 when every sector of the run lies inside the current volume. A hard-disk
// volume ends where its boot sector's total or its partition entry's size
// ends it, whichever comes first.
Word DiskWriteInsideVolume(Dword lba, Word count) {
    const std::uint64_t first = std::uint64_t{volume.tableLba} + volume.partitionStart;
    Dword size = volume.totalSectors;
    if ((volume.drive & 0x80) && volume.partitionSize < size) size = volume.partitionSize;
    return lba >= first && std::uint64_t{lba} + count <= first + size ? 1 : 0;
}

}  // namespace

Word DiskReadSectors(Dword lba, Word count, Dword segment, Dword offset) {
    return DiskTransfer(DiskFnRead, lba, count, segment, offset);
}

Word DiskWriteSectors(Dword lba, Word count, Dword segment, Dword offset) {
    if (!DiskWriteInsideVolume(lba, count)) {
        MsgShowWarning(StrOf(diskWriteError));
        return 0;
    }
    return DiskTransfer(DiskFnWrite, lba, count, segment, offset);
}
