// Sector I/O through the simulated BIOS: runs split at track ends, the CHS
// packing, the LBA carry, the refusals and the write guard, each judged by
// the buffer, the image and the BIOS call log.
#include "fat/sector_io.h"

#include "volume_fixture.h"

namespace {

// Checks sector reads and writes by comparing the BIOS call log with an expected list of resets
// and transfers, then looking at the buffer and the image. Disk must come first in a test: it
// attaches a blank image and sets the shared volume geometry from which the code under test works
// out its CHS values. Mark gives sectors recognisable contents, and BufferDword shows which sector
// landed where.
const Word bufferSeg = 0x6000;

class SectorIo : public VolumeTest {
protected:
    disktest::Image image;

    // A blank image behind drive 80h with the volume set to its geometry.
    void Disk(pc::DiskGeometry g, bool readOnly = false) {
        image = disks.Blank("disk.img", g);
        Attach(0x80, image, readOnly);
        volume.drive = 0x80;
        volume.sectorsPerTrack = g.sectorsPerTrack;
        volume.heads = g.heads;
        // With table and partition both starting at 0, an LBA is also the sector's index in the
        // image, and the volume covers the whole drive.
        volume.tableLba = 0;
        volume.partitionStart = 0;
        volume.totalSectors = static_cast<Dword>(g.sectors());
        volume.partitionSize = volume.totalSectors;
    }

    // Sector lba holds its own number in every dword.
    void Mark(Dword lba) const {
        std::vector<std::uint8_t> s(512);
        // Little-endian, so that BufferDword gives the number back: sector 10000h holds 00 00 01
        // 00, repeated.
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::uint8_t>(lba >> (8 * (i % 4)));
        image.WriteSector(lba, s);
    }
    Dword BufferDword(Word offset) const { return m.memory.read32(bufferSeg, offset); }
    void FillBuffer(Byte b) {
        // The counter is a Dword because a Word could never reach 10000h and the loop would not
        // end.
        for (Dword i = 0; i < 0x10000; ++i) m.memory.write8(bufferSeg, static_cast<Word>(i), b);
    }

    static pc::DiskCall Reset() { return {0x00, 0x80, 0, 0, 0, 0, pc::DiskStatus::Ok}; }
    static pc::DiskCall Read(std::uint16_t c, std::uint8_t h, std::uint8_t s, std::uint8_t n,
                             pc::DiskStatus status = pc::DiskStatus::Ok) {
        return {0x02, 0x80, c, h, s, n, status};
    }
    static pc::DiskCall Write(std::uint16_t c, std::uint8_t h, std::uint8_t s, std::uint8_t n) {
        return {0x03, 0x80, c, h, s, n, pc::DiskStatus::Ok};
    }
    std::vector<pc::DiskCall> Log() const { return m.disks.log(); }
};

// With 18 sectors per track, LBA 17 is the last sector under head 0 and LBA 18 the first under
// head 1, so three sectors take transfers of 1 and 2, each after its own reset.
TEST_F(SectorIo, RunsSplitOnlyAtTrackEnds) {
    Disk({80, 2, 18});
    for (Dword lba : {17u, 18u, 19u}) Mark(lba);
    ASSERT_EQ(DiskReadSectors(17, 3, bufferSeg, 0x0200), 1);
    EXPECT_EQ(Log(), (std::vector{Reset(), Read(0, 0, 18, 1), Reset(), Read(0, 1, 1, 2)}));
    EXPECT_EQ(BufferDword(0x0200), 17u);
    EXPECT_EQ(BufferDword(0x0400), 18u) << "the second chunk lands 512 bytes after the first";
    EXPECT_EQ(BufferDword(0x0600), 19u);

    m.disks.clearLog();
    ASSERT_EQ(DiskReadSectors(0, 18, bufferSeg, 0), 1);
    EXPECT_EQ(Log(), (std::vector{Reset(), Read(0, 0, 1, 18)})) << "one reset and one transfer for a whole track";
}

// 1500 is 5DCh, which needs more than the ten cylinder bits of the classic call. Losing bits 8 and
// 9 would give cylinder 1244, losing bits 10 and 11 cylinder 476, so either slip shows in the log.
TEST_F(SectorIo, Cylinder1500IsPackedIntoTheSectorAndHeadBytes) {
    Disk({1501, 2, 18});
    const Dword lba = (1500u * 2 + 1) * 18 + 4;  // cylinder 1500, head 1, sector 5
    Mark(lba);
    ASSERT_EQ(DiskReadSectors(lba, 1, bufferSeg, 0), 1);
    EXPECT_EQ(Log(), (std::vector{Reset(), Read(1500, 1, 5, 1)}));
    EXPECT_EQ(BufferDword(0), lba);
}

// A cylinder has 16 * 32 = 512 sectors, so 10000h / 512 = 128. Without a carry out of the low word
// the second transfer would go to sector 0, whose mark differs.
TEST_F(SectorIo, ARunAcross10000hGoesOnAt10000h) {
    Disk({130, 16, 32});  // 10000h is the first sector of cylinder 128
    Mark(0xFFFF);
    Mark(0x10000);
    Mark(0);
    ASSERT_EQ(DiskReadSectors(0xFFFF, 2, bufferSeg, 0), 1);
    EXPECT_EQ(Log(), (std::vector{Reset(), Read(127, 15, 32, 1), Reset(), Read(128, 0, 1, 1)}));
    EXPECT_EQ(BufferDword(0), 0xFFFFu);
    EXPECT_EQ(BufferDword(512), 0x10000u);
}

// LBA 35 is the last sector of cylinder 0, so the run also crosses a cylinder. The sectors are
// filled with 1, 2 and 3, and sector 38 must stay zero to show that nothing is written beyond the
// run.
TEST_F(SectorIo, WritesGoToTheirSectorsInPlace) {
    Disk({80, 2, 18});
    for (Word i = 0; i < 3 * 512; ++i) m.memory.write8(bufferSeg, static_cast<Word>(0x1000 + i), static_cast<Byte>(i / 512 + 1));
    ASSERT_EQ(DiskWriteSectors(35, 3, bufferSeg, 0x1000), 1);
    EXPECT_EQ(Log(), (std::vector{Reset(), Write(0, 1, 18, 1), Reset(), Write(1, 0, 1, 2)}));
    EXPECT_EQ(image.Sector(35), std::vector<std::uint8_t>(512, 1));
    EXPECT_EQ(image.Sector(37), std::vector<std::uint8_t>(512, 3));
    EXPECT_EQ(image.Sector(38), std::vector<std::uint8_t>(512, 0));
}

// The geometry fields replace those of the volume only; the attached drive stays small.
struct Unsendable {
    const char* what;
    Word sectorsPerTrack, heads;
    Dword lba;
    Word count;
    Dword offset;
};

TEST_F(SectorIo, RequestsTheBiosCannotTakeAreRefusedWithoutACall) {
    Disk({2, 2, 18});
    // The cylinder rows mark two limits: 1024 cylinders above 64 heads, 4096 with 64. In the
    // 255-head row the first sector is the last one of cylinder 1023, and only the second goes too
    // far.
    const Unsendable cases[] = {
        {"count 0", 18, 2, 0, 0, 0},
        {"past the end of the buffer segment", 18, 2, 0, 2, 0xFE01},
        {"offset outside the segment", 18, 2, 0, 1, 0x10000},
        {"64 sectors per track", 64, 2, 0, 1, 0},
        {"0 sectors per track", 0, 2, 0, 1, 0},
        {"0 heads", 18, 0, 0, 1, 0},
        {"257 heads", 18, 257, 0, 1, 0},
        {"cylinder 1024 with 65 heads", 63, 65, 1024u * 65 * 63, 1, 0},
        {"a run reaching cylinder 1024 with 255 heads", 63, 255, 1024u * 255 * 63 - 1, 2, 0},
        {"cylinder 4096 with 64 heads", 63, 64, 4096u * 64 * 63, 1, 0},
        {"a run past LBA FFFFFFFFh", 63, 16, 0xFFFFFFFF, 2, 0},
    };
    FillBuffer(0x5A);
    for (const Unsendable& c : cases) {
        volume.sectorsPerTrack = c.sectorsPerTrack;
        volume.heads = c.heads;
        // The largest sizes keep the volume's own bounds from being the reason for a refusal
        // wherever the run fits below them.
        volume.totalSectors = 0xFFFFFFFF;
        volume.partitionSize = 0xFFFFFFFF;
        EXPECT_EQ(DiskReadSectors(c.lba, c.count, bufferSeg, c.offset), 0) << c.what;
        m.keys.assign({pc::key::Esc});  // for the guard, where the run also leaves the volume
        EXPECT_EQ(DiskWriteSectors(c.lba, c.count, bufferSeg, c.offset), 0) << c.what;
        // The log is not cleared between cases, so it must stay empty throughout.
        EXPECT_TRUE(Log().empty()) << c.what;
    }
    EXPECT_EQ(BufferDword(0), 0x5A5A5A5Au);
    EXPECT_EQ(image.Digest(), disks.Blank("zero.img", {2, 2, 18}).Digest());
}

// FC00h + 2 * 512 is exactly 10000h: a run may end at the segment's end, just not pass it.
TEST_F(SectorIo, TheLastSectorsOfTheSegmentCanBeReached) {
    Disk({2, 2, 18});
    Mark(3);
    ASSERT_EQ(DiskReadSectors(2, 2, bufferSeg, 0xFC00), 1);
    EXPECT_EQ(BufferDword(0xFE00), 3u);
}

// The 21 sectors form chunks of 18 and 3, and the fault at sector 5 hits only the first. The reset
// comes once per chunk, not before each retry.
TEST_F(SectorIo, AChunkIsTriedFiveTimesAndAFailureIsReported) {
    Disk({80, 2, 18});
    Mark(20);
    FillBuffer(0x5A);
    m.disks.injectFault(0x80, 5, pc::DiskAccess::Read, pc::DiskStatus::BadCrc);
    EXPECT_EQ(DiskReadSectors(0, 21, bufferSeg, 0), 0);
    const auto bad = Read(0, 0, 1, 18, pc::DiskStatus::BadCrc);
    EXPECT_EQ(Log(), (std::vector{Reset(), bad, bad, bad, bad, bad, Reset(), Read(0, 1, 1, 3)}))
        << "the failed chunk is given up, the next one still read";
    EXPECT_EQ(BufferDword(0), 0x5A5A5A5Au) << "the failed chunk's part of the buffer keeps its bytes";
    EXPECT_EQ(BufferDword(20 * 512), 20u);

    m.disks.clearFaults();
    m.disks.clearLog();
    // The last argument limits the fault to four failures, so the log holds one reset, four failed
    // reads and one good one: six calls.
    m.disks.injectFault(0x80, 5, pc::DiskAccess::Read, pc::DiskStatus::BadCrc, 4);
    EXPECT_EQ(DiskReadSectors(0, 18, bufferSeg, 0), 1) << "the fifth attempt succeeds";
    EXPECT_EQ(Log().size(), 6u);
}

TEST_F(SectorIo, AFailedWriteIsReported) {
    Disk({80, 2, 18});
    const std::uint64_t before = image.Digest();
    FillBuffer(0x77);
    // The fault sits on the second sector of a single transfer, and the unchanged digest shows
    // that sector 2 was not written either.
    m.disks.injectFault(0x80, 3, pc::DiskAccess::Write, pc::DiskStatus::WriteFault);
    EXPECT_EQ(DiskWriteSectors(2, 2, bufferSeg, 0), 0);
    EXPECT_EQ(image.Digest(), before);

    m.disks.clearFaults();
    // The new image is blank with the same geometry, so the earlier digest still applies, and the
    // buffer's 77h bytes would show up in it if a write got through.
    Disk({80, 2, 18}, true);
    EXPECT_EQ(DiskWriteSectors(2, 2, bufferSeg, 0), 0) << "read-only image";
    EXPECT_EQ(image.Digest(), before);
}

}  // namespace
