// Deleting files and directory trees, judged by mtools and fsck.fat.
#include "fs_fixture.h"

namespace {

using fstest::FsTest;
using fstest::Pattern;

class DeleteFiles : public FsTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        FsTest::SetUp();
        MakeVolume(GetParam());
    }

    // The short names (NAME.EXT) of the live entries of a directory that
    // begin with a prefix.
    std::vector<std::string> ShortNamesIn(const std::string& dir, const std::string& prefix) {
        std::vector<std::string> names;
        EXPECT_EQ(Resolve(dir), 1);
        Dword bytes = 0;
        EXPECT_EQ(DirLoadAll(curDirCluster, bytes), 1);
        for (Dword at = 0; at < bytes; at += 32) {
            const Word seg = static_cast<Word>(sectorBufferSeg);
            std::string raw;
            for (Word i = 0; i < 11; ++i) raw += static_cast<char>(m.memory.read8(seg, static_cast<Word>(at + i)));
            if (m.memory.read8(seg, static_cast<Word>(at + DirOffAttribute)) == DirAttrLongName) continue;
            if (raw.compare(0, prefix.size(), prefix) != 0) continue;
            std::string name = raw.substr(0, raw.find_last_not_of(' ', 7) + 1);
            const std::string ext = raw.substr(8, raw.find_last_not_of(' ') + 1 - 8);
            names.push_back(name + "." + ext);
        }
        return names;
    }
    // A chain of `depth` directories D\D\...\D below the root, made with our
    // own DirMakeDirectory.
    void MakeDeepChain(int depth) {
        ASSERT_EQ(Resolve(P("\\")), 1);
        Dword parent = 0;
        for (int i = 0; i < depth; ++i) {
            DirEntry record = {};
            for (Word k = 0; k < 11; ++k) reinterpret_cast<Byte*>(&record)[k] = "D          "[k];
            Dword cluster = 0;
            ASSERT_EQ(DirMakeDirectory(record, parent, cluster), FatDone);
            parent = cluster;
        }
    }
};

TEST_P(DeleteFiles, DeletesAFileMtoolsWrote) {
    disks.Mmd(vol, "/DIR");
    disks.Mmd(vol, "/DIR.X");
    disks.PutFile(vol, "/DIR/GONE.DAT", Pattern(3000, 1));
    disks.PutFile(vol, "/DIR/Gone with a long name.text", Pattern(100, 11));
    // Enough entries before it that some long name crosses into the next
    // group of the directory.
    for (int i = 0; i < 12; ++i) disks.PutFile(vol, "/DIR/Name number " + std::to_string(i) + " long.txt", "n");
    disks.PutFile(vol, "/DIR/Stays here.txt", Pattern(700, 2));
    disks.PutFile(vol, "/EMPTY.TXT", "");
    Mount();
    const Dword freeBefore = FreeClusters();
    EXPECT_EQ(DeleteFile(P("\\DIR\\GONE.DAT")), 1);
    EXPECT_EQ(DeleteFile(P("\\EMPTY.TXT")), 1);
    EXPECT_EQ(DeleteFile(P("\\DIR\\GONEWI~1.TEX")), 1);
    for (const std::string& name : ShortNamesIn(P("\\DIR"), "NAME")) {
        EXPECT_EQ(DeleteFile(P("\\DIR\\" + name)), 1) << name;
    }
    EXPECT_EQ(Listing("/DIR").find("GONE"), std::string::npos);
    EXPECT_EQ(disks.Type(vol, "/DIR/Stays here.txt"), Pattern(700, 2));
    EXPECT_EQ(FreeClusters(), freeBefore + (3000 + DirGroupBytes() - 1) / DirGroupBytes() + 1 + 12);
    EXPECT_EQ(ShortNamesIn(P("\\DIR"), "NAME").size(), 0u);
    ExpectClean();

    // Nothing there, a directory, a path through a missing directory or a
    // file: nothing changes.
    const std::uint64_t before = image.Digest();
    const char* paths[] = {"\\DIR\\GONE.DAT", "\\DIR", "\\DIR.X", "\\NODIR\\F.TXT", "\\", ""};
    for (const char* path : paths) EXPECT_EQ(DeleteFile(P(path)), 0) << path;
    EXPECT_EQ(image.Digest(), before);
}

// Three levels with files and subdirectories, some with long names: all of
// it goes, and the rest of the volume stays byte for byte.
TEST_P(DeleteFiles, DeletesATreeOfThreeLevels) {
    disks.PutFile(vol, "/KEEP.DAT", Pattern(2500, 3));
    disks.Mmd(vol, "/KEEPDIR");
    disks.PutFile(vol, "/KEEPDIR/K.TXT", "keep");
    const Dword freeBefore = [&] {
        Mount();
        return FreeClusters();
    }();
    disks.Mmd(vol, "/TREE with a long name");
    disks.PutFile(vol, "/TREE with a long name/TOP.DAT", Pattern(1500, 4));
    disks.Mmd(vol, "/TREE with a long name/Level one with a long name");
    disks.PutFile(vol, "/TREE with a long name/Level one with a long name/A file with a long name.data", Pattern(5000, 5));
    disks.Mmd(vol, "/TREE with a long name/Level one with a long name/L2");
    disks.PutFile(vol, "/TREE with a long name/Level one with a long name/L2/DEEP.DAT", Pattern(600, 6));
    disks.Mmd(vol, "/TREE with a long name/Level one with a long name/L2/EMPTYDIR");
    disks.Mmd(vol, "/TREE with a long name/SECOND");
    for (int i = 0; i < 20; ++i) disks.PutFile(vol, "/TREE with a long name/SECOND/F" + std::to_string(i) + ".TXT", Pattern(i * 40, i));
    disks.PutFile(vol, "/TREE with a long name/LAST.DAT", "last");
    ASSERT_LT(FreeClusters(), freeBefore);
    EXPECT_EQ(DeleteTree(P("\\TREEWI~1")), 1);
    EXPECT_EQ(FreeClusters(), freeBefore);
    EXPECT_EQ(Listing("/").find("TREE"), std::string::npos);
    EXPECT_EQ(disks.Type(vol, "/KEEP.DAT"), Pattern(2500, 3));
    EXPECT_EQ(disks.Type(vol, "/KEEPDIR/K.TXT"), "keep");
    EXPECT_EQ(treeStackPtr, 0);
    ExpectClean();
}

// On FAT12 a file's chain freed inside a tree must not reload the FAT from
// disk over the directory clusters freed in memory before it.
TEST_P(DeleteFiles, SubdirectoryBeforeAFileIsFreedToo) {
    Mount();
    const Dword freeBefore = FreeClusters();
    disks.Mmd(vol, "/T");
    disks.Mmd(vol, "/T/SUB");
    disks.PutFile(vol, "/T/SUB/X.DAT", Pattern(1200, 7));
    disks.PutFile(vol, "/T/F.DAT", Pattern(1200, 8));
    EXPECT_EQ(DeleteTree(P("\\T")), 1);
    EXPECT_EQ(FreeClusters(), freeBefore);
    ExpectClean();
}

// Not a directory, or no directory at all: nothing changes.
TEST_P(DeleteFiles, TreeDeleteRefusesWhatIsNoDirectory) {
    disks.Mmd(vol, "/DIR");
    disks.Mmd(vol, "/DIR.X");
    disks.PutFile(vol, "/FILE.TXT", "file");
    disks.PutFile(vol, "/NOEXT", "file");
    Mount();
    const std::uint64_t before = image.Digest();
    const char* paths[] = {"\\FILE.TXT", "\\NOEXT", "\\DIR.X", "\\NODIR", "\\NODIR\\DIR", "\\", "", "\\DIR\\NOSUB"};
    for (const char* path : paths) EXPECT_EQ(DeleteTree(P(path)), 0) << path;
    EXPECT_EQ(image.Digest(), before);
}

// The tree stack holds 254 levels below the deleted directory; a deeper
// tree, or one that leads back into itself, is refused before anything goes.
TEST_P(DeleteFiles, TreeDeeperThanTheStackIsRefusedWhole) {
    Mount();
    MakeDeepChain(1 + TreeStackDepth + 1);
    const std::uint64_t before = image.Digest();
    EXPECT_EQ(DeleteTree(P("\\D")), 0);
    EXPECT_EQ(image.Digest(), before);
    EXPECT_EQ(treeStackPtr, 0);
    // One level less fits.
    EXPECT_EQ(DeleteTree(P("\\D\\D")), 1);
    ExpectClean();
}

TEST_P(DeleteFiles, TreeThatLoopsIsRefusedWhole) {
    disks.Mmd(vol, "/A");
    disks.Mmd(vol, "/A/B");
    Mount();
    ASSERT_EQ(Resolve(P("\\A\\B")), 1);
    const Dword lba = lastEntryLba;
    const Dword offset = lastEntryOffset;
    ASSERT_EQ(Resolve(P("\\A")), 1);
    const Dword a = curDirCluster;
    // B's entry in A names A.
    image.Poke(std::uint64_t{lba} * 512 + offset + DirOffClusterLow, {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(a >> 8)});
    image.Poke(std::uint64_t{lba} * 512 + offset + DirOffClusterHigh, {static_cast<std::uint8_t>(a >> 16), static_cast<std::uint8_t>(a >> 24)});
    const std::uint64_t before = image.Digest();
    EXPECT_EQ(DeleteTree(P("\\A")), 0);
    EXPECT_EQ(image.Digest(), before);
}

// An entry DirIsValidEntry rejects (a write time of 25:00) keeps its chain;
// the rest of the tree goes.
TEST_P(DeleteFiles, RejectedEntryKeepsItsChain) {
    disks.Mmd(vol, "/T");
    disks.PutFile(vol, "/T/BAD.DAT", Pattern(1100, 9));
    disks.PutFile(vol, "/T/GOOD.DAT", Pattern(1100, 10));
    Mount();
    ASSERT_EQ(Resolve(P("\\T\\BAD.DAT")), 1);
    image.Poke(std::uint64_t{lastEntryLba} * 512 + lastEntryOffset + DirOffWriteTime + 1, {25 << 3});
    const Dword freeBefore = FreeClusters();
    const Dword perFile = (1100 + DirGroupBytes() - 1) / DirGroupBytes();
    EXPECT_EQ(DeleteTree(P("\\T")), 1);
    EXPECT_EQ(FreeClusters(), freeBefore + perFile + 1);
}

// The shapes of directories the tree walk must get right: empty; two
// clusters with files in both; a full cluster whose last slot is a
// subdirectory, followed by a second cluster whose first slot is a file.
TEST_P(DeleteFiles, TreeShapes) {
    Mount();
    const Dword freeBefore = FreeClusters();
    disks.PutFile(vol, "/KEEP.DAT", Pattern(900, 12));
    disks.Mmd(vol, "/EMPTY");
    disks.Mmd(vol, "/TWO");
    for (int i = 0; i < 20; ++i) disks.PutFile(vol, "/TWO/F" + std::to_string(i) + ".DAT", Pattern(300 + i, i));
    // 512-byte clusters hold 16 slots: ".", "..", 13 files, then SUB.
    disks.Mmd(vol, "/EDGE");
    for (int i = 0; i < 13; ++i) disks.PutFile(vol, "/EDGE/F" + std::to_string(i) + ".DAT", Pattern(100, i));
    disks.Mmd(vol, "/EDGE/SUB");
    disks.PutFile(vol, "/EDGE/SUB/IN.DAT", Pattern(700, 13));
    disks.PutFile(vol, "/EDGE/AFTER.DAT", Pattern(1500, 14));
    ASSERT_EQ(DirGroupBytes(), 512u);
    ASSERT_EQ(Resolve(P("\\EDGE\\SUB")), 1);
    EXPECT_EQ(lastEntryOffset, 480u);  // the first cluster's last slot
    ASSERT_EQ(Resolve(P("\\EDGE\\AFTER.DAT")), 1);
    EXPECT_EQ(lastEntryOffset, 0u);  // the second cluster's first
    const Dword keep = (900 + 511) / 512;
    for (const char* tree : {"\\EMPTY", "\\TWO", "\\EDGE"}) EXPECT_EQ(DeleteTree(P(tree)), 1) << tree;
    EXPECT_EQ(FreeClusters(), freeBefore - keep);
    EXPECT_EQ(disks.Type(vol, "/KEEP.DAT"), Pattern(900, 12));
    ExpectClean();
}

INSTANTIATE_TEST_SUITE_P(Fat, DeleteFiles, ::testing::Values(12, 16, 32),
                         [](const auto& info) { return "Fat" + std::to_string(info.param); });

// On FAT12 a tree delete writes the FAT area once, at the end.
TEST_F(FsTest, Fat12TreeDeleteWritesTheFatOnce) {
    MakeVolume(12);
    disks.Mmd(vol, "/T");
    disks.Mmd(vol, "/T/S1");
    disks.Mmd(vol, "/T/S2");
    disks.PutFile(vol, "/T/S1/A.DAT", Pattern(2000));
    disks.PutFile(vol, "/T/S2/B.DAT", Pattern(2000));
    disks.PutFile(vol, "/T/C.DAT", Pattern(2000));
    Mount();
    ASSERT_EQ(Resolve(P("\\")), 1);
    const Dword freeBefore = FreeClusters() + 3 * 4 + 3;  // three files of four clusters, three directories
    m.disks.clearLog();
    ASSERT_EQ(DeleteTree(P("\\T")), 1);
    // The 18 FAT sectors cross one track end: two transfers, one write.
    EXPECT_EQ(FatAreaWrites(), 2u);
    EXPECT_EQ(FreeClusters(), freeBefore);
    ExpectClean();
}

}  // namespace
