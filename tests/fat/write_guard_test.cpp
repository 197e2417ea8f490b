// The write guard: a write must lie wholly inside the current volume; one
// that does not shows the "DISK WRITE ERROR" warning and writes nothing.
#include "fat/sector_io.h"

#include "volume_fixture.h"

namespace {

// Puts writes at and beyond the edges of the current volume through DiskWriteSectors, with the
// global volume filled in by hand instead of by mounting. The disk call log shows whether the BIOS
// was called at all, and the image's digest and sectors show what reached the disk. A refusal
// stops for a key, so the fixture's key hook saves the screen and presses Enter.
const Word bufferSeg = 0x6000;

class WriteGuard : public VolumeTest {
protected:
    disktest::Image image;
    std::string shown;  // the screen while the warning waited for its key

    // A volume of 1000 sectors at relative start 63 of the table at LBA 0.
    void SetUp() override {
        // The base set-up comes first, because it resets volume to its initial state and would
        // wipe the fields set below.
        VolumeTest::SetUp();
        image = disks.Blank("disk.img", {2, 16, 63});
        Attach(0x80, image);
        volume.drive = 0x80;
        volume.sectorsPerTrack = 63;
        volume.heads = 16;
        volume.tableLba = 0;
        volume.partitionStart = 63;
        volume.totalSectors = 1000;
        volume.partitionSize = 1000;
        // The whole segment gets A5h, so an accepted write is known by its sector. The index is a
        // Dword because a Word could not reach 10000h.
        for (Dword i = 0; i < 0x10000; ++i) m.memory.write8(bufferSeg, static_cast<Word>(i), 0xA5);
        // Runs while the warning is still up; the screen must be copied here, since it is restored
        // once the key is taken.
        m.onKeyWait = [this](pc::Machine& machine) {
            shown = Screen();
            machine.keys.push_back(pc::key::Enter);
        };
    }

    // Any logged call counts, a read included, so a refusal has to come before the disk is
    // touched.
    bool Written() const { return !m.disks.log().empty(); }
};

// The first sector is tableLba + partitionStart. On a hard disk the smaller of totalSectors and
// partitionSize sets the length: 0 + 63 + 900 - 1 = 962 is the last sector accepted for totals of
// 1000 and 900.
struct GuardCase {
    const char* what;
    Dword tableLba, partitionStart, totalSectors, partitionSize;
    Byte drive;
    Dword lba;
    Word count;
    bool accepted;
};

TEST_F(WriteGuard, OnlyWritesInsideTheVolumeAreCarriedOut) {
    const GuardCase cases[] = {
        {"the last sector", 0, 63, 1000, 1000, 0x80, 1062, 1, true},
        {"the first sector", 0, 63, 1000, 1000, 0x80, 63, 1, true},
        {"two sectors from the last", 0, 63, 1000, 1000, 0x80, 1062, 2, false},
        {"the sector before the volume", 0, 63, 1000, 1000, 0x80, 62, 1, false},
        {"the partition table", 0, 63, 1000, 1000, 0x80, 0, 1, false},
        {"a run that starts before the volume", 0, 63, 1000, 1000, 0x80, 60, 10, false},
        {"past a partition smaller than its boot sector's total", 0, 63, 1000, 900, 0x80, 963, 1, false},
        {"the last sector of that partition", 0, 63, 1000, 900, 0x80, 962, 1, true},
        {"past a total smaller than the partition", 0, 63, 900, 1000, 0x80, 963, 1, false},
        {"a logical drive's own table", 100, 63, 500, 500, 0x80, 100, 1, false},
        {"a logical drive's first sector", 100, 63, 500, 500, 0x80, 163, 1, true},
        {"a volume of no sectors", 0, 63, 0, 0, 0x80, 63, 1, false},
        {"the MBR under the initial volume (no partition yet)", 0, 0, 1, 0, 0x80, 0, 1, false},
        {"a floppy ignores the partition size", 0, 0, 2000, 0, 0x00, 1999, 1, true},
    };
    for (const GuardCase& c : cases) {
        if (c.drive == 0) Attach(0x00, image);
        volume.drive = c.drive;
        volume.tableLba = c.tableLba;
        volume.partitionStart = c.partitionStart;
        volume.totalSectors = c.totalSectors;
        volume.partitionSize = c.partitionSize;
        shown.clear();
        m.disks.clearLog();
        const std::uint64_t before = image.Digest();
        EXPECT_EQ(DiskWriteSectors(c.lba, c.count, bufferSeg, 0), c.accepted ? 1 : 0) << c.what;
        EXPECT_EQ(Written(), c.accepted) << c.what;
        if (c.accepted) {
            EXPECT_EQ(image.Sector(c.lba), std::vector<std::uint8_t>(512, 0xA5)) << c.what;
            // Zeroed again, so that A5h seen by a later case must come from that case's own write.
            image.WriteSector(c.lba, std::vector<std::uint8_t>(512, 0));
        } else {
            EXPECT_NE(shown.find("WARNING"), std::string::npos) << c.what;
            EXPECT_NE(shown.find("DISK WRITE ERROR"), std::string::npos) << c.what;
            EXPECT_EQ(image.Digest(), before) << c.what;
        }
    }
}

TEST_F(WriteGuard, TheWarningWaitsForEscOrEnterAndRestoresTheScreen) {
    const std::string screen = Screen();
    m.onKeyWait = nullptr;
    // Space and Tab are passed over and Esc ends the wait, which leaves the last Space in the
    // queue.
    m.keys.assign({pc::key::Space, pc::key::Tab, pc::key::Esc, pc::key::Space});
    EXPECT_EQ(DiskWriteSectors(62, 2, bufferSeg, 0), 0);
    ASSERT_EQ(m.keys.size(), 1u) << "every key up to Esc is taken";
    EXPECT_EQ(Screen(), screen);
    EXPECT_FALSE(Written()) << "not even the part inside the volume";
}

}  // namespace
