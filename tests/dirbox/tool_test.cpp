// tools/dirbox run as a user runs it through a pipe: the keys on standard
// input, the screens and then the chosen path on standard output.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "disk_image.h"

namespace {

struct ToolRun {
    int status = -1;
    std::string output;
};

ToolRun RunTool(const disktest::DiskImages& disks, const std::string& arguments, const std::string& keys) {
    const std::string input = (disks.dir() / "keys").string();
    std::ofstream(input, std::ios::binary) << keys;
    const std::string command = std::string(DIRBOX_TOOL) + " " + arguments + " < '" + input + "' 2>&1";
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) run.output.append(chunk, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The text after the last screen's form-feed line.
std::string AfterTheScreens(const std::string& output) {
    const std::size_t end = output.rfind("\f\n");
    return end == std::string::npos ? output : output.substr(end + 2);
}

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        floppy = disks.Floppy("a.img", disktest::Floppy144);
        disks.Mmd(floppy.Volume(), "/DOCS");
        disks.PutFile(floppy.Volume(), "/DOCS/HELLO.TXT", "hello");
        arguments = "--a '" + floppy.path.string() + "'";
    }
    disktest::DiskImages disks;
    disktest::Image floppy;
    std::string arguments;
};

TEST_F(ToolTest, EscPrintsNothingAndGivesOne) {
    // Enter on DOCS; Tab, Tab and Enter leave the selector on the drive
    // shown; Esc closes the box.
    const ToolRun run = RunTool(disks, arguments, "\r\t\t\r\x1b");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(AfterTheScreens(run.output), "");
    EXPECT_NE(run.output.find("A:\\DOCS\\"), std::string::npos);
}

TEST_F(ToolTest, PrintsTheChosenPathAfterTheScreens) {
    const disktest::Image second = disks.Floppy("b.img", disktest::Floppy144);
    disks.PutFile(second.Volume(), "/ONLY.TXT", "only");
    const ToolRun run = RunTool(disks, "--b '" + second.path.string() + "'", "\r");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(AfterTheScreens(run.output), "B:\\ONLY.TXT\n");
    EXPECT_NE(run.output.find("DIRECTORY BOX"), std::string::npos);
}

TEST_F(ToolTest, RefusesWhatItCannotOpen) {
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"", "no disk image given"},
        {"--x a.img", "unknown argument \"--x\""},
        {"--a", "--a needs an image file"},
        {"--a '" + (disks.dir() / "missing.img").string() + "'", "is no image file"},
        {arguments + " " + arguments, "--a is given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = RunTool(disks, c.arguments, "");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    // An image without a FAT volume: nothing to open.
    const disktest::Image blank = disks.Blank("blank.img", {80, 2, 18});
    const ToolRun run = RunTool(disks, "--a '" + blank.path.string() + "'", "");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("no FAT volume"), std::string::npos) << run.output;
}

// A hard disk made as the README shows: sfdisk's default partition 1 MiB in,
// formatted with the geometry sfdisk wrote into the entry. Without -g,
// mkfs.fat's own guess contradicts the entry and the volume is refused.
TEST_F(ToolTest, AHardDiskAtSfdisksDefaultStartOpensWhenFormattedWithItsGeometry) {
    const std::string dir = disks.dir().string();
    const auto make = [&](const std::string& image, const std::string& geometry) {
        disks.Run("cd '" + dir + "' && truncate -s 64M " + image + " && echo 'type=6, bootable' | sfdisk -q " + image +
                  " && mkfs.fat -F 16 " + geometry + " --offset 2048 " + image + " 64512 >/dev/null");
    };
    make("disk.img", "-g 255/63 -h 2048");
    disks.Mmd(dir + "/disk.img@@1M", "/SRC");
    disks.PutFile(dir + "/disk.img@@1M", "/SRC/README.TXT", "hello\n");
    // Enter on SRC, Esc there.
    ToolRun run = RunTool(disks, "--c '" + dir + "/disk.img'", "\r\x1b");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("C:\\SRC\\"), std::string::npos);
    EXPECT_NE(run.output.find("README.TXT"), std::string::npos);
    make("guessed.img", "");
    run = RunTool(disks, "--c '" + dir + "/guessed.img'", "");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("no FAT volume"), std::string::npos) << run.output;
}

}  // namespace
