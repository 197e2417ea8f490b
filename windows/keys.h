// Keys as the BIOS keyboard service reports them (KeyCode: character in the
// low byte, scan code in the high byte), and the scan codes the window system
// and its controls read.
#pragma once

#include "core/types.h"

typedef Word KeyCode;

const Byte ScanEsc = 0x01;
const Byte ScanBackspace = 0x0E;
const Byte ScanTab = 0x0F;
const Byte ScanEnter = 0x1C;
const Byte ScanF1 = 0x3B;
const Byte ScanHome = 0x47;
const Byte ScanUp = 0x48;
const Byte ScanPgUp = 0x49;
const Byte ScanLeft = 0x4B;
const Byte ScanRight = 0x4D;
const Byte ScanEnd = 0x4F;
const Byte ScanDown = 0x50;
const Byte ScanPgDn = 0x51;
const Byte ScanInsert = 0x52;
const Byte ScanDelete = 0x53;
const Byte ScanKeypadEnter = 0xE0;  // the extended read's scan code of the keypad's Enter and '/'

inline Byte KeyChar(KeyCode key) { return static_cast<Byte>(key); }
inline Byte KeyScan(KeyCode key) { return static_cast<Byte>(key >> 8); }

// 1 for a key without a character of its own: the grey keys carry E0h and
// the keypad and function keys 00h as their character.
inline Word KeyIsCommand(KeyCode key) {
    return (KeyChar(key) == 0x00 || KeyChar(key) == 0xE0) && KeyScan(key) != 0 ? 1 : 0;
}

// The keyboard service's reads: the standard read (function 00h) and the
// extended read (10h), each waiting for a key.
KeyCode KeyRead();
KeyCode KeyReadExtended();
