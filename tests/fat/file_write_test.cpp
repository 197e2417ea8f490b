// Writing files and making directories, judged by mtools and fsck.fat.
#include "fs_fixture.h"

namespace {

using fstest::FsTest;
using fstest::Pattern;

class WriteFiles : public FsTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        FsTest::SetUp();
        MakeVolume(GetParam());
    }


    // The slot of the entry a path names, after a walk that found it.
    Dword SlotDword(Word field) {
        return m.memory.read32(static_cast<Word>(sectorBufferSeg), static_cast<Word>(lastEntryOffset + field));
    }
    Word SlotWord(Word field) {
        return m.memory.read16(static_cast<Word>(sectorBufferSeg), static_cast<Word>(lastEntryOffset + field));
    }
};

TEST_P(WriteFiles, MtoolsReadsBackWhatWeWrite) {
    Mount();
    const Dword g = DirGroupBytes();
    struct Case {
        std::string path;
        std::string dos;
        std::string data;
    } cases[] = {
        {"\\EMPTY.TXT", "/EMPTY.TXT", ""},
        {"\\ONE.TXT", "/ONE.TXT", "x"},
        {"\\NEW\\CLUSTER.DAT", "/NEW/CLUSTER.DAT", Pattern(g, 1)},
        {"\\NEW\\DEEP\\MORE.DAT", "/NEW/DEEP/MORE.DAT", Pattern(g + 1, 2)},
        {"/new/deep/er/big.dat", "/NEW/DEEP/ER/BIG.DAT", Pattern(0x10000, 3)},
        {"\\NEW\\DEEP\\EMPTY2.TXT", "/NEW/DEEP/EMPTY2.TXT", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Write(P(c.path), c.data), FatDone) << c.path;
    for (const Case& c : cases) {
        EXPECT_EQ(disks.Type(vol, c.dos), c.data) << c.dos;
        EXPECT_EQ(ReadBack(P(c.path)), c.data) << c.path;
    }
    // Zero bytes own no cluster.
    ASSERT_EQ(Resolve(P("\\EMPTY.TXT")), 1);
    EXPECT_EQ(DirSlotFirstCluster(static_cast<Word>(sectorBufferSeg), static_cast<Word>(lastEntryOffset)), 0u);
    EXPECT_EQ(SlotDword(DirOffSize), 0u);
    EXPECT_EQ(m.memory.read8(static_cast<Word>(sectorBufferSeg), static_cast<Word>(lastEntryOffset + DirOffAttribute)),
              DirAttrArchive);
    EXPECT_NE(Listing("/NEW/DEEP").find("EMPTY2"), std::string::npos);
    ExpectClean();
}

TEST_P(WriteFiles, MakesDirectoriesWithDotEntries) {
    disks.Mmd(vol, "/A");
    Mount();
    EXPECT_EQ(Write(P("\\NEW"), "ignored"), FatDone);
    EXPECT_EQ(Write(P("\\A\\B\\F.TXT"), "in b"), FatDone);
    ASSERT_EQ(Resolve(P("\\A")), 1);
    const Dword a = curDirCluster;
    ASSERT_EQ(Resolve(P("\\A\\B")), 1);
    const Dword b = curDirCluster;
    ASSERT_EQ(Resolve(P("\\NEW")), 1);
    const Dword fresh = curDirCluster;
    Dword bytes = 0;
    // "." names the directory itself and ".." its parent, 0 for the root.
    struct Case {
        Dword dir;
        Dword parent;
    } cases[] = {{b, a}, {fresh, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(DirLoadAll(c.dir, bytes), 1);
        const Word seg = static_cast<Word>(sectorBufferSeg);
        EXPECT_EQ(m.memory.read8(seg, 0), '.');
        EXPECT_EQ(m.memory.read8(seg, 1), ' ');
        EXPECT_EQ(DirSlotFirstCluster(seg, 0), c.dir);
        EXPECT_EQ(m.memory.read8(seg, 32), '.');
        EXPECT_EQ(m.memory.read8(seg, 33), '.');
        EXPECT_EQ(DirSlotFirstCluster(seg, 32), c.parent);
        EXPECT_EQ(m.memory.read8(seg, DirOffAttribute), DirAttrDirectory);
    }
    EXPECT_EQ(disks.Type(vol, "/A/B/F.TXT"), "in b");
    EXPECT_NE(Listing("/").find("NEW"), std::string::npos);
    ExpectClean();
}

TEST_P(WriteFiles, OverwritesWhatMtoolsWrote) {
    const Dword g = GetParam() == 12 ? 512 : 512;
    disks.PutFile(vol, "/OLD.DAT", Pattern(3 * g, 4));
    disks.PutFile(vol, "/OTHER.DAT", Pattern(2 * g + 5, 5));
    disks.Run("MTOOLSRC=/dev/null MTOOLS_SKIP_CHECK=1 mattrib -i '" + vol + "' +r ::/OLD.DAT");
    Mount();
    ASSERT_EQ(Resolve(P("\\OLD.DAT")), 1);
    const Dword oldFirst = DirSlotFirstCluster(static_cast<Word>(sectorBufferSeg), static_cast<Word>(lastEntryOffset));
    const Byte oldAttribute =
        m.memory.read8(static_cast<Word>(sectorBufferSeg), static_cast<Word>(lastEntryOffset + DirOffAttribute));
    const Dword freeBefore = FreeClusters();
    EXPECT_EQ(Write(P("\\OLD.DAT"), Pattern(g, 6)), FatDone);
    EXPECT_EQ(disks.Type(vol, "/OLD.DAT"), Pattern(g, 6));
    EXPECT_EQ(disks.Type(vol, "/OTHER.DAT"), Pattern(2 * g + 5, 5));
    ASSERT_EQ(Resolve(P("\\OLD.DAT")), 1);
    EXPECT_EQ(DirSlotFirstCluster(static_cast<Word>(sectorBufferSeg), static_cast<Word>(lastEntryOffset)), oldFirst);
    EXPECT_EQ(m.memory.read8(static_cast<Word>(sectorBufferSeg), static_cast<Word>(lastEntryOffset + DirOffAttribute)),
              oldAttribute);
    EXPECT_EQ(FreeClusters(), freeBefore + 2);
    // Down to nothing: the chain goes, the entry stays with cluster 0.
    EXPECT_EQ(Write(P("\\OLD.DAT"), ""), FatDone);
    EXPECT_EQ(disks.Type(vol, "/OLD.DAT"), "");
    EXPECT_EQ(FreeClusters(), freeBefore + 3);
    ExpectClean();
}

// Directories and labels are not overwritten: their contents would be
// orphaned.
TEST_P(WriteFiles, RefusesToOverwriteADirectory) {
    disks.Mmd(vol, "/DIR.X");
    disks.PutFile(vol, "/DIR.X/IN.TXT", "inside");
    Mount();
    const std::uint64_t before = image.Digest();
    EXPECT_EQ(Write(P("\\DIR.X"), "data"), 0);
    EXPECT_EQ(image.Digest(), before);
    EXPECT_EQ(disks.Type(vol, "/DIR.X/IN.TXT"), "inside");
}

TEST_F(FsTest, RefusesToOverwriteAVolumeLabel) {
    image = disks.Floppy("l.img", disktest::Floppy144, "MYDISK");
    vol = image.Volume();
    letter = 'A';
    Mount();
    const std::uint64_t before = image.Digest();
    EXPECT_EQ(Write(P("\\MYDISK."), "data"), 0);
    EXPECT_EQ(image.Digest(), before);
}

TEST_P(WriteFiles, StampsTheWriteTimeFromTheClock) {
    disks.PutFile(vol, "/OLD.TXT", "old");
    Mount();
    m.ports.cmos.set({2027, 1, 1, 10, 40, 58});
    const Word time = 10 << 11 | 40 << 5 | 29;
    const Word date = (2027 - 1980) << 9 | 1 << 5 | 1;
    EXPECT_EQ(Write(P("\\NEW.TXT"), "new"), FatDone);
    EXPECT_EQ(Write(P("\\OLD.TXT"), "newer"), FatDone);
    for (const char* path : {"\\NEW.TXT", "\\OLD.TXT"}) {
        ASSERT_EQ(Resolve(P(path)), 1);
        EXPECT_EQ(SlotWord(DirOffWriteTime), time) << path;
        EXPECT_EQ(SlotWord(DirOffWriteDate), date) << path;
    }
    ExpectClean();
}

TEST_P(WriteFiles, RefusesNamesAnEntryCannotHold) {
    disks.PutFile(vol, "/NOEXT", "a file");
    Mount();
    const std::uint64_t before = image.Digest();
    const char* paths[] = {
        "\\A+B.TXT",          "\\TOOLONGNAME.TXT", "\\A.TEXT",        "\\.",
        "\\NEW\\..",          "\\BAD+DIR\\F.TXT",  "\\NINECHARS\\F.TXT", "\\OK\\A.B.C",
        "\\NOEXT\\F.TXT",  // a file named as a directory
        "",                   // the drive alone
    };
    for (const char* path : paths) {
        EXPECT_EQ(Write(P(path), "data"), 0) << path;
        EXPECT_EQ(image.Digest(), before) << path;
    }
    // Data of more than one segment.
    fstest::PathText text(P("\\BIG.DAT"));
    EXPECT_EQ(PathWriteFile(text.str(), dataSeg, 0x10001), 0);
    EXPECT_EQ(image.Digest(), before);
}

// A full fixed root: nothing is written, and no cluster is lost.
TEST_P(WriteFiles, FullRootWritesNothing) {
    if (GetParam() == 32) {
        GTEST_SKIP() << "the FAT32 root is a chain that grows";
    }
    disktest::FatFormat format = fstest::FormatFor(GetParam());
    format.rootEntries = 16;
    MakeVolume(GetParam(), 8400, format);
    for (int i = 0; i < 16; ++i) disks.PutFile(vol, "/F" + std::to_string(i) + ".TXT", "x");
    Mount();
    const std::uint64_t before = image.Digest();
    EXPECT_EQ(Write(P("\\NEW.TXT"), "data"), 0);
    EXPECT_EQ(Write(P("\\NEWDIR\\F.TXT"), "data"), 0);
    EXPECT_EQ(Write(P("\\NEWDIR"), ""), 0);
    EXPECT_EQ(image.Digest(), before);
    // DirMakeDirectory on its own gives back the cluster it took.
    const Dword freeBefore = FreeClusters();
    DirEntry record = {};
    for (Word i = 0; i < 11; ++i) reinterpret_cast<Byte*>(&record)[i] = "NEWDIR     "[i];
    Dword cluster = 0;
    EXPECT_EQ(DirMakeDirectory(record, 0, cluster), 0);
    EXPECT_EQ(FreeClusters(), freeBefore);
    ExpectClean();
}

// A directory with no free slot grows by one cluster for the new entry.
TEST_P(WriteFiles, GrowsAFullSubdirectory) {
    disks.Mmd(vol, "/SUB");
    // One cluster of 16 slots: "." and ".." and 14 files.
    for (int i = 0; i < 14; ++i) disks.PutFile(vol, "/SUB/F" + std::to_string(i) + ".TXT", "x");
    Mount();
    ASSERT_EQ(Resolve(P("\\SUB")), 1);
    const Dword sub = curDirCluster;
    Dword bytes = 0;
    ASSERT_EQ(DirLoadAll(sub, bytes), 1);
    const Dword clustersBefore = bytes / DirGroupBytes();
    Word found = 1;
    Dword lba = 0, offset = 0;
    ASSERT_EQ(DirFindFreeEntry(sub, found, lba, offset), 1);
    if (found) {
        GTEST_SKIP() << "mtools left a free slot";
    }
    EXPECT_EQ(Write(P("\\SUB\\NEW.TXT"), "new"), FatDone);
    ASSERT_EQ(DirLoadAll(sub, bytes), 1);
    EXPECT_EQ(bytes / DirGroupBytes(), clustersBefore + 1);
    EXPECT_EQ(disks.Type(vol, "/SUB/NEW.TXT"), "new");
    // A directory that has a free slot is left as it is.
    const std::uint64_t before = image.Digest();
    EXPECT_EQ(DirGrow(sub), FatDone);
    EXPECT_EQ(image.Digest(), before);
    ExpectClean();
}

// A disk that fills while the data goes: code 2, an entry as long as what
// was stored, a clean volume and the other files as they were.
TEST_P(WriteFiles, FullDiskGivesTheFullDiskCode) {
    disks.PutFile(vol, "/KEEP.DAT", Pattern(1000, 7));
    Mount();
    const Dword freeClusters = FreeClusters();
    const Dword g = DirGroupBytes();
    // Fill all but three clusters (mtools, as fast as one file can be).
    disks.PutFile(vol, "/FILL.DAT", std::string((freeClusters - 3) * g, 'f'));
    ASSERT_EQ(FreeClusters(), 3u);
    const std::string data = Pattern(5 * g, 9);
    EXPECT_EQ(Write(P("\\LAST.DAT"), data), FatDiskFull);
    EXPECT_EQ(disks.Type(vol, "/LAST.DAT"), data.substr(0, 3 * g));
    EXPECT_EQ(disks.Type(vol, "/KEEP.DAT"), Pattern(1000, 7));
    EXPECT_EQ(FreeClusters(), 0u);
    // No cluster at all: code 3, nothing written.
    const std::uint64_t before = image.Digest();
    EXPECT_EQ(Write(P("\\MORE.DAT"), "x"), FatNoCluster);
    EXPECT_EQ(Write(P("\\NEWDIR\\MORE.DAT"), "x"), FatNoCluster);
    EXPECT_EQ(image.Digest(), before);
    ExpectClean();
}

// A directory entry whose first cluster is 0 names no chain (0 would read as
// the root): no walk goes into it, and nothing is written.
TEST_P(WriteFiles, ADirectoryEntryWithoutAClusterIsNotEntered) {
    disks.Mmd(vol, "/DIR");
    Mount();
    ASSERT_EQ(Resolve(P("\\DIR")), 1);
    const std::uint64_t slot = std::uint64_t{lastEntryLba} * 512 + lastEntryOffset;
    image.Poke(slot + DirOffClusterHigh, {0, 0});
    image.Poke(slot + DirOffClusterLow, {0, 0});
    Mount();
    const std::uint64_t before = image.Digest();
    curDirCluster = 0x4711;
    EXPECT_EQ(Resolve(P("\\DIR")), 0);
    EXPECT_EQ(Resolve(P("\\DIR\\X.TXT")), 0);
    EXPECT_EQ(curDirCluster, 0x4711u);
    EXPECT_EQ(Write(P("\\DIR\\X.TXT"), "x"), 0);
    EXPECT_EQ(Write(P("\\DIR\\SUB"), ""), 0);
    EXPECT_EQ(DeleteTree(P("\\DIR")), 0);
    EXPECT_EQ(image.Digest(), before);
}

// A directory group that cannot be read ends every path operation through
// it with a failure, before anything is written.
TEST_P(WriteFiles, FailedReadWritesNothing) {
    disks.Mmd(vol, "/DIR");
    disks.PutFile(vol, "/DIR/F.TXT", "f");
    Mount();
    ASSERT_EQ(Resolve(P("\\DIR")), 1);
    const Dword dirLba = FatClusterToLba(curDirCluster);
    const std::uint64_t before = image.Digest();
    m.disks.injectFault(image.partitions.empty() ? 0x00 : 0x80, dirLba, pc::DiskAccess::Read, pc::DiskStatus::BadCrc);
    m.disks.clearLog();
    EXPECT_EQ(Write(P("\\DIR\\NEW.TXT"), "new"), 0);
    EXPECT_EQ(Write(P("\\DIR\\F.TXT"), "over"), 0);
    EXPECT_EQ(Write(P("\\DIR\\SUB\\G.TXT"), "deeper"), 0);
    EXPECT_EQ(DeleteFile(P("\\DIR\\F.TXT")), 0);
    EXPECT_EQ(DeleteTree(P("\\DIR")), 0);
    for (const pc::DiskCall& call : m.disks.log()) EXPECT_NE(call.function, 0x03);
    EXPECT_EQ(image.Digest(), before);
    m.disks.clearFaults();
}

INSTANTIATE_TEST_SUITE_P(Fat, WriteFiles, ::testing::Values(12, 16, 32),
                         [](const auto& info) { return "Fat" + std::to_string(info.param); });

// A path whose first character is the drive letter without a colon: its
// first element is a directory in that drive's root.
TEST_F(FsTest, PathWithoutColonNamesADirectoryOfTheDrive) {
    MakeVolume(12);
    Mount();
    EXPECT_EQ(Write("ADIR\\X.TXT", "x in adir"), FatDone);
    EXPECT_EQ(disks.Type(vol, "/ADIR/X.TXT"), "x in adir");
    EXPECT_EQ(ReadBack("ADIR\\X.TXT"), "x in adir");
    ExpectClean();
}

// On FAT12 the FAT area is written once, at the end of a write; data goes
// one cluster per transfer.
TEST_F(FsTest, Fat12WriteTransfers) {
    MakeVolume(12);
    Mount();
    m.disks.clearLog();
    const Dword g = DirGroupBytes();
    ASSERT_EQ(Write(P("\\F.DAT"), Pattern(5 * g)), FatDone);
    unsigned dataWrites = 0;
    for (const pc::DiskCall& call : m.disks.log()) {
        if (call.function != 0x03 || LbaOf(call) < FatClusterToLba(2)) continue;
        dataWrites++;
        EXPECT_EQ(call.count, volume.sectorsPerCluster);
    }
    // The FAT area (18 sectors) crosses one track end: two transfers, one write.
    EXPECT_EQ(FatAreaWrites(), 2u);
    EXPECT_EQ(dataWrites, 5u);
    EXPECT_EQ(disks.Type(vol, "/F.DAT"), Pattern(5 * g));
    ExpectClean();
}

}  // namespace
