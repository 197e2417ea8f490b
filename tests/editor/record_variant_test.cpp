// The five programs' edit-field records: conform-a keeps the larger layout
// (524 bytes, a 288-byte text field, capacity 255 in its directory box), the
// other four the 300-byte records.
#include <gtest/gtest.h>

#include <cstring>

#include "control_fixture.h"
#include "editor/edit_field.h"
#include "programs/variants.h"
#include "variant_scope.h"

namespace {

using testsupport::VariantScope;

class RecordVariantTest : public ControlTest {};

TEST_F(RecordVariantTest, EachProgramsFieldsHaveItsRecordAndTextSize) {
    struct Case {
        const BuildVariant* variant;
        Word capacity;
        Word recordSize;
    } cases[] = {
        {&conformAVariant, 255, 524}, {&conformBnVariant, 30, 300},  {&conformOsVariant, 30, 300},
        {&conformStxVariant, 30, 300}, {&conformVxVariant, 30, 300},
    };
    const std::string longText(300, 'N');
    for (const Case& c : cases) {
        SetUp();
        VariantScope scope(*c.variant);
        EXPECT_EQ(c.variant->editFieldRecordSize - CtlTextOffset, c.variant->editFieldTextSize) << c.variant->name;
        OpenWindow();
        EditFieldRecord field{};
        Preset(field.control, 2, 18, 67, 3, c.capacity);
        const uitest::Text text(longText);
        CtlCreateEditField(window, field, text.str());
        EXPECT_EQ(field.control.recordSize, c.recordSize) << c.variant->name;
        const Str textField = CtlTextField(field);
        EXPECT_EQ(textField.size, c.variant->editFieldTextSize) << c.variant->name;
        // The whole line up to the capacity reaches the text field.
        EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(textField.at)), c.capacity + 2u) << c.variant->name;
        EXPECT_EQ(textField.at[c.capacity], CR);
        EXPECT_EQ(textField.at[c.capacity + 1], LF);
        EXPECT_EQ(textField.at[c.capacity + 2], 0);
        WinCloseTop();
    }
}

// conform-a's name field: 253 characters with the CR and LF fill its 255,
// and every typed character reaches the 288-byte text field.
TEST_F(RecordVariantTest, ConformAsFieldTakesItsLongLineWhenTyped) {
    VariantScope scope(conformAVariant);
    OpenWindow();
    EditFieldRecord field{};
    Preset(field.control, 2, 18, 67, 3, 255);
    const uitest::Text empty("");
    CtlCreateEditField(window, field, empty.str());
    WinShow(window);
    std::vector<pc::KeyCode> keys(254, Char('w'));
    keys.push_back(pc::key::Enter);
    ui.Script(keys);
    EXPECT_EQ(CtlRunEditField(field), pc::key::Enter);
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(CtlTextField(field).at)), 255u);
    EXPECT_EQ(ui.m.ports.speaker.tones().size(), 1u);
    EXPECT_EQ(field.control.scrollColumn, 253 - 65 + 1);
}

}  // namespace
