#include "windows/message_box.h"

#include "core/math.h"
#include "core/screen.h"
#include "core/str.h"
#include "windows/button.h"
#include "windows/keys.h"
#include "windows/window.h"

namespace {

const Byte msgTitle[] = "WARNING\r";
const Byte msgOk[] = "O K\r";
const Byte msgYes[] = "Y E S\r";
const Byte msgNo[] = "N O\r";

const Byte msgWindowColour = 0x7F;
const Byte msgTextAttr = 0x47;
const Byte msgButtonAttr = 0x7F;
const Byte msgChosenAttr = 0xC7;
const Byte msgOtherAttr = 0xE0;

const Word msgHeight = 8;
const Word msgMargin = 10;      // the box is the text's length + 10 wide
const Word msgWarningMin = 16;
const Word msgQuestionMin = 24;
const Word msgTextRow = 3;
const Word msgButtonRow = msgHeight - BtnHeight;
const Word msgYesShift = 5;     // "Y E S" left of the centred place
const Word msgNoStep = 12;      // "N O" right of "Y E S"

WindowRecord msgWindow;

// The text's length, cut so that the box fits the screen's width.
Word MsgTextLength(CStr text) {
    const Word columns = static_cast<Word>(screenRowBytes / 2);
    const Word room = columns > msgMargin ? static_cast<Word>(columns - msgMargin) : 0;
    const Dword length = StrLen(text);
    return length < room ? static_cast<Word>(length) : room;
}

// Opens the "WARNING" window for a text of a given length; the left column
// is worked out from the width before the minimum is applied. Gives 0 when
// the window could not be opened.
Word MsgOpen(Word length, Word minimumWidth) {
    const Word width = static_cast<Word>(length + msgMargin);
    msgWindow.x = static_cast<Word>((screenRowBytes / 2 - width) / 2);
    msgWindow.y = static_cast<Word>(screenRows / 2 - msgHeight / 2);
    msgWindow.width = width < minimumWidth ? minimumWidth : width;
    msgWindow.height = msgHeight;
    msgWindow.colour = msgWindowColour;
    const Word before = windowCount;
    WinCreate(msgWindow, StrOf(msgTitle));
    return windowCount != before ? 1 : 0;
}

void MsgWriteText(CStr text, Word length) {
    WinPrint(msgWindow, msgTextRow, MathCentre(0, msgWindow.width, length), text, length, msgTextAttr);
}

Word MsgYesColumn() {
    return static_cast<Word>(MathCentre(0, msgWindow.width, BtnWidth) - msgYesShift);
}

void MsgPaintChoice(Word choice) {
    BtnDraw(msgWindow, msgButtonRow, MsgYesColumn(), StrOf(msgYes), choice == 0 ? msgChosenAttr : msgOtherAttr);
    BtnDraw(msgWindow, msgButtonRow, static_cast<Word>(MsgYesColumn() + msgNoStep), StrOf(msgNo),
            choice == 1 ? msgChosenAttr : msgOtherAttr);
}

}  // namespace

void MsgShowWarning(CStr message) {
    const Word length = MsgTextLength(message);
    if (!MsgOpen(length, msgWarningMin)) return;
    BtnDraw(msgWindow, msgButtonRow, MathCentre(0, msgWindow.width, BtnWidth), StrOf(msgOk), msgButtonAttr);
    MsgWriteText(message, length);
    WinShow(msgWindow);
    for (;;) {
        const Byte scan = KeyScan(KeyRead());
        if (scan == ScanEsc || scan == ScanEnter) break;
    }
    WinCloseTop();
}

Word MsgAskYesNo(CStr question) {
    const Word length = MsgTextLength(question);
    // Without a window nothing is asked, and nothing is agreed to.
    if (!MsgOpen(length, msgQuestionMin)) return 1;
    // The first frame already shows which button Enter answers.
    Word choice = 0;
    MsgPaintChoice(choice);
    WinShow(msgWindow);
    MsgWriteText(question, length);
    Word answer = 1;
    for (;;) {
        const Byte scan = KeyScan(KeyRead());
        if (scan == ScanTab || scan == ScanLeft || scan == ScanRight) {
            choice ^= 1;
            MsgPaintChoice(choice);
        } else if (scan == ScanEnter) {
            answer = choice;
            break;
        } else if (scan == ScanEsc) {
            break;
        }
    }
    WinCloseTop();
    return answer;
}
