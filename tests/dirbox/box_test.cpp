// The box: entering and leaving directories, choosing a file from the list
// or by name, switching drives, closing, and the limits of its paths.
#include <gtest/gtest.h>

#include <cstring>

#include "core/mem.h"
#include "core/variant.h"
#include "dirbox/dirbox.h"
#include "dirbox/listing.h"
#include "dirbox_fixture.h"
#include "fat/dir_entry.h"
#include "fat/path.h"
#include "fat/volume.h"
#include "programs/variants.h"
#include "windows/window.h"

namespace dirboxtest {
namespace {

// A floppy with DOCS (two files and SUB) and a file in the root.
class BoxTest : public DirBoxTest {
protected:
    void SetUp() override {
        floppy = MakeFloppy();
        const std::string a = floppy.Volume();
        disks.PutFile(a, "/MAKEFILE", "all:\r\n");
        disks.Mmd(a, "/DOCS");
        disks.PutFile(a, "/DOCS/X.TXT", "x\r\n");
        disks.PutFile(a, "/DOCS/YY.TXT", "yy\r\n");
        disks.Mmd(a, "/DOCS/SUB");
        disks.PutFile(a, "/DOCS/SUB/Z.TXT", "z\r\n");
    }
    disktest::Image floppy;
};

struct Step {
    pc::KeyCode key;
    const char* path;       // after the key
    std::uint32_t selIndex;
    std::uint32_t listCount;
};

// The root holds MAKEFILE and DOCS; DOCS ".", "..", X.TXT, YY.TXT and SUB.
TEST_F(BoxTest, EnterAndBackspaceMoveThroughDirectories) {
    const Step steps[] = {
        {Down, "A:\\", 2, 2},
        {F2, "A:\\", 2, 2},                // nothing
        {Enter, "A:\\DOCS\\", 1, 5},        // a directory
        {Enter, "A:\\DOCS\\", 1, 5},        // "." reads it again
        {Down, "A:\\DOCS\\", 2, 5},
        {Enter, "A:\\", 1, 2},              // ".."
        {Down, "A:\\", 2, 2},
        {Enter, "A:\\DOCS\\", 1, 5},
        {Down, "A:\\DOCS\\", 2, 5},
        {Down, "A:\\DOCS\\", 3, 5},
        {Down, "A:\\DOCS\\", 4, 5},
        {Down, "A:\\DOCS\\", 5, 5},
        {Enter, "A:\\DOCS\\SUB\\", 1, 3},
        {Backspace, "A:\\DOCS\\", 1, 5},
        {Backspace, "A:\\", 1, 2},
        {Backspace, "A:\\", 1, 2},          // nothing in the root
    };
    Start(&floppy, nullptr);
    std::vector<pc::KeyCode> keys;
    for (const Step& step : steps) keys.push_back(step.key);
    keys.push_back(Esc);
    ASSERT_TRUE(Run("A:", keys));
    ASSERT_EQ(states.size(), std::size(steps) + 1);
    for (std::size_t k = 0; k < std::size(steps); ++k) {
        SCOPED_TRACE("after key " + std::to_string(k));
        const State& s = states[k + 1];
        EXPECT_EQ(s.currentPath, steps[k].path);
        EXPECT_EQ(s.selIndex, steps[k].selIndex);
        EXPECT_EQ(s.listCount, steps[k].listCount);
        EXPECT_EQ(s.curDirCluster == 0, std::strcmp(steps[k].path, "A:\\") == 0);
        EXPECT_EQ(LineText(ScreenAt(k + 1), PathRow), steps[k].path);
    }
    EXPECT_EQ(ScreenAt(2), ScreenAt(1));  // F2 changed nothing
    const golden::Cells& docs = ScreenAt(3);
    EXPECT_EQ(ItemText(docs, 0, 0), ".");
    EXPECT_EQ(AttrAt(docs, ListRow + 1, ListColumn), 0x47);
    EXPECT_EQ(ItemText(docs, 1, 0), "..");
    EXPECT_EQ(ItemText(docs, 4, 0), "SUB");
    EXPECT_EQ(LineText(docs, TotalRow), "TOTALFILES :  3");
    EXPECT_EQ(LineText(docs, NameRow), ".");
    EXPECT_EQ(ScreenAt(4), docs);                              // "." changed nothing
    EXPECT_EQ(ScreenAt(std::size(steps)), ScreenAt(std::size(steps) - 1));  // Backspace in the root
}

TEST_F(BoxTest, EnterOnAFileChoosesItAndPutsTheScreenBack) {
    Start(&floppy, nullptr);
    ui.FillScreen();
    const golden::Cells before = ui.Screen();
    const std::vector<std::uint8_t> blocks = ui.BlockTable();
    ASSERT_TRUE(Run("A:\\DOCS", {Down, Down, Down, Enter}));
    EXPECT_EQ(chosenFlag, 1);
    EXPECT_EQ(ChosenPath(), "A:\\DOCS\\YY.TXT");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&entryRecord), 11), "YY      TXT");
    EXPECT_EQ(entryRecord.size, 4u);
    EXPECT_EQ(entryRecord.attribute, 0x20);
    EXPECT_NE(DirFirstCluster(entryRecord), 0u);
    EXPECT_EQ(windowCount, 0);
    EXPECT_EQ(ui.Screen(), before);
    EXPECT_EQ(ui.BlockTable(), blocks);
    EXPECT_EQ(CurrentPath(), "A:\\DOCS\\");
}

// A start path with '/': the names stand between '\' in currentPath, so
// Backspace cuts one off. Without the '\' after its drive it opens the root,
// as the walk took it.
TEST_F(BoxTest, AStartPathIsKeptWithBackslashes) {
    Start(&floppy, nullptr);
    ASSERT_TRUE(Run("a:/docs/sub", {Backspace, Esc}));
    EXPECT_EQ(states[0].currentPath, "A:\\DOCS\\SUB\\");
    EXPECT_EQ(states[0].listCount, 3u);
    EXPECT_EQ(states[1].currentPath, "A:\\DOCS\\");
    EXPECT_EQ(states[1].listCount, 5u);
    ASSERT_TRUE(Run("A:DOCS", {Esc}));
    EXPECT_EQ(states[0].currentPath, "A:\\");
    EXPECT_EQ(states[0].curDirCluster, 0u);
    EXPECT_EQ(states[0].listCount, 2u);
}

// A start path that names a file names no directory: the box opens at the
// root, never listing one directory under another one's path.
TEST_F(BoxTest, AStartPathNamingAFileOpensTheRoot) {
    Start(&floppy, nullptr);
    for (const char* start : {"A:\\DOCS\\X.TXT", "A:\\DOCS\\X.TXT\\", "A:\\MAKEFILE."}) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(Run(start, {Esc}));
        EXPECT_EQ(states[0].currentPath, "A:\\");
        EXPECT_EQ(states[0].curDirCluster, 0u);
        EXPECT_EQ(states[0].listCount, 2u);
    }
}

TEST_F(BoxTest, AFileWithoutExtensionIsChosenWithItsDot) {
    Start(&floppy, nullptr);
    ASSERT_TRUE(Run("a:", {Enter}));
    EXPECT_EQ(ChosenPath(), "A:\\MAKEFILE.");
    EXPECT_EQ(LineText(ScreenAt(0), NameRow), "MAKEFILE.");
}

TEST_F(BoxTest, EscClosesWithNothingChosenAndEveryBlockFreed) {
    const std::vector<pc::KeyCode> ways[] = {
        {Esc},                    // in the list
        {Tab, Esc},               // in the name field
        {F1, Esc},
        {Tab, Tab, Esc},          // in the drive selector
        {Tab, F1, Esc},
    };
    Start(&floppy, nullptr);
    ui.FillScreen();
    const golden::Cells before = ui.Screen();
    const std::vector<std::uint8_t> blocks = ui.BlockTable();
    for (const auto& keys : ways) {
        SCOPED_TRACE(keys.size());
        ASSERT_TRUE(Run("A:\\DOCS\\", keys));
        EXPECT_EQ(chosenFlag, 0);
        EXPECT_EQ(windowCount, 0);
        EXPECT_EQ(menuBarRows, 0);
        EXPECT_EQ(ui.BlockTable(), blocks);
        EXPECT_EQ(ui.Screen(), before);
        EXPECT_EQ(listingSeg, 0u);
        EXPECT_EQ(selIndex, 1u);
        EXPECT_EQ(listCount, 0u);
    }
}

TEST_F(BoxTest, MenuBarRowsAreZeroWhileOpenAndRestoredAfter) {
    Start(&floppy, nullptr);
    menuBarRows = 2;
    ASSERT_TRUE(Run("A:", {Esc}));
    EXPECT_EQ(menuBarRows, 2);
    // The name field's frame sits under the list as with no menu bar.
    EXPECT_EQ(LineText(ScreenAt(0), NameRow), "MAKEFILE.");
    menuBarRows = 0;
}

TEST_F(BoxTest, WithoutRoomForTheListingTheBoxClosesAtOnce) {
    Start(&floppy, nullptr);
    // Take blocks until less than the listing's 65,552 bytes are left.
    std::vector<Dword> taken;
    for (;;) {
        Dword seg = 0, size = 0;
        MemAlloc(4096, 1, 1, seg, size);
        if (seg == 0) break;
        taken.push_back(seg);
    }
    for (int i = 0; i < 8 && !taken.empty(); ++i) {
        MemFree(taken.back());
        taken.pop_back();
    }
    const std::vector<std::uint8_t> blocks = ui.BlockTable();
    const golden::Cells before = ui.Screen();
    ASSERT_TRUE(Run("A:", {}));
    EXPECT_TRUE(ui.waits.empty());
    EXPECT_EQ(chosenFlag, 0);
    EXPECT_EQ(windowCount, 0);
    EXPECT_EQ(listingSeg, 0u);
    EXPECT_EQ(ui.BlockTable(), blocks);
    EXPECT_EQ(ui.Screen(), before);
    for (Dword seg : taken) MemFree(seg);
}

// The name field holds the highlighted item's text; these keys clear it.
std::vector<pc::KeyCode> ClearedField(unsigned length) { return Repeat(Delete, length); }

struct TypedCase {
    const char* typed;
    bool chosen;
    const char* path;  // chosenPath when chosen, else currentPath
};

// Typed in the name field of A:\DOCS\ (holding "."), then the main Enter.
TEST_F(BoxTest, ATypedNameChoosesAFileOrEntersADirectory) {
    const TypedCase cases[] = {
        {"read me.txt", true, "A:\\DOCS\\README.TXT"},   // need not exist
        {"x.txt", true, "A:\\DOCS\\X.TXT"},
        {"sub", false, "A:\\DOCS\\SUB\\"},
        {"sub\\", false, "A:\\DOCS\\SUB\\"},              // no second '\'
        {"a:\\docs\\sub\\", false, "A:\\DOCS\\SUB\\"},
        {"A:", false, "A:\\"},
        {"a:/docs/sub", false, "A:\\DOCS\\SUB\\"},            // '/' kept as '\'
        {"a:docs", false, "A:\\DOCS\\"},
        {"nope", false, "A:\\DOCS\\"},                    // missing: stays
        {"a:\\nope\\sub", false, "A:\\DOCS\\"},
        {"z:\\docs", false, "A:\\DOCS\\"},                // no such drive
        {".", false, "A:\\DOCS\\"},                       // navigates, never chosen
        {".\\", false, "A:\\DOCS\\"},
        {"..", false, "A:\\"},
        {"..\\", false, "A:\\"},
        {"sub\\..", false, "A:\\DOCS\\"},
        {"a:\\..", false, "A:\\"},
    };
    Start(&floppy, nullptr);
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.typed);
        chosenFlag = 0;
        std::vector<pc::KeyCode> keys = Keys({{Tab}, ClearedField(1), Typed(c.typed), {Enter}});
        if (!c.chosen) keys.push_back(Esc);
        ASSERT_TRUE(Run("A:\\DOCS\\", keys));
        EXPECT_EQ(chosenFlag, c.chosen ? 1 : 0);
        if (c.chosen) {
            EXPECT_EQ(ChosenPath(), c.path);
            continue;
        }
        EXPECT_EQ(CurrentPath(), c.path);
        const State& last = states.back();
        EXPECT_EQ(last.currentPath, c.path);
        EXPECT_EQ(last.selIndex, 1u);
        EXPECT_EQ(LineText(LastScreen(), PathRow), c.path);
        EXPECT_EQ(last.listCount, std::strcmp(c.path, "A:\\") == 0 ? 2u : std::strcmp(c.path, "A:\\DOCS\\") == 0 ? 5u : 3u);
        EXPECT_EQ(volume.letter, 'A');
    }
}

TEST_F(BoxTest, TabAndEnterTakeTheHighlightedItemsText) {
    Start(&floppy, nullptr);
    ASSERT_TRUE(Run("A:", {Tab, Enter}));
    EXPECT_EQ(chosenFlag, 1);
    EXPECT_EQ(ChosenPath(), "A:\\MAKEFILE.");
    chosenFlag = 0;
    ASSERT_TRUE(Run("A:", {Down, Tab, Enter, Esc}));
    EXPECT_EQ(chosenFlag, 0);
    EXPECT_EQ(states.back().currentPath, "A:\\DOCS\\");
}

TEST_F(BoxTest, TheKeypadEnterInTheNameFieldGoesBackToTheList) {
    Start(&floppy, nullptr);
    ASSERT_TRUE(Run("A:", {Down, Tab, KeypadEnter, Esc}));
    EXPECT_EQ(chosenFlag, 0);
    const State& last = states.back();
    EXPECT_EQ(last.currentPath, "A:\\");
    EXPECT_EQ(last.selIndex, 2u);
    EXPECT_EQ(AttrAt(LastScreen(), ListRow + 1, ListColumn), 0xC7);
}

TEST_F(BoxTest, TheHighlightIsOffWhileTheNameFieldHasTheFocus) {
    Start(&floppy, nullptr);
    ASSERT_TRUE(Run("A:", {Tab, Esc}));
    EXPECT_EQ(AttrAt(ScreenAt(1), ListRow, ListColumn), 0x37);
    EXPECT_EQ(AttrAt(ScreenAt(1), ListRow, ListColumn + 3), 0x1F);
}

TEST_F(DirBoxTest, AnEmptyListIgnoresItsKeysButNotTabF1OrEsc) {
    const disktest::Image empty = MakeFloppy();
    Start(&empty, nullptr);
    ASSERT_TRUE(Run("A:", {Down, Up, Left, Right, Enter, Delete, F2, Backspace, F1, Esc}));
    ASSERT_EQ(ui.waits.size(), 10u);
    for (std::size_t k = 1; k < 9; ++k) EXPECT_EQ(ScreenAt(k), ScreenAt(0)) << k;
    EXPECT_TRUE(ui.waits[9].cursorShown);  // the name field has the focus
    EXPECT_EQ(states[8].selIndex, 1u);
    EXPECT_EQ(states[8].listCount, 0u);
}

// With one drive the selector's list has an empty second line, where its
// bar starts: taking it names no drive, and the box stays where it was.
TEST_F(BoxTest, TheSelectorsEmptyLineChangesNothing) {
    Start(&floppy, nullptr);
    ASSERT_TRUE(Run("A:\\DOCS", {Down, Tab, Tab, Down, Enter, Enter, Esc}));
    const State& last = states.back();
    EXPECT_EQ(last.currentPath, "A:\\DOCS\\");
    EXPECT_NE(last.curDirCluster, 0u);
    EXPECT_EQ(last.selIndex, 2u);
    EXPECT_EQ(last.listCount, 5u);
    EXPECT_EQ(AttrAt(LastScreen(), ListRow + 1, ListColumn), 0xC7);
}

// Nested directories ABCDEFGH: 17 levels make a currentPath of 156
// characters, an 18th would pass the 163 it may hold.
TEST_F(BoxTest, APathThatWouldNotFitIsRefused) {
    std::string dos;
    for (int level = 0; level < 18; ++level) {
        dos += "/ABCDEFGH";
        disks.Mmd(floppy.Volume(), dos);
    }
    Start(&floppy, nullptr);
    std::string start = "A:";
    for (int level = 0; level < 17; ++level) start += "\\ABCDEFGH";
    ASSERT_EQ(start.size() + 1, 156u);
    // ".", ".." and ABCDEFGH: Enter on the last is refused.
    ASSERT_TRUE(Run(start, {Down, Down, Enter, Esc}));
    EXPECT_EQ(states.back().currentPath, start + "\\");
    EXPECT_EQ(states.back().listCount, 3u);
    EXPECT_EQ(states.back().selIndex, 3u);
    // 156 + 28 typed characters would pass chosenPath's 183.
    ASSERT_TRUE(Run(start, Keys({{Tab, Delete}, Typed("ABCDEFGHIJKLMNOPQRSTUVWXY.TX"), {Enter, Esc}})));
    EXPECT_EQ(chosenFlag, 0);
    EXPECT_EQ(states.back().currentPath, start + "\\");
    ASSERT_TRUE(Run(start, Keys({{Tab, Delete}, Typed("ABCDEFGHIJKLMNOPQRSTUVWX.TX"), {Enter}})));
    EXPECT_EQ(chosenFlag, 1);
    EXPECT_EQ(ChosenPath().size(), 183u);
}

// At the edge: a directory ABCDEFG would make a currentPath of 164
// characters with its final '\\', one more than it may hold; ABCDEF makes 163.
TEST_F(BoxTest, ADirectoryIsEnteredOnlyWhenThePathWithItsBackslashFits) {
    std::string dos;
    for (int level = 0; level < 17; ++level) dos += "/ABCDEFGH";
    std::string made;
    for (int level = 0; level < 17; ++level) {
        made += "/ABCDEFGH";
        disks.Mmd(floppy.Volume(), made);
    }
    disks.Mmd(floppy.Volume(), dos + "/ABCDEFG");
    disks.Mmd(floppy.Volume(), dos + "/ABCDEF");
    Start(&floppy, nullptr);
    std::string start = "A:";
    for (int level = 0; level < 17; ++level) start += "\\ABCDEFGH";
    start += "\\";
    ASSERT_EQ(start.size(), 156u);
    // ".", "..", ABCDEFG, ABCDEF.
    ASSERT_TRUE(Run(start, {Down, Down, Enter, Down, Enter, Esc}));
    EXPECT_EQ(states[3].currentPath, start);
    EXPECT_EQ(states[3].listCount, 4u);
    EXPECT_EQ(states[5].currentPath, start + "ABCDEF\\");
    EXPECT_EQ(states[5].currentPath.size(), 163u);
    EXPECT_EQ(states[5].listCount, 2u);
}

// A directory FOO.BAR beside a file FOOBAR: the list shows both as FOOBAR,
// Enter goes into the directory by its own name.
TEST_F(BoxTest, ADirectoryWithAnExtensionIsEnteredByItsOwnName) {
    disks.Mmd(floppy.Volume(), "/FOO.BAR");
    disks.PutFile(floppy.Volume(), "/FOO.BAR/IN.TXT", "in\r\n");
    disks.PutFile(floppy.Volume(), "/FOOBAR", "file\r\n");
    Start(&floppy, nullptr);
    // MAKEFILE, DOCS, FOO.BAR, FOOBAR.
    ASSERT_TRUE(Run("A:", {Down, Down, Enter, Down, Down, Enter}));
    EXPECT_EQ(ItemText(ScreenAt(0), 2, 0), "FOOBAR");
    EXPECT_EQ(ItemText(ScreenAt(0), 3, 0), "FOOBAR.");
    EXPECT_EQ(states[3].currentPath, "A:\\FOO.BAR\\");
    EXPECT_EQ(states[3].listCount, 3u);
    EXPECT_EQ(ChosenPath(), "A:\\FOO.BAR\\IN.TXT");
}

// Inside A:\\FOO.BAR\\ the path has a '.' before anything is typed: a typed
// "." (Tab and Enter on the "." item), "..", or a directory is no file name.
TEST_F(BoxTest, InADirectoryWithAnExtensionTypedDotsAndDirectoriesAreNeverChosen) {
    disks.Mmd(floppy.Volume(), "/FOO.BAR");
    disks.Mmd(floppy.Volume(), "/FOO.BAR/SUB");
    Start(&floppy, nullptr);
    // MAKEFILE, DOCS, FOO.BAR; in it ".", "..", SUB.
    const std::vector<pc::KeyCode> ways[] = {
        {Down, Down, Enter, Tab, Enter, Esc},
        {Down, Down, Enter, Down, Down, Tab, Enter, Esc},
        Keys({{Down, Down, Enter, Down, Down, Enter, Tab, Delete}, Typed(".."), {Enter, Esc}}),
    };
    const char* shown[] = {"A:\\FOO.BAR\\", "A:\\FOO.BAR\\", "A:\\FOO.BAR\\SUB\\"};
    for (std::size_t k = 0; k < std::size(ways); ++k) {
        SCOPED_TRACE(k);
        chosenFlag = 0;
        ASSERT_TRUE(Run("A:", ways[k]));
        EXPECT_EQ(chosenFlag, 0);
        EXPECT_EQ(states.back().currentPath, shown[k]);
    }
}

// conform-a keeps the capacity 255 for the name field and the three lines.
TEST_F(BoxTest, TheLinesShowAsMuchOfAPathAsTheirCapacity) {
    std::string dos, start = "A:";
    for (int level = 0; level < 4; ++level) {
        dos += "/ABCDEFGH";
        disks.Mmd(floppy.Volume(), dos);
        start += "\\ABCDEFGH";
    }
    Start(&floppy, nullptr);
    ASSERT_TRUE(Run(start, {Esc}));
    EXPECT_EQ(nameField.control.capacity, 30);
    EXPECT_EQ(LineText(ScreenAt(0), PathRow), (start + "\\").substr(0, 30));
    const BuildVariant* before = buildVariant;
    buildVariant = &conformAVariant;
    ASSERT_TRUE(Run(start, {Esc}));
    buildVariant = before;
    EXPECT_EQ(nameField.control.capacity, 255);
    EXPECT_EQ(pathLine.control.capacity, 255);
    EXPECT_EQ(driveCombo.capacity, 30);
    EXPECT_EQ(LineText(ScreenAt(0), PathRow), start + "\\");
}

}  // namespace
}  // namespace dirboxtest
