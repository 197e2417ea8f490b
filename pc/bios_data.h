// Offsets of the BIOS data area fields (segment 0040h) that the simulated
// BIOS keeps and programs read.
#pragma once

#include <cstdint>

namespace pc::bda {

constexpr std::uint16_t EquipmentWord = 0x10;
constexpr std::uint16_t MemorySizeKb = 0x13;
constexpr std::uint16_t KeyboardFlags = 0x17;   // shift state, as int 16h/02h reports it
constexpr std::uint16_t KeyboardFlags2 = 0x18;
constexpr std::uint16_t KeyBufferHead = 0x1A;
constexpr std::uint16_t KeyBufferTail = 0x1C;
constexpr std::uint16_t KeyBuffer = 0x1E;       // 16 words
constexpr std::uint16_t FloppyStatus = 0x41;    // last floppy operation's status
constexpr std::uint16_t VideoMode = 0x49;
constexpr std::uint16_t Columns = 0x4A;         // word
constexpr std::uint16_t PageSize = 0x4C;        // word, bytes of one display page
constexpr std::uint16_t PageStart = 0x4E;       // word, offset of the active page
constexpr std::uint16_t CursorPositions = 0x50; // 8 words: column low, row high
constexpr std::uint16_t CursorEndLine = 0x60;
constexpr std::uint16_t CursorStartLine = 0x61;
constexpr std::uint16_t ActivePage = 0x62;
constexpr std::uint16_t CrtcBase = 0x63;        // word
constexpr std::uint16_t ModeControl = 0x65;
constexpr std::uint16_t Palette = 0x66;
constexpr std::uint16_t TickCount = 0x6C;       // dword, ticks since midnight
constexpr std::uint16_t MidnightFlag = 0x70;
constexpr std::uint16_t HardDiskStatus = 0x74;  // last hard-disk operation's status
constexpr std::uint16_t HardDiskCount = 0x75;
constexpr std::uint16_t KeyBufferStart = 0x80;  // word
constexpr std::uint16_t KeyBufferEnd = 0x82;    // word
constexpr std::uint16_t RowsMinusOne = 0x84;
constexpr std::uint16_t CharHeight = 0x85;      // word, scan lines per character
constexpr std::uint16_t VideoOptions = 0x87;
constexpr std::uint16_t VideoSwitches = 0x88;
constexpr std::uint16_t VgaFlags = 0x89;

// Ticks in a day at 1193182 / 65536 Hz, as the BIOS counts them.
constexpr std::uint32_t TicksPerDay = 0x1800B0;

}  // namespace pc::bda
