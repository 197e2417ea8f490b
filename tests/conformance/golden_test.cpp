// Golden screens: the whole 80 x 50 screen of line 1 of the real conform-stx
// and conform-bn builds at the key wait that follows its line number,
// compared with a readable rendering in golden/.
//
// To regenerate after an intended change of the screen, run
//   CONFORM_UPDATE_GOLDEN=1 <build>/tests/conformance/test_conformance --gtest_filter='GoldenScreen*'
// and review the change of tests/conformance/golden/ before committing it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "conformance/runner.h"
#include "programs/variants.h"
#include "runner_fixture.h"

using namespace conftest;

namespace {

const char* const colourNames[16] = {
    "black",     "blue",       "green",       "cyan",      "red",           "magenta", "brown",  "light grey",
    "dark grey", "light blue", "light green", "light cyan", "light red", "light magenta", "yellow", "white",
};

// Characters as they stand (anything outside 20h-7Eh as '?', listed after
// the legend), then one letter per cell for its attribute, with a legend.
std::string Render(const std::string& title, const Cells& screen) {
    std::ostringstream out;
    std::map<std::uint8_t, char> letters;
    std::string order;
    std::ostringstream others;
    char row[4];

    out << title << "\n\ncharacters\n";
    for (unsigned r = 0; r < Rows; ++r) {
        std::snprintf(row, sizeof row, "%02u", r);
        out << row << '|';
        for (unsigned c = 0; c < Columns; ++c) {
            unsigned ch = CellAt(screen, r, c) & 0xFF;
            bool plain = ch >= 0x20 && ch <= 0x7E;
            out << (plain ? static_cast<char>(ch) : '?');
            if (!plain) others << "  row " << r << " column " << c << ": " << std::hex << ch << std::dec << "h\n";
        }
        out << "|\n";
    }
    out << "\nattributes\n";
    for (unsigned r = 0; r < Rows; ++r) {
        std::snprintf(row, sizeof row, "%02u", r);
        out << row << '|';
        for (unsigned c = 0; c < Columns; ++c) {
            std::uint8_t attribute = static_cast<std::uint8_t>(CellAt(screen, r, c) >> 8);
            if (!letters.count(attribute)) {
                letters[attribute] = static_cast<char>('a' + letters.size());
                order += static_cast<char>(attribute);
            }
            out << letters[attribute];
        }
        out << "|\n";
    }
    out << "\nlegend\n";
    for (char a : order) {
        std::uint8_t attribute = static_cast<std::uint8_t>(a);
        char code[8];
        std::snprintf(code, sizeof code, "%02Xh", attribute);
        out << "  " << letters[attribute] << " = " << code << " " << colourNames[attribute & 0x0F] << " on "
            << colourNames[attribute >> 4] << "\n";
    }
    std::string rest = others.str();
    out << "\nother characters\n" << (rest.empty() ? "  none\n" : rest);
    return out.str();
}

// The screen at the first wait that shows line number 1; Esc answers the
// waits before it.
Cells FirstLineScreen(const BuildVariant& variant) {
    VariantScope scope(variant);
    pc::Headless h;
    Cells captured;
    h.onWait([&](pc::Headless& self) {
        Cells screen = Snapshot(self.machine());
        if (LineNumberShown(screen) == 1) {
            captured = screen;
            return false;
        }
        self.pushKey(pc::key::Esc);
        return true;
    });
    h.run(ConfMain);
    return captured;
}

void CheckGolden(const BuildVariant& variant, const std::string& file) {
    Cells screen = FirstLineScreen(variant);
    ASSERT_FALSE(screen.empty()) << "line 1 of " << variant.name << " never showed its number";
    std::string rendered =
        Render(std::string(variant.name) + ", line 1: the screen at the key wait after the line number", screen);
    std::string path = std::string(CONFORM_GOLDEN_DIR) + "/" + file;
    if (std::getenv("CONFORM_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << rendered;
        GTEST_SKIP() << "rewrote " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path << " is missing; run with CONFORM_UPDATE_GOLDEN=1 to write it";
    std::stringstream golden;
    golden << in.rdbuf();
    std::istringstream want(golden.str()), got(rendered);
    for (unsigned line = 1;; ++line) {
        std::string w, g;
        bool haveWant = static_cast<bool>(std::getline(want, w));
        bool haveGot = static_cast<bool>(std::getline(got, g));
        if (!haveWant && !haveGot) break;
        ASSERT_EQ(haveGot ? g : "<end>", haveWant ? w : "<end>") << path << " differs at its line " << line;
    }
}

TEST(GoldenScreen, ConformStxLine1) { CheckGolden(conformStxVariant, "conform-stx-line1.txt"); }

TEST(GoldenScreen, ConformBnLine1) { CheckGolden(conformBnVariant, "conform-bn-line1.txt"); }

}  // namespace
