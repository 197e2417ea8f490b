// What --help tells of the five programs, after the usage line.
#pragma once

#include <string_view>

// One text assembled by the compiler from adjacent literals, so a line break appears only where \n
// is written. The doubled backslashes in the last line print as single ones, which leaves '\0' and
// '\033' for tr to interpret. Octal 033 is 1Bh, so the example feeds Esc at each wait, the one key
// that gets past a match, a mismatch and the final screen alike.
inline constexpr std::string_view programUsage =
    "Runs the program's built-in corpus of x86 assembler lines through the\n"
    "instruction encoder, one line per screen: the produced bytes above the\n"
    "reference bytes, a dump of the encoder's state, and the verdict.\n"
    "\n"
    "Keys:\n"
    "  \"OPCODES MATCH ...\"           any key: the next line\n"
    "  \"OPCODES DO NOT MATCH ...\"    Esc: shows the line number, then any key:\n"
    "                                the next line; any other key is ignored\n"
    "  the blank screen at the end   Esc: ends the program (status 0)\n"
    "  at any time                   Ctrl-C: ends the program (status 130)\n"
    "\n"
    "In a terminal the screen needs 80 x 50 or more. When standard input or\n"
    "output is not a terminal, the keys are the bytes of standard input (1Bh\n"
    "Esc, 0Dh and 0Ah Enter), or the keys typed when it is a terminal; at each\n"
    "key wait the screen is written to standard output as UTF-8 text, one line\n"
    "per row, then a line holding a form feed. The end of the input ends the\n"
    "run with status 2. For example, every screen of the corpus:\n"
    "  head -c 20000 /dev/zero | tr '\\0' '\\033' | conform-stx > screens.txt\n";
