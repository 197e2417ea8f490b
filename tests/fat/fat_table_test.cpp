// The FAT table layer on real volumes: entry packing, every copy changed,
// chain walks that stop on damage, and no write after a failed read.
#include <set>

#include "fs_fixture.h"

namespace {

using fstest::FsTest;

// The LBA of a logged BIOS call, and its function.
struct Transfer {
    std::uint8_t function;
    Dword lba;
    unsigned count;
};

class FatTable : public FsTest {
protected:
    std::vector<Transfer> Transfers() const {
        std::vector<Transfer> out;
        for (const pc::DiskCall& call : m.disks.log()) {
            if (call.function == 0x02 || call.function == 0x03) out.push_back({call.function, LbaOf(call), call.count});
        }
        return out;
    }
    std::set<Dword> WrittenSectors() const {
        std::set<Dword> out;
        for (const Transfer& t : Transfers()) {
            if (t.function == 0x03) {
                for (unsigned i = 0; i < t.count; ++i) out.insert(t.lba + i);
            }
        }
        return out;
    }
    unsigned Writes() const {
        unsigned n = 0;
        for (const Transfer& t : Transfers()) n += t.function == 0x03;
        return n;
    }
    // The bytes of FAT copy k on the image.
    std::string CopyBytes(Dword k) {
        std::string out;
        for (Dword s = 0; s < FatCopySectors(); ++s) {
            const auto sector = image.Sector(volume.fatStart + k * FatCopySectors() + s);
            out.append(sector.begin(), sector.end());
        }
        return out;
    }
    void ExpectCopiesEqual() {
        for (Dword k = 1; k < volume.fatCount; ++k) EXPECT_EQ(CopyBytes(k), CopyBytes(0)) << "copy " << k;
    }
};

TEST_F(FatTable, Fat12PacksTwoEntriesInThreeBytes) {
    MakeVolume(12);
    Mount();
    ASSERT_EQ(Fat12LoadArea(), 1);
    EXPECT_EQ(Fat12PutCached(2, 0x003), 1);
    EXPECT_EQ(Fat12PutCached(3, 0xFFF), 1);
    const Word seg = static_cast<Word>(fatBufferSeg);
    EXPECT_EQ(m.memory.read8(seg, 3), 0x03);
    EXPECT_EQ(m.memory.read8(seg, 4), 0xF0);
    EXPECT_EQ(m.memory.read8(seg, 5), 0xFF);
    EXPECT_EQ(Fat12GetCached(2), 0x003u);
    EXPECT_EQ(Fat12GetCached(3), 0xFFFu);
    EXPECT_EQ(Fat12PutCached(2, 0x1000), 0);
    EXPECT_EQ(Fat12PutCached(3, 0x1000), 0);
    EXPECT_EQ(Fat12GetCached(2), 0x003u);
    EXPECT_EQ(Fat12GetCached(3), 0xFFFu);
}

// The FAT12 area is written whole, once; the 16- and 32-bit tables one
// sector per copy.
TEST_F(FatTable, EverySetReachesEveryCopy) {
    struct Case {
        const char* what;
        int bits;
        std::uint32_t sectors;
        int fatCount;
    } cases[] = {
        {"1.44 MB floppy", 12, 0, 0},
        {"FAT12, one FAT", 12, 4000, 1},
        {"FAT12, three FATs", 12, 4000, 3},
        {"FAT16", 16, 0, 0},
        {"FAT16, one FAT", 16, 0, 1},
        {"FAT32", 32, 0, 0},
        {"FAT32, one FAT", 32, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        disktest::FatFormat format = fstest::FormatFor(c.bits);
        format.fatCount = c.fatCount;
        MakeVolume(c.bits, c.sectors, format);
        Mount();
        ASSERT_EQ(volume.fatType, c.bits);
        m.disks.clearLog();
        ASSERT_EQ(FatSetEntry(300, 0x123), 1);
        ASSERT_EQ(FatSetEntry(301, volume.chainEnds[0]), 1);
        Dword value = 0;
        if (c.bits == 12) {
            ASSERT_EQ(Fat12LoadArea(), 1);
        }
        ASSERT_EQ(FatGetEntry(300, value), 1);
        EXPECT_EQ(value, 0x123u);
        ExpectCopiesEqual();
        const std::set<Dword> written = WrittenSectors();
        if (c.bits == 12) {
            EXPECT_EQ(written.size(), volume.fatSectors);
        } else {
            const Dword perSector = c.bits == 16 ? 256 : 128;
            std::set<Dword> expected;
            for (Dword k = 0; k < volume.fatCount; ++k) expected.insert(volume.fatStart + k * FatCopySectors() + 300 / perSector);
            EXPECT_EQ(written, expected);
        }
        ASSERT_EQ(FatSetEntry(300, 0), 1);
        ASSERT_EQ(FatSetEntry(301, 0), 1);
        // fsck.fat knows only one or two FATs.
        if (volume.fatCount <= 2) {
            EXPECT_TRUE(Fsck().clean) << Fsck().output;
        }
    }
}

// A 1.2 MB floppy has FATs of 7 sectors: the second copy does not begin at
// a whole FAT12 entry, and its bytes must still match the first's.
TEST_F(FatTable, SevenSectorFatKeepsBothCopiesRight) {
    image = disks.Floppy("b.img", disktest::Floppy12);
    letter = 'A';
    vol = image.Volume();
    Mount();
    ASSERT_EQ(FatCopySectors(), 7u);
    const std::string copy1 = CopyBytes(0);
    for (Dword c : {2u, 3u, 100u, 1000u, FatLastCluster()}) ASSERT_EQ(FatSetEntry(c, 0xFF8), 1) << c;
    ExpectCopiesEqual();
    ASSERT_EQ(Fat12LoadArea(), 1);
    for (Dword c : {2u, 3u, 100u, 1000u, FatLastCluster()}) {
        EXPECT_EQ(Fat12GetCached(c), 0xFF8u) << c;
        ASSERT_EQ(FatSetEntry(c, 0), 1);
    }
    EXPECT_EQ(CopyBytes(0), copy1);
    ExpectCopiesEqual();
    EXPECT_TRUE(Fsck().clean) << Fsck().output;
}

TEST_F(FatTable, Fat32LinkRangeCrossesASectorInEveryCopy) {
    MakeVolume(32);
    Mount();
    m.disks.clearLog();
    ASSERT_EQ(Fat32LinkRange(126, 128), 1);
    Dword value = 0;
    ASSERT_EQ(FatGetEntry(126, value), 1);
    EXPECT_EQ(value, 127u);
    ASSERT_EQ(FatGetEntry(127, value), 1);
    EXPECT_EQ(value, 128u);
    ASSERT_EQ(FatGetEntry(128, value), 1);
    EXPECT_EQ(value, 0x0FFFFFFFu);
    EXPECT_EQ(WrittenSectors(), (std::set<Dword>{volume.fatStart, volume.fatStart + 1, volume.fatStart + FatCopySectors(),
                                                 volume.fatStart + FatCopySectors() + 1}));
    ExpectCopiesEqual();
}

// A release frees the chain and nothing else, written once per sector
// visit; a start outside the data clusters frees nothing.
TEST_F(FatTable, FreeChainStopsAtTheEndAndOnDamage) {
    for (int bits : {12, 16, 32}) {
        SCOPED_TRACE(bits);
        MakeVolume(bits);
        disks.PutFile(vol, "/KEEP.DAT", fstest::Pattern(1500));
        Mount();
        ASSERT_EQ(Resolve(P("\\KEEP.DAT")), 1);
        // A chain 10 -> 11 -> 300 -> 12 -> end, jumping between sectors.
        ASSERT_EQ(FatSetEntry(10, 11), 1);
        ASSERT_EQ(FatSetEntry(11, 300), 1);
        ASSERT_EQ(FatSetEntry(300, 12), 1);
        // The lowest end mark of the standard, not the one writers store.
        ASSERT_EQ(FatSetEntry(12, bits == 12 ? 0xFF8 : bits == 16 ? 0xFFF8 : 0x0FFFFFF8), 1);
        m.disks.clearLog();
        ASSERT_EQ(FatFreeChain(10), 1);
        // Each FAT sector is written once per visit, to every copy: the
        // sector of 10 and 11, that of 300, that of 12 again. FAT12 writes
        // its area once (18 sectors over a track end: two transfers).
        EXPECT_EQ(Writes(), bits == 12 ? 2u : 3u * volume.fatCount);
        if (bits == 12) {
            ASSERT_EQ(Fat12LoadArea(), 1);
        }
        for (Dword c : {10u, 11u, 300u, 12u}) {
            Dword value = 1;
            ASSERT_EQ(FatGetEntry(c, value), 1);
            EXPECT_EQ(value, 0u) << c;
        }
        // A loop: 20 -> 21 -> 20. The release ends, both free.
        ASSERT_EQ(FatSetEntry(20, 21), 1);
        ASSERT_EQ(FatSetEntry(21, 20), 1);
        ASSERT_EQ(FatFreeChain(20), 1);
        if (bits == 12) {
            ASSERT_EQ(Fat12LoadArea(), 1);
        }
        Dword value = 1;
        ASSERT_EQ(FatGetEntry(20, value), 1);
        EXPECT_EQ(value, 0u);
        // Out of range and the reserved entries: nothing freed.
        const std::uint64_t before = image.Digest();
        ASSERT_EQ(FatFreeChain(0), 1);
        ASSERT_EQ(FatFreeChain(1), 1);
        ASSERT_EQ(FatFreeChain(volume.clusters + 2), 1);
        if (bits == 12) {
            EXPECT_EQ(image.Digest(), before);  // 0 and 1 are no data clusters: nothing loaded or written
        }
        EXPECT_EQ(ReadBack(P("\\KEEP.DAT")), fstest::Pattern(1500));
        EXPECT_TRUE(Fsck().clean) << Fsck().output;
    }
}

// Reading walks fail on a chain that loops or leaves the volume, and write
// nothing.
TEST_F(FatTable, ReadingWalksFailOnALoopOrAWildLink) {
    for (int bits : {12, 16, 32}) {
        SCOPED_TRACE(bits);
        MakeVolume(bits);
        disks.Mmd(vol, "/DIR");
        disks.PutFile(vol, "/DIR/F.DAT", fstest::Pattern(5000));
        // A directory of three clusters (16 slots each).
        disks.Mmd(vol, "/LOOP");
        for (int i = 0; i < 40; ++i) disks.PutFile(vol, "/LOOP/F" + std::to_string(i) + ".TXT", "x");
        Mount();
        // LOOP's third cluster points back to its first: a search for a
        // name it lacks would go round for ever.
        ASSERT_EQ(Resolve(P("\\LOOP")), 1);
        const Dword loop = curDirCluster;
        Dword loop2 = 0, loop3 = 0;
        ASSERT_EQ(FatGetEntry(loop, loop2), 1);
        ASSERT_EQ(FatGetEntry(loop2, loop3), 1);
        ASSERT_TRUE(FatIsDataCluster(loop3));
        ASSERT_EQ(FatSetEntry(loop3, loop), 1);
        ASSERT_EQ(Resolve(P("\\DIR\\F.DAT")), 1);
        const Dword dir = curDirCluster;
        const Dword file = DirSlotFirstCluster(static_cast<Word>(sectorBufferSeg), static_cast<Word>(lastEntryOffset));
        // The file's chain: its third cluster points back to its first.
        Dword second = 0, third = 0;
        ASSERT_EQ(FatGetEntry(file, second), 1);
        ASSERT_EQ(FatGetEntry(second, third), 1);
        ASSERT_EQ(FatSetEntry(third, file), 1);
        // The directory's chain leaves the volume.
        ASSERT_EQ(FatSetEntry(dir, volume.clusters + 5), 1);
        const std::uint64_t before = image.Digest();
        if (bits == 12) {
            ASSERT_EQ(Fat12LoadArea(), 1);
        }
        EXPECT_EQ(FatReadChain(dataSeg, file), 0);
        Dword bytes = 0;
        EXPECT_EQ(DirLoadAll(dir, bytes), 0);
        Word found = 0;
        Dword lba = 0, offset = 0;
        const Byte name[] = "NOPE    TXT";
        EXPECT_EQ(DirFindEntry(dir, name, found, lba, offset), 0);
        EXPECT_EQ(Resolve(P("\\DIR\\NOPE.TXT")), 0);
        // Each of these ends within a few rounds of the three clusters, not
        // after as many steps as the volume has clusters.
        const auto endsSoon = [&](const char* what, Word result) {
            EXPECT_EQ(result, 0) << what;
            EXPECT_LT(m.disks.log().size(), 80u) << what;
            m.disks.clearLog();
        };
        m.disks.clearLog();
        endsSoon("DirFindEntry", DirFindEntry(loop, name, found, lba, offset));
        endsSoon("DirLoadAll", DirLoadAll(loop, bytes));
        endsSoon("PathResolve", Resolve(P("\\LOOP\\NOPE.TXT")));
        endsSoon("PathWriteFile", Write(P("\\LOOP\\NOPE.TXT"), "n"));
        endsSoon("PathDeleteFile", DeleteFile(P("\\LOOP\\NOPE.TXT")));
        endsSoon("PathDeleteTree", DeleteTree(P("\\LOOP")));
        EXPECT_EQ(image.Digest(), before);
    }
}

// A FAT sector that cannot be read is not written back.
TEST_F(FatTable, NoWriteAfterAFailedRead) {
    for (int bits : {12, 16, 32}) {
        SCOPED_TRACE(bits);
        MakeVolume(bits);
        disks.PutFile(vol, "/F.DAT", fstest::Pattern(3000));
        Mount();
        ASSERT_EQ(Resolve(P("\\F.DAT")), 1);
        const Dword file = DirSlotFirstCluster(static_cast<Word>(sectorBufferSeg), static_cast<Word>(lastEntryOffset));
        const std::uint64_t before = image.Digest();
        const std::uint8_t drive = bits == 12 ? 0x00 : 0x80;
        m.disks.injectFault(drive, volume.fatStart, pc::DiskAccess::Read, pc::DiskStatus::BadCrc);
        m.disks.clearLog();
        EXPECT_EQ(FatSetEntry(2, 0x0FF7), 0);
        EXPECT_EQ(FatFreeChain(file), 0);
        Word found = 0;
        Dword cluster = 0;
        if (bits != 12) {
            EXPECT_EQ(FatFindFreeCluster(found, cluster), 0);
        }
        EXPECT_EQ(Writes(), 0u);
        EXPECT_EQ(image.Digest(), before);
        m.disks.clearFaults();
    }
}

TEST_F(FatTable, FreeClusterSearchStaysInsideTheVolume) {
    for (int bits : {12, 16, 32}) {
        SCOPED_TRACE(bits);
        MakeVolume(bits);
        Mount();
        ASSERT_EQ(Resolve(P("\\")), 1);
        // Every data cluster taken: the zero entries past the last cluster
        // and entries 0 and 1 are never reported.
        if (bits == 12) {
            for (Dword c = 2; c <= FatLastCluster(); ++c) ASSERT_EQ(Fat12PutEveryCopy(c, 0xFFF), 1);
            ASSERT_EQ(Fat12StoreArea(), 1);
        } else {
            ASSERT_EQ(Fat32LinkRange(2, 3), bits == 32 ? 1 : 0);
            for (Dword c = 2; c <= FatLastCluster(); ++c) {
                if (bits == 16 || c > 3) {
            ASSERT_EQ(FatSetEntry(c, volume.chainEnds[0]), 1);
        }
            }
        }
        Word found = 1;
        Dword cluster = 0;
        ASSERT_EQ(FatFindFreeCluster(found, cluster), 1);
        EXPECT_EQ(found, 0);
        ASSERT_EQ(FatSetEntry(FatLastCluster(), 0), 1);
        if (bits == 12) {
            ASSERT_EQ(Fat12LoadArea(), 1);
        }
        ASSERT_EQ(FatFindFreeCluster(found, cluster), 1);
        EXPECT_EQ(found, 1);
        EXPECT_EQ(cluster, volume.clusters + 1);
    }
}

TEST_F(FatTable, ClusterToLbaOnTheTextbookVolumes) {
    struct Case {
        const char* what;
        int fatType;
        Dword tableLba, partitionStart, reserved, fatSectors, rootSectors, sectorsPerCluster, rootStart;
        Dword cluster, lba;
    } cases[] = {
        {"1.44 MB floppy, cluster 2", 12, 0, 0, 1, 18, 14, 1, 19, 2, 33},
        {"1.44 MB floppy, cluster 3", 12, 0, 0, 1, 18, 14, 1, 19, 3, 34},
        {"1.44 MB floppy, cluster 10", 12, 0, 0, 1, 18, 14, 1, 19, 10, 41},
        {"FAT16 at 63, cluster 3", 16, 0, 63, 1, 500, 32, 4, 564, 3, 600},
        {"FAT32 at 63, cluster 3", 32, 0, 63, 32, 2000, 8, 8, 2095, 3, 2103},
        {"FAT16 at 63, cluster 2", 16, 0, 63, 1, 500, 32, 4, 564, 2, 596},
        {"FAT32 at 63, cluster 2", 32, 0, 63, 32, 2000, 8, 8, 2095, 2, 2095},
        {"FAT32 at 63, cluster 5", 32, 0, 63, 32, 2000, 8, 8, 2095, 5, 2119},
        {"cluster 0: the root", 16, 0, 63, 1, 500, 32, 4, 564, 0, 564},
    };
    for (const Case& c : cases) {
        volume.fatType = static_cast<Word>(c.fatType);
        volume.tableLba = c.tableLba;
        volume.partitionStart = c.partitionStart;
        volume.reservedSectors = static_cast<Word>(c.reserved);
        volume.fatSectors = c.fatSectors;
        volume.rootSectors = static_cast<Word>(c.rootSectors);
        volume.sectorsPerCluster = static_cast<Word>(c.sectorsPerCluster);
        volume.rootStart = c.rootStart;
        EXPECT_EQ(FatClusterToLba(c.cluster), c.lba) << c.what;
    }
}

}  // namespace
