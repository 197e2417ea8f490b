#include "fat/partition.h"

#include "fat/buffers.h"
#include "pc/pc.h"

PartitionEntry locatedEntry = {};

namespace {

const ChsAddress diskMbrChs = {0, 1, 0};

Word DiskEntryIsEmpty(Word offset) {
    const Word seg = static_cast<Word>(sectorBufferSeg);
    for (Word i = 0; i < 4; ++i)
        if (pc::peek8(seg, static_cast<Word>(offset + i)) != 0) return 0;
    return 1;
}

Word DiskSameChs(ChsAddress a, ChsAddress b) {
    return a.head == b.head && a.sector == b.sector && a.cylinder == b.cylinder ? 1 : 0;
}

// The tables a walk has read, so that a link back to one of them ends it.
struct ChainTables {
    ChsAddress at[DiskChainLimit + 1];
    Word count;
};

// 1 when chs names a table not read yet and the walk may read one more;
// it is then recorded.
Word DiskChainAdd(ChainTables& chain, ChsAddress chs) {
    for (Word i = 0; i < chain.count; ++i)
        if (DiskSameChs(chain.at[i], chs)) return 0;
    if (chain.count > DiskChainLimit) return 0;
    chain.at[chain.count] = chs;
    ++chain.count;
    return 1;
}

// The offset of the table's first non-empty entry, or 0 when all are empty.
Word DiskFirstEntry() {
    for (Word e = 0; e < PartitionEntryCount; ++e) {
        const Word offset = static_cast<Word>(PartitionTableOffset + e * sizeof(PartitionEntry));
        if (!DiskEntryIsEmpty(offset)) return offset;
    }
    return 0;
}

void DiskTakePartition(const PartitionEntry& entry, ChsAddress tableChs) {
    volume.bootFlag = entry.bootFlag;
    volume.tableChs[0] = tableChs.head;
    volume.tableChs[1] = tableChs.sector;
    volume.tableChs[2] = tableChs.cylinder;
    volume.partitionType = entry.partitionType;
    for (Word i = 0; i < 3; ++i) volume.partitionEndChs[i] = entry.endChs[i];
    volume.partitionStart = entry.relativeStart;
    volume.partitionSize = entry.size;
    locatedEntry = entry;
}

// The partition whose entry is at entryOffset of the table that lies at
// tableChs: its boot sector is read before anything is taken.
Word DiskTakeIfBootSectorRead(Byte drive, Word entryOffset, ChsAddress tableChs) {
    const PartitionEntry entry = DiskReadPartitionEntry(entryOffset);
    if (!DiskReadEntrySector(drive, entryOffset)) return 0;
    DiskTakePartition(entry, tableChs);
    return 1;
}

}  // namespace

PartitionEntry DiskReadPartitionEntry(Word offset) {
    PartitionEntry entry;
    Byte* bytes = reinterpret_cast<Byte*>(&entry);
    const Word seg = static_cast<Word>(sectorBufferSeg);
    for (Word i = 0; i < sizeof(PartitionEntry); ++i) bytes[i] = pc::peek8(seg, static_cast<Word>(offset + i));
    return entry;
}

ChsAddress DiskEntryStartChs(const PartitionEntry& entry) {
    return {entry.startChs[0], entry.startChs[1], entry.startChs[2]};
}

PartitionSearch DiskFindPartitionEntry(Byte counter) {
    PartitionSearch s = {0, 0, 0, counter};
    for (Word e = 0; e < PartitionEntryCount; ++e) {
        const Word offset = static_cast<Word>(PartitionTableOffset + e * sizeof(PartitionEntry));
        if (DiskEntryIsEmpty(offset)) continue;
        s.entryOffset = offset;
        if (s.entries < 2) ++s.entries;
        if (s.counter == 'C') {
            s.found = 1;
            return s;
        }
        --s.counter;
    }
    return s;
}

Word DiskReadMbr(Byte drive) {
    return DiskBiosReadSector(drive, diskMbrChs);
}

Word DiskReadEntrySector(Byte drive, Word entryOffset) {
    return DiskBiosReadSector(drive, DiskEntryStartChs(DiskReadPartitionEntry(entryOffset)));
}

Word DiskLocatePartition() {
    const Byte drive = volume.drive;
    const Byte letter = volume.letter;
    if (letter < 'C' || letter > 'Z') return 0;
    if (!DiskReadMbr(drive)) return 0;
    PartitionSearch s = DiskFindPartitionEntry(letter);
    if (s.found && letter == 'C') return DiskTakeIfBootSectorRead(drive, s.entryOffset, diskMbrChs);

    ChainTables chain = {{diskMbrChs}, 1};
    while (!s.found) {
        if (s.entries < 2) return 0;
        const ChsAddress link = DiskEntryStartChs(DiskReadPartitionEntry(s.entryOffset));
        if (!DiskChainAdd(chain, link) || !DiskReadEntrySector(drive, s.entryOffset)) return 0;
        s = DiskFindPartitionEntry(static_cast<Byte>(s.counter + 1));
    }
    // The entry found names the extended table that holds the logical drive.
    const ChsAddress table = DiskEntryStartChs(DiskReadPartitionEntry(s.entryOffset));
    if (!DiskChainAdd(chain, table) || !DiskReadEntrySector(drive, s.entryOffset)) return 0;
    const Word logical = DiskFirstEntry();
    if (logical == 0) return 0;
    return DiskTakeIfBootSectorRead(drive, logical, table);
}
