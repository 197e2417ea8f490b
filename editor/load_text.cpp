// The text loader of edit and line fields.
#include "editor/document.h"
#include "editor/edit_field.h"
#include "editor/view.h"
#include "windows/cell_area.h"

void EdLoadText(EditFieldRecord& field, CStr text) {
    ControlRecord& control = field.control;
    // Room is kept for the CR, LF and zero cells behind the text.
    Word count = 0;
    while (count < control.capacity && count < EdDocumentCells - 3 && StrGet(text, count) != CR) {
        EdDocPut(control, count, CellOf(StrGet(text, count), control.loadedAttr));
        ++count;
    }
    EdDocPut(control, count, crCell);
    EdDocPut(control, static_cast<Word>(count + 1), lfCell);
    EdDocPut(control, static_cast<Word>(count + 2), 0);
    control.length = static_cast<Word>(count + 2);
    control.lineCount = 1;
    EdLineToText(control, 1, CtlTextField(field));
    EdShowView(control);
}
