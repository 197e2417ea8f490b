// Del in the list: a file or a whole tree goes after "Y E S", nothing after
// "N O" or Esc, and the image is judged by fsck.fat and mtools.
#include <gtest/gtest.h>

#include "dirbox/dirbox.h"
#include "dirbox/listing.h"
#include "dirbox_fixture.h"

namespace dirboxtest {
namespace {

const unsigned QuestionRow = 24;  // the confirmation box's question

// One volume of each FAT type: A: (FAT12 floppy), C: (FAT16), D: (FAT32).
class DeleteTest : public DirBoxTest, public ::testing::WithParamInterface<char> {
protected:
    void SetUp() override {
        letter = GetParam();
        image = letter == 'A' ? MakeFloppy() : MakeHardDisk();
        volume = letter == 'A' ? image.Volume() : VolumeOf(image, letter);
        disks.PutFile(volume, "/KEEP.TXT", std::string(3000, 'k'));
        disks.Mmd(volume, "/DIR");
        for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) disks.PutFile(volume, std::string("/DIR/") + name, std::string(1500, name[0]));
        disks.Mmd(volume, "/DIR/TREE");
        disks.Mmd(volume, "/DIR/TREE/SUB");
        disks.PutFile(volume, "/DIR/TREE/SUB/X.TXT", std::string(5000, 'x'));
        disks.PutFile(volume, "/DIR/TREE/Y.TXT", "y");
        if (letter == 'A') Start(&image, nullptr);
        else Start(nullptr, &image);
        start = std::string(1, letter) + ":\\DIR";
    }

    std::optional<std::size_t> Partition() const {
        if (letter == 'A') return std::nullopt;
        return letter == 'C' ? 0 : 1;
    }

    void ExpectUntouched(const std::vector<std::string>& paths) {
        for (const std::string& path : paths) {
            const char c = path == "/KEEP.TXT" ? 'k' : path[5];
            const std::size_t size = path == "/KEEP.TXT" ? 3000 : 1500;
            EXPECT_EQ(disks.Type(volume, path), std::string(size, c)) << path;
        }
    }

    void ExpectClean() {
        const disktest::FsckResult fsck = disks.Fsck(image, Partition());
        EXPECT_TRUE(fsck.clean) << fsck.output;
    }

    char letter = 0;
    disktest::Image image;
    std::string volume;
    std::string start;
};

// The listing of DIR: ".", "..", A.TXT, B.TXT, C.TXT, TREE.
TEST_P(DeleteTest, AFileGoesAfterYes) {
    ASSERT_TRUE(Run(start, {Down, Down, Down, Delete, Enter, Esc}));
    const std::string dir = disks.Dir(volume, "/DIR");
    EXPECT_EQ(dir.find("B        TXT"), std::string::npos) << dir;
    EXPECT_EQ(dir.find(" B.TXT"), std::string::npos) << dir;
    ExpectUntouched({"/KEEP.TXT", "/DIR/A.TXT", "/DIR/C.TXT"});
    EXPECT_EQ(disks.Type(volume, "/DIR/TREE/Y.TXT"), "y");
    ExpectClean();
    // The box asked, then shows the shorter listing with C.TXT in B's place.
    EXPECT_NE(TextAt(ScreenAt(4), QuestionRow, 0, 80).find("DELETE FILE ?"), std::string::npos);
    const State& after = states.back();
    EXPECT_EQ(after.listCount, 5u);
    EXPECT_EQ(after.selIndex, 4u);
    EXPECT_EQ(after.currentPath, start + "\\");
    EXPECT_EQ(LineText(LastScreen(), NameRow), "C.TXT");
    EXPECT_EQ(LineText(LastScreen(), TotalRow), "TOTALFILES :  3");
}

TEST_P(DeleteTest, ATreeGoesAfterYes) {
    ASSERT_TRUE(Run(start, {Down, Down, Down, Down, Down, Delete, Enter, Esc}));
    EXPECT_NE(TextAt(ScreenAt(6), QuestionRow, 0, 80).find("DELETE DIRECTORY ?"), std::string::npos);
    EXPECT_THROW(disks.Dir(volume, "/DIR/TREE"), std::runtime_error);
    ExpectUntouched({"/KEEP.TXT", "/DIR/A.TXT", "/DIR/B.TXT", "/DIR/C.TXT"});
    ExpectClean();
    // The last entry went: the highlight moves one item back.
    const State& after = states.back();
    EXPECT_EQ(after.listCount, 5u);
    EXPECT_EQ(after.selIndex, 5u);
    EXPECT_EQ(after.selRow, 4u);
    EXPECT_EQ(LineText(LastScreen(), NameRow), "C.TXT");
}

TEST_P(DeleteTest, NothingGoesAfterNoOrEscOrOnTheDotEntries) {
    const std::uint64_t before = image.Digest();
    const std::vector<pc::KeyCode> ways[] = {
        {Down, Down, Down, Delete, Tab, Enter, Esc},          // "N O"
        {Down, Down, Down, Delete, Esc, Esc},                 // Esc in the box
        {Down, Down, Down, Down, Down, Delete, Tab, Enter, Esc},
        {Down, Down, Down, Down, Down, Delete, Esc, Esc},
        {Delete, Down, Delete, Esc},                          // "." and "..": no box
    };
    for (const auto& keys : ways) {
        SCOPED_TRACE(keys.size());
        ASSERT_TRUE(Run(start, keys));
        EXPECT_EQ(image.Digest(), before);
        EXPECT_EQ(states.back().listCount, 6u);
    }
    EXPECT_EQ(ScreenAt(1), ScreenAt(0));  // Del on "." showed nothing
    EXPECT_EQ(ScreenAt(3), ScreenAt(2));  // nor on ".."
}

INSTANTIATE_TEST_SUITE_P(EachFatType, DeleteTest, ::testing::Values('A', 'C', 'D'),
                         [](const ::testing::TestParamInfo<char>& info) {
                             return std::string(info.param == 'A' ? "Fat12" : info.param == 'C' ? "Fat16" : "Fat32");
                         });

// A directory FOO.BAR beside a file FOOBAR: Del on the directory deletes the
// directory, by its own name, and never the file.
TEST_F(DirBoxTest, ADirectoryWithAnExtensionIsDeletedByItsOwnName) {
    const disktest::Image floppy = MakeFloppy();
    const std::string a = floppy.Volume();
    disks.Mmd(a, "/FOO.BAR");
    disks.PutFile(a, "/FOO.BAR/IN.TXT", "in");
    disks.PutFile(a, "/FOOBAR", "the file");
    Start(&floppy, nullptr);
    ASSERT_TRUE(Run("A:", {Delete, Enter, Esc}));
    EXPECT_THROW(disks.Dir(a, "/FOO.BAR"), std::runtime_error);
    EXPECT_EQ(disks.Type(a, "/FOOBAR"), "the file");
    const disktest::FsckResult fsck = disks.Fsck(floppy);
    EXPECT_TRUE(fsck.clean) << fsck.output;
}

// Inside FOO.BAR, which no path can name as a directory, a file and a
// subdirectory still go after "Y E S", and nothing outside FOO.BAR does.
TEST_F(DirBoxTest, InADirectoryWithAnExtensionDelStillDeletes) {
    const disktest::Image floppy = MakeFloppy();
    const std::string a = floppy.Volume();
    disks.Mmd(a, "/FOO.BAR");
    disks.PutFile(a, "/FOO.BAR/IN.TXT", "in");
    disks.Mmd(a, "/FOO.BAR/SUB");
    disks.PutFile(a, "/FOO.BAR/SUB/DEEP.TXT", "deep");
    disks.PutFile(a, "/IN.TXT", "the root's");
    Start(&floppy, nullptr);
    // FOO.BAR, IN.TXT; in FOO.BAR ".", "..", IN.TXT, SUB.
    ASSERT_TRUE(Run("A:", {Enter, Down, Down, Delete, Enter, Delete, Enter, Esc}));
    EXPECT_EQ(states.back().currentPath, "A:\\FOO.BAR\\");
    EXPECT_EQ(states.back().listCount, 2u);
    const std::string dir = disks.Dir(a, "/FOO.BAR");
    EXPECT_EQ(dir.find("IN       TXT"), std::string::npos) << dir;
    EXPECT_EQ(dir.find("SUB          <DIR>"), std::string::npos) << dir;
    EXPECT_EQ(disks.Type(a, "/IN.TXT"), "the root's");
    const disktest::FsckResult fsck = disks.Fsck(floppy);
    EXPECT_TRUE(fsck.clean) << fsck.output;
}

// The last entry deleted where the highlight must move back: at the top of
// the second column (14 files), and at the top of the left column of a list
// scrolled by one column (59 files, the last 45 deleted first). Both end with
// 15 entries and the highlight on the bottom row of the left column.
TEST_F(DirBoxTest, DeletingTheLastEntryAtAColumnsTopMovesOneItemBack) {
    const struct {
        const char* dir;
        unsigned files;
        unsigned deletes;
        State before;  // firstShown, selColumn, selRow at the last Del
    } cases[] = {
        {"ONE", 14, 1, {0, 1, 0}},      // the second column
        {"TWO", 59, 46, {15, 0, 0}},    // a scrolled list's left column
    };
    const disktest::Image floppy = MakeFloppy();
    for (const auto& c : cases) {
        disks.Mmd(floppy.Volume(), std::string("/") + c.dir);
        PutManyFiles(floppy.Volume(), std::string("/") + c.dir, c.files);
    }
    Start(&floppy, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        std::vector<pc::KeyCode> keys = Repeat(Down, c.files + 1);
        for (unsigned k = 0; k < c.deletes; ++k) keys.insert(keys.end(), {Delete, Enter});
        keys.push_back(Esc);
        ASSERT_TRUE(Run(std::string("A:\\") + c.dir, keys));
        const State& before = states.at(states.size() - 3);
        EXPECT_EQ(before.listCount, 16u);
        EXPECT_EQ(before.firstShown, c.before.firstShown);
        EXPECT_EQ(before.selColumn, c.before.selColumn);
        EXPECT_EQ(before.selRow, c.before.selRow);
        const State& after = states.back();
        EXPECT_EQ(after.listCount, 15u);
        EXPECT_EQ(after.firstShown, 0u);
        EXPECT_EQ(after.selColumn, 0u);
        EXPECT_EQ(after.selRow, 14u);
        EXPECT_EQ(after.selIndex, 15u);
        EXPECT_EQ(ItemText(LastScreen(), 0, 0), ".");
        EXPECT_EQ(LineText(LastScreen(), NameRow), "F0000013.TXT");
    }
    const disktest::FsckResult fsck = disks.Fsck(floppy);
    EXPECT_TRUE(fsck.clean) << fsck.output;
}

}  // namespace
}  // namespace dirboxtest
