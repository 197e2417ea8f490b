// Deleting files and directory trees. A tree is walked twice: once to see
// that it can be deleted whole, then to delete it; on FAT12 every cluster is
// freed in the FAT in memory, which is written once at the end.
#include "fat/file_delete.h"

#include "fat/dir_search.h"
#include "fat/buffers.h"
#include "fat/drive_table.h"
#include "fat/fat_table.h"
#include "fat/path.h"
#include "fat/volume.h"
#include "pc/pc.h"

TreeStackEntry treeStack[TreeStackDepth] = {};
Word treeStackPtr = 0;
Dword clusterBytes = 0;

namespace {

Word SectorSeg() { return static_cast<Word>(sectorBufferSeg); }

Byte SlotByte(Dword offset, Word field) {
    return pc::peek8(SectorSeg(), static_cast<Word>(offset + field));
}

const Byte dirLongNameLast = 0x40;
const Word dirLongNameChecksumAt = 13;
const Word dirLongNameSlots = 20;

// A live long-name entry of the name with this checksum.
Word IsLongNameOf(Dword offset, Byte checksum) {
    return !DirIsFreeSlot(SlotByte(offset, 0)) && SlotByte(offset, DirOffAttribute) == DirAttrLongName &&
           SlotByte(offset, dirLongNameChecksumAt) == checksum;
}

// Marks deleted the long-name entries that end just before `end` in the
// group in the sector buffer: how many, and `more` 1 when they may go on in
// the group before.
Word MarkLongNameBefore(Dword end, Byte checksum, Word& more) {
    Word marked = 0;
    more = 0;
    while (end >= DirEntryBytes) {
        end -= DirEntryBytes;
        if (!IsLongNameOf(end, checksum)) return marked;
        const Byte sequence = SlotByte(end, 0);
        pc::poke8(SectorSeg(), static_cast<Word>(end), DirDeletedMark);
        marked++;
        if (sequence & dirLongNameLast) return marked;
    }
    more = 1;
    return marked;
}

// Deletes the entry at a slot of a directory's group, which the sector
// buffer holds, with the long-name entries in front of it, which may begin
// in an earlier group: a long name left behind would be an orphan.
Word DeleteEntryAt(Dword dir, Dword lba, Dword offset) {
    Byte name[DirNameBytes];
    for (Word i = 0; i < DirNameBytes; ++i) name[i] = SlotByte(offset, i);
    const Byte checksum = DirNameChecksum(name);
    Word more = 0;
    MarkLongNameBefore(offset, checksum, more);
    pc::poke8(SectorSeg(), static_cast<Word>(offset), DirDeletedMark);
    if (!DirWriteGroup(lba)) return 0;
    for (Word groups = 0; more && groups < dirLongNameSlots; ++groups) {
        Word found = 0;
        Dword before = 0;
        if (!DirGroupBefore(dir, lba, found, before)) return 0;
        if (!found) return 1;
        lba = before;
        if (!DirReadGroup(lba)) return 0;
        if (MarkLongNameBefore(DirGroupLimit(dir, lba), checksum, more) && !DirWriteGroup(lba)) return 0;
    }
    return 1;
}

// A file's chain inside a tree: on FAT12 in memory, so that nothing freed
// there before is lost to a reload of the FAT from disk.
Word FreeFileChain(Dword first) {
    if (volume.fatType == 12) return Fat12FreeChainCached(first);
    return FatFreeChain(first);
}

// What the tree walk does with a slot: 0 pass over, 1 a file, 2 a
// subdirectory to go into.
Word TreeSlotKind(Dword offset) {
    const Byte attribute = SlotByte(offset, DirOffAttribute);
    if (SlotByte(offset, 0) == '.') return 0;
    if (attribute == DirAttrLongName || (attribute & DirAttrLabel)) return 0;
    if (!DirIsValidEntry(SectorSeg(), static_cast<Word>(offset))) return 0;
    if (!(attribute & DirAttrDirectory)) return 1;
    return DirSlotFirstCluster(SectorSeg(), static_cast<Word>(offset)) != 0 ? 2 : 0;
}

Word TreeReadCluster(Dword cluster) {
    return FatIsDataCluster(cluster) && DirReadGroup(FatClusterToLba(cluster));
}

// Going into a directory: the first pass walks its chain to the end first,
// so that a chain that loops is refused at once.
Word TreeEnter(Dword cluster, Word deleting) {
    Dword last = 0;
    if (!deleting && !DirLastCluster(cluster, last)) return 0;
    return TreeReadCluster(cluster);
}

// Walks the tree below the directory at `top` depth first and in slot order.
// With deleting 0 it only reads, and fails where deleting could not finish;
// with deleting 1 it frees each file's chain as its slot is met and each
// directory cluster once its slots are done.
Word TreeWalk(Dword top, Word deleting) {
    clusterBytes = DirGroupBytes();
    treeStackPtr = 0;
    Dword visits = 0;
    Dword cluster = top;
    Dword slot = 0;
    if (!TreeEnter(cluster, deleting)) return 0;
    for (;;) {
        while (slot < clusterBytes) {
            const Word kind = TreeSlotKind(slot);
            const Dword first = DirSlotFirstCluster(SectorSeg(), static_cast<Word>(slot));
            if (kind == 2) {
                if (treeStackPtr == TreeStackDepth || ++visits > FatLastCluster()) return 0;
                treeStack[treeStackPtr++] = {cluster, slot};
                cluster = first;
                slot = 0;
                if (!TreeEnter(cluster, deleting)) return 0;
                continue;
            }
            if (kind == 1 && deleting && !FreeFileChain(first)) return 0;
            slot += DirEntryBytes;
        }
        Dword next = 0;
        Word end = 0;
        if (!FatNextCluster(cluster, next, end)) return 0;
        if (deleting && !FatSetEntryBuffered(cluster, 0)) return 0;
        if (!end) {
            if (++visits > FatLastCluster()) return 0;
            cluster = next;
            slot = 0;
            if (!TreeReadCluster(cluster)) return 0;
            continue;
        }
        if (treeStackPtr == 0) return 1;
        --treeStackPtr;
        cluster = treeStack[treeStackPtr].cluster;
        slot = treeStack[treeStackPtr].offset + DirEntryBytes;
        if (!TreeReadCluster(cluster)) return 0;
    }
}

}  // namespace

Word PathDeleteFile(Str path) {
    if (!PathResolve(path) || !pathEndsInFile) return 0;
    if (SlotByte(lastEntryOffset, DirOffAttribute) & (DirAttrDirectory | DirAttrLabel)) return 0;
    const Word result = DirDeleteEntry(curDirCluster, entryRecord);
    return FatFinishChange() ? result : 0;
}

Word DirDeleteEntry(Dword dir, const DirEntry& record) {
    Word found = 0;
    Dword lba = 0;
    if (!DirFindEntry(dir, reinterpret_cast<const Byte*>(&record), found, lba, lastEntryOffset) || !found) {
        return 0;
    }
    const Dword first = DirSlotFirstCluster(SectorSeg(), static_cast<Word>(lastEntryOffset));
    if (!DeleteEntryAt(dir, lba, lastEntryOffset)) return 0;
    if (first != 0 && !FatFreeChain(first)) return 0;
    return 1;
}

namespace {

// The tree a path names, after the checks that need no writing.
// The directory whose entry is at offset in the group at lba of the parent
// directory (that group in the sector buffer), with everything below it.
Word DeleteTreeAt(Dword parent, Dword lba, Dword offset) {
    if (!(SlotByte(offset, DirOffAttribute) & DirAttrDirectory)) return 0;
    const Dword top = DirSlotFirstCluster(SectorSeg(), static_cast<Word>(offset));
    if (top == 0) return 0;
    const Word fine = TreeWalk(top, 0);
    treeStackPtr = 0;
    if (!fine) return 0;
    if (!DirReadGroup(lba) || !DeleteEntryAt(parent, lba, offset)) return 0;
    const Word done = TreeWalk(top, 1);
    treeStackPtr = 0;
    if (!done) return 0;
    if (volume.fatType == 12 && !Fat12StoreArea()) return 0;
    return 1;
}

Word DeleteTree(Str path) {
    if (!PathResolve(path) || pathEndsInFile || curDirCluster == 0) return 0;
    if (DirSlotFirstCluster(SectorSeg(), static_cast<Word>(lastEntryOffset)) != curDirCluster) return 0;
    return DeleteTreeAt(lastEntryDir, lastEntryLba, lastEntryOffset);
}

}  // namespace

Word PathDeleteTree(Str path) {
    const Word result = DeleteTree(path);
    return FatFinishChange() ? result : 0;
}

Word DirDeleteTree(Dword dir, const DirEntry& record) {
    Word found = 0;
    Dword lba = 0;
    Dword offset = 0;
    if (!DirFindEntry(dir, reinterpret_cast<const Byte*>(&record), found, lba, offset) || !found) return 0;
    const Word result = DeleteTreeAt(dir, lba, offset);
    return FatFinishChange() ? result : 0;
}
