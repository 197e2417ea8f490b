// The machine of the window tests, with the window stack emptied first.
#pragma once

#include <gtest/gtest.h>

#include "ui_machine.h"
#include "windows/window.h"

// gtest builds a new fixture, and with it a new machine, for each test, but the window globals
// outlive it. Without SetUp, windowTable could still point at an earlier test's local records.
class WindowTest : public ::testing::Test {
protected:
    uitest::UiMachine ui;

    void SetUp() override {
        windowCount = 0;
        for (WindowRecord*& entry : windowTable) entry = nullptr;
        titleRows = 1;
        menuBarRows = 0;
    }

    std::uint16_t Cell(unsigned row, unsigned column) const { return ui.m.textCell(row, column); }
    std::uint16_t Far16(Dword seg, unsigned off) const {
        return ui.m.memory.read16(static_cast<std::uint16_t>(seg), static_cast<std::uint16_t>(off));
    }
};
