// Golden screens: the whole 80 x 50 text screen in a readable rendering
// (characters as they stand, one letter per cell for its attribute, with a
// legend), compared with a file kept under the test's golden/ folder.
//
// To regenerate after an intended change of a screen, run the test program
// with CONFORM_UPDATE_GOLDEN=1 in the environment and review the change of
// the golden files before committing it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/machine.h"

namespace golden {

using Cells = std::vector<std::uint16_t>;  // 80 x 50, row by row

const unsigned Columns = 80;
const unsigned Rows = 50;

Cells Capture(const pc::Machine& m);
std::uint16_t CellAt(const Cells& cells, unsigned row, unsigned column);

// The rendering, headed by a title line.
std::string Render(const std::string& title, const Cells& screen);

// Compares a rendering with the file at path, line by line; with
// CONFORM_UPDATE_GOLDEN set it rewrites the file and skips the test.
void Check(const std::string& rendered, const std::string& path);

}  // namespace golden
