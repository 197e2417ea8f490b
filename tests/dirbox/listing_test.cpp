// The list: what is loaded and shown, the highlight and the arrow keys, and
// the four lines under the list.
#include <gtest/gtest.h>

#include "core/mem.h"
#include "core/screen.h"
#include "core/str.h"
#include "dirbox/dirbox.h"
#include "dirbox/listing.h"
#include "dirbox_fixture.h"
#include "fat/buffers.h"
#include "pc/pc.h"

namespace dirboxtest {
namespace {

// A root slot written straight into a floppy image: the names mtools will
// not make (a blank inside the name part).
void PutRawEntry(const disktest::Image& floppy, const std::string& name11, std::uint8_t attribute) {
    const std::uint32_t rootLba = 19;  // 1 reserved sector, two FATs of 9
    // The root of this floppy spans 14 sectors of 16 slots, 224 in all. They are tried in disk
    // order, so the entry lands behind the ones already there.
    for (std::uint32_t lba = rootLba; lba < rootLba + 14; ++lba) {
        std::vector<std::uint8_t> sector = floppy.Sector(lba);
        for (std::size_t at = 0; at < 512; at += 32) {
            // A first byte of 0 marks a slot never used, which also ends a FAT directory. A
            // deleted slot has a nonzero first byte and is passed over.
            if (sector[at] != 0) continue;
            std::fill(sector.begin() + at, sector.begin() + at + 32, 0);
            std::copy(name11.begin(), name11.end(), sector.begin() + at);
            sector[at + 11] = attribute;
            floppy.WriteSector(lba, sector);
            return;
        }
    }
    // FAIL ends only this helper; the calling test goes on with the failure recorded.
    FAIL() << "root full";
}

// The floppy of the opening screen: a label, files and directories, a long
// name, a directory with an extension and a name with a blank inside.
disktest::Image MakeMixedFloppy(disktest::DiskImages& disks) {
    disktest::Image floppy = disks.Floppy("a.img", disktest::Floppy144, "BOXTEST");
    const std::string a = floppy.Volume();
    disks.PutFile(a, "/README.TXT", "read me\r\n");
    disks.PutFile(a, "/MAKEFILE", "all:\r\n");
    disks.Mmd(a, "/DOCS");
    disks.Mmd(a, "/FOO.BAR");
    disks.PutFile(a, "/FOOBAR", "not the directory\r\n");
    disks.PutFile(a, "/longfilename.text", "a long name\r\n");
    // The name is padded to exactly 8 + 3 characters without a dot. This comes last because the
    // entry takes the first free slot, which makes it the seventh item the list shows.
    PutRawEntry(floppy, "A B     TXT", 0x20);
    return floppy;
}

class ListingTest : public DirBoxTest {};

TEST_F(ListingTest, OpeningScreenOfAFloppyRoot) {
    const disktest::Image floppy = MakeMixedFloppy(disks);
    Start(&floppy, nullptr);
    // The golden picture is rendered from the whole captured screen, so cells the box leaves alone
    // need a known content first.
    ScrClear();
    ASSERT_TRUE(Run("A:", {Esc}));
    const golden::Cells& screen = ScreenAt(0);
    golden::Check(golden::Render("directory box at A:\\ (label, long name, FOO.BAR, A B.TXT)", screen),
                  CONFORM_GOLDEN_DIR "/opening-floppy-root.txt");

    // In directory order, the label and the long name's slots left out.
    const char* items[] = {"README.TXT", "MAKEFILE.", "DOCS", "FOOBAR", "FOOBAR.", "LONGFI~1.TEX", "AB.TXT"};
    // The expected texts fix how names are built: a directory gets no dot even with an extension
    // (FOO.BAR becomes FOOBAR), a file without an extension keeps its dot (FOOBAR.), and a blank
    // inside a name is dropped. The dot alone tells the two FOOBAR items apart.
    for (unsigned i = 0; i < std::size(items); ++i) EXPECT_EQ(ItemText(screen, i, 0), items[i]) << i;
    EXPECT_EQ(ItemText(screen, std::size(items), 0), "");
    EXPECT_EQ(states.at(0).listCount, std::size(items));
    // Markers: a directory's in 47h, a file's in 37h; the name in 1Fh.
    EXPECT_EQ(AttrAt(screen, ListRow + 2, ListColumn), 0x47);
    // An item is two marker cells, one gap cell in 00h and then the name, so the name starts at
    // offset 3.
    EXPECT_EQ(AttrAt(screen, ListRow + 1, ListColumn + 1), 0x37);
    EXPECT_EQ(AttrAt(screen, ListRow + 1, ListColumn + 2), 0x00);
    EXPECT_EQ(AttrAt(screen, ListRow + 1, ListColumn + 3), 0x1F);
    // The highlight covers the first item up to its last character.
    for (unsigned c = 0; c < 13; ++c) EXPECT_EQ(AttrAt(screen, ListRow, ListColumn + c), 0xC7) << c;
    // README.TXT has 10 characters, and 3 + 10 = 13 cells are highlighted, offsets 0 to 12. Offset
    // 13 is the first cell outside.
    EXPECT_EQ(AttrAt(screen, ListRow, ListColumn + 13), 0x00);
    EXPECT_EQ(LineText(screen, NameRow), "README.TXT");
    EXPECT_EQ(LineText(screen, PathRow), "A:\\");
    EXPECT_EQ(LineText(screen, TotalRow), "TOTALFILES :  7");
    EXPECT_EQ(LineText(screen, HintRow), "PRESS F2 FOR FILE PROPERTIES");
}

TEST_F(ListingTest, AnEmptyRootShowsNothingButTheHighlightsTwoCells) {
    const disktest::Image floppy = MakeFloppy();
    Start(&floppy, nullptr);
    // Two keys give two waits: one before Down and one after it, which shows that Down changed
    // nothing.
    ASSERT_TRUE(Run("A:", {Down, Esc}));
    for (const auto& wait : ui.waits) {
        const golden::Cells& screen = wait.screen;
        EXPECT_EQ(AttrAt(screen, ListRow, ListColumn), 0xC7);
        EXPECT_EQ(AttrAt(screen, ListRow, ListColumn + 1), 0xC7);
        EXPECT_EQ(AttrAt(screen, ListRow, ListColumn + 2), 0x00);
        EXPECT_EQ(TextAt(screen, ListRow, ListColumn, 67), std::string(67, ' '));
        EXPECT_EQ(LineText(screen, NameRow), "");
        EXPECT_EQ(LineText(screen, TotalRow), "TOTALFILES :  0");
    }
    // selIndex counts from 1 and stays 1 even with nothing listed, so here it names no entry.
    EXPECT_EQ(states.at(1).selIndex, 1u);
}

// The highlight, the name field and the selection at every wait agree.
void ExpectHighlightFollowsSelection(const std::vector<State>& states, const std::vector<uitest::Wait>& waits) {
    for (std::size_t k = 0; k < states.size(); ++k) {
        SCOPED_TRACE("wait " + std::to_string(k));
        const State& s = states[k];
        // firstShown counts the entries scrolled off to the left, 15 to a column. With firstShown
        // 15, column 3 and row 0 the sum is 15 + 45 + 0 + 1 = 61.
        EXPECT_EQ(s.selIndex, s.firstShown + 15u * s.selColumn + s.selRow + 1);
        EXPECT_GE(s.selIndex, 1u);
        EXPECT_LE(s.selIndex, s.listCount);
        const golden::Cells& screen = waits[k].screen;
        const unsigned row = ListRow + s.selRow;
        const unsigned column = ListColumn + ItemCells * s.selColumn;
        EXPECT_EQ(DirBoxTest::AttrAt(screen, row, column), 0xC7);
        for (unsigned r = 0; r < 15; ++r) {
            for (unsigned c = 0; c < 4; ++c) {
                // Every other item position, filled or blank, must have lost the highlight; a move
                // that fails to repaint the old item is caught here.
                if (r == s.selRow && c == s.selColumn) continue;
                EXPECT_NE(DirBoxTest::AttrAt(screen, ListRow + r, ListColumn + ItemCells * c), 0xC7) << r << "," << c;
            }
        }
        EXPECT_EQ(DirBoxTest::LineText(screen, NameRow), DirBoxTest::ItemText(screen, s.selRow, s.selColumn));
    }
}

// 61 entries in a FAT16 subdirectory: ".", "..", F0000001.TXT to F0000059.TXT.
class ArrowTest : public DirBoxTest {
protected:
    void SetUp() override {
        hardDisk = MakeHardDisk();
        disks.Mmd(VolumeOf(hardDisk, 'C'), "/MANY");
        // The 59 files and the two dot entries make 61, one more than the 4 columns of 15 can
        // show, so the last entry is reachable only by scrolling.
        PutManyFiles(VolumeOf(hardDisk, 'C'), "/MANY", 59);
        Start(nullptr, &hardDisk);
    }
    disktest::Image hardDisk;
};

struct ArrowCase {
    const char* name;
    std::vector<pc::KeyCode> keys;
    // The braces fill the members in this order. listCount is not part of a case; the test
    // compares it with 61 directly.
    State last;  // firstShown, selColumn, selRow, selIndex
};

TEST_F(ArrowTest, MoveAcrossColumnsAndPastOnePage) {
    // Scrolling shifts the view by a whole column, so firstShown goes from 0 to 15 and back. Right
    // needs an entry 15 further on: from item 46 it reaches 61, but from item 50 it would need 65
    // and stays put.
    const ArrowCase cases[] = {
        {"down the first column onto the second", Repeat(Down, 15), {0, 1, 0, 16}},
        {"down to the 60th item", Repeat(Down, 59), {0, 3, 14, 60}},
        {"down past the 60th scrolls one column", Repeat(Down, 60), {15, 3, 0, 61}},
        {"down on the last item does nothing", Repeat(Down, 61), {15, 3, 0, 61}},
        {"up from the scrolled top row", Keys({Repeat(Down, 60), {Up}}), {15, 2, 14, 60}},
        {"up on the first item does nothing", {Up}, {0, 0, 0, 1}},
        {"up at the top of the first column scrolls back",
         Keys({Repeat(Down, 60), Repeat(Left, 3), {Up}}), {0, 0, 14, 15}},
        {"right moves one column", {Right, Right}, {0, 2, 0, 31}},
        {"right from the last column scrolls", Repeat(Right, 4), {15, 3, 0, 61}},
        {"right with fewer than 15 following does nothing", Keys({Repeat(Down, 49), {Right}}), {0, 3, 4, 50}},
        {"left moves one column", Keys({Repeat(Right, 3), {Left}}), {0, 2, 0, 31}},
        {"left in the first column scrolls back", Keys({Repeat(Right, 4), Repeat(Left, 4)}), {0, 0, 0, 1}},
        {"left on the first page's first column does nothing", {Left}, {0, 0, 0, 1}},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<pc::KeyCode> keys = c.keys;
        keys.push_back(Esc);
        ASSERT_TRUE(Run("C:\\MANY", keys));
        // The last state was taken at the wait that Esc answered, after all keys of the case had
        // their effect.
        const State& s = states.back();
        EXPECT_EQ(s.listCount, 61u);
        EXPECT_EQ(s.firstShown, c.last.firstShown);
        EXPECT_EQ(s.selColumn, c.last.selColumn);
        EXPECT_EQ(s.selRow, c.last.selRow);
        EXPECT_EQ(s.selIndex, c.last.selIndex);
        ExpectHighlightFollowsSelection(states, ui.waits);
    }
}

TEST_F(ArrowTest, AScrolledPageShowsTheShiftedColumns) {
    ASSERT_TRUE(Run("C:\\MANY", Keys({Repeat(Down, 60), {Esc}})));
    const golden::Cells& screen = LastScreen();
    // Entries 1 and 2 are the dot entries, so entry n is file n - 2. With 15 entries scrolled off,
    // the top left item is entry 16, file 14.
    EXPECT_EQ(ItemText(screen, 0, 0), "F0000014.TXT");  // entry 16
    EXPECT_EQ(ItemText(screen, 14, 2), "F0000058.TXT"); // entry 60
    EXPECT_EQ(ItemText(screen, 0, 3), "F0000059.TXT");  // entry 61
    EXPECT_EQ(ItemText(screen, 1, 3), "");
    EXPECT_EQ(LineText(screen, NameRow), "F0000059.TXT");
    // The total leaves out "." and "..", though both are listed and can be selected: 61 entries,
    // 59 counted.
    EXPECT_EQ(LineText(screen, TotalRow), "TOTALFILES :  59");
}

TEST_F(ListingTest, TheTotalIsGroupedInTheRootAndInASubdirectory) {
    const disktest::Image hardDisk = MakeHardDisk();
    const std::string c = VolumeOf(hardDisk, 'C');
    PutManyFiles(c, "/", 1233, "R");  // and SUB: 1234 entries
    disks.Mmd(c, "/SUB");
    PutManyFiles(c, "/SUB", 1000, "S");
    Start(nullptr, &hardDisk);
    ASSERT_TRUE(Run("C:\\", {Esc}));
    EXPECT_EQ(LineText(LastScreen(), TotalRow), "TOTALFILES :  1.234");
    ASSERT_TRUE(Run("C:\\SUB\\", {Esc}));
    // The subdirectory lists 1000 files and the two dot entries, and its total again drops those
    // two. The root has no dot entries, so its total of 1234 takes in SUB and nothing is
    // subtracted.
    EXPECT_EQ(states.back().listCount, 1002u);
    EXPECT_EQ(LineText(LastScreen(), TotalRow), "TOTALFILES :  1.000");
}

// The loads themselves, on a sector buffer filled by the test.
class LoadTest : public DirBoxTest {
protected:
    void SetUp() override {
        floppy = MakeFloppy();
        Start(&floppy, nullptr);
        Dword size = 0;
        MemAlloc(DirBoxListingA, DirBoxListingB, DirBoxListingC, listingSeg, size);
        // A fatal failure in SetUp keeps the test body from running, so no load is tried into
        // segment 0.
        ASSERT_NE(listingSeg, 0u);
    }
    void TearDown() override { MemFree(listingSeg); }
    void PutSlot(Dword offset, const std::string& name11, Byte attribute) {
        // The offset is split into paragraphs and a remainder below 16, so slots beyond the reach
        // of one segment's offsets work too and off + i cannot wrap. Offset FFE0h becomes segment
        // + FFEh, offset 0.
        const Word seg = static_cast<Word>(sectorBufferSeg + (offset >> 4));
        const Word off = static_cast<Word>(offset & 0xF);
        // All 32 bytes are cleared first, so nothing of an earlier slot survives behind the name
        // and attribute.
        for (Word i = 0; i < 32; ++i) pc::poke8(seg, static_cast<Word>(off + i), 0);
        for (Word i = 0; i < 11; ++i) pc::poke8(seg, static_cast<Word>(off + i), static_cast<Byte>(name11[i]));
        pc::poke8(seg, static_cast<Word>(off + 11), attribute);
    }
    disktest::Image floppy;
};

TEST_F(LoadTest, NothingLoadedCountsNothingWhateverTheBufferHolds) {
    PutSlot(0, "STALE   TXT", 0x20);
    EXPECT_EQ(DirBoxCountValid(static_cast<Word>(sectorBufferSeg), 0), 0u);
    // The second argument is a length in bytes. 31 bytes hold no whole slot, 32 hold one.
    EXPECT_EQ(DirBoxCountValid(static_cast<Word>(sectorBufferSeg), 31), 0u);
    EXPECT_EQ(DirBoxCountValid(static_cast<Word>(sectorBufferSeg), 32), 1u);
}

TEST_F(LoadTest, LabelsAndLongNameSlotsAreNotListed) {
    PutSlot(0, "BOXTEST    ", 0x08);
    PutSlot(32, "AB C D E F ", 0x0F);
    PutSlot(64, "KEPT    TXT", 0x20);
    const Word seg = static_cast<Word>(sectorBufferSeg);
    ASSERT_EQ(DirBoxCountValid(seg, 96), 1u);
    // The count comes first because the compacting pass is handed it. The kept entry moves from
    // slot 2 to the front of the listing.
    DirBoxCompact(seg, 96, listingSeg, 1);
    EXPECT_EQ(DirBoxEntryByte(0, 0), 'K');
    // One entry takes 32 bytes, so the zero word that ends the listing stands at byte 32.
    EXPECT_EQ(pc::peek16(static_cast<Word>(listingSeg), 32), 0);
}

TEST_F(LoadTest, AWholeSegmentOfEntriesFillsTheListingWithoutWrapping) {
    // 64 KB is 2048 slots of 32 bytes. The length needs a Dword, as 10000h in a Word would be 0.
    const Dword bytes = 0x10000;
    // Only the first slot differs, so a write that wrapped to the start of the listing would show
    // as a lost F.
    for (Dword offset = 0; offset < bytes; offset += 32) PutSlot(offset, offset == 0 ? "FIRST   TXT" : "ENTRY   TXT", 0x20);
    const Word seg = static_cast<Word>(sectorBufferSeg);
    const Dword count = DirBoxCountValid(seg, bytes);
    ASSERT_EQ(count, DirBoxListingCapacity);
    // The place of the end mark is filled with a nonzero word beforehand, so the zero found there
    // later must have been written by DirBoxCompact.
    pc::poke16(static_cast<Word>(listingSeg + 0x1000), 0, 0xAAAA);
    DirBoxCompact(seg, bytes, listingSeg, count);
    // The zero word after entry 2047 lies 64 KB into the block, not at its start.
    EXPECT_EQ(DirBoxEntryByte(0, 0), 'F');
    // Entry numbers count from 0 here, unlike selIndex, so 2047 is the last of 2048.
    EXPECT_EQ(DirBoxEntryByte(2047, 0), 'E');
    EXPECT_EQ(pc::peek16(static_cast<Word>(listingSeg + 0x1000), 0), 0);
}

}  // namespace
}  // namespace dirboxtest
