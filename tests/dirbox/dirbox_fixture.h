// The directory box on a bound 80 x 50 machine with disk images behind the
// BIOS drives: the images are made by the test, the drive table is built
// over them, and DirBoxRun runs with scripted keys, the screen and the
// selection state recorded at every key wait.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "disk_image.h"
#include "golden_screen.h"
#include "pc/key_forms.h"
#include "ui_machine.h"

namespace dirboxtest {

// Screen places of the box on the 80 x 50 screen.
const unsigned ListRow = 13;      // the list's first row
const unsigned ListColumn = 6;    // its first column
const unsigned ItemCells = 17;    // one column of the list
const unsigned NameRow = 29;      // the name field's text
const unsigned PathRow = 32;
const unsigned TotalRow = 35;
const unsigned HintRow = 38;
const unsigned LineColumn = 7;    // where the four lines' text begins

// The keys the tests press.
using pc::key::Delete;
using pc::key::Down;
using pc::key::Enter;
using pc::key::Esc;
using pc::key::F1;
using pc::key::KeypadEnter;
using pc::key::Left;
using pc::key::Right;
using pc::key::Tab;
using pc::key::Up;

// Keys pc::key does not name.
const pc::KeyCode Backspace = 0x0E08;
const pc::KeyCode F2 = 0x3C00;

// The selection and the directory shown at one key wait.
struct State {
    std::uint16_t firstShown = 0;
    std::uint16_t selColumn = 0;
    std::uint16_t selRow = 0;
    std::uint32_t selIndex = 0;
    std::uint32_t listCount = 0;
    std::uint32_t curDirCluster = 0;
    std::string currentPath;
};

class DirBoxTest : public ::testing::Test {
public:
    uitest::UiMachine ui;
    disktest::DiskImages disks;
    std::vector<State> states;  // one per key wait

    DirBoxTest();

    // A 1.44 MB floppy for A:, and a hard disk whose active FAT16 primary
    // partition is C: and whose FAT32 logical drive is D:.
    disktest::Image MakeFloppy(const std::string& label = "");
    disktest::Image MakeHardDisk();
    static std::string VolumeOf(const disktest::Image& image, char letter);

    // Attaches the images (floppy behind 00h, hard disk behind 80h) and sets
    // up the file system's buffers and drive table.
    void Start(const disktest::Image* floppy, const disktest::Image* hardDisk);

    // Runs the box from a start path with one key per key wait; false when
    // the keys ran out while the box still waited.
    bool Run(const std::string& startPath, std::vector<pc::KeyCode> keys);

    // Many empty files NAME0001.EXT ... in a directory, in one mcopy.
    void PutManyFiles(const std::string& volume, const std::string& dosDir, unsigned count,
                      const std::string& stem = "F", const std::string& extension = "TXT");

    // Screen text of n cells, and a cell's attribute.
    static std::string TextAt(const golden::Cells& screen, unsigned row, unsigned column, unsigned n);
    static std::string LineText(const golden::Cells& screen, unsigned row);  // a line's text up to its end
    static std::uint8_t AttrAt(const golden::Cells& screen, unsigned row, unsigned column);
    // The text of the item at list row r, column c (up to the first blank).
    static std::string ItemText(const golden::Cells& screen, unsigned row, unsigned column);

    std::string ChosenPath() const;
    std::string CurrentPath() const;
    const golden::Cells& ScreenAt(std::size_t wait) const { return ui.waits.at(wait).screen; }
    const golden::Cells& LastScreen() const { return ui.waits.back().screen; }
};

// Keys for typed text.
std::vector<pc::KeyCode> Typed(const std::string& text);
// Keys joined.
std::vector<pc::KeyCode> Keys(std::initializer_list<std::vector<pc::KeyCode>> parts);
std::vector<pc::KeyCode> Repeat(pc::KeyCode key, unsigned times);

}  // namespace dirboxtest
