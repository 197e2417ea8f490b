// The drive table: what a build stores for each drive, the letters of the
// second hard disk, the selection of the active partition, selecting a
// drive, and the set-up of the buffers.
#include "fat/drive_table.h"

#include "fat/mount.h"
#include "volume_fixture.h"

namespace {

// The first two bytes of a drive table record, which Rows() copies out: the BIOS drive number and
// then the letter.
struct Row {
    Byte drive;
    Byte letter;
};

class DriveTable : public VolumeTest {
protected:
    // Runs after each test of this fixture, so building the table and selecting drives are held to
    // reading the disks without writing to them.
    void TearDown() override { ExpectNoWrite(); }

    // A primary partition (active or not) and an extended one with the
    // given number of logical drives.
    disktest::Image Disk(const std::string& name, bool active, int logical) {
        // The primary partition covers sectors 63 to 4062, so the extended one begins right behind
        // it at 4063.
        std::vector<disktest::PartitionSpec> parts = {{.start = 63, .size = 4000, .bootable = active},
                                                      {.start = 4063, .extended = true}};
        // A logical drive takes 2063 sectors: 63 from its partition table to its volume, then 2000
        // of data. The first begins at 4063 + 63 = 4126, the second at 6189.
        for (int i = 0; i < logical; ++i)
            parts.push_back({.start = 4126 + static_cast<std::uint32_t>(i) * 2063, .size = 2000, .logical = true});
        // The disk ends 100 sectors behind the last logical drive; with one of them that makes
        // 4063 + 2063 + 100 = 6226 sectors.
        return disks.HardDisk(name, 4063 + 2063 * static_cast<std::uint32_t>(logical) + 100, parts);
    }

    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        for (Dword slot = 0; slot < DriveTableSlots; ++slot) {
            const std::vector<Byte> r = Record(slot);
            // A letter byte of 0 marks the end record. A table without one stops at
            // DriveTableSlots instead.
            if (r[1] == 0) break;
            rows.push_back({r[0], r[1]});
        }
        return rows;
    }
    void ExpectRows(const std::vector<Row>& want) const {
        const std::vector<Row> got = Rows();
        // The assertion leaves this helper before the loop can index past the shorter list, but
        // the calling test goes on.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].drive, want[i].drive) << i;
            EXPECT_EQ(got[i].letter, want[i].letter) << i;
        }
        EXPECT_EQ(Record(static_cast<Dword>(want.size())), std::vector<Byte>(sizeof(VolumeDescriptor), 0))
            << "a zero record ends the table";
    }
    // The slot holding a letter.
    Dword SlotOf(Byte letter) const {
        for (Dword slot = 0; slot < DriveTableSlots; ++slot)
            if (Record(slot)[1] == letter) return slot;
        // One past the last slot means that the letter is missing. Asking for letter 0 would find
        // the end record instead.
        return DriveTableSlots;
    }
};

TEST_F(DriveTable, FloppiesAndTheFirstDiskWithItsActivePartitionSelected) {
    Attach(0x00, disks.Floppy("a.img", disktest::Floppy144));
    Attach(0x01, disks.Floppy("b.img", disktest::Floppy12));
    const disktest::Image c = Disk("c.img", true, 1);
    Attach(0x80, c);
    SetUpVolumes();
    ExpectRows({{0x00, 'A'}, {0x01, 'B'}, {0x80, 'C'}, {0x80, 'D'}});
    EXPECT_EQ(CurrentPath(), "C:\\");
    // Rows 0 and 1 are the floppies, so C is row 2.
    EXPECT_EQ(Bytes(volume), Record(2)) << "volume is C's record";
    EXPECT_EQ(volume.partitionStart, 63u);
    EXPECT_EQ(Record(1)[offsetof(VolumeDescriptor, sectorsPerTrack)], 15) << "B is the 1.2 MB floppy";
    // Record() yields bytes, so just the low byte of the table's LBA is compared: 4063 is FDFh,
    // which leaves DFh.
    EXPECT_EQ(Record(3)[offsetof(VolumeDescriptor, tableLba)], 4063 & 0xFF) << "D's table is the extended one";
}

TEST_F(DriveTable, TheSecondDisksVolumesAreLetteredAfterTheFirsts) {
    Attach(0x80, Disk("c.img", true, 1));
    Attach(0x81, Disk("d.img", false, 1));
    SetUpVolumes();
    // Letters run on across the disks: the first disk takes C and D, so the second begins at E.
    // Its inactive partition leaves the selection with C.
    ExpectRows({{0x80, 'C'}, {0x80, 'D'}, {0x81, 'E'}, {0x81, 'F'}});
    EXPECT_EQ(CurrentPath(), "C:\\");
}

TEST_F(DriveTable, TheSecondDiskStartsAtCWhenTheFirstHasNoVolume) {
    Attach(0x00, disks.Floppy("a.img", disktest::Floppy144));
    Attach(0x80, disks.Blank("empty.img", {10, 16, 63}));
    Attach(0x81, Disk("d.img", true, 1));
    SetUpVolumes();
    // The blank disk uses up no letter, and neither does it leave an empty row between A and C. B
    // is skipped because that letter belongs to floppy drive 1.
    ExpectRows({{0x00, 'A'}, {0x81, 'C'}, {0x81, 'D'}});
    EXPECT_EQ(CurrentPath(), "C:\\") << "the first hard-disk record is active";
}

TEST_F(DriveTable, AnInactiveFirstPartitionSelectsNothing) {
    Attach(0x80, Disk("c.img", false, 1));
    SetUpVolumes();
    ExpectRows({{0x80, 'C'}, {0x80, 'D'}});
    EXPECT_EQ(currentPath[0], 0) << "no letter is current";
}

TEST_F(DriveTable, ABootFlagOtherThan0Or80hPassesOnToTheNextRecord) {
    const disktest::Image c = Disk("c.img", false, 1);
    // 1BEh is the boot flag of the first entry in a partition table. The value 01h is neither
    // inactive (0) nor active (80h), so the search must go past C to D, whose table gets 80h
    // below.
    c.Poke(0x1BE, {0x01});
    c.Poke(std::uint64_t{c.partitions[1].tableLba} * 512 + 0x1BE, {0x80});
    Attach(0x80, c);
    SetUpVolumes();
    ExpectRows({{0x80, 'C'}, {0x80, 'D'}});
    EXPECT_EQ(CurrentPath(), "D:\\");
    EXPECT_EQ(Bytes(volume), Record(1));
}

TEST_F(DriveTable, AFloppyThatCannotBeReadContributesNoRecord) {
    const disktest::Image a = disks.Floppy("a.img", disktest::Floppy144);
    Attach(0x00, a);
    m.disks.injectFault(0x00, 0, pc::DiskAccess::Read, pc::DiskStatus::Timeout);
    Attach(0x01, disks.Floppy("b.img", disktest::Floppy144));
    Attach(0x80, Disk("c.img", true, 0));
    SetUpVolumes();
    // The second floppy keeps the letter B although A is missing, and its record moves up to row
    // 0.
    ExpectRows({{0x01, 'B'}, {0x80, 'C'}});

    // B's probe fails with A's boot sector still in the buffer.
    m.disks.clearFaults();
    m.disks.injectFault(0x01, 0, pc::DiskAccess::Read, pc::DiskStatus::Timeout);
    // Rebuilding must replace the earlier rows. A build that ignored the failed read would take
    // A's boot sector, a valid one, for B's and store a third row.
    VolBuildDriveTable();
    ExpectRows({{0x00, 'A'}, {0x80, 'C'}});
}

TEST_F(DriveTable, SelectingADrive) {
    Attach(0x00, disks.Floppy("a.img", disktest::Floppy144));
    Attach(0x80, Disk("c.img", true, 2));
    SetUpVolumes();
    ExpectRows({{0x00, 'A'}, {0x80, 'C'}, {0x80, 'D'}, {0x80, 'E'}});

    // The letter is given in lower case; the path and the record found must be those of D.
    VolSelectDrive('d');
    EXPECT_EQ(CurrentPath(), "D:\\");
    EXPECT_EQ(Bytes(volume), Record(SlotOf('D')));

    // The current letter reloads nothing.
    volume.fatType = 99;
    VolSelectDrive('D');
    // 99 is no FAT type and stands in no record, so it survives just as long as the record is not
    // copied into volume again.
    EXPECT_EQ(volume.fatType, 99);

    // A letter the table lacks changes nothing; C still loads afterwards.
    const VolumeDescriptor before = volume;
    VolSelectDrive('Q');
    // Letter 0 equals the letter byte of the end record, so a plain search of the table would
    // match it and load an empty volume.
    VolSelectDrive(0);
    EXPECT_EQ(CurrentPath(), "D:\\");
    EXPECT_EQ(Bytes(volume), Bytes(before));
    VolSelectDrive('C');
    EXPECT_EQ(CurrentPath(), "C:\\");
    EXPECT_EQ(Bytes(volume), Record(SlotOf('C')));
    VolSelectDrive('a');
    EXPECT_EQ(volume.drive, 0);
    EXPECT_EQ(volume.fatType, 12);
}

TEST_F(DriveTable, ARebuildLoadsTheSelectedRecordEvenWhenItsLetterWasCurrent) {
    const disktest::Image first = Disk("c.img", true, 0);
    Attach(0x80, first);
    SetUpVolumes();
    ASSERT_EQ(CurrentPath(), "C:\\");
    volume.fatType = 99;  // used and changed since
    // Another disk in the same drive, with C elsewhere.
    const disktest::Image second =
        disks.HardDisk("c2.img", 9000, {{.start = 126, .size = 8000, .bootable = true}});
    Attach(0x80, second);
    VolBuildDriveTable();
    EXPECT_EQ(CurrentPath(), "C:\\");
    // Both disks give their volume the letter C, so the path cannot tell them apart. The start
    // can: 63 on the first disk, 126 on the second.
    EXPECT_EQ(volume.partitionStart, 126u);
    EXPECT_EQ(Bytes(volume), Record(0));
}

TEST_F(DriveTable, AFullTableStopsStoringAndKeepsItsEndRecord) {
    // Two floppies and 24 volumes (C to Z) on each hard disk: 50 volumes for
    // 27 records.
    std::vector<disktest::PartitionSpec> parts = {{.start = 63, .size = 200, .bootable = true},
                                                  {.start = 263, .extended = true}};
    // With the primary partition as C, these 23 logical drives take D to Z. They lie 263 sectors
    // apart: 63 to the volume and 200 of data.
    for (std::uint32_t i = 0; i < 23; ++i) parts.push_back({.start = 326 + i * 263, .size = 200, .logical = true});
    const disktest::Image disk = disks.HardDisk("c.img", 326 + 23 * 263 + 100, parts);
    Attach(0x00, disks.Floppy("a.img", disktest::Floppy144));
    Attach(0x01, disks.Floppy("b.img", disktest::Floppy144));
    Attach(0x80, disk, true);
    Attach(0x81, disk, true);
    SetUpVolumes();
    std::vector<Row> want = {{0x00, 'A'}, {0x01, 'B'}};
    for (Byte l = 'C'; l <= 'Z'; ++l) want.push_back({0x80, l});
    // Two floppies and 24 volumes fill 26 rows, so one volume of the second disk still fits. Its
    // letter is simply the next byte after Z, 5Bh.
    want.push_back({0x81, 'C' + 24});
    ExpectRows(want);
    EXPECT_EQ(CurrentPath(), "C:\\");
}

TEST_F(DriveTable, SetUpFailsWhenABufferCannotBeAllocated) {
    // A block table of two slots: the base entry and one block.
    ASSERT_EQ(MemSetup(0x1000, 16, 0x1100, 16), 1);
    // Set-up needs three buffers and there is room for one block, so it must undo what it has
    // done: the segments return to 0 and the table to its base entry.
    EXPECT_EQ(VolSetup(), 0);
    EXPECT_EQ(sectorBufferSeg, 0u);
    EXPECT_EQ(fatBufferSeg, 0u);
    EXPECT_EQ(driveTableSeg, 0u);
    EXPECT_EQ(blockTableCount, 1) << "the block that was allocated is freed";
}

TEST_F(DriveTable, SetUpAllocatesTheBuffersZeroFilled) {
    for (Dword i = 0; i < 0x20000; ++i) m.memory.at(0x11010 + i) = 0xEE;
    SetUpVolumes();
    EXPECT_NE(sectorBufferSeg, 0u);
    EXPECT_NE(fatBufferSeg, 0u);
    EXPECT_NE(driveTableSeg, 0u);
    // Segments count in units of 16 bytes, so a distance of 1000h leaves 64 KB for the buffer
    // below.
    EXPECT_GE(fatBufferSeg, sectorBufferSeg + 0x1000);
    EXPECT_GE(driveTableSeg, fatBufferSeg + 0x1000);
    for (Dword i = 0; i < DriveTableBytes; ++i)
        ASSERT_EQ(m.memory.read8(static_cast<Word>(driveTableSeg), static_cast<Word>(i)), 0) << i;
    // The letter position holds a zero byte. The string is built from a count because a literal
    // beginning with that byte would convert to an empty string.
    EXPECT_EQ(CurrentPath(), std::string(1, '\0') + ":\\") << "no drive, nothing selected";
}

}  // namespace
