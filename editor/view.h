// The view of a control's document: the cells of its inner area, from the
// scroll line and column on.
#pragma once

#include "windows/records.h"

// Refills the view from the document (cells past a line's end blank in the
// control's attribute) and shows it.
void EdShowView(const ControlRecord& control);

// Moves the scroll column so that the caret's column is in the view.
void EdKeepCaretInView(ControlRecord& control);
