/*
 * Runs the directory box over FAT disk images with scripted keys and reads the outcome back from
 * its globals and recorded screens. A test makes an image, fills it through the disk tools, calls
 * Start once and then Run as often as it likes. The box keeps its state in globals that outlive a
 * test, so the constructor resets them, while Run empties only the list of recorded states. The
 * text helpers decode screen cells, which hold a character in the low byte and an attribute in the
 * high byte.
 */
#include "dirbox_fixture.h"

#include <filesystem>
#include <fstream>

#include "core/str.h"
#include "dirbox/dirbox.h"
#include "dirbox/listing.h"
#include "fat/buffers.h"
#include "fat/drive_table.h"
#include "fat/path.h"
#include "pc/ascii_keys.h"
#include "windows/window.h"

namespace dirboxtest {

namespace {

std::string CrText(const Byte* text, std::size_t size) {
    std::string s;
    for (std::size_t i = 0; i < size && text[i] != CR; ++i) s += static_cast<char>(text[i]);
    return s;
}

// What a box left behind when an earlier test stopped it with its window open.
void ForgetEarlierRuns() {
    windowCount = 0;
    for (WindowRecord*& entry : windowTable) entry = nullptr;
    menuBarRows = 0;
    chosenFlag = 0;
    listingSeg = 0;
    listCount = 0;
    DirBoxResetSelection();
}

}  // namespace

DirBoxTest::DirBoxTest() {
    ForgetEarlierRuns();
    auto recordScreen = ui.m.onKeyWait;
    // Wraps the handler already installed instead of replacing it, so both records grow at the
    // same wait. The state goes in first and is kept even if the wrapped handler throws.
    ui.m.onKeyWait = [this, recordScreen](pc::Machine& m) {
        states.push_back({firstShown, selColumn, selRow, selIndex, listCount, curDirCluster, CurrentPath()});
        recordScreen(m);
    };
}

disktest::Image DirBoxTest::MakeFloppy(const std::string& label) {
    return disks.Floppy("a.img", disktest::Floppy144, label);
}

disktest::Image DirBoxTest::MakeHardDisk() {
    // The extended partition starts where the first one ends (63 + 40000 = 40063), and the logical
    // drive 63 sectors into it. One sector per cluster keeps the second volume above the 65525
    // clusters FAT32 needs; at four, 140000 sectors would give at most 35000.
    return disks.HardDisk("c.img", 200000, {
        {.start = 63, .size = 40000, .bootable = true, .fat = {.bits = 16, .rootEntries = 1536}},
        {.start = 40063, .extended = true},
        {.start = 40126, .size = 140000, .type = 0x0C, .logical = true, .fat = {.bits = 32, .sectorsPerCluster = 1}},
    });
}

std::string DirBoxTest::VolumeOf(const disktest::Image& image, char letter) {
    // The extended entry is not counted, so D: is volume 1 although it stands third in
    // MakeHardDisk's list.
    return image.Volume(letter == 'D' ? 1 : 0);
}

void DirBoxTest::Start(const disktest::Image* floppy, const disktest::Image* hardDisk) {
    if (floppy) disktest::Attach(ui.m, 0x00, *floppy);
    if (hardDisk) disktest::Attach(ui.m, 0x80, *hardDisk);
    // The drives must be attached by now, since the drive table is built from them.
    ASSERT_EQ(VolSetup(), 1);
}

bool DirBoxTest::Run(const std::string& startPath, std::vector<pc::KeyCode> keys) {
    states.clear();
    ui.Script(std::move(keys));
    std::vector<Byte> path(startPath.begin(), startPath.end());
    path.push_back(CR);
    path.push_back(CR);  // room for the '\' the box appends
    try {
        DirBoxRun(Str{path.data(), static_cast<Word>(path.size())});
    } catch (const pc::RunStopped&) {
        return false;
    }
    return true;
}

void DirBoxTest::PutManyFiles(const std::string& volume, const std::string& dosDir, unsigned count,
                              const std::string& stem, const std::string& extension) {
    const std::filesystem::path dir = disks.dir() / ("many-" + stem);
    std::filesystem::create_directories(dir);
    for (unsigned i = 1; i <= count; ++i) {
        std::string number = std::to_string(i);
        // Pads to eight characters: stem "F" and 13 give five zeros, hence F0000013. Stem and
        // number together must not exceed eight, or the unsigned subtraction wraps.
        number.insert(0, 8 - stem.size() - number.size(), '0');
        std::ofstream(dir / (stem + number + "." + extension));
    }
    disks.Run("MTOOLSRC=/dev/null MTOOLS_SKIP_CHECK=1 mcopy -i '" + volume + "' '" + dir.string() + "'/* '::" +
              dosDir + "'");
    // Without this, a later call with the same stem and a smaller count would copy the earlier
    // files too.
    std::filesystem::remove_all(dir);
}

std::string DirBoxTest::TextAt(const golden::Cells& screen, unsigned row, unsigned column, unsigned n) {
    std::string s;
    for (unsigned i = 0; i < n; ++i) s += static_cast<char>(golden::CellAt(screen, row, column + i) & 0xFF);
    return s;
}

std::string DirBoxTest::LineText(const golden::Cells& screen, unsigned row) {
    std::string s = TextAt(screen, row, LineColumn, 65);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

std::uint8_t DirBoxTest::AttrAt(const golden::Cells& screen, unsigned row, unsigned column) {
    return static_cast<std::uint8_t>(golden::CellAt(screen, row, column) >> 8);
}

std::string DirBoxTest::ItemText(const golden::Cells& screen, unsigned row, unsigned column) {
    std::string s;
    // The name starts in the item's fourth cell: for column 1 that is screen column 6 + 17 + 3 =
    // 26.
    for (unsigned i = 3; i < ItemCells; ++i) {
        const char c = static_cast<char>(golden::CellAt(screen, ListRow + row, ListColumn + ItemCells * column + i));
        if (c == ' ') break;
        s += c;
    }
    return s;
}

std::string DirBoxTest::ChosenPath() const { return CrText(chosenPath, sizeof chosenPath); }

std::string DirBoxTest::CurrentPath() const { return CrText(currentPath, sizeof currentPath); }

std::vector<pc::KeyCode> Typed(const std::string& text) {
    std::vector<pc::KeyCode> keys;
    for (char c : text) keys.push_back(pc::asciiKey(static_cast<std::uint8_t>(c)));
    return keys;
}

std::vector<pc::KeyCode> Keys(std::initializer_list<std::vector<pc::KeyCode>> parts) {
    std::vector<pc::KeyCode> keys;
    for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

std::vector<pc::KeyCode> Repeat(pc::KeyCode key, unsigned times) { return std::vector<pc::KeyCode>(times, key); }

}  // namespace dirboxtest
