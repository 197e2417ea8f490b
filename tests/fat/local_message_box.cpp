// LOCAL ONLY until the window system lands: waits for Esc or Enter like the box.
#include "windows/message_box.h"
#include "pc/pc.h"
void MsgShowWarning(CStr) {
    for (;;) {
        pc::Regs r;
        r.ax = 0;
        pc::int16(r);
        if (r.ah() == 0x01 || r.ah() == 0x1C) return;
    }
}
Word MsgAskYesNo(CStr) { return 1; }
