// The BIOS disk service over disk images: CHS requests as the BIOS packs
// them, the status of every refusal, read-only images, injected faults and
// the call log.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "bound_machine.h"

namespace {

namespace fs = std::filesystem;

// A temporary image file whose sector n is filled with byte n + 1 (mod 256).
class ImageFile {
public:
    // mkstemp creates the file and puts its name into the pattern in place, hence the writable
    // string; the file is then reopened by path to be filled. The fill byte wraps, so sector 255
    // holds 0.
    explicit ImageFile(std::uint64_t sectors) {
        std::string pattern = (fs::temp_directory_path() / "disk-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) throw std::runtime_error("mkstemp");
        ::close(fd);
        path = pattern;
        std::ofstream out(path, std::ios::binary);
        for (std::uint64_t s = 0; s < sectors; ++s) out << std::string(512, static_cast<char>(s + 1));
    }
    ~ImageFile() { fs::remove(path); }
    // Reads the file itself and not through the machine, so only data that has really reached the
    // file is seen.
    std::vector<char> Bytes() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path path;
};

const pc::DiskGeometry small{4, 2, 9};  // 72 sectors

class Disk : public ::testing::Test, public BoundMachine {
protected:
    // Function, count, cylinder, head byte as packed by the caller, sector, drive.
    pc::Regs Call(std::uint8_t function, std::uint8_t count, std::uint8_t ch, std::uint8_t cl, std::uint8_t dh,
                  std::uint8_t drive, std::uint16_t es = 0x2000, std::uint16_t bx = 0) {
        // AH is the function and AL the sector count. CH holds the low eight cylinder bits, CL the
        // sector in bits 0-5 and cylinder bits 8-9 in bits 6-7, and ES:BX is the buffer. Nothing
        // is checked or packed here, so tests can pass values that the BIOS must refuse.
        pc::Regs r;
        r.ax = static_cast<std::uint16_t>(function << 8 | count);
        r.cx = static_cast<std::uint16_t>(ch << 8 | cl);
        r.dx = static_cast<std::uint16_t>(dh << 8 | drive);
        r.es = es;
        r.bx = bx;
        pc::int13(r);
        return r;
    }
};

TEST_F(Disk, ReadsAndWritesByCylinderHeadAndSector) {
    ImageFile image(small.sectors());
    m.disks.attach(0x80, image.path, {small});
    // Cylinder 1, head 1, sector 3: LBA (1 x 2 + 1) x 9 + 2 = 29.
    pc::Regs r = Call(0x02, 2, 1, 3, 1, 0x80, 0x2000, 0x0100);
    ASSERT_FALSE(r.carry);
    EXPECT_EQ(r.ah(), 0);
    EXPECT_EQ(r.al(), 2);
    // Sector 29 is filled with 30 and takes up 0100h-02FFh, sector 30 with 31 takes up
    // 0300h-04FFh, and 0500h must keep its zero.
    EXPECT_EQ(m.memory.read8(0x2000, 0x0100), 30);
    EXPECT_EQ(m.memory.read8(0x2000, 0x02FF), 30);
    EXPECT_EQ(m.memory.read8(0x2000, 0x0300), 31);
    EXPECT_EQ(m.memory.read8(0x2000, 0x0500), 0) << "nothing past the two sectors";

    for (std::uint16_t i = 0; i < 512; ++i) m.memory.write8(0x3000, i, 0xAB);
    r = Call(0x03, 1, 0, 1, 0, 0x80, 0x3000, 0);
    ASSERT_FALSE(r.carry);
    const std::vector<char> bytes = image.Bytes();
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), 0xAB);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[511]), 0xAB);
    EXPECT_EQ(bytes[512], 2) << "sector 1 untouched";
    EXPECT_EQ(bytes.size(), small.sectors() * 512) << "written in place, never rewritten whole";
}

// One request and the status expected in AH. The cl field is the raw register, so sector numbers
// such as 0 and 10 go through as they are.
struct Refusal {
    const char* what;
    std::uint8_t function, count, ch, cl, dh;
    std::uint16_t bx;
    std::uint8_t status;
};

TEST_F(Disk, RefusedRequestsReportTheirBiosErrorAndTransferNothing) {
    // With 71 sectors in the file, cylinder 3, head 1, sector 9 is LBA (3 x 2 + 1) x 9 + 8 = 71:
    // valid in the geometry but not in the file.
    ImageFile image(small.sectors() - 1);  // the last sector is missing from the file
    m.disks.attach(0x80, image.path, {small});
    // A transfer may not leave its track: three sectors from sector 8 would need sector 10 of 9.
    // Nor may it leave the segment: FE00h + 2 x 512 = 10200h, which gives status 09h instead of
    // 04h.
    const Refusal refusals[] = {
        {"count 0", 0x02, 0, 0, 1, 0, 0, 0x01},
        {"sector 0", 0x02, 1, 0, 0, 0, 0, 0x04},
        {"sector past the track", 0x02, 1, 0, 10, 0, 0, 0x04},
        {"head past the heads", 0x02, 1, 0, 1, 2, 0, 0x04},
        {"cylinder past the disk", 0x02, 1, 4, 1, 0, 0, 0x04},
        {"transfer past the end of the track", 0x02, 3, 0, 8, 0, 0, 0x04},
        {"sector outside the image file", 0x02, 1, 3, 9, 1, 0, 0x04},
        {"transfer past the end of the segment", 0x02, 2, 0, 1, 0, 0xFE00, 0x09},
        {"write past the end of the track", 0x03, 2, 0, 9, 1, 0, 0x04},
    };
    for (const Refusal& f : refusals) {
        // A marker at the start of the buffer, set again for each case because bx differs; a
        // transfer of even one sector would overwrite it.
        m.memory.write8(0x2000, f.bx, 0x5A);
        const pc::Regs r = Call(f.function, f.count, f.ch, f.cl, f.dh, 0x80, 0x2000, f.bx);
        EXPECT_TRUE(r.carry) << f.what;
        EXPECT_EQ(r.ah(), f.status) << f.what;
        EXPECT_EQ(r.al(), 0) << f.what;
        EXPECT_EQ(m.memory.read8(0x2000, f.bx), 0x5A) << f.what;
        // The BIOS keeps the last hard disk status at 40:74h; for floppies it is at 40:41h, as the
        // read-only test checks.
        EXPECT_EQ(bda8(0x74), f.status) << f.what;
    }
}

TEST_F(Disk, ReadOnlyImagesRefuseWritesAsWriteProtected) {
    ImageFile image(small.sectors());
    const std::vector<char> before = image.Bytes();
    m.disks.attach(0x00, image.path, {small, true});
    const pc::Regs w = Call(0x03, 1, 0, 1, 0, 0x00);
    EXPECT_TRUE(w.carry);
    EXPECT_EQ(w.ah(), 0x03);
    EXPECT_EQ(bda8(0x41), 0x03);
    EXPECT_EQ(image.Bytes(), before);
    EXPECT_FALSE(Call(0x02, 1, 0, 1, 0, 0x00).carry) << "reads still work";
}

TEST_F(Disk, InjectedFaultsFailTheCallsThatTouchTheirSector) {
    ImageFile image(small.sectors());
    const std::vector<char> before = image.Bytes();
    m.disks.attach(0x81, image.path, {small});
    // The last argument limits the fault to two calls. The write fault below has no limit and
    // stays until clearFaults.
    m.disks.injectFault(0x81, 5, pc::DiskAccess::Read, pc::DiskStatus::BadCrc, 2);
    m.disks.injectFault(0x81, 6, pc::DiskAccess::Write, pc::DiskStatus::WriteFault);
    m.memory.write8(0x2000, 0, 0x5A);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Only the last of the three sectors is faulty, yet the two good ones before it must not
        // reach memory either.
        const pc::Regs r = Call(0x02, 3, 0, 4, 0, 0x81);  // sectors 4-6: LBA 3-5
        EXPECT_TRUE(r.carry);
        EXPECT_EQ(r.ah(), 0x10);
        EXPECT_EQ(m.memory.read8(0x2000, 0), 0x5A) << "a failed read changes no byte";
    }
    EXPECT_FALSE(Call(0x02, 3, 0, 4, 0, 0x81).carry) << "the fault was for two calls";
    EXPECT_FALSE(Call(0x02, 1, 0, 6, 0, 0x81).carry) << "a write fault leaves reads alone";
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Sectors 6 and 7 are LBA 5 and 6. The write fault sits on LBA 6 alone, but LBA 5 must
        // stay unwritten too.
        const pc::Regs r = Call(0x03, 2, 0, 6, 0, 0x81);
        EXPECT_TRUE(r.carry);
        EXPECT_EQ(r.ah(), 0xCC);
    }
    EXPECT_EQ(image.Bytes(), before) << "nothing of a failed write is written";
    m.disks.clearFaults();
    EXPECT_FALSE(Call(0x03, 2, 0, 6, 0, 0x81).carry);
}

TEST_F(Disk, TheLogHoldsEveryCallDecoded) {
    ImageFile image(small.sectors());
    m.disks.attach(0x80, image.path, {small});
    Call(0x00, 0, 0, 0, 0, 0x80);
    Call(0x02, 2, 3, 0x45, 1, 0x80);
    // Drive 1 has no image, so the call times out, but it is logged like the others.
    Call(0x03, 1, 0, 1, 0, 0x01);
    // The fields are function, drive, cylinder, head, sector, count and status. The second call
    // asks for cylinder 256 + 3 = 259 on a disk of 4, and the log keeps the decoded request
    // although it was refused.
    const std::vector<pc::DiskCall> expected = {
        {0x00, 0x80, 0, 0, 0, 0, pc::DiskStatus::Ok},
        {0x02, 0x80, 259, 1, 5, 2, pc::DiskStatus::SectorNotFound},  // CL 45h: sector 5, cylinder bits 8-9 = 1
        {0x03, 0x01, 0, 0, 1, 1, pc::DiskStatus::Timeout},
    };
    EXPECT_EQ(m.disks.log(), expected);
}

TEST_F(Disk, HeadByteBits6And7AreCylinderBitsOnDisksOfAtMost64Heads) {
    // Cylinder 1500 (5DCh) on 2 heads of 18 sectors: CH DCh, CL 40h | sector,
    // DH 40h | head.
    const pc::DiskGeometry big{1501, 2, 18};
    ImageFile image(big.sectors());
    m.disks.attach(0x80, image.path, {big});
    // CH gives 220, bits 6-7 of CL add 256 and bit 6 of DH adds 1024, together 1500. What is left
    // is sector 1 and head 1.
    const pc::Regs r = Call(0x02, 1, 0xDC, 0x41, 0x41, 0x80);
    ASSERT_FALSE(r.carry) << int(r.ah());
    const std::uint32_t lba = (1500u * 2 + 1) * 18;
    // LBA 54018 is filled with 54019 mod 256 = 3.
    EXPECT_EQ(m.memory.read8(0x2000, 0), static_cast<std::uint8_t>(lba + 1));
    EXPECT_EQ(m.disks.log().back().cylinder, 1500);
    EXPECT_EQ(m.disks.log().back().head, 1);

    // With 255 heads the whole byte is the head.
    ImageFile wide(255 * 63 * 2);
    m.disks.attach(0x81, wide.path, {pc::DiskGeometry{2, 255, 63}});
    // Head 200 is C8h, with bits 6 and 7 both set. Taken as cylinder bits they would give head 8
    // and cylinder 3073.
    ASSERT_FALSE(Call(0x02, 1, 1, 1, 200, 0x81).carry);
    EXPECT_EQ(m.disks.log().back().head, 200);
    EXPECT_EQ(m.disks.log().back().cylinder, 1);
}

TEST(DiskGeometry, FloppiesTakeTheirGeometryFromTheirSize) {
    // The size must match exactly: 80 x 2 x 18 x 512 = 1474560 bytes, and one byte more is no
    // known format.
    EXPECT_EQ(pc::FloppyGeometryForSize(1474560), (pc::DiskGeometry{80, 2, 18}));
    EXPECT_EQ(pc::FloppyGeometryForSize(1228800), (pc::DiskGeometry{80, 2, 15}));
    EXPECT_EQ(pc::FloppyGeometryForSize(368640), (pc::DiskGeometry{40, 2, 9}));
    EXPECT_FALSE(pc::FloppyGeometryForSize(1474561));
}

TEST(DiskGeometry, HardDisksTakeTheirGeometryFromTheirPartitionTable) {
    std::array<std::uint8_t, 512> mbr{};
    // One partition at LBA 63 of 256000 sectors, ending at cylinder 15, head
    // 239, sector 31 with 255 heads of 63 sectors, as sfdisk writes it.
    const std::uint8_t entry[16] = {0x80, 1, 1, 0, 6, 0xEF, 0x1F, 0x0F, 63, 0, 0, 0, 0x00, 0xE8, 0x03, 0x00};
    std::copy(std::begin(entry), std::end(entry), mbr.begin() + 0x1BE);
    // The entry's last sector is 63 + 256000 - 1 = 256062, and (15 x 255 + 239) x 63 + 30 gives
    // the same, which confirms 255 heads of 63 sectors. 409600 sectors over 16065 per cylinder is
    // 25.5, rounded up to 26. None of the tables here carries the 55AAh signature, so the result
    // must not depend on it.
    EXPECT_EQ(pc::HardDiskGeometryFromTable(mbr, 409600), (pc::DiskGeometry{26, 255, 63}));
    // sfdisk's default 1 MiB-aligned start on a 64 MiB image: start CHS
    // 0/32/33, end 8/40/32, which only 255 heads of 63 sectors explain.
    const std::uint8_t aligned[16] = {0x80, 0x20, 0x21, 0x00, 6, 0x28, 0x20, 0x08, 0x00, 0x08, 0, 0, 0x00, 0xF8, 0x01, 0x00};
    std::copy(std::begin(aligned), std::end(aligned), mbr.begin() + 0x1BE);
    // The start checks as 32 x 63 + 32 = 2048 and the end as (8 x 255 + 40) x 63 + 31 = 131071,
    // both equal to the entry's LBA values.
    EXPECT_EQ(pc::HardDiskGeometryFromTable(mbr, 131072), (pc::DiskGeometry{9, 255, 63}));
    mbr.fill(0);
    // An empty table gives no CHS values to compare, so 16 heads of 63 sectors are assumed: 1008
    // sectors per cylinder, hence 10 cylinders.
    EXPECT_EQ(pc::HardDiskGeometryFromTable(mbr, 1008 * 10), (pc::DiskGeometry{10, 16, 63}));
}

TEST_F(Disk, AttachRefusesWhatTheBiosCannotAddress) {
    ImageFile image(72);
    EXPECT_THROW(m.disks.attach(0x00, image.path), std::invalid_argument) << "no standard floppy size";
    // The sector number has six bits in CL, so 63 is the highest.
    EXPECT_THROW(m.disks.attach(0x80, image.path, {pc::DiskGeometry{1, 1, 64}}), std::invalid_argument);
    EXPECT_THROW(m.disks.attach(0x80, image.path, {pc::DiskGeometry{1, 257, 1}}), std::invalid_argument);
    // With 255 heads DH has no room for cylinder bits, which leaves ten bits and at most 1024
    // cylinders. The 1501 cylinders used above are accepted because that disk has only 2 heads.
    EXPECT_THROW(m.disks.attach(0x80, image.path, {pc::DiskGeometry{1025, 255, 63}}), std::invalid_argument);
    EXPECT_THROW(m.disks.attach(0x82, image.path, {small}), std::invalid_argument);
    EXPECT_THROW(m.disks.attach(0x80, "/nonexistent/disk.img", {small}), std::runtime_error);
    // A refused attach must leave the drive absent, not half attached.
    EXPECT_FALSE(m.disks.present(0x80));
    m.disks.attach(0x80, image.path, {small});
    EXPECT_TRUE(m.disks.present(0x80));
    m.disks.detach(0x80);
    EXPECT_FALSE(m.disks.present(0x80));
}

}  // namespace
