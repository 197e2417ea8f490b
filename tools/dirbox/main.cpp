// dirbox: the directory box over disk images, in the terminal (or, when
// standard input or output is not a terminal, reading its keys from standard
// input and writing every screen to standard output, as the programs do).
//
//   dirbox [--a FLOPPY] [--b FLOPPY] [--c DISK] [--d DISK]
//
// Deletions change the image files in place. On exit the chosen path is
// printed and the status is 0; without a choice nothing is printed and the
// status is 1.
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/mem.h"
#include "core/screen.h"
#include "core/types.h"
#include "dirbox/dirbox.h"
#include "fat/buffers.h"
#include "fat/drive_table.h"
#include "pc/host.h"
#include "pc/pc.h"

namespace {

constexpr std::string_view usage =
    "usage: dirbox [--a FLOPPY] [--b FLOPPY] [--c DISK] [--d DISK]\n"
    "\n"
    "Opens the directory box at the root of the active drive of the disk images\n"
    "given: floppy images for A: and B:, hard-disk images (with a partition\n"
    "table) for the first and second hard disk, whose FAT volumes take the\n"
    "letters from C: on. Deletions change the image files in place.\n"
    "\n"
    "Keys: the arrows move the highlight; Enter opens a directory or chooses a\n"
    "file; Backspace goes to the parent directory; Del deletes after \"Y E S\";\n"
    "Tab or F1 goes to the name field (type a file, a directory or a path, then\n"
    "Enter) and from there to the drive selector (Down opens its list, Enter\n"
    "picks a drive); Esc closes the box without a choice.\n"
    "\n"
    "On exit the chosen path is printed (status 0); without a choice nothing is\n"
    "printed (status 1). Status 2: wrong arguments or no FAT volume.\n"
    "When standard input or output is not a terminal, the keys are the bytes of\n"
    "standard input and every screen is written to standard output, then a line\n"
    "holding a form feed.\n";

constexpr int UsageStatus = 2;

struct DriveImage {
    std::uint8_t drive;
    std::filesystem::path path;
};

// What the entry, which runs on the front-end's machine, is given and gives.
std::vector<DriveImage> images;
std::optional<std::string> chosen;
std::string failure;

// The allocator's table and arena, as the tests lay them out.
const Word toolTableSeg = 0x0500;
const Word toolBaseSeg = 0x1000;

std::string CrText(const Byte* text, std::size_t size) {
    std::string s;
    for (std::size_t i = 0; i < size && text[i] != CR; ++i) s += static_cast<char>(text[i]);
    return s;
}

// The letter of the active drive, or of the table's first record when the
// build selected none; 0 for an empty table.
Byte StartLetter() {
    const Byte letter = currentPath[0];
    for (Dword offset = 0; offset <= DriveTableLastSlot; offset += driveRecordSize) {
        const Byte recorded = pc::peek8(static_cast<Word>(driveTableSeg), static_cast<Word>(offset + 1));
        if (recorded == 0) break;
        if (recorded == letter) return letter;
    }
    return pc::peek8(static_cast<Word>(driveTableSeg), 1);
}

void ToolEntry() {
    pc::Machine& machine = pc::current();
    try {
        for (const DriveImage& image : images) machine.disks.attach(image.drive, image.path);
    } catch (const std::exception& e) {
        failure = e.what();
        return;
    }
    pc::Regs mode;
    mode.ax = 0x0003;
    pc::int10(mode);
    pc::Regs font;
    font.ax = 0x1112;  // the 8 x 8 font: 50 rows
    pc::int10(font);
    screenColumns = 80;
    screenRows = 50;
    screenRowBytes = 160;
    ScrHideCursor();
    MemSetup(toolTableSeg, 0x1000, toolBaseSeg, 16);
    if (!VolSetup()) {
        failure = "no room for the file system's buffers";
        return;
    }
    const Byte letter = StartLetter();
    if (letter == 0) {
        failure = "no FAT volume on the disk images given";
        return;
    }
    Byte start[] = {letter, ':', CR, CR};
    chosenFlag = 0;
    DirBoxRun(StrOf(start));
    if (chosenFlag) chosen = CrText(chosenPath, sizeof chosenPath);
}

std::optional<std::uint8_t> DriveOf(std::string_view option) {
    if (option == "--a") return 0x00;
    if (option == "--b") return 0x01;
    if (option == "--c") return 0x80;
    if (option == "--d") return 0x81;
    return std::nullopt;
}

int Refuse(const std::string& message) {
    std::cerr << "dirbox: " << message << " (dirbox --help shows its use)\n";
    return UsageStatus;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "-h" || std::string_view(argv[1]) == "--help")) {
        std::cout << usage;
        return std::cout.flush() ? 0 : 1;
    }
    for (int i = 1; i < argc; i += 2) {
        const std::optional<std::uint8_t> drive = DriveOf(argv[i]);
        if (!drive) return Refuse("unknown argument \"" + std::string(argv[i]) + "\"");
        if (i + 1 == argc) return Refuse(std::string(argv[i]) + " needs an image file");
        for (const DriveImage& image : images) {
            if (image.drive == *drive) return Refuse(std::string(argv[i]) + " is given twice");
        }
        const std::filesystem::path path = argv[i + 1];
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) return Refuse("\"" + path.string() + "\" is no image file");
        images.push_back({*drive, path});
    }
    if (images.empty()) return Refuse("no disk image given");
    char* hostArgv[] = {argv[0], nullptr};
    const int status = pc::hostMain(ToolEntry, 1, hostArgv, usage);
    if (!failure.empty()) {
        std::cerr << "dirbox: " << failure << '\n';
        return UsageStatus;
    }
    if (status != 0) return status;
    if (!chosen) return 1;
    std::cout << *chosen << '\n';
    return std::cout.flush() ? 0 : 1;
}
