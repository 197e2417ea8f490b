// Golden screens: the whole 80 x 50 screen of line 1 of the real conform-stx
// and conform-bn builds at the key wait that follows its line number,
// compared with a readable rendering in golden/.
//
// To regenerate after an intended change of the screen, run
//   CONFORM_UPDATE_GOLDEN=1 <build>/tests/conformance/test_conformance --gtest_filter='GoldenScreen*'
// and review the change of tests/conformance/golden/ before committing it.
#include <gtest/gtest.h>

#include <string>

#include "conformance/runner.h"
#include "golden_screen.h"
#include "programs/variants.h"
#include "runner_fixture.h"

using namespace conftest;

namespace {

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
    golden::Check(golden::Render(std::string(variant.name) + ", line 1: the screen at the key wait after the line number",
                                 screen),
                  std::string(CONFORM_GOLDEN_DIR) + "/" + file);
}

TEST(GoldenScreen, ConformStxLine1) { CheckGolden(conformStxVariant, "conform-stx-line1.txt"); }

TEST(GoldenScreen, ConformBnLine1) { CheckGolden(conformBnVariant, "conform-bn-line1.txt"); }

}  // namespace
