// The five build variants differ only in data; this pins each difference.
#include <gtest/gtest.h>

#include <string>

#include "core/mem.h"
#include "core/variant.h"
#include "programs/variants.h"

namespace {

// Checks the five build variants against one table of expected values, first field by field and
// then through installation, which must load the allocator presets into the globals. Captions end
// with CR, so they are turned into strings before they are compared; the conversion has no length
// limit and relies on that CR.
std::string CrText(const Byte* text) {
    std::string s;
    for (; *text != CR; ++text) s += static_cast<char>(*text);
    return s;
}

struct VariantCase {
    const BuildVariant* variant;
    const char* name;
    const char* captionProduced;
    const char* captionReference;
    Word blankLineLength;
    Word fillCrCount;
    Word blockTableSeg;
    Dword blockTableEnd;
    Word editFieldRecordSize;
    Word editFieldTextSize;
    Word dirBoxFieldCapacity;
};

// Only conform-bn has block table presets other than zero, and the last three rows differ in
// nothing but the name.
const VariantCase variantCases[] = {
    {&conformAVariant, "conform-a", "OPCODE BY TORVANEST ZEK", "OPCODE BY MICROSOFT CODEVIEW", 30, 255, 0, 0, 524, 288, 255},
    {&conformBnVariant, "conform-bn", "OPCODE BY TORVANEST ZEK", "OPCODE BY MICROSOFT CODEVIEW", 30, 250, 0x3000, 0x1000, 300, 64, 30},
    {&conformOsVariant, "conform-os", "OPCODE BY ZEK", "OPCODE BY CODEVIEW", 85, 250, 0, 0, 300, 64, 30},
    {&conformStxVariant, "conform-stx", "OPCODE BY ZEK", "OPCODE BY CODEVIEW", 85, 250, 0, 0, 300, 64, 30},
    {&conformVxVariant, "conform-vx", "OPCODE BY ZEK", "OPCODE BY CODEVIEW", 85, 250, 0, 0, 300, 64, 30},
};

TEST(BuildVariants, HoldTheirProgramsDifferences) {
    for (const VariantCase& c : variantCases) {
        SCOPED_TRACE(c.name);
        const BuildVariant& v = *c.variant;
        EXPECT_STREQ(v.name, c.name);
        EXPECT_EQ(CrText(v.captionProduced), c.captionProduced);
        EXPECT_EQ(CrText(v.captionReference), c.captionReference);
        EXPECT_EQ(v.blankLineLength, c.blankLineLength);
        EXPECT_EQ(v.fillCrCount, c.fillCrCount);
        EXPECT_EQ(v.blockTableSegPreset, c.blockTableSeg);
        EXPECT_EQ(v.blockTableEndPreset, c.blockTableEnd);
        EXPECT_EQ(v.editFieldRecordSize, c.editFieldRecordSize);
        EXPECT_EQ(v.editFieldTextSize, c.editFieldTextSize);
        EXPECT_EQ(v.dirBoxFieldCapacity, c.dirBoxFieldCapacity);
    }
}

TEST(BuildVariants, InstallingOneLoadsItsAllocatorPresets) {
    // Remembered because installing changes a global that other tests in the same process read.
    const BuildVariant* before = buildVariant;
    for (const VariantCase& c : variantCases) {
        SCOPED_TRACE(c.name);
        // Values that no variant expects, so even a preset of zero must really be written to pass.
        blockTableSeg = 0x1234;
        blockTableEnd = 0x5678;
        VariantInstall(c.variant);
        EXPECT_EQ(buildVariant, c.variant);
        EXPECT_EQ(blockTableSeg, c.blockTableSeg);
        EXPECT_EQ(blockTableEnd, c.blockTableEnd);
    }
    // Reached even after a failed check, since EXPECT does not leave the test.
    VariantInstall(before);
}

}  // namespace
