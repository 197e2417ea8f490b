// A window of the directory box's size on the 80 x 50 screen, open and empty,
// for the controls to go into; the window stack emptied first.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "pc/key_forms.h"
#include "ui_machine.h"
#include "windows/records.h"
#include "windows/window.h"

class ControlTest : public ::testing::Test {
protected:
    uitest::UiMachine ui;
    WindowRecord window{};

    void SetUp() override {
        windowCount = 0;
        for (WindowRecord*& entry : windowTable) entry = nullptr;
        titleRows = 1;
        menuBarRows = 0;
        ui.FillScreen();
        bare = ui.Screen();
        table = ui.BlockTable();
    }

    // Opens the window (column 4, row 9, 71 x 31, colour 1Fh).
    void OpenWindow() {
        window.x = 4;
        window.y = 9;
        window.width = 71;
        window.height = 31;
        window.colour = 0x1F;
        static const uitest::Text title("DIRECTORY BOX");
        WinCreate(window, title.str());
    }

    // A control's preset fields.
    template <typename Record>
    static void Preset(Record& control, Word x, Word y, Word width, Word height, Word capacity) {
        control.x = x;
        control.y = y;
        control.width = width;
        control.height = height;
        control.attribute = 0x1F;
        control.capacity = capacity;
    }

    std::string ScreenText(unsigned row, unsigned column, unsigned length) const {
        std::string text;
        for (unsigned i = 0; i < length; ++i) text += static_cast<char>(ui.m.textCell(row, column + i));
        return text;
    }

    static pc::KeyCode Char(char c) { return static_cast<pc::KeyCode>(0x1E00 | static_cast<std::uint8_t>(c)); }
    static std::vector<pc::KeyCode> Chars(const std::string& text) {
        std::vector<pc::KeyCode> keys;
        for (char c : text) keys.push_back(Char(c));
        return keys;
    }

    golden::Cells bare;
    std::vector<std::uint8_t> table;
};

const pc::KeyCode KeyBackspace = 0x0E08;
