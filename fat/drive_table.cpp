#include "fat/drive_table.h"

#include "core/mem.h"
#include "core/str.h"
#include "fat/bios_disk.h"
#include "fat/buffers.h"
#include "fat/mount.h"
#include "fat/volume.h"
#include "pc/pc.h"

Dword driveRecordSize = 150;
Byte currentPath[CurrentPathSize] = {'X', ':', '\\', CR};

namespace {

const ChsAddress driveProbeChs = {0, 1, 0};

Word DriveTableSeg() {
    return static_cast<Word>(driveTableSeg);
}

Byte VolRecordDrive(Dword offset) {
    return pc::peek8(DriveTableSeg(), static_cast<Word>(offset));
}

Byte VolRecordLetter(Dword offset) {
    return pc::peek8(DriveTableSeg(), static_cast<Word>(offset + 1));
}

// 1 when a record at offset leaves the last slot free as the end record.
Word VolTableHasRoom(Dword offset) {
    return offset < DriveTableLastSlot ? 1 : 0;
}

void VolBuildFloppy(Byte drive, Byte letter, Dword& offset) {
    volume.drive = drive;
    volume.letter = letter;
    if (!DiskBiosReadSector(drive, driveProbeChs) || !VolMountFloppy() || !VolTableHasRoom(offset)) return;
    VolStoreDriveRecord(offset);
    offset += driveRecordSize;
}

// The volumes of one hard disk, lettered from C; gives how many were stored.
Word VolBuildHardDisk(Byte drive, Dword& offset) {
    volume.drive = drive;
    volume.letter = 'C';
    if (!DiskBiosReadSector(drive, driveProbeChs)) return 0;
    Word stored = 0;
    while (VolTableHasRoom(offset) && VolMountHardDisk()) {
        VolStoreDriveRecord(offset);
        offset += driveRecordSize;
        ++volume.letter;
        ++stored;
    }
    return stored;
}

// Drive 81h's letters follow drive 80h's.
void VolReletterSecondDisk(Word shift) {
    for (Dword offset = 0; offset <= DriveTableLastSlot; offset += driveRecordSize) {
        if (VolRecordDrive(offset) == 0 && VolRecordLetter(offset) == 0) return;
        if (VolRecordDrive(offset) == 0x81)
            pc::poke8(DriveTableSeg(), static_cast<Word>(offset + 1), static_cast<Byte>(VolRecordLetter(offset) + shift));
    }
}

// The first hard-disk record decides: boot flag 80h selects it, 0 selects
// nothing, any other value passes on to the next.
void VolSelectActivePartition() {
    const Word bootFlagAt = static_cast<Word>(offsetof(VolumeDescriptor, bootFlag));
    for (Dword offset = 0; offset <= DriveTableLastSlot; offset += driveRecordSize) {
        const Byte letter = VolRecordLetter(offset);
        if (letter == 0) return;
        if (VolRecordDrive(offset) < 0x80) continue;
        const Byte bootFlag = pc::peek8(DriveTableSeg(), static_cast<Word>(offset + bootFlagAt));
        if (bootFlag == 0x80) {
            VolSelectDrive(letter);
            return;
        }
        if (bootFlag == 0) return;
    }
}

}  // namespace

void VolBuildDriveTable() {
    currentPath[0] = 0;
    MemZero(driveTableSeg, 0, DriveTableBytes);
    Dword offset = 0;
    VolBuildFloppy(0x00, 'A', offset);
    VolBuildFloppy(0x01, 'B', offset);
    const Word firstDisk = VolBuildHardDisk(0x80, offset);
    VolBuildHardDisk(0x81, offset);
    VolReletterSecondDisk(firstDisk);
    VolSelectActivePartition();
}

void VolStoreDriveRecord(Dword offset) {
    if (offset > DriveTableBytes - sizeof(VolumeDescriptor)) return;
    const Byte* bytes = reinterpret_cast<const Byte*>(&volume);
    for (Word i = 0; i < sizeof(VolumeDescriptor); ++i)
        pc::poke8(DriveTableSeg(), static_cast<Word>(offset + i), bytes[i]);
}

void VolSelectDrive(Byte letter) {
    const Byte upper = static_cast<Byte>(StrUpperChar(letter));
    if (currentPath[0] == upper) return;
    for (Dword offset = 0; offset <= DriveTableLastSlot; offset += driveRecordSize) {
        // The first record with letter 0 ends the table.
        if (VolRecordLetter(offset) == 0) return;
        if (VolRecordLetter(offset) != upper) continue;
        currentPath[0] = upper;
        currentPath[1] = ':';
        currentPath[2] = '\\';
        currentPath[3] = CR;
        Byte* bytes = reinterpret_cast<Byte*>(&volume);
        for (Word i = 0; i < sizeof(VolumeDescriptor); ++i)
            bytes[i] = pc::peek8(DriveTableSeg(), static_cast<Word>(offset + i));
        return;
    }
}
