// The mounted layout against what mtools put on the volume: the root
// directory at rootStart holds the file mtools copied, and its first
// cluster, found from the layout, holds the file's bytes. mtools and
// fsck.fat then still find the volume as it was.
#include "fat/mount.h"
#include "fat/sector_io.h"

#include "volume_fixture.h"

namespace {

const Word bufferSeg = 0x6000;

class VolumeContents : public VolumeTest {
protected:
    // The first cluster of the root entry named name, or 0.
    Dword FindInRoot(const char* name) {
        EXPECT_EQ(DiskReadSectors(volume.rootStart, 1, bufferSeg, 0), 1);
        for (Word e = 0; e < 16; ++e) {
            const Word at = static_cast<Word>(e * 32);
            std::string entry;
            for (Word i = 0; i < 11; ++i) entry += static_cast<char>(m.memory.read8(bufferSeg, static_cast<Word>(at + i)));
            if (entry == name)
                return m.memory.read16(bufferSeg, static_cast<Word>(at + 26)) |
                       Dword{m.memory.read16(bufferSeg, static_cast<Word>(at + 20))} << 16;
        }
        return 0;
    }
    // The first sector of a data cluster: after the fixed root, or from
    // rootStart (cluster 2) on FAT32.
    static Dword ClusterLba(Dword cluster) {
        const Dword dataArea = volume.fatType == 32 ? volume.rootStart : volume.rootEnd + 1;
        return dataArea + (cluster - 2) * volume.sectorsPerCluster;
    }
    std::string BufferText(std::size_t n) const {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(m.memory.read8(bufferSeg, static_cast<Word>(i)));
        return s;
    }
};

TEST_F(VolumeContents, TheLayoutFindsWhatMtoolsWrote) {
    const disktest::Image a = disks.Floppy("a.img", disktest::Floppy144);
    const disktest::Image b = disks.Floppy("b.img", disktest::Floppy12);
    const disktest::Image c = disks.HardDisk("c.img", 90000,
                                             {{.start = 63, .size = 40000, .bootable = true, .fat = {.bits = 16}},
                                              {.start = 40063, .extended = true},
                                              {.start = 40126, .size = 8000, .logical = true, .fat = {.bits = 12}}});
    const disktest::Image d =
        disks.HardDisk("d.img", 140100, {{.start = 63, .size = 140000, .type = 0x0C, .fat = {.bits = 32}}});
    const std::string text = "The quick brown fox\r\n";
    const std::string volumes[] = {a.Volume(), b.Volume(), c.Volume(0), c.Volume(1), d.Volume(0)};
    for (const std::string& v : volumes) {
        disks.Mmd(v, "/SUB");
        disks.PutFile(v, "/HELLO.TXT", text + v);
    }
    Attach(0x00, a);
    Attach(0x01, b);
    Attach(0x80, c);
    Attach(0x81, d);
    SetUpVolumes();
    const Byte letters[] = {'A', 'B', 'C', 'D', 'E'};
    const Word types[] = {12, 12, 16, 12, 32};
    for (std::size_t i = 0; i < 5; ++i) {
        VolSelectDrive(letters[i]);
        ASSERT_EQ(currentPath[0], letters[i]);
        EXPECT_EQ(volume.fatType, types[i]) << letters[i];
        const Dword cluster = FindInRoot("HELLO   TXT");
        ASSERT_GE(cluster, 2u) << letters[i];
        EXPECT_NE(FindInRoot("SUB        "), 0u) << letters[i];
        ASSERT_EQ(DiskReadSectors(ClusterLba(cluster), 1, bufferSeg, 0), 1);
        EXPECT_EQ(BufferText(text.size() + volumes[i].size()), text + volumes[i]) << letters[i];
    }
    for (const disktest::Image* floppy : {&a, &b}) EXPECT_TRUE(disks.Fsck(*floppy).clean) << disks.Fsck(*floppy).output;
    EXPECT_TRUE(disks.Fsck(c, 0).clean) << disks.Fsck(c, 0).output;
    EXPECT_TRUE(disks.Fsck(c, 1).clean) << disks.Fsck(c, 1).output;
    EXPECT_TRUE(disks.Fsck(d, 0).clean) << disks.Fsck(d, 0).output;
    EXPECT_EQ(disks.Type(c.Volume(1), "/HELLO.TXT"), text + c.Volume(1));
    EXPECT_NE(disks.Dir(d.Volume(0)).find("SUB"), std::string::npos);
}

}  // namespace
