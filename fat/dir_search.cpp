// Directory search and loading.
#include "fat/dir_search.h"

#include "fat/dir_entry.h"
#include "fat/buffers.h"
#include "fat/drive_table.h"
#include "fat/fat_table.h"
#include "fat/sector_io.h"
#include "fat/volume.h"
#include "pc/pc.h"

namespace {

const Dword dirSectorBytes = DiskSectorSize;
const Dword dirSegmentBytes = 0x10000;

Word SectorSeg() { return static_cast<Word>(sectorBufferSeg); }

// Where a walk through a directory's groups stands: the group's LBA, the
// bytes of it that belong to the directory, and for a chain its cluster and
// the state of the loop test (the cluster kept, and the steps since).
struct DirWalk {
    Word chain;
    Dword cluster;
    Dword lba;
    Dword limit;
    Dword mark;
    Dword steps;
    Dword span;
};

Word DirIsFixedRoot(Dword dir) { return dir == 0 && volume.fatType != 32; }

Dword DirChainStart(Dword dir) { return dir == 0 ? volume.rootCluster : dir; }

Word DirWalkAtCluster(DirWalk& walk, Dword cluster) {
    if (!FatIsDataCluster(cluster)) return 0;
    walk.cluster = cluster;
    walk.lba = FatClusterToLba(cluster);
    walk.limit = DirGroupBytes();
    return 1;
}

// The fixed root's last group may reach past rootEnd; its slots there are
// not the root's.
Word DirWalkAtRootLba(DirWalk& walk, Dword lba) {
    const Dword sectorsLeft = volume.rootEnd + 1 - lba;
    walk.lba = lba;
    walk.limit = sectorsLeft < volume.sectorsPerCluster ? sectorsLeft * dirSectorBytes : DirGroupBytes();
    return 1;
}

Word DirWalkChainFrom(DirWalk& walk, Dword first) {
    walk.chain = 1;
    walk.mark = first;
    walk.steps = 0;
    walk.span = 1;
    return DirWalkAtCluster(walk, first);
}

Word DirWalkStart(Dword dir, DirWalk& walk) {
    walk.chain = !DirIsFixedRoot(dir);
    if (volume.sectorsPerCluster == 0) return 0;
    if (walk.chain) return DirWalkChainFrom(walk, DirChainStart(dir));
    if (volume.rootSectors == 0) return 0;
    return DirWalkAtRootLba(walk, volume.rootStart);
}

// Moves to the next group: more 0 at the directory's end. A chain that
// loops fails as soon as it meets the cluster kept at the last power of two
// of its steps (Brent's test): within about three times the chain's length,
// however many clusters the volume has.
Word DirWalkNext(DirWalk& walk, Word& more) {
    more = 0;
    if (!walk.chain) {
        const Dword lba = walk.lba + volume.sectorsPerCluster;
        if (lba > volume.rootEnd || lba < walk.lba) return 1;
        more = 1;
        return DirWalkAtRootLba(walk, lba);
    }
    Dword next = 0;
    Word end = 0;
    if (!FatNextCluster(walk.cluster, next, end)) return 0;
    if (end) return 1;
    if (next == walk.mark) return 0;
    if (++walk.steps == walk.span) {
        walk.mark = next;
        walk.steps = 0;
        walk.span *= 2;
    }
    more = 1;
    return DirWalkAtCluster(walk, next);
}

// The name scan and the free scan over a whole directory.
Word DirWalkFind(Dword dir, const Byte* name, Word& found, Dword& lba, Dword& offset) {
    DirWalk walk;
    found = 0;
    if (!DirWalkStart(dir, walk)) return 0;
    for (;;) {
        if (!DirReadGroup(walk.lba)) return 0;
        if (name) {
            DirScanForName(name, walk.limit, found, offset);
        } else {
            DirScanForFree(walk.limit, found, offset);
        }
        if (found) {
            lba = walk.lba;
            return 1;
        }
        Word more = 0;
        if (!DirWalkNext(walk, more)) return 0;
        if (!more) return 1;
    }
}

// Reads a chain's clusters one after another into a segment from offset 0.
Word DirReadChainInto(Dword seg, Dword first, Dword& bytes) {
    DirWalk walk;
    bytes = 0;
    if (!DirWalkChainFrom(walk, first)) return 0;
    for (;;) {
        if (bytes + DirGroupBytes() > dirSegmentBytes) return 0;
        if (!DiskReadSectors(walk.lba, volume.sectorsPerCluster, seg, bytes)) return 0;
        bytes += DirGroupBytes();
        Word more = 0;
        if (!DirWalkNext(walk, more)) return 0;
        if (!more) return 1;
    }
}

}  // namespace

// The last cluster of a directory's chain.
Word DirLastCluster(Dword dir, Dword& last) {
    DirWalk walk;
    if (!DirWalkChainFrom(walk, DirChainStart(dir))) return 0;
    for (;;) {
        last = walk.cluster;
        Word more = 0;
        if (!DirWalkNext(walk, more)) return 0;
        if (!more) return 1;
    }
}

Dword DirGroupBytes() { return Dword{volume.sectorsPerCluster} * dirSectorBytes; }

Word DirReadGroup(Dword lba) { return DiskReadSectors(lba, volume.sectorsPerCluster, sectorBufferSeg, 0); }

Word DirWriteGroup(Dword lba) { return DiskWriteSectors(lba, volume.sectorsPerCluster, sectorBufferSeg, 0); }

// Only never-used and deleted slots are free: a name beginning with 05h is
// live, and long-name entries are never taken.
void DirScanForFree(Dword limit, Word& found, Dword& offset) {
    found = 0;
    for (Dword at = 0; at + DirEntryBytes <= limit && at < dirSegmentBytes; at += DirEntryBytes) {
        if (DirIsFreeSlot(pc::peek8(SectorSeg(), static_cast<Word>(at)))) {
            found = 1;
            offset = at;
            return;
        }
    }
}

// Long-name entries and free slots never match.
void DirScanForName(const Byte* name, Dword limit, Word& found, Dword& offset) {
    found = 0;
    for (Dword at = 0; at + DirEntryBytes <= limit && at < dirSegmentBytes; at += DirEntryBytes) {
        const Word slot = static_cast<Word>(at);
        if (DirIsFreeSlot(pc::peek8(SectorSeg(), slot))) continue;
        if (pc::peek8(SectorSeg(), static_cast<Word>(slot + DirOffAttribute)) == DirAttrLongName) continue;
        Word same = 1;
        for (Word i = 0; i < DirNameBytes && same; ++i) {
            same = pc::peek8(SectorSeg(), static_cast<Word>(slot + i)) == name[i];
        }
        if (same) {
            found = 1;
            offset = at;
            return;
        }
    }
}

Word DirFindFreeEntry(Dword dir, Word& found, Dword& lba, Dword& offset) {
    return DirWalkFind(dir, nullptr, found, lba, offset);
}

Word DirFindEntry(Dword dir, const Byte* name, Word& found, Dword& lba, Dword& offset) {
    return DirWalkFind(dir, name, found, lba, offset);
}

Word DirLoadAll(Dword dir, Dword& bytes) {
    bytes = 0;
    if (!DirIsFixedRoot(dir)) return DirReadChainInto(sectorBufferSeg, DirChainStart(dir), bytes);
    const Dword rootBytes = Dword{volume.rootSectors} * dirSectorBytes;
    if (rootBytes == 0 || rootBytes > dirSegmentBytes) return 0;
    if (!DiskReadSectors(volume.rootStart, volume.rootSectors, sectorBufferSeg, 0)) return 0;
    bytes = rootBytes;
    return 1;
}

Word FatReadChain(Dword destinationSeg, Dword first) {
    if (first == 0) return 1;
    Dword bytes = 0;
    return DirReadChainInto(destinationSeg, first, bytes);
}

Word DirGroupBefore(Dword dir, Dword lba, Word& found, Dword& before) {
    DirWalk walk;
    found = 0;
    if (!DirWalkStart(dir, walk)) return 0;
    for (;;) {
        const Dword at = walk.lba;
        Word more = 0;
        if (!DirWalkNext(walk, more)) return 0;
        if (!more) return 1;
        if (walk.lba == lba) {
            found = 1;
            before = at;
            return 1;
        }
    }
}

Dword DirGroupLimit(Dword dir, Dword lba) {
    DirWalk walk;
    walk.chain = !DirIsFixedRoot(dir);
    if (walk.chain) return DirGroupBytes();
    DirWalkAtRootLba(walk, lba);
    return walk.limit;
}

// The new cluster is zeroed before it is linked, so the directory never
// names a cluster of old data.
Word DirGrow(Dword dir) {
    if (DirIsFixedRoot(dir)) return 0;
    Word found = 0;
    Dword lba = 0;
    Dword offset = 0;
    if (!DirFindFreeEntry(dir, found, lba, offset)) return 0;
    if (found) return 1;
    Dword last = 0;
    if (!DirLastCluster(dir, last)) return 0;
    Dword fresh = 0;
    if (!FatFindFreeCluster(found, fresh)) return 0;
    if (!found) return 3;
    if (!FatWriteZeroCluster(FatClusterToLba(fresh), sectorBufferSeg, volume.sectorsPerCluster)) return 0;
    if (!FatSetEntry(fresh, volume.chainEnds[0])) return 0;
    return FatSetEntry(last, fresh);
}
