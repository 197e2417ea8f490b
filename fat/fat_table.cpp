// The FAT table layer. A chain release frees the clusters it visits, so a
// chain that loops runs into a freed entry and ends; every walk is also
// bounded by the number of data clusters.
#include "fat/fat_table.h"

#include "fat/buffers.h"
#include "fat/drive_table.h"
#include "fat/sector_io.h"
#include "fat/volume.h"
#include "pc/pc.h"

Word fatTableChanged = 0;

namespace {

const Dword fatSectorBytes = DiskSectorSize;
const Word fsInfoSectorField = 0x30;
const Dword fsInfoLeadSignature = 0x41615252;
const Dword fsInfoStructSignature = 0x61417272;
const Word fsInfoLeadAt = 0;
const Word fsInfoStructAt = 484;
const Word fsInfoFreeCountAt = 488;
const Word fsInfoNextFreeAt = 492;
const Dword fsInfoUnknown = 0xFFFFFFFF;
const Dword fatSegmentBytes = 0x10000;

Word FatSeg() { return static_cast<Word>(fatBufferSeg); }

Dword FatEntriesPerSector() {
    return volume.fatType == 16 ? FatEntries16PerSector : FatEntries32PerSector;
}

// The FAT sector of copy `copy` that holds a cluster's entry (FAT16, FAT32).
Dword FatEntrySector(Dword cluster, Dword copy) {
    return volume.fatStart + copy * FatCopySectors() + cluster / FatEntriesPerSector();
}

Dword FatSectorGet(Dword index) {
    return volume.fatType == 16 ? Fat16WindowGet(index) : Fat32WindowGet(index);
}

void FatSectorPut(Dword index, Dword value) {
    if (volume.fatType == 16) {
        Fat16WindowPut(index, value);
    } else {
        Fat32WindowPut(index, value);
    }
}

// Reads the copy 1 sector that holds a cluster's entry into the FAT buffer.
Word FatReadEntrySector(Dword cluster) {
    return DiskReadSectors(FatEntrySector(cluster, 0), 1, fatBufferSeg, 0);
}

// Writes the FAT buffer's sector, read for a cluster's entry, to every copy.
Word FatWriteEntrySector(Dword cluster) {
    fatTableChanged = 1;
    for (Dword copy = 0; copy < volume.fatCount; ++copy) {
        if (!DiskWriteSectors(FatEntrySector(cluster, copy), 1, fatBufferSeg, 0)) return 0;
    }
    return 1;
}

Word FatTypeIsKnown() {
    return volume.fatType == 12 || volume.fatType == 16 || volume.fatType == 32;
}

// How one visited entry ends or continues a release walk: 0 the walk ends and
// the entry stays, 1 the entry is freed and the walk ends, 2 the entry is
// freed and the walk goes on with the value.
Word FatReleaseStep(Dword value) {
    if (value == 0) return 0;
    if (volume.fatType == 12 && value == 0xFF0) return 0;
    if (volume.fatType == 32 && value == 0x07FFFFFF) return 0;
    if (FatIsChainEnd(value)) return 1;
    if (FatIsDataCluster(value)) return 2;
    return 0;
}

// The FAT12 area in bytes: all copies, bounded by the FAT buffer.
Dword Fat12AreaBytes() {
    const Dword bytes = volume.fatSectors * fatSectorBytes;
    return bytes < fatSegmentBytes ? bytes : fatSegmentBytes;
}

Dword Fat12CopyBytes() { return FatCopySectors() * fatSectorBytes; }

// Get and put at entry n of the area that starts at byte `base`; the two
// bytes of the entry must lie inside the area.
Dword Fat12GetAt(Dword base, Dword n) {
    const Dword offset = base + n * 3 / 2;
    if (offset + 1 >= Fat12AreaBytes()) return FatFat12Max;
    const Word word = pc::peek16(FatSeg(), static_cast<Word>(offset));
    return n % 2 == 0 ? word & 0xFFFu : word >> 4;
}

Word Fat12PutAt(Dword base, Dword n, Dword value) {
    const Dword offset = base + n * 3 / 2;
    if (value > FatFat12Max || offset + 1 >= Fat12AreaBytes()) return 0;
    const Word at = static_cast<Word>(offset);
    const Word next = static_cast<Word>(offset + 1);
    if (n % 2 == 0) {
        pc::poke8(FatSeg(), at, static_cast<Byte>(value));
        pc::poke8(FatSeg(), next, static_cast<Byte>((pc::peek8(FatSeg(), next) & 0xF0) | (value >> 8)));
    } else {
        pc::poke8(FatSeg(), at, static_cast<Byte>((pc::peek8(FatSeg(), at) & 0x0F) | ((value & 0xF) << 4)));
        pc::poke8(FatSeg(), next, static_cast<Byte>(value >> 4));
    }
    return 1;
}

// FAT16 and FAT32 searches: one window of up to 128 sectors of copy 1 from
// its first entry, without reading past the copy's end.
Word FatSearchWindows(Dword value, Word& found, Dword& cluster) {
    const Dword perSector = FatEntriesPerSector();
    const Dword last = FatLastCluster();
    found = 0;
    for (Dword sector = 0; sector * perSector <= last; sector += FatWindowSectors) {
        Dword count = FatCopySectors() - sector;
        if (count > FatWindowSectors) count = FatWindowSectors;
        if (!DiskReadSectors(volume.fatStart + sector, static_cast<Word>(count), fatBufferSeg, 0)) return 0;
        const Dword firstEntry = sector * perSector;
        for (Dword i = 0; i < count * perSector && firstEntry + i <= last; ++i) {
            const Dword c = firstEntry + i;
            if (c >= 2 && FatSectorGet(i) == value) {
                found = 1;
                cluster = c;
                return 1;
            }
        }
    }
    return 1;
}

// FAT16 and FAT32 release: sector by sector, each written to every copy
// once per visit.
Word FatFreeChainBySector(Dword first) {
    if (!FatIsDataCluster(first)) return 1;
    const Dword perSector = FatEntriesPerSector();
    Dword cluster = first;
    if (!FatReadEntrySector(cluster)) return 0;
    for (;;) {
        const Dword value = FatSectorGet(cluster % perSector);
        const Word step = FatReleaseStep(value);
        if (step == 0) return FatWriteEntrySector(cluster);
        FatSectorPut(cluster % perSector, 0);
        if (step == 1) return FatWriteEntrySector(cluster);
        if (value / perSector != cluster / perSector) {
            if (!FatWriteEntrySector(cluster)) return 0;
            if (!FatReadEntrySector(value)) return 0;
        }
        cluster = value;
    }
}

Word FatGetBySector(Dword cluster, Dword& value) {
    if (!FatReadEntrySector(cluster)) return 0;
    value = FatSectorGet(cluster % FatEntriesPerSector());
    return 1;
}

Word FatSetBySector(Dword cluster, Dword value) {
    if (!FatReadEntrySector(cluster)) return 0;
    FatSectorPut(cluster % FatEntriesPerSector(), value);
    return FatWriteEntrySector(cluster);
}

}  // namespace

Dword FatCopySectors() {
    return volume.fatCount ? volume.fatSectors / volume.fatCount : 0;
}

Dword FatLastCluster() {
    // Entries from the bad-cluster mark on are never data clusters.
    Dword entries = 0;
    Dword limit = 0;
    if (volume.fatType == 12) {
        entries = Fat12CopyBytes() * 2 / 3;
        limit = 0xFF7;
    }
    if (volume.fatType == 16 || volume.fatType == 32) {
        entries = FatCopySectors() * FatEntriesPerSector();
        limit = volume.fatType == 16 ? 0xFFF7 : 0x0FFFFFF7;
    }
    if (entries > limit) entries = limit;
    const Dword last = volume.clusters + 1;
    if (entries < 3) return 1;
    return last < entries - 1 ? last : entries - 1;
}

Word FatIsDataCluster(Dword cluster) {
    return cluster >= 2 && cluster <= FatLastCluster();
}

Word FatIsChainEnd(Dword value) {
    for (Word i = 0; i < 4; ++i) {
        if (value == volume.chainEnds[i]) return 1;
    }
    if (volume.fatType == 12) return value >= 0xFF8 && value <= 0xFFF;
    if (volume.fatType == 16) return value >= 0xFFF8 && value <= 0xFFFF;
    return value >= 0x0FFFFFF8 && value <= 0x0FFFFFFF;
}

// FAT12.

Dword Fat12GetCached(Dword index) { return Fat12GetAt(0, index); }

Word Fat12PutCached(Dword index, Dword value) { return Fat12PutAt(0, index, value); }

// Each copy at its own byte position, so copies whose size is no multiple of
// three sectors get the entry at the right place too.
Word Fat12PutEveryCopy(Dword cluster, Dword value) {
    for (Dword copy = 0; copy < volume.fatCount; ++copy) {
        if (!Fat12PutAt(copy * Fat12CopyBytes(), cluster, value)) return 0;
    }
    return 1;
}

Word Fat12LoadArea() {
    if (volume.fatSectors * fatSectorBytes > fatSegmentBytes) return 0;
    return DiskReadSectors(volume.fatStart, static_cast<Word>(volume.fatSectors), fatBufferSeg, 0);
}

Word Fat12StoreArea() {
    if (volume.fatSectors * fatSectorBytes > fatSegmentBytes) return 0;
    return DiskWriteSectors(volume.fatStart, static_cast<Word>(volume.fatSectors), fatBufferSeg, 0);
}

Word Fat12LoadEntry(Dword cluster, Dword& value) {
    if (!Fat12LoadArea()) return 0;
    value = Fat12GetCached(cluster);
    return 1;
}

Word Fat12SetEntry(Dword cluster, Dword value) {
    if (!Fat12LoadArea()) return 0;
    if (!Fat12PutEveryCopy(cluster, value)) return 0;
    return Fat12StoreArea();
}

Word Fat12FreeChainCached(Dword first) {
    if (!FatIsDataCluster(first)) return 1;
    Dword cluster = first;
    for (;;) {
        const Dword value = Fat12GetCached(cluster);
        const Word step = FatReleaseStep(value);
        if (step == 0) return 1;
        if (!Fat12PutEveryCopy(cluster, 0)) return 0;
        if (step == 1) return 1;
        cluster = value;
    }
}

Word Fat12FreeChain(Dword first) {
    if (!Fat12LoadArea()) return 0;
    if (!Fat12FreeChainCached(first)) return 0;
    return Fat12StoreArea();
}

void Fat12FindEntry(Dword value, Word& found, Dword& cluster) {
    found = 0;
    for (Dword c = 2; c <= FatLastCluster(); ++c) {
        if (Fat12GetCached(c) == value) {
            found = 1;
            cluster = c;
            return;
        }
    }
}

// FAT16 and FAT32.

Dword Fat16WindowGet(Dword index) {
    return pc::peek16(FatSeg(), static_cast<Word>(index * 2));
}

void Fat16WindowPut(Dword index, Dword value) {
    pc::poke16(FatSeg(), static_cast<Word>(index * 2), static_cast<Word>(value));
}

Dword Fat32WindowGet(Dword index) {
    return pc::peek32(FatSeg(), static_cast<Word>(index * 4)) & 0x0FFFFFFF;
}

void Fat32WindowPut(Dword index, Dword value) {
    pc::poke32(FatSeg(), static_cast<Word>(index * 4), value);
}

Word Fat16GetEntry(Dword cluster, Dword& value) { return FatGetBySector(cluster, value); }
Word Fat32GetEntry(Dword cluster, Dword& value) { return FatGetBySector(cluster, value); }
Word Fat16SetEntry(Dword cluster, Dword value) { return FatSetBySector(cluster, value); }
Word Fat32SetEntry(Dword cluster, Dword value) { return FatSetBySector(cluster, value); }
Word Fat16FreeChain(Dword first) { return FatFreeChainBySector(first); }
Word Fat32FreeChain(Dword first) { return FatFreeChainBySector(first); }

Word Fat16FindEntry(Dword value, Word& found, Dword& cluster) {
    return FatSearchWindows(value, found, cluster);
}

Word Fat32FindEntry(Dword value, Word& found, Dword& cluster) {
    return FatSearchWindows(value, found, cluster);
}

Word Fat32LinkRange(Dword first, Dword last) {
    if (volume.fatType != 32 || first >= last || !FatIsDataCluster(first) || !FatIsDataCluster(last)) return 0;
    Dword held = first;
    if (!FatReadEntrySector(held)) return 0;
    for (Dword c = first; c <= last; ++c) {
        if (c / FatEntries32PerSector != held / FatEntries32PerSector) {
            if (!FatWriteEntrySector(held)) return 0;
            held = c;
            if (!FatReadEntrySector(held)) return 0;
        }
        Fat32WindowPut(c % FatEntries32PerSector, c < last ? c + 1 : volume.chainEnds[0]);
    }
    return FatWriteEntrySector(held);
}

// Dispatch.

Word FatGetEntry(Dword cluster, Dword& value) {
    if (volume.fatType == 12) {
        value = Fat12GetCached(cluster);
        return 1;
    }
    if (volume.fatType == 16) return Fat16GetEntry(cluster, value);
    if (volume.fatType == 32) return Fat32GetEntry(cluster, value);
    return 0;
}

Word FatSetEntry(Dword cluster, Dword value) {
    if (volume.fatType == 12) return Fat12SetEntry(cluster, value);
    if (volume.fatType == 16) return Fat16SetEntry(cluster, value);
    if (volume.fatType == 32) return Fat32SetEntry(cluster, value);
    return 0;
}

Word FatFreeChain(Dword first) {
    if (volume.fatType == 12) return Fat12FreeChain(first);
    if (volume.fatType == 16) return Fat16FreeChain(first);
    if (volume.fatType == 32) return Fat32FreeChain(first);
    return 0;
}

Word FatFindFreeCluster(Word& found, Dword& cluster) {
    found = 0;
    if (volume.fatType == 12) {
        Fat12FindEntry(0, found, cluster);
        return 1;
    }
    if (volume.fatType == 16) return Fat16FindEntry(0, found, cluster);
    if (volume.fatType == 32) return Fat32FindEntry(0, found, cluster);
    return 0;
}

Word FatSetEntryBuffered(Dword cluster, Dword value) {
    if (volume.fatType == 12) return Fat12PutEveryCopy(cluster, value);
    if (volume.fatType == 16) return Fat16SetEntry(cluster, value);
    if (volume.fatType == 32) return Fat32SetEntry(cluster, value);
    return 0;
}

Word FatNextCluster(Dword cluster, Dword& next, Word& end) {
    if (!FatTypeIsKnown() || !FatIsDataCluster(cluster)) return 0;
    if (!FatGetEntry(cluster, next)) return 0;
    end = FatIsChainEnd(next);
    return end || FatIsDataCluster(next);
}

// FAT32 counts from the data area's start like the other types, whatever
// cluster the root directory begins at.
Dword FatClusterToLba(Dword cluster) {
    if (cluster == 0) return volume.rootStart;
    const Dword first = (cluster - 2) * volume.sectorsPerCluster;
    if (volume.fatType == 32) return volume.rootStart + first;
    return first + volume.tableLba + volume.partitionStart + volume.reservedSectors + volume.fatSectors +
           volume.rootSectors;
}

Word FatWriteZeroCluster(Dword lba, Dword bufferSeg, Word count) {
    Dword bytes = Dword{count} * fatSectorBytes;
    if (bytes > fatSegmentBytes) bytes = fatSegmentBytes;
    for (Dword i = 0; i < bytes; ++i) pc::poke8(static_cast<Word>(bufferSeg), static_cast<Word>(i), 0);
    return DiskWriteSectors(lba, volume.sectorsPerCluster, sectorBufferSeg, 0);
}

// The boot sector names the FSInfo sector; one that is missing or does not
// carry its signatures is left alone.
Word Fat32ForgetFreeCount() {
    fatTableChanged = 0;
    const Dword bootLba = volume.tableLba + volume.partitionStart;
    if (!DiskReadSectors(bootLba, 1, fatBufferSeg, 0)) return 0;
    const Word sector = pc::peek16(FatSeg(), fsInfoSectorField);
    if (sector == 0 || sector >= volume.reservedSectors) return 1;
    if (!DiskReadSectors(bootLba + sector, 1, fatBufferSeg, 0)) return 0;
    if (pc::peek32(FatSeg(), fsInfoLeadAt) != fsInfoLeadSignature ||
        pc::peek32(FatSeg(), fsInfoStructAt) != fsInfoStructSignature) {
        return 1;
    }
    if (pc::peek32(FatSeg(), fsInfoFreeCountAt) == fsInfoUnknown &&
        pc::peek32(FatSeg(), fsInfoNextFreeAt) == fsInfoUnknown) {
        return 1;
    }
    pc::poke32(FatSeg(), fsInfoFreeCountAt, fsInfoUnknown);
    pc::poke32(FatSeg(), fsInfoNextFreeAt, fsInfoUnknown);
    return DiskWriteSectors(bootLba + sector, 1, fatBufferSeg, 0);
}

Word FatFinishChange() {
    if (volume.fatType != 32 || !fatTableChanged) return 1;
    return Fat32ForgetFreeCount();
}
