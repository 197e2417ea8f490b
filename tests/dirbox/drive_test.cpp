// Drives: the selector lists A: (FAT12 floppy), C: (FAT16) and D: (FAT32
// logical drive); picking one lists its root, a typed path may name another.
#include <gtest/gtest.h>

#include "dirbox/dirbox.h"
#include "dirbox_fixture.h"
#include "fat/dir_entry.h"
#include "fat/path.h"
#include "fat/volume.h"

namespace dirboxtest {
namespace {

class DriveTest : public DirBoxTest {
protected:
    void SetUp() override {
        floppy = MakeFloppy();
        hardDisk = MakeHardDisk();
        disks.PutFile(floppy.Volume(), "/A.TXT", "a");
        disks.Mmd(VolumeOf(hardDisk, 'C'), "/CDIR");
        disks.PutFile(VolumeOf(hardDisk, 'C'), "/CDIR/C.TXT", "c");
        disks.Mmd(VolumeOf(hardDisk, 'D'), "/DDIR");
        disks.Mmd(VolumeOf(hardDisk, 'D'), "/DDIR/SUB");
        disks.PutFile(VolumeOf(hardDisk, 'D'), "/DDIR/SUB/D.TXT", "d");
        Start(&floppy, &hardDisk);
    }
    // Members rather than locals of SetUp, so the images outlive each Run; Start receives only
    // their addresses.
    disktest::Image floppy;
    disktest::Image hardDisk;
};

// The selector's list: A:\, C:\, D:\, its bar starting on the second line.
const std::vector<pc::KeyCode> toSelector = {Tab, Tab, Down};

TEST_F(DriveTest, TheSelectorListsAnotherDrivesRoot) {
    const struct {
        const char* name;
        std::vector<pc::KeyCode> pick;
        const char* path;
        const char* firstItem;
    } cases[] = {
        {"C: (FAT16)", {Enter, Enter}, "C:\\", "CDIR"},
        {"D: (FAT32)", {Down, Enter, Enter}, "D:\\", "DDIR"},
        {"left with Tab", {Down, Enter, Tab}, "D:\\", "DDIR"},
        {"A: again", {Up, Enter, Enter}, "A:\\", "A.TXT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The selector's bar starts on C:\, so a pick of Enter takes C:, Down first takes D: and
        // Up first takes A:. The second Enter, or Tab, goes back to the list before Esc ends the
        // box.
        ASSERT_TRUE(Run("A:\\", Keys({{Down}, toSelector, c.pick, {Esc}})));
        const State& last = states.back();
        EXPECT_EQ(last.currentPath, c.path);
        EXPECT_EQ(last.curDirCluster, 0u);
        // selIndex counts from 1 while list rows count from 0, so index 1 is the item at row 0. A
        // root has no "." or ".." ahead of its first entry.
        EXPECT_EQ(last.selIndex, 1u);
        EXPECT_EQ(ItemText(LastScreen(), 0, 0), c.firstItem);
        EXPECT_EQ(LineText(LastScreen(), PathRow), c.path);
        // This is the file system's global current volume, which has to follow the drive the box
        // shows.
        EXPECT_EQ(volume.letter, c.path[0]);
    }
}

TEST_F(DriveTest, TheDriveShownAlreadyKeepsTheDirectoryAndHighlight) {
    // Down puts the highlight on "..", the second entry of CDIR. Enter then comes with no Down in
    // the selector, so it picks C: itself, and neither the path nor the highlight may change.
    ASSERT_TRUE(Run("C:\\CDIR", {Down, Tab, Tab, Enter, Esc}));
    const State& last = states.back();
    EXPECT_EQ(last.currentPath, "C:\\CDIR\\");
    EXPECT_EQ(last.selIndex, 2u);
    EXPECT_EQ(AttrAt(LastScreen(), ListRow + 1, ListColumn), 0xC7);
}

TEST_F(DriveTest, AFileIsChosenFromASubdirectoryOfAnotherDrive) {
    // After D: is picked, Enter opens DDIR, the root's first item. In DDIR and in SUB two Downs
    // pass "." and ".." to the third entry. No Esc follows, because choosing the file ends the
    // box.
    ASSERT_TRUE(Run("A:", Keys({toSelector, {Down, Enter, Enter}, {Enter}, {Down, Down, Enter}, {Down, Down, Enter}})));
    EXPECT_EQ(chosenFlag, 1);
    EXPECT_EQ(ChosenPath(), "D:\\DDIR\\SUB\\D.TXT");
    // The directory entry holds the name as 8 + 3 blank-padded characters without a dot, so "D" is
    // followed by seven blanks.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&entryRecord), 11), "D       TXT");
}

// On FAT32 the root is a cluster chain, while ".." of a directory under it
// names cluster 0: Backspace and ".." still reach the root's listing.
TEST_F(DriveTest, BackspaceAndDotDotReachAFat32Root) {
    // states[i] is recorded before key i is consumed, so it shows the effect of the keys before
    // it. The two Backspaces show in states[1] and states[2]; Enter reopens DDIR, Down moves to
    // "..", and the next Enter shows in states[5].
    ASSERT_TRUE(Run("D:\\DDIR\\SUB", {Backspace, Backspace, Enter, Down, Enter, Esc}));
    EXPECT_EQ(states[1].currentPath, "D:\\DDIR\\");
    EXPECT_EQ(states[2].currentPath, "D:\\");
    EXPECT_EQ(states[2].curDirCluster, 0u);
    EXPECT_EQ(ItemText(ScreenAt(2), 0, 0), "DDIR");
    EXPECT_EQ(states[5].currentPath, "D:\\");
    EXPECT_EQ(ItemText(ScreenAt(5), 0, 0), "DDIR");
}

TEST_F(DriveTest, ATypedPathOnAnotherDriveMakesItCurrentWhenItExists) {
    // Five Deletes are more than the three characters of "A:\" need, so the typed path stands
    // alone in the field.
    ASSERT_TRUE(Run("A:", Keys({{Tab, Delete, Delete, Delete, Delete, Delete},
                                Typed("c:\\cdir"), {Enter, Esc}})));
    EXPECT_EQ(states.back().currentPath, "C:\\CDIR\\");
    EXPECT_EQ(volume.letter, 'C');
    EXPECT_EQ(states.back().listCount, 3u);
    // D: exists but the directory does not, so the box must end up on A: again, in the global
    // volume as well as in the path and the list.
    ASSERT_TRUE(Run("A:", Keys({{Tab, Delete, Delete, Delete, Delete, Delete},
                                Typed("d:\\nope"), {Enter, Esc}})));
    EXPECT_EQ(states.back().currentPath, "A:\\");
    EXPECT_EQ(states.back().curDirCluster, 0u);
    EXPECT_EQ(volume.letter, 'A');
    EXPECT_EQ(ItemText(LastScreen(), 0, 0), "A.TXT");
}

}  // namespace
}  // namespace dirboxtest
