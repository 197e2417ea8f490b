// The FAT table, directory search and path layers on volumes that mkfs.fat
// made and mtools filled: what they find and read, and that none of it
// writes to the image.
#include "fs_fixture.h"

namespace {

using fstest::FsTest;
using fstest::Pattern;

class ReadLayers : public FsTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        FsTest::SetUp();
        MakeVolume(GetParam());
    }

    // The first cluster of an entry that mtools wrote, by our own lookup.
    Dword FirstClusterOf(const std::string& path) {
        EXPECT_EQ(Resolve(path), 1) << path;
        return DirSlotFirstCluster(static_cast<Word>(sectorBufferSeg), static_cast<Word>(lastEntryOffset));
    }
};

TEST_P(ReadLayers, FindsAndReadsWhatMtoolsWrote) {
    const std::string big = Pattern(9000, 1);
    disks.PutFile(vol, "/README.TXT", "hello");
    disks.PutFile(vol, "/A.B", "ab");
    disks.Mmd(vol, "/DIR");
    disks.Mmd(vol, "/DIR/SUB");
    disks.Mmd(vol, "/DIR/SUB/DEEP");
    disks.Mmd(vol, "/DIR/SUB/DEEP/DEEPER");
    disks.PutFile(vol, "/DIR/SUB/DEEP/DEEPER/LEAF.DAT", big);
    disks.PutFile(vol, "/DIR/A long file name.text", "long");
    disks.PutFile(vol, "/DIR/SUB/FILE.TXT", "in sub");
    Mount();
    const std::uint64_t before = image.Digest();

    EXPECT_EQ(ReadBack(P("\\README.TXT")), "hello");
    EXPECT_EQ(ReadBack(P("\\A.B")), "ab");
    EXPECT_EQ(ReadBack(P("\\DIR\\SUB\\FILE.TXT")), "in sub");
    EXPECT_EQ(ReadBack(P("/dir/sub/deep/deeper/leaf.dat")), big);
    // The long name's short entry, as mtools makes it.
    EXPECT_EQ(ReadBack(P("\\DIR\\ALONGF~1.TEX")), "long");
    EXPECT_EQ(image.Digest(), before);
}

TEST_P(ReadLayers, PathResolveWalksAndReportsMisses) {
    disks.Mmd(vol, "/DIR");
    disks.Mmd(vol, "/DIR/SUB");
    disks.PutFile(vol, "/DIR/SUB/FILE.TXT", "x");
    disks.PutFile(vol, "/DIR/SUB/NOEXT", "a file without extension");
    disks.Mmd(vol, "/README");
    disks.Mmd(vol, "/SUBDIRNA.ME");
    Mount();
    const std::uint64_t before = image.Digest();
    const Dword dir = FirstClusterOf(P("\\DIR"));
    const Dword sub = FirstClusterOf(P("\\DIR\\SUB"));
    ASSERT_NE(dir, 0u);
    ASSERT_NE(sub, 0u);

    // Blanks, tabs and lower case are cleaned in the caller's buffer first.
    fstest::PathText text(std::string(1, static_cast<char>(letter + 32)) + ":\\ dir \\ sub\t\\fi\tle.txt");
    EXPECT_EQ(PathResolve(text.str()), 1);
    EXPECT_EQ(text.text(), P("\\DIR\\SUB\\FILE.TXT"));
    EXPECT_EQ(curDirCluster, sub);
    EXPECT_EQ(pathEndsInFile, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&entryRecord), 11), "FILE    TXT");

    struct Case {
        std::string path;
        Word found;
        Dword dir;
    } cases[] = {
        {P("/DIR/SUB/FILE.TXT"), 1, sub},
        {P("\\DIR\\SUB\\"), 1, sub},
        {P("\\DIR\\SUB\\\\"), 1, sub},
        {P("\\DIR//SUB"), 1, sub},
        {P("\\"), 1, 0},
        {P(""), 1, 0},
        {P("\\DIR\\SUB\\NOFILE.TXT"), 0, sub},  // a missing file: the directory searched
        {P("\\README"), 1, FirstClusterOf(P("\\README"))},
        // A component of more than 8 characters: SUBDIRNA with extension ME.
        {P("\\SUBDIRNAME"), 1, FirstClusterOf(P("\\SUBDIRNAME"))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resolve(c.path), c.found) << c.path;
        EXPECT_EQ(curDirCluster, c.dir) << c.path;
    }

    // A missing directory, or a file named as a directory: not found, and
    // curDirCluster stays what it was before the call.
    const std::string misses[] = {P("\\NODIR\\FILE.TXT"), P("\\DIR\\NOSUB"), P("\\DIR\\NOSUB\\X.TXT"),
                                  P("\\DIR\\SUB\\NOEXT\\X.TXT"), P("\\DIR\\SUB\\NOEXT"), "Q:\\DIR"};
    for (const std::string& path : misses) {
        curDirCluster = 0x4711;
        EXPECT_EQ(Resolve(path), 0) << path;
        EXPECT_EQ(curDirCluster, 0x4711u) << path;
    }
    // A file component ends the walk; what follows it is ignored.
    EXPECT_EQ(Resolve(P("\\DIR\\SUB\\FILE.TXT\\C")), 1);
    EXPECT_EQ(pathEndsInFile, 1);
    EXPECT_EQ(curDirCluster, sub);
    EXPECT_EQ(image.Digest(), before);
}

TEST_P(ReadLayers, DirFindEntryAndDirLoadAllOnRootAndSubdirectories) {
    disks.Mmd(vol, "/SUB");
    // Enough entries for several groups: a chain of clusters for the
    // subdirectory and, on FAT32, for the root.
    for (int i = 0; i < 40; ++i) {
        disks.PutFile(vol, "/SUB/F" + std::to_string(i) + ".TXT", std::to_string(i));
        disks.PutFile(vol, "/R" + std::to_string(i) + ".TXT", "r" + std::to_string(i));
    }
    Mount();
    const std::uint64_t before = image.Digest();
    const Dword sub = FirstClusterOf(P("\\SUB"));

    Word found = 0;
    Dword lba = 0, offset = 0;
    const Byte name[] = "F39     TXT";
    ASSERT_EQ(DirFindEntry(sub, name, found, lba, offset), 1);
    EXPECT_EQ(found, 1);
    EXPECT_LT(offset, DirGroupBytes());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&m.memory.at(pc::linear(static_cast<Word>(sectorBufferSeg),
                                                                              static_cast<Word>(offset)))),
                          11),
              "F39     TXT");
    const Byte missing[] = "NOPE    TXT";
    ASSERT_EQ(DirFindEntry(sub, missing, found, lba, offset), 1);
    EXPECT_EQ(found, 0);
    const Byte rootName[] = "R39     TXT";
    ASSERT_EQ(DirFindEntry(0, rootName, found, lba, offset), 1);
    EXPECT_EQ(found, 1);

    // One group per transfer, and a search stops at its match: a name in
    // the first group costs one read of the directory and no FAT access.
    m.disks.clearLog();
    const Byte early[] = "F0      TXT";
    ASSERT_EQ(DirFindEntry(sub, early, found, lba, offset), 1);
    EXPECT_EQ(found, 1);
    ASSERT_EQ(m.disks.log().size(), 2u);  // a reset and one transfer
    EXPECT_EQ(m.disks.log().back().function, 0x02);
    EXPECT_EQ(m.disks.log().back().count, volume.sectorsPerCluster);

    // 42 entries and the long-name-free "." and ".." take whole groups.
    Dword bytes = 0;
    ASSERT_EQ(DirLoadAll(sub, bytes), 1);
    EXPECT_EQ(bytes % DirGroupBytes(), 0u);
    EXPECT_GE(bytes, 42u * 32);
    ASSERT_EQ(DirLoadAll(0, bytes), 1);
    if (GetParam() == 32) {
        EXPECT_GE(bytes, 40u * 32);
        EXPECT_GT(bytes, DirGroupBytes());  // the root is a chain of several clusters
    } else {
        EXPECT_EQ(bytes, Dword{volume.rootSectors} * 512);
    }
    EXPECT_EQ(image.Digest(), before);
}

TEST_P(ReadLayers, ClusterNumbersAgreeWithTheImage) {
    const std::string data = Pattern(3 * 512 + 1, 2);
    disks.PutFile(vol, "/ONE.DAT", "1");
    disks.PutFile(vol, "/MANY.DAT", data);
    Mount();
    const std::uint64_t before = image.Digest();
    const Dword first = FirstClusterOf(P("\\MANY.DAT"));
    // The data of the file's first cluster lies at FatClusterToLba.
    const std::vector<std::uint8_t> sector = image.Sector(FatClusterToLba(first));
    EXPECT_EQ(std::string(sector.begin(), sector.end()), data.substr(0, 512));
    EXPECT_EQ(FatClusterToLba(FirstClusterOf(P("\\ONE.DAT")) + 1) - FatClusterToLba(FirstClusterOf(P("\\ONE.DAT"))),
              volume.sectorsPerCluster);

    // The free-cluster search: the lowest cluster no chain holds.
    Dword used = 0;
    for (Dword c = 2; c <= volume.clusters + 1; ++c) {
        Dword value = 0;
        ASSERT_EQ(FatGetEntry(c, value), 1);
        if (value == 0) break;
        used = c;
    }
    Word found = 0;
    Dword cluster = 0;
    ASSERT_EQ(FatFindFreeCluster(found, cluster), 1);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(cluster, used + 1);
    EXPECT_EQ(image.Digest(), before);
}

// Only never-used (00h) and deleted (E5h) slots are free: a name that
// begins with 05h is live, and long-name entries are never taken or matched.
TEST_P(ReadLayers, FreeSlotsAreOnlyNeverUsedOrDeleted) {
    disks.Mmd(vol, "/SUB");
    disks.PutFile(vol, "/SUB/A long name for the slots.txt", "long");
    disks.PutFile(vol, "/SUB/PLAIN.TXT", "plain");
    disks.PutFile(vol, "/SUB/SECOND.TXT", "second");
    Mount();
    const Dword sub = FirstClusterOf(P("\\SUB"));
    const Dword lba = FatClusterToLba(sub);
    // Slots: ".", "..", the long name's entries, its short entry, PLAIN,
    // SECOND, then never used. PLAIN begins with 05h now; SECOND is deleted.
    auto group = image.Sector(lba);
    Dword plain = 0, second = 0;
    for (Dword at = 0; at < 512; at += 32) {
        if (std::string(group.begin() + at, group.begin() + at + 11) == "PLAIN   TXT") plain = at;
        if (std::string(group.begin() + at, group.begin() + at + 11) == "SECOND  TXT") second = at;
    }
    ASSERT_GT(plain, 64u);
    image.Poke(std::uint64_t{lba} * 512 + plain, {0x05});
    image.Poke(std::uint64_t{lba} * 512 + second, {0xE5});
    std::uint64_t before = image.Digest();
    Word found = 0;
    Dword at = 0, offset = 0;
    ASSERT_EQ(DirFindFreeEntry(sub, found, at, offset), 1);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(offset, second);
    EXPECT_EQ(image.Digest(), before);
    image.Poke(std::uint64_t{lba} * 512 + second, {'S'});
    before = image.Digest();
    ASSERT_EQ(DirFindFreeEntry(sub, found, at, offset), 1);
    EXPECT_EQ(offset, second + 32);
    // A long-name entry's bytes never match a name.
    Byte longName[11];
    for (Word i = 0; i < 11; ++i) longName[i] = group[64 + i];
    ASSERT_EQ(group[64 + DirOffAttribute], DirAttrLongName);
    ASSERT_EQ(DirFindEntry(sub, longName, found, at, offset), 1);
    EXPECT_EQ(found, 0);
    const Byte live[] = "\x05LAIN   TXT";
    ASSERT_EQ(DirFindEntry(sub, live, found, at, offset), 1);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(image.Digest(), before);
}

// A FAT32 root that begins at another cluster than 2 and runs over several
// clusters, as mtools fills it.
TEST_F(FsTest, Fat32RootStartsAtItsRootCluster) {
    MakeVolume(32);
    Mount();
    // Move the empty root from cluster 2 to cluster 10: boot sector and its
    // backup, both FATs, the cluster's bytes.
    const Dword boot = volume.tableLba + volume.partitionStart;
    for (Dword at : {boot, boot + 6}) image.Poke(std::uint64_t{at} * 512 + 0x2C, {10, 0, 0, 0});
    const auto root = image.Sector(FatClusterToLba(2));
    image.WriteSector(FatClusterToLba(10), root);
    for (Dword copy = 0; copy < volume.fatCount; ++copy) {
        const std::uint64_t fat = std::uint64_t{volume.fatStart + copy * FatCopySectors()} * 512;
        image.Poke(fat + 2 * 4, {0, 0, 0, 0});
        image.Poke(fat + 10 * 4, {0xFF, 0xFF, 0xFF, 0x0F});
    }
    for (int i = 0; i < 40; ++i) disks.PutFile(vol, "/ROOT" + std::to_string(i) + ".TXT", std::to_string(i));
    disks.Mmd(vol, "/SUB");
    disks.PutFile(vol, "/SUB/IN.TXT", "in");
    Mount();
    ASSERT_EQ(volume.rootCluster, 10u);
    const std::uint64_t before = image.Digest();
    for (int i = 0; i < 40; ++i) EXPECT_EQ(ReadBack(P("\\ROOT" + std::to_string(i) + ".TXT")), std::to_string(i)) << i;
    EXPECT_EQ(ReadBack(P("\\SUB\\IN.TXT")), "in");
    Dword bytes = 0;
    ASSERT_EQ(DirLoadAll(0, bytes), 1);
    EXPECT_GE(bytes, 43u * 32);
    EXPECT_EQ(image.Digest(), before);
    // Writing into it and deleting from it keep the volume sound.
    EXPECT_EQ(Write(P("\\NEW.TXT"), "new"), FatDone);
    EXPECT_EQ(DeleteFile(P("\\ROOT0.TXT")), 1);
    EXPECT_EQ(DeleteTree(P("\\SUB")), 1);
    EXPECT_EQ(disks.Type(vol, "/NEW.TXT"), "new");
    const disktest::FsckResult fsck = Fsck();
    EXPECT_TRUE(fsck.clean) << fsck.output;
}

INSTANTIATE_TEST_SUITE_P(Fat, ReadLayers, ::testing::Values(12, 16, 32),
                         [](const auto& info) { return "Fat" + std::to_string(info.param); });

}  // namespace
