// Writing files and making directories. Nothing is written before the
// whole path is known to be writable as far as it can be checked: names that
// fit an entry, directory components that are directories, a free slot where
// an entry goes.
#include "fat/file_write.h"

#include "core/str.h"
#include "core/words.h"
#include "fat/dir_search.h"
#include "fat/buffers.h"
#include "fat/drive_table.h"
#include "fat/fat_table.h"
#include "fat/path.h"
#include "fat/sector_io.h"
#include "fat/volume.h"
#include "pc/pc.h"

namespace {

Word SectorSeg() { return static_cast<Word>(sectorBufferSeg); }

// Data goes to disk in whole clusters, so its last cluster must end inside
// the data segment as well: nothing beyond the segment is read as data.
Word DataFitsSegment(Dword size) {
    const Dword group = DirGroupBytes();
    if (size > FatLargestData || group == 0) return 0;
    return (size + group - 1) / group * group <= FatLargestData;
}

Byte SlotAttribute(Dword offset) {
    return pc::peek8(SectorSeg(), static_cast<Word>(offset + DirOffAttribute));
}

// Fills a slot of the group in the sector buffer from a record, with the
// write time of now, and writes the group back.
Word StoreEntry(Dword lba, Dword offset, const DirEntry& record) {
    DirFillEntry(SectorSeg(), static_cast<Word>(offset), record);
    DirStampWriteTime(SectorSeg(), static_cast<Word>(offset));
    return DirWriteGroup(lba);
}

// A disk that filled: the entry's size (and, with nothing stored, its
// cluster) made what the chain really holds.
Word StoreWrittenSize(Dword lba, Dword offset, const DirEntry& record) {
    if (!DirReadGroup(lba)) return 0;
    const Word slot = static_cast<Word>(offset);
    pc::poke32(SectorSeg(), static_cast<Word>(slot + DirOffSize), record.size);
    pc::poke16(SectorSeg(), static_cast<Word>(slot + DirOffClusterLow), record.clusterLow);
    pc::poke16(SectorSeg(), static_cast<Word>(slot + DirOffClusterHigh), record.clusterHigh);
    return DirWriteGroup(lba);
}

// The data after the entry is in place; a full disk corrects the entry.
Word WriteData(DirEntry& record, Dword dataSeg, Dword lba, Dword offset) {
    if (record.size == 0) return FatDone;
    const Word result = FatWriteChain(record, dataSeg);
    if (result == FatDiskFull && !StoreWrittenSize(lba, offset, record)) return 0;
    return result;
}

// The first cluster of new data: the lowest free one, or none (0) for no data.
Word TakeFirstCluster(DirEntry& record) {
    DirSetFirstCluster(record, 0);
    if (record.size == 0) return FatDone;
    Word found = 0;
    Dword cluster = 0;
    if (!FatFindFreeCluster(found, cluster)) return 0;
    if (!found) return FatNoCluster;
    DirSetFirstCluster(record, cluster);
    return FatDone;
}

// A free slot in the directory where an entry is about to go: a chain grows
// by a cluster when full; the fixed root cannot.
Word EnsureFreeSlot(Dword dir) {
    Word found = 0;
    Dword lba = 0;
    Dword offset = 0;
    if (!DirFindFreeEntry(dir, found, lba, offset)) return 0;
    if (found) return FatDone;
    return DirGrow(dir);
}

// Every element up to the file component must fit an 8.3 entry.
Word PathNamesFit() {
    for (Word k = 1;; ++k) {
        const Word more = StrPathElement(StrOf(lineBuffer), k, StrOf(pathComponent));
        if (pathComponent[0] == CR) return 1;
        const Word isFile = PathIsFileComponent();
        if (!PathIsDriveElement(k) && !DirCanHoldName(StrOf(pathComponent))) return 0;
        if (isFile || !more) return 1;
    }
}

// The file component in pathComponent: overwritten when present, else created.
Word WriteFileComponent(Dword dataSeg, Dword count) {
    DirMakeShortName(StrOf(pathComponent));
    DirCopyName(pathComponent, reinterpret_cast<Byte*>(&entryRecord));
    entryRecord.size = count;
    Word found = 0;
    Dword lba = 0;
    if (!DirFindEntry(curDirCluster, pathComponent, found, lba, lastEntryOffset)) return 0;
    if (found) return DirOverwriteFile(entryRecord, curDirCluster, dataSeg);
    const Word room = EnsureFreeSlot(curDirCluster);
    if (room != FatDone) return room;
    return DirCreateFile(entryRecord, curDirCluster, dataSeg);
}

// A directory component in pathComponent: entered when present, else made.
Word EnterDirectoryComponent() {
    DirMakeShortName(StrOf(pathComponent));
    Word found = 0;
    Dword lba = 0;
    if (!DirFindEntry(curDirCluster, pathComponent, found, lba, lastEntryOffset)) return 0;
    if (found) return PathEnterDirectory(lastEntryOffset) ? FatDone : 0;
    const Word room = EnsureFreeSlot(curDirCluster);
    if (room != FatDone) return room;
    DirEntry record = {};
    DirCopyName(pathComponent, reinterpret_cast<Byte*>(&record));
    Dword cluster = 0;
    const Word made = DirMakeDirectory(record, curDirCluster, cluster);
    if (made != FatDone) return made;
    curDirCluster = cluster;
    return FatDone;
}

// The walk, after the checks that need no writing.
Word WritePath(Dword dataSeg, Dword count) {
    // A path that is only a drive names nothing to write.
    Word named = 0;
    for (Word k = 1;; ++k) {
        const Word more = StrPathElement(StrOf(lineBuffer), k, StrOf(pathComponent));
        if (pathComponent[0] == CR) return named ? FatDone : 0;
        if (PathIsFileComponent()) return WriteFileComponent(dataSeg, count);
        if (!PathIsDriveElement(k)) {
            const Word entered = EnterDirectoryComponent();
            if (entered != FatDone) return entered;
            named = 1;
        }
        if (!more) return named ? FatDone : 0;
    }
}

}  // namespace

Word PathWriteFile(Str path, Dword dataSeg, Dword count) {
    const Dword callerDir = curDirCluster;
    if (!PathBegin(path) || !DataFitsSegment(count) || !PathNamesFit()) {
        curDirCluster = callerDir;
        return 0;
    }
    const Word result = WritePath(dataSeg, count);
    return FatFinishChange() ? result : 0;
}

Word PathSaveFile(Str path, Dword dataSeg, Dword count) { return PathWriteFile(path, dataSeg, count); }

Word DirCreateFile(DirEntry& record, Dword dir, Dword dataSeg) {
    if (!DataFitsSegment(record.size)) return 0;
    const Word first = TakeFirstCluster(record);
    if (first != FatDone) return first;
    record.attribute = DirAttrArchive;
    record.reserved = 0;
    Word found = 0;
    Dword lba = 0;
    Dword offset = 0;
    if (!DirFindFreeEntry(dir, found, lba, offset) || !found) return 0;
    if (!StoreEntry(lba, offset, record)) return 0;
    return WriteData(record, dataSeg, lba, offset);
}

// A directory's or a label's contents would be orphaned: refused.
Word DirOverwriteFile(DirEntry& record, Dword dir, Dword dataSeg) {
    if (!DataFitsSegment(record.size)) return 0;
    Word found = 0;
    Dword lba = 0;
    Dword offset = 0;
    if (!DirFindEntry(dir, reinterpret_cast<const Byte*>(&record), found, lba, offset) || !found) return 0;
    record.attribute = SlotAttribute(offset);
    if (record.attribute & (DirAttrDirectory | DirAttrLabel)) return 0;
    const Dword old = DirSlotFirstCluster(SectorSeg(), static_cast<Word>(offset));
    if (old != 0 && !FatFreeChain(old)) return 0;
    const Word first = TakeFirstCluster(record);
    if (first != FatDone) return first;
    if (!StoreEntry(lba, offset, record)) return 0;
    return WriteData(record, dataSeg, lba, offset);
}

Word FatWriteChain(DirEntry& record, Dword dataSeg) {
    if (!DataFitsSegment(record.size)) return 0;
    const Dword group = DirGroupBytes();
    Dword remaining = record.size;
    Dword offset = 0;
    Word result = FatDone;
    for (;;) {
        Word found = 0;
        Dword cluster = 0;
        if (!FatFindFreeCluster(found, cluster)) return 0;
        if (!found) {
            result = FatDiskFull;
            break;
        }
        if (!DiskWriteSectors(FatClusterToLba(cluster), volume.sectorsPerCluster, dataSeg, offset)) return 0;
        if (!FatSetEntryBuffered(cluster, volume.chainEnds[0])) return 0;
        offset += group;
        if (remaining <= group) break;
        remaining -= group;
        Dword next = 0;
        if (!FatFindFreeCluster(found, next)) return 0;
        if (!found) {
            result = FatDiskFull;
            break;
        }
        if (!FatSetEntryBuffered(cluster, next)) return 0;
    }
    if (result == FatDiskFull) {
        record.size = offset;
        if (offset == 0) DirSetFirstCluster(record, 0);
    }
    if (volume.fatType == 12 && !Fat12StoreArea()) return 0;
    return result;
}

// The slot is looked for before a cluster is taken, and a cluster taken is
// given back when no slot turns up.
Word DirMakeDirectory(DirEntry& record, Dword parent, Dword& cluster) {
    Word found = 0;
    if (!FatFindFreeCluster(found, cluster)) return 0;
    if (!found) return FatNoCluster;
    if (!FatWriteZeroCluster(FatClusterToLba(cluster), sectorBufferSeg, volume.sectorsPerCluster)) return 0;
    if (!FatSetEntryBuffered(cluster, volume.chainEnds[0])) return 0;
    DirSetFirstCluster(record, cluster);
    record.attribute = DirAttrDirectory;
    record.size = 0;
    Dword lba = 0;
    Dword offset = 0;
    if (!DirFindFreeEntry(parent, found, lba, offset)) return 0;
    if (!found) {
        FatSetEntryBuffered(cluster, 0);
        return 0;
    }
    if (!StoreEntry(lba, offset, record)) return 0;
    const Dword groupLba = FatClusterToLba(cluster);
    if (!DirReadGroup(groupLba)) return 0;
    dotEntryTemplate.attribute = DirAttrDirectory;
    DirSetFirstCluster(dotEntryTemplate, cluster);
    DirFillEntry(SectorSeg(), 0, dotEntryTemplate);
    dotDotEntryTemplate.attribute = DirAttrDirectory;
    DirSetFirstCluster(dotDotEntryTemplate, parent);
    DirFillEntry(SectorSeg(), DirEntryBytes, dotDotEntryTemplate);
    if (!DirWriteGroup(groupLba)) return 0;
    if (volume.fatType == 12 && !Fat12StoreArea()) return 0;
    return FatDone;
}
