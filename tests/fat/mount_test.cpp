// Mounting floppies and hard-disk partitions made by mkfs.fat and sfdisk:
// the layout each gives, the letters along the extended chain, and every
// boot sector or table a mount must refuse.
#include "fat/mount.h"

#include "fat/bios_disk.h"
#include "fat/partition.h"
#include "volume_fixture.h"

namespace {

// The layout fields a mount fills.
struct Layout {
    // Sector numbers count from the start of the disk, and each end is inclusive: a FAT area from
    // 64 to 563 is 500 sectors. fatSectors covers the FAT copies together. The tests fill this
    // struct by position, so a field moved or added here must move in Mounted and in the
    // ExpectLayout lists too.
    Dword tableLba, totalSectors, fatStart, fatEnd, rootStart, rootEnd, fatSectors;
    Word rootSectors;
    Dword dataSectors, clusters, fatEntryCount;
    Word fatType;
    std::uint64_t dataBytes;
};

Layout Mounted() {
    // Positional like the lists in the tests. The last value joins the two 32-bit halves of
    // dataBytes, low half first, so that byte counts above 4 GB compare as one number.
    return {volume.tableLba,    volume.totalSectors, volume.fatStart,   volume.fatEnd,        volume.rootStart,
            volume.rootEnd,     volume.fatSectors,   volume.rootSectors, volume.dataSectors, volume.clusters,
            volume.fatEntryCount, volume.fatType,
            volume.dataBytes[0] | std::uint64_t{volume.dataBytes[1]} << 32};
}

// Compares field by field with EXPECT, so one wrong mount reports each field that differs, by
// name, instead of stopping at the first.
void ExpectLayout(const Layout& want) {
    const Layout got = Mounted();
    EXPECT_EQ(got.tableLba, want.tableLba);
    EXPECT_EQ(got.totalSectors, want.totalSectors);
    EXPECT_EQ(got.fatStart, want.fatStart);
    EXPECT_EQ(got.fatEnd, want.fatEnd);
    EXPECT_EQ(got.rootStart, want.rootStart);
    EXPECT_EQ(got.rootEnd, want.rootEnd);
    EXPECT_EQ(got.fatSectors, want.fatSectors);
    EXPECT_EQ(got.rootSectors, want.rootSectors);
    EXPECT_EQ(got.dataSectors, want.dataSectors);
    EXPECT_EQ(got.clusters, want.clusters);
    EXPECT_EQ(got.fatEntryCount, want.fatEntryCount);
    EXPECT_EQ(got.fatType, want.fatType);
    EXPECT_EQ(got.dataBytes, want.dataBytes);
}

// The low bytes of v, lowest first, as boot sectors store numbers: Le(1234, 2) gives D2 04. bytes
// must be at most 4, because shifting a 32-bit value by 32 or more is undefined.
std::vector<std::uint8_t> Le(std::uint32_t v, int bytes) {
    std::vector<std::uint8_t> b;
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return b;
}

// The mounts take their drive and letter from the global volume and leave their result there, so
// the helpers below set those two fields and the tests then read volume.
class Mount : public VolumeTest {
protected:
    void SetUp() override {
        VolumeTest::SetUp();
        SetUpVolumes();  // no drive yet: only the buffers
    }
    // Runs after each test of this fixture, so the no-write check also covers mounts that are
    // refused or stopped by a read error.
    void TearDown() override { ExpectNoWrite(); }

    // VolMountFloppy works on a boot sector that is already in the buffer, so this reads it first;
    // sectors count from 1 within a track. A failed read gives 0 without trying the mount, but the
    // drive and letter are changed by then.
    Word MountFloppy(const disktest::Image& floppy) {
        Attach(0x00, floppy);
        volume.drive = 0;
        volume.letter = 'A';
        if (!DiskBiosReadSector(0, {0, 1, 0})) return 0;
        return VolMountFloppy();
    }

    // Letters count from C on the drive given, so the first partition of drive 81h is C here too.
    // Drive and letter stay set after a refused mount; tests that compare the whole descriptor
    // must allow for that.
    Word MountLetter(Byte letter, Byte drive = 0x80) {
        volume.drive = drive;
        volume.letter = letter;
        return VolMountHardDisk();
    }

    // A boot-sector field of a partition (or of a floppy when start is 0).
    static void PokeBpb(const disktest::Image& image, std::uint32_t start, std::uint32_t field, std::uint32_t value,
                        int bytes) {
        // The 64-bit product keeps offsets beyond 4 GB from wrapping. For start 63 and field 0x1A
        // it is 63 * 512 + 26 = 32282.
        image.Poke(std::uint64_t{start} * 512 + field, Le(value, bytes));
    }
};

TEST_F(Mount, FloppiesMountAsFat12) {
    ASSERT_EQ(MountFloppy(disks.Floppy("a.img", disktest::Floppy144)), 1);
    // One reserved sector, two FATs of 9 (1 to 18) and 14 root sectors (19 to 32) leave 2880 - 33
    // = 2847 sectors. With one sector per cluster that is also the cluster count, and 2847 * 512 =
    // 1457664 bytes.
    ExpectLayout({0, 2880, 1, 18, 19, 32, 18, 14, 2847, 2847, 3072, 12, 1457664});
    // The end marks depend on the FAT type: the first is 0xFFF here, 0xFFFF on FAT16 and
    // 0x0FFFFFFF on FAT32.
    EXPECT_EQ(volume.chainEnds[0], 0xFFFu);
    EXPECT_EQ(volume.chainEnds[1], 0xFF0u);
    EXPECT_EQ(volume.chainEnds[2], 0xFF8u);
    EXPECT_EQ(volume.sectorsPerTrack, 18);
    EXPECT_EQ(volume.heads, 2);
    EXPECT_EQ(volume.drive, 0);
    EXPECT_EQ(volume.letter, 'A');

    // Mounted over the first floppy's descriptor, so a layout value left from that mount would
    // show up below.
    ASSERT_EQ(MountFloppy(disks.Floppy("b.img", disktest::Floppy12)), 1);
    ExpectLayout({0, 2400, 1, 14, 15, 28, 14, 14, 2371, 2371, 2048, 12, 2371u * 512});
    EXPECT_EQ(volume.sectorsPerTrack, 15);
}

TEST_F(Mount, MountingKeepsTheFieldsNoMountSets) {
    volume.rootEntries = 0x1111;
    volume.mediaByte = 0x2222;
    volume.sectorsPerFat16 = 0x3333;
    volume.spare1 = 0x4444;
    // This one survives because a floppy has no partition entry to take it from; a hard-disk mount
    // does fill it.
    volume.partitionSize = 0x55555555;
    ASSERT_EQ(MountFloppy(disks.Floppy("a.img", disktest::Floppy144)), 1);
    EXPECT_EQ(volume.rootEntries, 0x1111);
    EXPECT_EQ(volume.mediaByte, 0x2222);
    EXPECT_EQ(volume.sectorsPerFat16, 0x3333);
    EXPECT_EQ(volume.spare1, 0x4444);
    EXPECT_EQ(volume.partitionSize, 0x55555555u);
    EXPECT_EQ(volume.spare4, 0);
}

TEST_F(Mount, AFat16PartitionAtSector63) {
    const disktest::Image disk = disks.HardDisk(
        "c.img", 256100,
        {{.start = 63, .size = 256000, .bootable = true,
          .fat = {.bits = 16, .sectorsPerCluster = 4, .reservedSectors = 1, .fatCount = 2, .rootEntries = 512}}});
    Attach(0x80, disk);
    ASSERT_EQ(MountLetter('C'), 1);
    // The FATs start at 63 + 1 = 64, and 512 root entries of 32 bytes take 32 sectors. 256000 - 1
    // - 500 - 32 = 255467 data sectors make 63866 clusters of 4; the 3 sectors left over count in
    // dataSectors but not in dataBytes.
    ExpectLayout({0, 256000, 64, 563, 564, 595, 500, 32, 255467, 63866, 64000, 16, 63866ull * 2048});
    EXPECT_EQ(volume.rootCluster, 0u);
    EXPECT_EQ(volume.chainEnds[0], 0xFFFFu);
    EXPECT_EQ(volume.bootFlag, 0x80);
    EXPECT_EQ(volume.partitionStart, 63u);
    EXPECT_EQ(volume.partitionSize, 256000u);
    EXPECT_EQ(volume.partitionType, 0x06);
    EXPECT_EQ(volume.heads, 255);
    EXPECT_EQ(volume.sectorsPerTrack, 63);
    EXPECT_EQ(MountLetter('D'), 0) << "one non-empty entry: no D";
}

TEST_F(Mount, AFat32PartitionAtSector63) {
    const disktest::Image disk = disks.HardDisk(
        "c.img", 1000100,
        {{.start = 63, .size = 1000000, .type = 0x0C, .bootable = true,
          .fat = {.bits = 32, .sectorsPerCluster = 8, .reservedSectors = 32, .fatCount = 2}}});
    Attach(0x80, disk);
    // mkfs.fat sizes the FAT at 975 sectors.
    ASSERT_EQ(MountLetter('C'), 1);
    // The root range is one cluster of 8 sectors right behind the FATs, and it belongs to the data
    // area: 1000000 - 32 - 1950 = 998018 is not reduced by it. Divided by 8 that gives 124752
    // clusters, with 2 sectors left over.
    ExpectLayout({0, 1000000, 95, 2044, 2045, 2052, 1950, 8, 998018, 124752, 249600, 32, 124752ull * 4096});
    EXPECT_EQ(volume.chainEnds[0], 0x0FFFFFFFu);
    EXPECT_EQ(volume.chainEnds[2], 0x07FFFFFFu);
    EXPECT_EQ(volume.rootCluster, 2u);
    // With FATs of 1000 sectors and a 16-bit total that FAT32 ignores.
    PokeBpb(disk, 63, 0x24, 1000, 4);
    PokeBpb(disk, 63, 0x13, 1234, 2);
    ASSERT_EQ(MountLetter('C'), 1);
    // The FATs now end at 95 + 2000 - 1 = 2094. The 50 sectors they gained come off the data area,
    // which leaves 997968 / 8 = 124746 clusters.
    ExpectLayout({0, 1000000, 95, 2094, 2095, 2102, 2000, 8, 997968, 124746, 256000, 32, 124746ull * 4096});
    // The root cluster is kept for the layers that walk the root as a chain.
    PokeBpb(disk, 63, 0x2C, 5, 4);
    ASSERT_EQ(MountLetter('C'), 1);
    EXPECT_EQ(volume.rootCluster, 5u);
}

TEST_F(Mount, ClusterCountDecidesBetweenFat12AndFat16) {
    // The partition must hold the largest total poked below, 65 + 4085 = 4150 sectors. The pokes
    // replace the sizes mkfs.fat chose, and the FAT contents no longer fit them, which is fine
    // while the test checks just the mount's arithmetic.
    const disktest::Image disk =
        disks.HardDisk("c.img", 8000, {{.start = 63, .size = 4200, .fat = {.sectorsPerCluster = 2}}});
    Attach(0x80, disk);
    // 1 reserved, 2 FATs of 16, 512 root entries (32 sectors): 65 sectors
    // before the data area, one sector per cluster.
    PokeBpb(disk, 63, 0x0D, 1, 1);
    PokeBpb(disk, 63, 0x0E, 1, 2);
    PokeBpb(disk, 63, 0x11, 512, 2);
    PokeBpb(disk, 63, 0x16, 16, 2);
    // FAT12 ends at 4084 clusters and FAT16 begins at 4085. Nothing but the total changes between
    // the two rounds, so the count alone must switch the type.
    for (const auto& [clusters, type] : {std::pair{4084u, 12}, std::pair{4085u, 16}}) {
        PokeBpb(disk, 63, 0x13, 65 + clusters, 2);
        ASSERT_EQ(MountLetter('C'), 1);
        EXPECT_EQ(volume.clusters, clusters);
        EXPECT_EQ(volume.fatType, type);
    }
    // A 16-bit total of 0 takes the 32-bit one.
    PokeBpb(disk, 63, 0x13, 0, 2);
    PokeBpb(disk, 63, 0x20, 65 + 4085, 4);
    ASSERT_EQ(MountLetter('C'), 1);
    EXPECT_EQ(volume.totalSectors, 65u + 4085);
}

// A primary partition and an extended one whose chain holds two logical
// drives.
disktest::Image ChainDisk(disktest::DiskImages& disks) {
    // The image's partition list leaves out the extended partition itself, so index 0, 1 and 2 are
    // the letters C, D and E. Tests below rely on that when they use partitions[1] for D.
    return disks.HardDisk("c.img", 70000,
                          {{.start = 63, .size = 20000, .bootable = true},
                           {.start = 20063, .extended = true},
                           {.start = 20126, .size = 20000, .logical = true},
                           {.start = 40252, .size = 20000, .logical = true}});
}

TEST_F(Mount, LettersFollowTheExtendedChain) {
    const disktest::Image disk = ChainDisk(disks);
    ASSERT_EQ(disk.partitions.size(), 3u);
    Attach(0x80, disk);
    for (std::size_t i = 0; i < 3; ++i) {
        const disktest::Partition& p = disk.partitions[i];
        ASSERT_EQ(MountLetter(static_cast<Byte>('C' + i)), 1) << i;
        EXPECT_EQ(volume.tableLba, p.tableLba) << i;
        // partitionStart is relative to the table that holds the entry: D has 20126 - 20063 = 63.
        // For C the table is at sector 0, so the relative and the absolute start are the same.
        EXPECT_EQ(volume.tableLba + volume.partitionStart, p.start) << i;
        EXPECT_EQ(volume.partitionSize, p.size) << i;
        EXPECT_EQ(volume.fatStart, p.start + volume.reservedSectors) << i;
    }
    EXPECT_EQ(disk.partitions[1].tableLba, 20063u);
    const VolumeDescriptor e = volume;
    EXPECT_EQ(MountLetter('F'), 0);
    // MountLetter stored F before the search failed. Putting E back leaves just changes made by
    // the mount itself to be found by the comparison.
    volume.letter = 'E';
    EXPECT_EQ(Bytes(volume), Bytes(e)) << "a letter not found leaves the volume as it was";
    // B and [ are the neighbours of the range C to Z.
    for (Byte outside : {Byte('B'), Byte('['), Byte(0xFF)}) EXPECT_EQ(MountLetter(outside), 0);
}

TEST_F(Mount, AnEmptyExtendedTableEndsTheSearch) {
    const disktest::Image disk = ChainDisk(disks);
    Attach(0x80, disk);
    // Clears the four 16-byte entries and stops short of the signature at 0x1FE, so the table is
    // still valid but empty. E's own table is untouched; it can't be reached because the link to
    // it is gone.
    disk.Poke(std::uint64_t{20063} * 512 + 0x1BE, std::vector<std::uint8_t>(64, 0));
    EXPECT_EQ(MountLetter('C'), 1);
    EXPECT_EQ(MountLetter('D'), 0);
    EXPECT_EQ(MountLetter('E'), 0);
}

TEST_F(Mount, ALinkBackToAnEarlierTableEndsTheWalk) {
    const disktest::Image disk = ChainDisk(disks);
    Attach(0x80, disk);
    // The first extended table's link names the table itself.
    const std::vector<std::uint8_t> mbr = disk.Sector(0);
    // Bytes 1 to 3 of the second table entry, its start in CHS form. In the master boot record
    // that entry is the extended partition, and in an extended table it is the link to the next
    // one. The link's LBA field is left alone, so this test depends on the walk following the CHS
    // start.
    const std::vector<std::uint8_t> extendedChs(mbr.begin() + 0x1CF, mbr.begin() + 0x1D2);
    disk.Poke(std::uint64_t{20063} * 512 + 0x1CF, extendedChs);
    const std::uint64_t before = disk.Digest();
    // D's entry stands in the first extended table, so it is found before the link is followed.
    EXPECT_EQ(MountLetter('D'), 1);
    EXPECT_EQ(MountLetter('E'), 0);
    EXPECT_EQ(MountLetter('F'), 0);
    EXPECT_EQ(disk.Digest(), before);
}

// One boot-sector field to set to zero: its offset in the sector, its width in bytes and a label
// for failure messages.
struct BadBpb {
    const char* what;
    std::uint32_t field;
    int bytes;
    bool fat16Too;  // a FAT12/16 partition with a FAT size of 0 is FAT32 instead
};

TEST_F(Mount, ZeroDivisorsAndCountsAreRefused) {
    const BadBpb zeros[] = {
        {"bytes per sector", 0x0B, 2, true}, {"sectors per cluster", 0x0D, 1, true}, {"FAT count", 0x10, 1, true},
        {"FAT size", 0x16, 2, false},        {"sectors per track", 0x18, 2, true},   {"heads", 0x1A, 2, true},
    };
    const disktest::Image floppy = disks.Floppy("a.img", disktest::Floppy144);
    const disktest::Image disk = ChainDisk(disks);
    // Goes on a second drive, so that its partition is letter C there and the chain disk stays as
    // it is.
    const disktest::Image fat32 = disks.HardDisk("d.img", 140000, {{.start = 63, .size = 139000, .fat = {.bits = 32}}});
    Attach(0x80, disk);
    Attach(0x81, fat32);
    const std::vector<std::uint8_t> floppyBoot = floppy.Sector(0);
    const std::vector<std::uint8_t> logicalBoot = disk.Sector(disk.partitions[1].start);
    for (const BadBpb& z : zeros) {
        PokeBpb(floppy, 0, z.field, 0, z.bytes);
        PokeBpb(disk, disk.partitions[1].start, z.field, 0, z.bytes);
        // A known start for each round: the comparison below then shows whether a refused mount
        // filled in part of the layout.
        volume = volumeInitial;
        EXPECT_EQ(MountFloppy(floppy), 0) << z.what;
        if (z.fat16Too) {
            EXPECT_EQ(MountLetter('D'), 0) << z.what;
        }
        // The mount helpers changed these two fields, so they go back to their initial values
        // before the comparison.
        volume.drive = 0x80;
        volume.letter = 'C';
        EXPECT_EQ(Bytes(volume), Bytes(volumeInitial)) << z.what;
        // Both boot sectors are restored, so that each round has a single zero field and a refusal
        // can't come from an earlier one.
        floppy.WriteSector(0, floppyBoot);
        disk.WriteSector(disk.partitions[1].start, logicalBoot);
    }
    PokeBpb(fat32, 63, 0x24, 0, 4);
    EXPECT_EQ(MountLetter('C', 0x81), 0) << "FAT32 FAT size";
}

TEST_F(Mount, ABootSectorWhoseGeometryContradictsItsEntryIsRefused) {
    const disktest::Image disk = ChainDisk(disks);
    Attach(0x80, disk);
    // 16 heads put the logical drive's start CHS elsewhere than its LBA.
    PokeBpb(disk, disk.partitions[1].start, 0x1A, 16, 2);
    // With 255 heads and 63 sectors per track, LBA 20126 is cylinder 1, head 64, sector 30. With
    // 16 heads the same CHS means (1 * 16 + 64) * 63 + 29 = 5069.
    EXPECT_EQ(MountLetter('D'), 0);
    // 32 sectors per track put C's start CHS (head 1, sector 1) at LBA 32.
    PokeBpb(disk, 63, 0x18, 32, 2);
    EXPECT_EQ(MountLetter('C'), 0);
    // The walk to E passes through D's table but does not need D's boot sector, which still has
    // the wrong head count here.
    EXPECT_EQ(MountLetter('E'), 1) << "the other logical drive still mounts";
}

TEST_F(Mount, AStartChsOutsideTheBootSectorsGeometryIsRefused) {
    // Start head 2 on a disk of 255 heads; with 1 head its CHS still comes to
    // LBA 126, but names no sector of that geometry.
    const disktest::Image disk = disks.HardDisk("c.img", 9000, {{.start = 126, .size = 8000, .bootable = true}});
    Attach(0x80, disk);
    ASSERT_EQ(MountLetter('C'), 1);
    // (0 * 1 + 2) * 63 + 0 = 126 agrees with the entry, so comparing LBAs is not enough to refuse
    // this; the head must also be below the head count.
    PokeBpb(disk, 126, 0x1A, 1, 2);
    EXPECT_EQ(MountLetter('C'), 0);
}

TEST_F(Mount, AFailedReadMountsNothing) {
    const disktest::Image disk = ChainDisk(disks);
    Attach(0x80, disk, true);
    // In order: the master boot record, C's boot sector, D's table, D's boot sector, E's table,
    // E's boot sector.
    const std::uint32_t sectors[] = {0, 63, 20063, disk.partitions[1].start, disk.partitions[2].tableLba,
                                     disk.partitions[2].start};
    for (std::uint32_t lba : sectors) {
        // Faults last until they are cleared, so without this the sectors of earlier rounds would
        // fail as well.
        m.disks.clearFaults();
        m.disks.injectFault(0x80, lba, pc::DiskAccess::Read, pc::DiskStatus::BadCrc);
        const Word c = MountLetter('C'), d = MountLetter('D'), e = MountLetter('E');
        EXPECT_EQ(c, lba != 0 && lba != 63) << lba;
        EXPECT_EQ(d, lba != 0 && lba != 20063 && lba != disk.partitions[1].start) << lba;
        // E needs the master boot record, both extended tables and its own boot sector, but not
        // the boot sectors of C and D. With D's boot sector unreadable, C and E mount and D does
        // not.
        EXPECT_EQ(e, lba != 0 && lba != 20063 && lba != disk.partitions[2].tableLba && lba != disk.partitions[2].start)
            << lba;
    }
}

// The sector buffer still holds the table when a boot-sector read fails.
// Here every table also carries its partition's parameter block (in the
// boot-code area a table leaves free), so a mount that took the buffer as
// read would come out whole.
TEST_F(Mount, ATableLeftInTheBufferByAFailedBootSectorReadIsNotMounted) {
    const disktest::Image disk = ChainDisk(disks);
    for (const disktest::Partition& p : disk.partitions) {
        const std::vector<std::uint8_t> boot = disk.Sector(p.start);
        disk.Poke(std::uint64_t{p.tableLba} * 512,
                  std::vector<std::uint8_t>(boot.begin(), boot.begin() + sizeof(BootSectorBpb)));
    }
    Attach(0x80, disk, true);
    for (std::size_t i = 0; i < disk.partitions.size(); ++i) {
        const Byte letter = static_cast<Byte>('C' + i);
        m.disks.clearFaults();
        // Shows that the table still mounts with the parameter block copied into it, so the
        // refusal below comes from the failed read.
        ASSERT_EQ(MountLetter(letter), 1) << letter;
        const VolumeDescriptor mounted = volume;
        m.disks.injectFault(0x80, disk.partitions[i].start, pc::DiskAccess::Read, pc::DiskStatus::BadCrc);
        EXPECT_EQ(MountLetter(letter), 0) << letter;
        // No field needs putting back first: the refused mount was asked for the same drive and
        // letter as the one that succeeded.
        EXPECT_EQ(Bytes(volume), Bytes(mounted)) << letter;
    }
}

// The build's probe has just read the master boot record into the buffer
// when the mount reads it again.
TEST_F(Mount, AFailedReadOfTheMbrDoesNotMountTheOneStillInTheBuffer) {
    const disktest::Image disk = ChainDisk(disks);
    Attach(0x80, disk, true);
    // Leaves a good master boot record in the sector buffer before the fault is set, so that only
    // the read's result can tell the mount that its own read failed.
    ASSERT_EQ(DiskBiosReadSector(0x80, {0, 1, 0}), 1);
    m.disks.injectFault(0x80, 0, pc::DiskAccess::Read, pc::DiskStatus::BadCrc);
    volume.drive = 0x80;
    volume.letter = 'C';
    // Copied after drive and letter are set, which is why the mount is called directly here and
    // not through MountLetter.
    const VolumeDescriptor before = volume;
    EXPECT_EQ(VolMountHardDisk(), 0);
    EXPECT_EQ(Bytes(volume), Bytes(before));
}

}  // namespace
