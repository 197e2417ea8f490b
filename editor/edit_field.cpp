#include "editor/edit_field.h"

#include "core/screen.h"
#include "core/variant.h"
#include "editor/control.h"
#include "editor/document.h"
#include "editor/edit_keys.h"
#include "editor/view.h"

namespace {

// A record size for edit and line fields within the room an EditFieldRecord
// has.
Word CtlFieldRecordSize(Word size) {
    if (size < CtlRecordBytes) return CtlRecordBytes;
    return size > CtlWideRecordBytes ? CtlWideRecordBytes : size;
}

void CtlCreateField(WindowRecord& window, EditFieldRecord& field, CStr text, ControlKind kind) {
    if (!CtlSetup(window, field.control, kind, CtlFieldRecordSize(buildVariant->editFieldRecordSize))) return;
    EdLoadText(field, text);
}

}  // namespace

void CtlCreateEditField(WindowRecord& window, EditFieldRecord& field, CStr text) {
    CtlCreateField(window, field, text, CtlEditField);
}

void CtlCreateLineField(WindowRecord& window, EditFieldRecord& field, CStr text) {
    CtlCreateField(window, field, text, CtlLineField);
}

KeyCode CtlRunEditField(EditFieldRecord& field) {
    ControlRecord& control = field.control;
    // A caller may have moved the caret (the directory box sets it back to
    // column 1): the view follows it before the first key.
    EdKeepCaretInView(control);
    EdShowView(control);
    ScrShowCursor();
    for (;;) {
        CtlPlaceCursor(control);
        const KeyCode key = KeyReadExtended();
        if (CtlEndsLoop(key)) {
            ScrHideCursor();
            return key;
        }
        EdHandleKey(control, key);
        EdLineToText(control, control.cursorLine, CtlTextField(field));
    }
}

Str CtlTextField(EditFieldRecord& field) {
    const Word size = CtlFieldRecordSize(field.control.recordSize);
    return Str{reinterpret_cast<Byte*>(&field) + CtlTextOffset, static_cast<Word>(size - CtlTextOffset)};
}
