// The key handler of an edit control: typing (insert mode, or overtype after
// Insert), Backspace and Delete, and the caret moves Left, Right, Home and
// End on the cursor line. A character that would make the text fill more
// than the control's capacity is refused with the error beep.
#pragma once

#include "windows/keys.h"
#include "windows/records.h"

void EdHandleKey(ControlRecord& control, KeyCode key);
