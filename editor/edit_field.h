// Edit fields and line fields: one-line controls over a document of
// EdDocumentCells cells, with a text field that holds the line as bytes.
// Their records are EditFieldRecords, so that the build variant's larger
// layout (conform-a: 524 bytes with a 288-byte text field) has room.
#pragma once

#include "windows/keys.h"
#include "windows/records.h"

// Makes the record, with its x, y, width, height, attribute and capacity
// preset, a field of kind 20 (edit) or 30 (line) in the window, and loads
// and shows its CR-terminated initial text.
void CtlCreateEditField(WindowRecord& window, EditFieldRecord& field, CStr text);
void CtlCreateLineField(WindowRecord& window, EditFieldRecord& field, CStr text);

// Edits the field until Tab, F1, Esc or either Enter, which it gives back;
// the hardware cursor follows the caret and is hidden again at the end.
// After every key the text field holds the line.
KeyCode CtlRunEditField(EditFieldRecord& field);

// Replaces the field's document by a CR-terminated text (at most capacity
// characters) in the loaded-text attribute, copies it into the text field
// and shows it; the cursor and the scroll position stay.
void EdLoadText(EditFieldRecord& field, CStr text);

// The field's text field: 64 bytes, or the variant's size for its records.
Str CtlTextField(EditFieldRecord& field);
