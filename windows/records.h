// The window and control records: fixed byte layouts that callers keep as
// static records and the window system fills in. A record owns the far
// blocks named in its buffer descriptors.
#pragma once

#include <cstddef>

#include "core/types.h"

// A far buffer owned by a record.
struct BufferDescriptor {
    Dword segment;  // block from MemAlloc, 0 for none
    Dword offset;   // where the buffer starts in the block
    Dword size;     // bytes of the block
};
static_assert(sizeof(BufferDescriptor) == 12);

const Word WinBufferCount = 6;
const Word WinTitleBytes = 204;

// A window's buffers, by place in `buffers`.
const Word WinSaveUnder = 0;    // the screen area under the window
const Word WinImage = 1;        // the window's cells, title bar included
const Word WinControlList = 2;  // one ControlListEntry per control
const Word WinItems = 3;
const Word WinSpare1 = 4;
const Word WinSpare2 = 5;

struct WindowRecord {
    Word x;              // screen column of the top-left cell
    Word y;              // screen row of the top-left cell
    Word width;          // cells, title bar included
    Word height;
    Word visibleWidth;
    Word visibleHeight;
    Word id;             // place in the stack: 1 the bottom, windowCount the top
    Word owner;          // key shared with the window's controls
    Word controlCount;
    Word shown;          // 1 once WinShow has put it on the screen
    BufferDescriptor buffers[WinBufferCount];
    Dword colour;        // low byte: the attribute of the body
    Byte title[WinTitleBytes];  // CR-terminated
};
static_assert(sizeof(WindowRecord) == 300);
static_assert(offsetof(WindowRecord, x) == 0);
static_assert(offsetof(WindowRecord, y) == 2);
static_assert(offsetof(WindowRecord, width) == 4);
static_assert(offsetof(WindowRecord, height) == 6);
static_assert(offsetof(WindowRecord, id) == 12);
static_assert(offsetof(WindowRecord, owner) == 14);
static_assert(offsetof(WindowRecord, buffers) == 20);
static_assert(offsetof(WindowRecord, colour) == 92);
static_assert(offsetof(WindowRecord, title) == 96);

// Kinds of control.
typedef Word ControlKind;
const ControlKind CtlPushButton = 10;
const ControlKind CtlEditField = 20;
const ControlKind CtlLineField = 30;
const ControlKind CtlMultiLineEdit = 40;
const ControlKind CtlEditor = 50;
const ControlKind CtlComboBox = 70;
const ControlKind CtlDropDownList = 80;
const ControlKind CtlListBox = 100;

// A control's buffers, by place in `buffers`.
const Word CtlUnder = 0;     // the window image under the control
const Word CtlDocument = 1;  // the document's cells
const Word CtlView = 2;      // the cells of the inner area

const Word CtlRecordBytes = 300;
const Word CtlTextOffset = 236;
const Word CtlTextBytes = CtlRecordBytes - CtlTextOffset;  // 64

struct ControlRecord {
    Word x;              // frame's top-left cell within the window; rows
    Word y;              //   count from the first row under the title bar
    Word width;          // cells, frame included
    Word height;
    Word visibleWidth;
    Word visibleHeight;
    Byte attribute;
    Byte reserved1;
    Word index;          // place in the window's control list, from 1
    Word owner;          // the window's owner key
    ControlKind kind;
    Word id;
    Word recordSize;     // bytes of the record: 300, or the build variant's edit-field size
    BufferDescriptor buffers[WinBufferCount];
    // The editor's fields.
    Word cursorLine;     // 1-based
    Word cursorColumn;   // 1-based
    Word scrollLine;     // document line in the view's top row, 1-based
    Word scrollColumn;   // document column in the view's left column, 0-based
    Word lineCount;
    Word length;         // bytes of the text: its cells with the CR and LF cells
    Byte typedAttr;      // the four controlColours
    Byte loadedAttr;
    Byte listAttr;
    Byte listTextAttr;
    Word capacity;
    Word overtype;       // 1 after Insert: typing replaces
    Word innerRow;       // screen place and size of the inside of the frame
    Word innerColumn;
    Word innerWidth;
    Word innerHeight;
    Byte reserved2[112];
    Byte text[CtlTextBytes];  // CR-terminated; a combo box's value
};
static_assert(sizeof(ControlRecord) == CtlRecordBytes);
static_assert(offsetof(ControlRecord, x) == 0);
static_assert(offsetof(ControlRecord, y) == 2);
static_assert(offsetof(ControlRecord, width) == 4);
static_assert(offsetof(ControlRecord, height) == 6);
static_assert(offsetof(ControlRecord, attribute) == 12);
static_assert(offsetof(ControlRecord, index) == 14);
static_assert(offsetof(ControlRecord, owner) == 16);
static_assert(offsetof(ControlRecord, kind) == 18);
static_assert(offsetof(ControlRecord, id) == 20);
static_assert(offsetof(ControlRecord, recordSize) == 22);
static_assert(offsetof(ControlRecord, buffers) == 24);
static_assert(offsetof(ControlRecord, cursorColumn) == 98);
static_assert(offsetof(ControlRecord, length) == 106);
static_assert(offsetof(ControlRecord, typedAttr) == 108);
static_assert(offsetof(ControlRecord, capacity) == 112);
static_assert(offsetof(ControlRecord, text) == CtlTextOffset);

// The record of an edit or line field. Its text field runs on past the
// 300-byte record into `textTail` when the build variant asks for the larger
// layout (conform-a: 524-byte records, a 288-byte text field); otherwise the
// record is the first 300 bytes and the tail goes unused.
const Word CtlWideRecordBytes = 524;
const Word CtlWideTextBytes = CtlWideRecordBytes - CtlTextOffset;  // 288

struct EditFieldRecord {
    ControlRecord control;
    Byte textTail[CtlWideRecordBytes - CtlRecordBytes];
};
static_assert(sizeof(EditFieldRecord) == CtlWideRecordBytes);
static_assert(offsetof(EditFieldRecord, textTail) == CtlRecordBytes);

// What a window's control list keeps of each control: the record's first
// bytes, up to and with its buffer descriptors.
const Word CtlListEntryBytes = offsetof(ControlRecord, cursorLine);  // 96
const Word WinMaxControls = 16;
