// A machine with one FAT volume made at test time, for the tests of the FAT,
// directory, path, write and delete layers: floppy A for FAT12, partition 1
// of hard disk 80h (letter C) for FAT16 and FAT32. The test fills it with
// mtools, then mounts it and calls the operations with paths as text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mem.h"
#include "disk_image.h"
#include "volume_fixture.h"
#include "fat/buffers.h"
#include "fat/dir_entry.h"
#include "fat/dir_search.h"
#include "fat/drive_table.h"
#include "fat/fat_table.h"
#include "fat/file_delete.h"
#include "fat/file_write.h"
#include "fat/path.h"
#include "fat/volume.h"
#include "pc/machine.h"
#include "pc/pc.h"

namespace fstest {

// The volumes the tests run on. Small FAT16 and FAT32 volumes with one
// sector per cluster keep the images and the runs short.
inline disktest::FatFormat FormatFor(int bits) {
    disktest::FatFormat format;
    format.bits = bits;
    if (bits != 12) format.sectorsPerCluster = 1;
    return format;
}

inline std::uint32_t PartitionSectorsFor(int bits) { return bits == 32 ? 70000 : 8400; }

// A path as a CR-string in a buffer of exactly its size.
struct PathText {
    std::vector<Byte> bytes;
    explicit PathText(const std::string& path) : bytes(path.begin(), path.end()) { bytes.push_back(CR); }
    Str str() { return Str{bytes.data(), static_cast<Word>(bytes.size())}; }
    std::string text() const {
        std::string out;
        for (Byte b : bytes) {
            if (b == CR) break;
            out += static_cast<char>(b);
        }
        return out;
    }
};

class FsTest : public VolumeTest {
protected:
    disktest::Image image;
    std::string vol;       // the volume's mtools name
    char letter = 'A';
    int bits = 12;
    Dword dataSeg = 0;     // 64 KB for file data
    unsigned images = 0;   // volumes made so far, for their file names

    // Makes an empty volume of a FAT type; sectors and format as given, or
    // FormatFor and PartitionSectorsFor.
    void MakeVolume(int fatBits, std::uint32_t sectors = 0, disktest::FatFormat format = {}) {
        bits = fatBits;
        if (format.bits == 0) format = FormatFor(fatBits);
        const std::string name = "v" + std::to_string(images++) + ".img";
        if (fatBits == 12 && sectors == 0) {
            image = disks.Floppy(name, disktest::Floppy144);
            vol = image.Volume();
            letter = 'A';
            return;
        }
        if (sectors == 0) sectors = PartitionSectorsFor(fatBits);
        image = disks.HardDisk(name, sectors + 2048,
                               {{.start = 2048, .size = sectors, .bootable = true, .fat = format}});
        vol = image.Volume(0);
        letter = 'C';
    }

    void SetUp() override {
        VolumeTest::SetUp();
        curDirCluster = lastEntryLba = lastEntryOffset = lastEntryDir = 0;
        pathEndsInFile = 0;
        entryRecord = {};
    }

    // Attaches the volume's image (alone), sets up the allocator, the file
    // system's buffers and the drive table afresh, and selects the volume.
    void Mount() {
        m.disks.detach(0x00);
        m.disks.detach(0x80);
        VolumeTest::SetUp();
        Attach(image.partitions.empty() ? 0x00 : 0x80, image);
        SetUpVolumes();
        VolSelectDrive(static_cast<Byte>(letter));
        Dword size = 0;
        MemAlloc(512, 128, 1, dataSeg, size);
        ASSERT_NE(dataSeg, 0u);
    }

    std::string P(const std::string& path) const { return std::string(1, letter) + ":" + path; }

    Word Resolve(const std::string& path) {
        PathText text(path);
        return PathResolve(text.str());
    }

    void PutData(const std::string& data) {
        for (std::size_t i = 0; i < data.size() && i < 0x10000; ++i) {
            m.memory.write8(static_cast<Word>(dataSeg), static_cast<Word>(i), static_cast<Byte>(data[i]));
        }
    }

    Word Write(const std::string& path, const std::string& data) {
        PutData(data);
        PathText text(path);
        return PathWriteFile(text.str(), dataSeg, static_cast<Dword>(data.size()));
    }

    Word DeleteFile(const std::string& path) {
        PathText text(path);
        return PathDeleteFile(text.str());
    }

    Word DeleteTree(const std::string& path) {
        PathText text(path);
        return PathDeleteTree(text.str());
    }

    // The file a path names, read with our own layers: its entry after the
    // walk, then its chain; "<missing>" when the walk does not find it.
    std::string ReadBack(const std::string& path) {
        if (!Resolve(path)) return "<missing>";
        const Word slot = static_cast<Word>(lastEntryOffset);
        const Word seg = static_cast<Word>(sectorBufferSeg);
        const Dword size = m.memory.read32(seg, static_cast<Word>(slot + DirOffSize));
        const Dword first = DirSlotFirstCluster(seg, slot);
        for (Dword i = 0; i < 0x10000; ++i) m.memory.write8(static_cast<Word>(dataSeg), static_cast<Word>(i), 0);
        if (!FatReadChain(dataSeg, first)) return "<unreadable>";
        std::string out;
        for (Dword i = 0; i < size && i < 0x10000; ++i) {
            out += static_cast<char>(m.memory.read8(static_cast<Word>(dataSeg), static_cast<Word>(i)));
        }
        return out;
    }

    disktest::FsckResult Fsck() {
        return image.partitions.empty() ? disks.Fsck(image) : disks.Fsck(image, 0);
    }
    void ExpectClean() {
        const disktest::FsckResult fsck = Fsck();
        EXPECT_TRUE(fsck.clean) << fsck.output;
    }

    // The data clusters whose entry is 0, counted with our own layer.
    Dword FreeClusters() {
        if (volume.fatType == 12) {
            EXPECT_EQ(Fat12LoadArea(), 1);
        }
        Dword n = 0;
        for (Dword c = 2; c <= FatLastCluster(); ++c) {
            Dword value = 1;
            EXPECT_EQ(FatGetEntry(c, value), 1);
            n += value == 0;
        }
        return n;
    }

    // The first LBA of a logged BIOS call on the volume's drive.
    Dword LbaOf(const pc::DiskCall& call) const {
        const pc::DiskGeometry& g = image.geometry;
        return (Dword{call.cylinder} * g.heads + call.head) * g.sectorsPerTrack + call.sector - 1;
    }
    // How many write transfers since the log was cleared touched the FAT area.
    unsigned FatAreaWrites() const {
        unsigned n = 0;
        for (const pc::DiskCall& call : m.disks.log()) {
            n += call.function == 0x03 && LbaOf(call) >= volume.fatStart && LbaOf(call) <= volume.fatEnd;
        }
        return n;
    }

    std::string Listing(const std::string& dosPath = "/") { return disks.Dir(vol, dosPath); }
};

// Bytes that show where each byte went: the position's low byte mixed with
// a tag.
inline std::string Pattern(std::size_t n, unsigned tag = 0) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 251 + tag * 13) & 0xFF);
    return s;
}


}  // namespace fstest
