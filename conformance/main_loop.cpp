// The program entry: start-up, one iteration per corpus line, and the end of
// the run.
#include "conformance/runner.h"
#include "core/screen.h"
#include "encoder/encoder.h"
#include "encoder/state.h"
#include "pc/pc.h"

namespace {

void ConfStartUp() {
    pc::Regs mode;
    mode.ax = 0x0003;  // colour text mode 3, 80 by 25; clears the screen
    pc::int10(mode);
    pc::Regs font;
    font.ax = 0x1112;  // ROM 8 by 8 font: 50 rows
    font.bx = 0x0000;
    pc::int10(font);
    screenColumns = 80;
    screenRowBytes = 160;
    screenRows = 50;
    EncResetState();
    EncClearTokens();
    lineStart = 0;
    linesRun = 0;
}

// Every line takes all of these steps, whatever the encoder made of it.
void ConfRunLine() {
    ConfFetchLine();
    EncResetState();
    EncClearTokens();
    Word found = 0;
    Dword encoding = 0;
    Word regDigit = 0;
    EncEncodeLine(found, encoding, regDigit);
    ConfShowSource();
    EncDispatchEmitter(found, encoding, regDigit);
    ConfShowEncoding();
    ConfDumpState();
    ConfNextLine();
    // A line without a reference item never matches, not even when it
    // produced no bytes either.
    Word hasItem = ConfShowReference();
    Word match = ConfCompareRows();
    ConfShowVerdict(hasItem ? match : 0);
    ConfShowLineNumber();
    ConfWaitKey();
    EncResetState();
    EncClearTokens();
    ScrClear();
}

void ConfEndRun() {
    ConfWaitEsc();
    pc::Regs exit;
    exit.ax = 0x4C00;
    pc::int21(exit);
}

}  // namespace

void ConfMain() {
    ConfStartUp();
    while (!ConfCorpusEnded()) {
        ConfRunLine();
        if (linesRun == ConfLineCap) break;
    }
    ConfEndRun();
}
