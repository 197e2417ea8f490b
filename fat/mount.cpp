#include "fat/mount.h"

#include "core/math.h"
#include "fat/buffers.h"
#include "fat/partition.h"
#include "pc/pc.h"

namespace {

const Dword chainEnds12[4] = {0xFFF, 0xFF0, 0xFF8, 0};
const Dword chainEnds16[4] = {0xFFFF, 0xFFF8, 0xFFF0, 0};
const Dword chainEnds32[4] = {0x0FFFFFFF, 0x0FFFFFF8, 0x07FFFFFF, 0};

// Below this many clusters a FAT12/16 volume is FAT12.
const Dword fat16MinClusters = 0x0FF5;

// 1 when no value the layout divides by or counts with is 0.
Word VolBpbUsable(const BootSectorBpb& bpb, Dword fatSize) {
    return bpb.bytesPerSector != 0 && bpb.sectorsPerCluster != 0 && bpb.fatCount != 0 && fatSize != 0 &&
                   bpb.sectorsPerTrack != 0 && bpb.heads != 0
               ? 1
               : 0;
}

// 1 when chs names a sector of the boot sector's geometry: sector 1 to its
// sectors per track, head below its heads.
Word VolChsInGeometry(ChsAddress chs, const BootSectorBpb& bpb) {
    const Word sector = chs.sector & 0x3F;
    return sector != 0 && sector <= bpb.sectorsPerTrack && chs.head < bpb.heads ? 1 : 0;
}

// 1 when the boot sector's geometry agrees with the partition entry: the
// table's CHS and the entry's start CHS are sectors of that geometry, and
// the start lies relativeStart sectors after the table.
Word VolGeometryAgrees(const BootSectorBpb& bpb, ChsAddress table) {
    const ChsAddress start = DiskEntryStartChs(locatedEntry);
    if (!VolChsInGeometry(table, bpb) || !VolChsInGeometry(start, bpb)) return 0;
    const Dword tableLba = DiskChsToLba(table, bpb.heads, bpb.sectorsPerTrack);
    return DiskChsToLba(start, bpb.heads, bpb.sectorsPerTrack) == tableLba + locatedEntry.relativeStart ? 1 : 0;
}

void VolSetChainEnds(const Dword (&ends)[4]) {
    for (Word i = 0; i < 4; ++i) volume.chainEnds[i] = ends[i];
}

Word VolRootSectors(const BootSectorBpb& bpb) {
    return static_cast<Word>((Dword{bpb.rootEntries} * 32 + bpb.bytesPerSector - 1) / bpb.bytesPerSector);
}

// dataBytes := clusters x (sectorsPerCluster x 512), 64 bits.
void VolSetDataBytes() {
    Dword high = 0, low = 0;
    MathMul64(volume.clusters, Dword{volume.sectorsPerCluster} * DiskSectorSize, high, low);
    volume.dataBytes[0] = low;
    volume.dataBytes[1] = high;
}

// fatEnd, rootStart and rootEnd from fatStart, fatSectors and rootSectors.
void VolSetAreas() {
    volume.rootStart = volume.fatStart + volume.fatSectors;
    volume.fatEnd = volume.rootStart - 1;
    volume.rootEnd = volume.rootStart + volume.rootSectors - 1;
}

void VolMountFat32(const BootSectorBpb& bpb) {
    volume.bytesPerSector = bpb.bytesPerSector;
    volume.fatCount = bpb.fatCount;
    volume.fatSectors = bpb.fatSize32 * bpb.fatCount;
    volume.fatEntryCount = volume.fatSectors * 128;
    volume.totalSectors = bpb.totalSectors32;
    volume.dataSectors = volume.totalSectors - volume.reservedSectors - volume.fatSectors;
    volume.clusters = volume.dataSectors / volume.sectorsPerCluster;
    VolSetDataBytes();
    volume.fatType = 32;
    volume.rootCluster = bpb.rootCluster;
    VolSetChainEnds(chainEnds32);
    // The fixed root is the first cluster when the root cluster is 2.
    volume.rootSectors = static_cast<Word>(static_cast<Word>(Dword{volume.sectorsPerCluster} * bpb.rootCluster) / 2);
    volume.dataStart = volume.partitionStart + volume.reservedSectors + volume.fatSectors + volume.rootSectors;
}

// The sizes of a FAT12 or FAT16 volume, whose root directory is fixed:
// bytesPerSector, fatCount, rootSectors, fatSectors, totalSectors,
// dataSectors, clusters and dataBytes (reservedSectors and sectorsPerCluster
// taken before); no root cluster.
void VolSetFixedRootSizes(const BootSectorBpb& bpb, Dword totalSectors) {
    volume.bytesPerSector = bpb.bytesPerSector;
    volume.fatCount = bpb.fatCount;
    volume.rootSectors = VolRootSectors(bpb);
    volume.fatSectors = Dword{bpb.fatSize16} * bpb.fatCount;
    volume.totalSectors = totalSectors;
    volume.dataSectors = volume.totalSectors - volume.reservedSectors - volume.fatSectors - volume.rootSectors;
    volume.clusters = volume.dataSectors / volume.sectorsPerCluster;
    VolSetDataBytes();
    volume.rootCluster = 0;
}

// FAT12's entry count, type, chain ends and data start.
void VolSetFat12() {
    volume.fatEntryCount = volume.fatSectors / 6 * 1024;
    volume.fatType = 12;
    VolSetChainEnds(chainEnds12);
    volume.dataStart = volume.hiddenSectors + volume.reservedSectors + volume.fatSectors + volume.rootSectors;
}

void VolMountFat12Or16(const BootSectorBpb& bpb) {
    VolSetFixedRootSizes(bpb, bpb.totalSectors16 != 0 ? bpb.totalSectors16 : bpb.totalSectors32);
    if (volume.clusters < fat16MinClusters) {
        VolSetFat12();
    } else {
        volume.fatEntryCount = volume.fatSectors / 2 * 256;
        volume.fatType = 16;
        VolSetChainEnds(chainEnds16);
        volume.dataStart = volume.partitionStart + volume.reservedSectors + volume.fatSectors + volume.rootSectors;
    }
}

}  // namespace

BootSectorBpb VolReadBpb() {
    BootSectorBpb bpb;
    Byte* bytes = reinterpret_cast<Byte*>(&bpb);
    const Word seg = static_cast<Word>(sectorBufferSeg);
    for (Word i = 0; i < sizeof(BootSectorBpb); ++i) bytes[i] = pc::peek8(seg, i);
    return bpb;
}

Word VolMountFloppy() {
    const BootSectorBpb bpb = VolReadBpb();
    if (!VolBpbUsable(bpb, bpb.fatSize16)) return 0;
    volume.sectorsPerCluster = bpb.sectorsPerCluster;
    volume.reservedSectors = bpb.reservedSectors;
    volume.sectorsPerTrack = bpb.sectorsPerTrack;
    volume.heads = bpb.heads;
    volume.hiddenSectors = bpb.hiddenSectors;
    VolSetFixedRootSizes(bpb, bpb.totalSectors16);
    volume.tableLba = 0;
    volume.partitionStart = 0;
    VolSetFat12();
    volume.fatStart = volume.reservedSectors;
    VolSetAreas();
    return 1;
}

Word VolMountHardDisk() {
    const VolumeDescriptor before = volume;
    if (!DiskLocatePartition()) return 0;
    const BootSectorBpb bpb = VolReadBpb();
    const ChsAddress table = {volume.tableChs[0], volume.tableChs[1], volume.tableChs[2]};
    const Word usable = VolBpbUsable(bpb, bpb.fatSize16 != 0 ? bpb.fatSize16 : bpb.fatSize32);
    if (!usable || !VolGeometryAgrees(bpb, table)) {
        volume = before;
        return 0;
    }
    volume.sectorsPerCluster = bpb.sectorsPerCluster;
    volume.reservedSectors = bpb.reservedSectors;
    volume.sectorsPerTrack = bpb.sectorsPerTrack;
    volume.heads = bpb.heads;
    volume.tableLba = DiskChsToLba(table, volume.heads, volume.sectorsPerTrack);
    volume.hiddenSectors = bpb.hiddenSectors;
    if (bpb.fatSize16 == 0) VolMountFat32(bpb);
    else VolMountFat12Or16(bpb);
    volume.fatStart = volume.tableLba + volume.partitionStart + volume.reservedSectors;
    VolSetAreas();
    return 1;
}
