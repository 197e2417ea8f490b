// The common end of every classification path: an operand's form and
// register are stored and its keyword joins the form name.
#include "core/str.h"
#include "encoder/forms.h"
#include "encoder/steps.h"

Word EncAppendForm(Word t, Byte form, Byte reg) {
    EncoderState& st = encoderState;
    st.operandReg[t] = form <= EncFormLastRegister ? reg : st.operandReg[t];
    st.operandForm[t] = form;
    StrAppend(StrOf(st.formName), EncFormKeyword(form));
    if (t >= st.tokenCount) return EncNextLookup;
    ++t;
    // Operands beyond the fourth are shown but never classified.
    if (t == 6) return EncNextLookup;
    StrCopy(EncTokenSlot(t), EncOperandText());
    return t;
}
