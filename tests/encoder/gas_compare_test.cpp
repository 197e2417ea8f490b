// Differential check against the GNU assembler: each line goes through the
// encoder and the emitter dispatch, and through `as` (.code16, Intel syntax);
// the bytes must be the same, unless the row names the rule of this encoder
// by which they differ, with the bytes that rule gives. A rule row whose bytes
// gas gives too is stale and fails. Skipped where as, objcopy or nm is missing.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "encoder/encoder.h"
#include "encoder/state.h"
#include "line_fixture.h"

namespace {

// Why our bytes differ from gas's for a line.
enum class Diff {
    Standard,               // they do not
    LoadDirection,          // register pair: the table's first row takes operand 1 in the reg field
    AccumulatorForm,        // AX or EAX with a byte immediate: the table's accumulator row, not 83h
    PrefixOrder,            // 67h is written before the segment override
    OverrideKept,           // a DS: the line names is written, though it is the default
    LeadingZeroHidden,      // opcode 00h: the runner shows no leading zero byte
    ThreeByteDisplacement,  // a 32-bit displacement that fits 16 bits takes three bytes
    SignificantImmediate,   // memory forms: the immediate's bytes from its lowest non-zero one
    WordImmediateF7C7,      // F7h and C7h memory forms: two immediate bytes up to FFh
    NoOperandSizeFF,        // FFh memory forms (INC, DEC, CALL, JMP, PUSH): no 66h
    ImmediateByValue,       // register forms: the immediate takes the bytes its value needs
    NoForm,                 // the form table has no row for the line: no bytes
    UnreadOperand,          // a signed number, a name, a QWORD or TBYTE operand: no form, no bytes
};

// The rules that give another, as long, encoding of the same instruction.
bool SameLength(Diff d) { return d == Diff::LoadDirection || d == Diff::PrefixOrder; }

struct GasCase {
    const char* line;
    Diff diff = Diff::Standard;
    const char* ours = nullptr;     // our bytes where they differ
    const char* gasText = nullptr;  // the line as gas writes it, where the translation does not do
};

const GasCase gasCases[] = {
    // Register pairs; the first row of a name decides the direction.
    {"SUB AX,BX", Diff::LoadDirection, "2B C3"},
    {"ADD CL,DH", Diff::LoadDirection, "02 CE"},
    {"ADC EAX,ECX", Diff::LoadDirection, "66 13 C1"},
    {"AND SI,DI", Diff::LoadDirection, "23 F7"},
    {"OR BL,AH", Diff::LoadDirection, "0A DC"},
    {"XOR EDX,EBP", Diff::LoadDirection, "66 33 D5"},
    {"SBB SP,BP", Diff::LoadDirection, "1B E5"},
    {"CMP AL,BL"},
    {"CMP AX,BX", Diff::LoadDirection, "3B C3"},
    {"CMP EAX,EBX", Diff::LoadDirection, "66 3B C3"},
    {"MOV AX,BX", Diff::LoadDirection, "8B C3"},
    {"MOV AL,CH", Diff::LoadDirection, "8A C5"},
    {"MOV ESI,EDI", Diff::LoadDirection, "66 8B F7"},
    {"TEST CX,DX"},
    {"TEST EAX,EBX"},
    {"XCHG BL,CL"},
    {"XCHG SI,DI"},
    {"XCHG EAX,EDX"},
    {"XCHG EDX,EAX"},
    {"XCHG AX,SI"},
    // Immediates of the three sizes, accumulator and group-1 forms.
    {"ADD AL,12H"},
    {"ADD AX,07BH", Diff::AccumulatorForm, "05 7B 00"},
    {"ADD AX,1234H"},
    {"ADD EAX,07BH", Diff::AccumulatorForm, "66 05 7B 00 00 00"},
    {"ADD EAX,11223344H"},
    {"ADD CL,12H"},
    {"ADD CX,07BH"},
    {"ADD CX,1234H"},
    {"ADD ECX,07BH"},
    {"ADD ECX,1234H"},
    {"ADD ECX,11223344H"},
    {"ADD BX,0FFH"},
    {"SUB DX,80H"},
    {"CMP SI,1"},
    {"TEST AL,12H"},
    {"TEST AX,1234H"},
    {"TEST CX,1234H"},
    {"TEST ECX,11223344H"},
    {"TEST BL,5"},
    {"MOV CX,5"},
    {"MOV BL,5"},
    {"MOV ECX,11223344H"},
    {"MOV EDX,5"},
    // Segment, control and debug registers.
    {"MOV DS,AX"},
    {"MOV AX,DS"},
    {"MOV ES,BX"},
    {"MOV EAX,CR0"},
    {"MOV CR3,EBX"},
    {"MOV EAX,DR7"},
    {"MOV DR0,ECX"},
    // Shifts and rotates: by one, by CL, by a count.
    {"SHL AX,1"},
    {"SHL AX,CL"},
    {"SHL AX,4"},
    {"SHR BL,1"},
    {"SAR CL,CL"},
    {"ROL EDX,3"},
    {"ROR DH,7"},
    {"RCL SI,CL"},
    {"RCR EAX,1"},
    {"SHL AL,4"},
    // One register or immediate: INC, DEC, PUSH, POP, INT, RET, group 3.
    {"INC CX"},
    {"INC EAX"},
    {"DEC BL"},
    {"DEC ESI"},
    {"INC AL"},
    {"PUSH CX"},
    {"PUSH EBX"},
    {"POP DX"},
    {"POP EDI"},
    {"PUSH ES"},
    {"PUSH CS"},
    {"PUSH SS"},
    {"PUSH DS"},
    {"PUSH FS"},
    {"PUSH GS"},
    {"POP ES"},
    {"POP DS"},
    {"POP SS"},
    {"POP FS"},
    {"POP GS"},
    {"PUSH 7BH"},
    {"PUSH 1234H"},
    {"PUSH 11223344H", Diff::Standard, nullptr, "pushd 11223344H"},
    {"INT 3"},
    {"INT 21H"},
    {"RET"},
    {"RET 8"},
    {"NOT CX"},
    {"NEG EAX"},
    {"MUL BL"},
    {"IMUL CX"},
    {"DIV ESI"},
    {"IDIV DL"},
    // MOVSX, MOVZX, SETcc, the bit tests, IMUL and the double shifts.
    {"MOVSX CX,AL"},
    {"MOVSX EAX,BL"},
    {"MOVSX EAX,BX"},
    {"MOVZX DX,CH"},
    {"MOVZX ECX,DL"},
    {"MOVZX ESI,DI"},
    {"SETE AL"},
    {"SETNE BL"},
    {"SETB CL"},
    {"SETAE DH"},
    {"SETL AH"},
    {"SETG BH"},
    {"SETO DL"},
    {"SETS CH"},
    {"BT AX,BX"},
    {"BT EAX,ECX"},
    {"BTS CX,DX"},
    {"BTR SI,DI"},
    {"BTC EBX,ESI"},
    {"BT AX,7BH"},
    {"BTS CX,5"},
    {"BTR EDX,3"},
    {"BTC SI,1"},
    {"BSF AX,BX"},
    {"BSR ECX,EDX"},
    {"IMUL AX,BX,5"},
    {"IMUL EAX,ECX,08888888H"},
    {"IMUL CX,DX,1234H"},
    {"IMUL AX,BX"},
    {"IMUL ECX,EDX"},
    {"SHLD AX,BX,4"},
    {"SHLD EAX,EBX,CL"},
    {"SHRD CX,DX,5"},
    {"SHRD ESI,EDI,CL"},
    // Ports.
    {"IN AL,0AH"},
    {"IN AX,0AH"},
    {"IN EAX,0AH"},
    {"IN AL,DX"},
    {"IN AX,DX"},
    {"IN EAX,DX"},
    {"OUT 0AH,AL"},
    {"OUT 0AH,AX"},
    {"OUT 0AH,EAX"},
    {"OUT DX,AL"},
    {"OUT DX,AX"},
    {"OUT DX,EAX"},
    // System instructions.
    {"ARPL AX,BX"},
    {"LAR AX,BX"},
    {"LSL ECX,EDX"},
    {"BSWAP EAX"},
    {"CMPXCHG AL,BL"},
    {"CMPXCHG CX,DX"},
    {"XADD AX,BX", Diff::NoForm, ""},
    {"LLDT AX"},
    {"LTR BX"},
    {"SLDT CX"},
    {"STR DX"},
    {"VERR SI"},
    {"VERW DI"},
    {"LMSW AX"},
    {"SMSW AX"},
    // No operand.
    {"AAA"},
    {"AAD"},
    {"AAM"},
    {"AAS"},
    {"DAA"},
    {"DAS"},
    {"CBW"},
    {"CWD"},
    {"CWDE"},
    {"CDQ"},
    {"CLC"},
    {"STC"},
    {"CMC"},
    {"CLD"},
    {"STD"},
    {"CLI"},
    {"STI"},
    {"HLT"},
    {"NOP"},
    {"WAIT"},
    {"LAHF"},
    {"SAHF", Diff::NoForm, ""},
    {"PUSHA"},
    {"POPA"},
    {"PUSHAD"},
    {"POPAD"},
    {"PUSHF"},
    {"POPF"},
    {"PUSHFD"},
    {"POPFD"},
    {"IRET"},
    {"IRETD"},
    {"INTO"},
    {"XLAT"},
    {"XLATB"},
    {"LEAVE"},
    {"MOVSB"},
    {"MOVSW"},
    {"MOVSD"},
    {"CMPSB"},
    {"CMPSW"},
    {"CMPSD"},
    {"LODSB"},
    {"LODSW"},
    {"LODSD"},
    {"STOSB"},
    {"STOSW"},
    {"STOSD"},
    {"SCASB"},
    {"SCASW"},
    {"SCASD"},
    {"INSB"},
    {"INSW"},
    {"INSD"},
    {"OUTSB"},
    {"OUTSW"},
    {"OUTSD"},
    {"REP MOVSB"},
    {"REP STOSW"},
    {"REPE CMPSB"},
    {"REPNE SCASB"},
    {"CPUID"},
    {"RDTSC"},
    {"RDMSR"},
    {"WRMSR"},
    {"INVD"},
    {"WBINVD"},
    {"CLTS"},
    // ENTER writes its own bytes.
    {"ENTER 10H,0"},
    {"ENTER 1234H,1"},
    // An operand NumParse cannot read gives no bytes, not ENTER 3039h.
    {"ENTER -1,0", Diff::UnreadOperand, ""},
    {"ENTER +5,0", Diff::UnreadOperand, ""},
    // 16-bit addressing: every r/m, displacements, overrides.
    {"ADD AX,WORD PTR [BX]"},
    {"ADD AX,WORD PTR [SI]"},
    {"ADD AX,WORD PTR [DI]"},
    {"ADD AX,WORD PTR [BP]"},
    {"ADD AX,WORD PTR [BX+SI]"},
    {"ADD AX,WORD PTR [BX+DI]"},
    {"ADD AX,WORD PTR [BP+SI]"},
    {"ADD AX,WORD PTR [BP+DI]"},
    {"ADD AX,WORD PTR [BX+10H]"},
    {"ADD AX,WORD PTR [BP+10H]"},
    {"ADD AX,WORD PTR [SI+1234H]"},
    {"ADD AX,WORD PTR [BP+1234H]"},
    {"ADD AX,WORD PTR [BX+SI+7FH]"},
    {"ADD AX,WORD PTR [BP+DI+80H]"},
    {"ADD AX,WORD PTR [BX+0FFH]"},
    {"ADD AX,WORD PTR [BX+100H-2]"},
    {"ADD AX,WORD PTR [BX-2]"},
    {"ADD AX,WORD PTR [BX-80H]"},
    {"ADD AX,WORD PTR [BX-81H]"},
    {"ADD AX,WORD PTR [BP-2]"},
    {"ADD AX,WORD PTR [BP+80H]"},
    {"ADD AX,WORD PTR [BX+SI-100H]"},
    {"ADD AX,WORD PTR [DI-7FFFH]"},
    {"ADD AX,WORD PTR [1234H]"},
    {"ADD AX,WORD PTR [0000H]"},
    {"ADD WORD PTR [BX],AX"},
    {"ADD BYTE PTR [BX+SI],CL", Diff::LeadingZeroHidden, "08"},
    {"ADD CL,BYTE PTR [BX+SI]"},
    {"ADD WORD PTR [BP+SI+10H],DX"},
    {"ADD AX,WORD PTR ES:[BX]"},
    {"ADD AX,WORD PTR CS:[SI]"},
    {"ADD AX,WORD PTR SS:[DI]"},
    {"ADD AX,WORD PTR DS:[BX+SI]", Diff::OverrideKept, "3E 03 00"},
    {"ADD AX,WORD PTR FS:[BP+DI]"},
    {"ADD AX,WORD PTR GS:[1234H]"},
    {"ADD EAX,DWORD PTR [BX]"},
    {"ADD DWORD PTR [BX+SI],ECX"},
    // 32-bit addressing: bases, base and index, scales, displacements.
    {"ADD AX,WORD PTR [EAX]"},
    {"ADD AX,WORD PTR [ECX]"},
    {"ADD AX,WORD PTR [EDX]"},
    {"ADD AX,WORD PTR [EBX]"},
    {"ADD AX,WORD PTR [ESP]"},
    {"ADD AX,WORD PTR [EBP]"},
    {"ADD AX,WORD PTR [ESI]"},
    {"ADD AX,WORD PTR [EDI]"},
    {"ADD AX,WORD PTR [EAX+10H]"},
    {"ADD AX,WORD PTR [ESP+10H]"},
    {"ADD AX,WORD PTR [EBP+10H]"},
    {"ADD AX,WORD PTR [EAX+1234H]", Diff::ThreeByteDisplacement, "67 03 80 34 12 00"},
    {"ADD AX,WORD PTR [EAX+12345H]"},
    {"ADD AX,WORD PTR [EAX-2]"},
    {"ADD AX,WORD PTR [ESP-2]"},
    {"ADD AX,WORD PTR [EBP-80H]"},
    {"ADD AX,WORD PTR [EAX-81H]"},
    {"ADD AX,WORD PTR [EAX+0FFH]", Diff::ThreeByteDisplacement, "67 03 80 FF 00 00"},
    {"ADD AX,WORD PTR [EAX+EBX]"},
    {"ADD AX,WORD PTR [ESP+EAX]"},
    {"ADD AX,WORD PTR [EBP+EAX]"},
    {"ADD AX,WORD PTR [EAX+EBP]"},
    {"ADD AX,WORD PTR [EAX+EBX+10H]"},
    {"ADD AX,WORD PTR [EAX+EBX+1234H]", Diff::ThreeByteDisplacement, "67 03 84 18 34 12 00"},
    {"ADD AX,WORD PTR [EAX+EBX+12345H]"},
    {"ADD AX,WORD PTR [EAX+ECX*2]"},
    {"ADD AX,WORD PTR [EAX+ECX*4]"},
    {"ADD AX,WORD PTR [EAX+ECX*8]"},
    {"ADD AX,WORD PTR [EAX+ECX*1]"},
    {"ADD AX,WORD PTR [ESP+ECX*2]"},
    {"ADD AX,WORD PTR [EBP+ECX*2]"},
    {"ADD AX,WORD PTR [EAX+ECX*2+10H]"},
    {"ADD AX,WORD PTR [EAX+ECX*2+1234H]", Diff::ThreeByteDisplacement, "67 03 84 48 34 12 00"},
    {"ADD AX,WORD PTR [EAX+ECX*2+12345H]"},
    {"ADD AX,WORD PTR [ECX*2]", Diff::ThreeByteDisplacement, "67 03 04 4D 00 00 00"},
    {"ADD AX,WORD PTR [ECX*2+10H]", Diff::ThreeByteDisplacement, "67 03 04 4D 10 00 00"},
    {"ADD AX,WORD PTR [ECX*4+12345H]"},
    {"ADD AX,WORD PTR [EBX+ECX*2-4]"},
    {"ADD AX,WORD PTR [EBX+ECX*2-80H]"},
    {"ADD AX,WORD PTR [EBX+ECX*2+80H]", Diff::ThreeByteDisplacement, "67 03 84 4B 80 00 00"},
    {"ADD AX,WORD PTR [ECX*2-2]"},
    {"ADD EAX,DWORD PTR [EAX]"},
    {"ADD DWORD PTR [ESI+EDI*4+10H],EDX"},
    {"ADD AX,WORD PTR ES:[EAX]", Diff::PrefixOrder, "67 26 03 00"},
    {"ADD AX,WORD PTR FS:[EAX+ECX*2]", Diff::PrefixOrder, "67 64 03 04 48"},
    {"ADD AX,WORD PTR GS:[ESP+10H]", Diff::PrefixOrder, "67 65 03 44 24 10"},
    // Memory operands with immediates.
    {"ADD WORD PTR [BX],10H"},
    {"ADD WORD PTR [BX],1234H"},
    {"ADD WORD PTR [BX],100H"},
    {"ADD WORD PTR [BX-2],1200H"},
    {"ADD DWORD PTR [BX],1000000H"},
    {"ADD DWORD PTR [BX],10000H", Diff::SignificantImmediate, "66 81 07 00 00 01"},
    {"ADD WORD PTR [EAX],100H"},
    {"ADD WORD PTR [EAX+ECX*2],100H"},
    {"TEST WORD PTR [EAX+ECX*4],3300H"},
    {"ADD DWORD PTR [BX],10H"},
    {"ADD DWORD PTR [BX],11223344H"},
    {"ADD DWORD PTR [BX],1234H", Diff::SignificantImmediate, "66 81 07 34 12"},
    {"ADD BYTE PTR [BX],10H"},
    {"ADD WORD PTR [BX],0FFH"},
    {"ADD WORD PTR [EAX],10H"},
    {"ADD WORD PTR [EAX+10H],1234H"},
    {"ADD WORD PTR [EAX+ECX*2],10H"},
    {"ADD WORD PTR [EAX+ECX*2+10H],10H"},
    {"ADD WORD PTR [EAX+ECX*2+10H],1234H"},
    {"ADD WORD PTR [ECX*2],10H", Diff::ThreeByteDisplacement, "67 83 04 4D 00 00 00 10"},
    {"ADD WORD PTR [ECX*2+10H],1234H", Diff::ThreeByteDisplacement, "67 81 04 4D 10 00 00 34 12"},
    {"MOV WORD PTR [BX],1234H"},
    {"MOV WORD PTR [BX],5"},
    {"MOV DWORD PTR [BX],5", Diff::WordImmediateF7C7, "66 C7 07 05 00"},
    {"MOV BYTE PTR [BX],5"},
    {"MOV WORD PTR [BX],0", Diff::WordImmediateF7C7, "C7 07"},
    {"MOV AX,WORD PTR [BX]"},
    {"MOV WORD PTR [BX],AX"},
    {"MOV AL,BYTE PTR [BX]"},
    {"MOV WORD PTR [BX],DS"},
    {"MOV DS,WORD PTR [BX]"},
    {"TEST WORD PTR [BX],5"},
    {"TEST WORD PTR [BX],1234H"},
    {"TEST DWORD PTR [BX],5", Diff::WordImmediateF7C7, "66 F7 07 05 00"},
    {"TEST BYTE PTR [BX],5"},
    {"TEST WORD PTR [BX],AX"},
    {"TEST DWORD PTR [EAX],5", Diff::WordImmediateF7C7, "67 66 F7 00 05 00"},
    {"TEST WORD PTR [EAX+ECX*2],5"},
    // Memory operands of the other groups.
    {"SHL WORD PTR [BX],1"},
    {"SHL WORD PTR [BX],CL"},
    {"SHL WORD PTR [BX],4"},
    {"SHL BYTE PTR [BX+SI],1"},
    {"SHL DWORD PTR [EAX],CL"},
    {"SHL WORD PTR [EAX+ECX*2],1"},
    {"SHL WORD PTR [EAX+ECX*2],CL"},
    {"SHL WORD PTR [EAX+ECX*2],4"},
    {"SAR WORD PTR [EAX],4"},
    {"INC WORD PTR [BX]"},
    {"INC DWORD PTR [BX]", Diff::NoOperandSizeFF, "FF 07"},
    {"INC BYTE PTR [BX]"},
    {"DEC WORD PTR [EAX]"},
    {"DEC DWORD PTR [EAX+ECX*4]", Diff::NoOperandSizeFF, "67 FF 0C 88"},
    {"PUSH WORD PTR [BX]"},
    {"PUSH DWORD PTR [BX]"},
    {"POP WORD PTR [BX]"},
    {"POP DWORD PTR [BX]"},
    {"NOT WORD PTR [BX]"},
    {"NEG DWORD PTR [BX]"},
    {"MUL BYTE PTR [BX]"},
    {"DIV WORD PTR [BX]"},
    {"DIV DWORD PTR [EAX]", Diff::WordImmediateF7C7, "67 66 F7 30 00 00"},
    {"IDIV DWORD PTR [EAX+ECX*2]"},
    {"CALL WORD PTR [BX]"},
    {"JMP WORD PTR [BX]"},
    {"LEA AX,WORD PTR [BX+SI+10H]"},
    {"LEA EAX,DWORD PTR [EAX+ECX*2]"},
    {"LDS SI,DWORD PTR [BX]", Diff::NoForm, ""},
    {"LES DI,DWORD PTR [BX]", Diff::NoForm, ""},
    {"MOVSX AX,BYTE PTR [BX]"},
    {"MOVSX EAX,WORD PTR [BX]"},
    {"MOVZX CX,BYTE PTR [EAX]"},
    {"MOVZX ECX,WORD PTR [EAX+ECX*2]"},
    {"SETE BYTE PTR [BX]"},
    {"SETNE BYTE PTR [EAX]"},
    {"BT WORD PTR [BX],AX"},
    {"BT WORD PTR [BX],5"},
    {"BTS DWORD PTR [EAX],ECX"},
    {"BTR WORD PTR [EAX+ECX*2],5"},
    {"IMUL AX,WORD PTR [BX]"},
    {"IMUL AX,WORD PTR [BX],5"},
    {"IMUL AX,WORD PTR [BX],1234H"},
    {"IMUL AX,WORD PTR [EAX+ECX*2+10H],1234H"},
    {"IMUL AX,WORD PTR [EAX+ECX*2+10H],5"},
    {"SHLD WORD PTR [BX],AX,4"},
    {"SHLD WORD PTR [BX],AX,CL"},
    {"SHRD DWORD PTR [EAX],EAX,4"},
    {"SHLD WORD PTR [EAX+ECX*2+10H],BX,4"},
    {"SHLD WORD PTR [EAX+ECX*2-2],BX,4"},
    {"SHLD WORD PTR [EAX+ECX*2+1234H],BX,4", Diff::ThreeByteDisplacement, "67 0F A4 9C 48 34 12 00 04"},
    {"XCHG WORD PTR [BX],CX"},
    {"XCHG CX,WORD PTR [BX]"},
    {"XCHG BYTE PTR [EAX],AL"},
    {"CMP WORD PTR [BX],AX"},
    {"CMP AX,WORD PTR [BX]"},
    {"CMP WORD PTR [BX],10H"},
    {"ARPL WORD PTR [BX],AX"},
    {"LGDT WORD PTR [BX]", Diff::Standard, nullptr, "lgdt [bx]"},
    {"SGDT WORD PTR [BX]", Diff::Standard, nullptr, "sgdt [bx]"},
    {"LIDT WORD PTR [BX]", Diff::Standard, nullptr, "lidt [bx]"},
    {"LLDT WORD PTR [BX]"},
    {"LTR WORD PTR [BX]"},
    {"VERR WORD PTR [BX]"},
    {"VERW WORD PTR [EAX]"},
    {"SMSW WORD PTR [BX]"},
    {"LMSW WORD PTR [BX]"},
    {"CMPXCHG WORD PTR [BX],AX"},
    // Immediates from 80h to FFh, which a sign-extended byte cannot hold.
    {"PUSH 0FFH"},
    {"PUSH 80H"},
    {"IMUL AX,BX,0FFH"},
    {"IMUL EAX,EBX,80H"},
    {"IMUL EAX,ECX,1234H", Diff::ImmediateByValue, "66 69 C1 34 12"},
    {"ADD CX,80H"},
    {"ADD ECX,0FFH"},
    {"AND EDX,90H"},
    {"SUB SI,7FH"},
    {"IMUL AX,WORD PTR [BX],0FFH"},
    {"ADD DWORD PTR [BX],0FFH"},
    {"ADD WORD PTR [EAX],80H"},
    {"ADD WORD PTR [EAX+ECX*2],80H"},
    {"CMP BYTE PTR [BX],0FFH"},
    {"ADD AL,0FFH"},
    {"ADD BL,80H"},
    // Floating point.
    {"FCHS"},
    {"FLD1"},
    {"FLD ST(1)"},
    {"FXCH ST(1)"},
    {"FADD ST,ST(3)", Diff::NoForm, ""},
    {"FADD DWORD PTR [BX]"},
    {"FLD DWORD PTR [BP+10H]"},
    {"FSTP DWORD PTR [EAX]"},
    {"FIADD WORD PTR [SI]"},
    {"FSTSW AX"},
    {"FNSTSW AX"},
    // The control and environment stores take a memory operand; bare, only
    // FSTSW and FNSTSW are an instruction for gas (the AX form), and they
    // give no bytes rather than a store to [BX+SI].
    {"FSTSW WORD PTR [BX]"},
    {"FNSTSW WORD PTR [BX+SI+10H]"},
    {"FSTCW WORD PTR [BP]"},
    {"FNSTCW WORD PTR ES:[DI]"},
    {"FLDCW WORD PTR [1234H]"},
    {"FSTENV [BX]"},
    {"FNSTENV [EAX]"},
    {"FLDENV [BX]"},
    {"FSAVE [BX]"},
    {"FNSAVE [BX]"},
    {"FRSTOR [SI]"},
    {"FSTSW", Diff::NoForm, ""},
    {"FNSTSW", Diff::NoForm, ""},
    // Two-operand IMUL with an immediate is the three-operand form with the
    // register twice.
    {"IMUL BP,7"},
    {"IMUL BX,8000H"},
    {"IMUL AX,80H"},
    {"IMUL CX,0FFH"},
    {"IMUL SI,1234H"},
    {"IMUL EAX,80H"},
    {"IMUL ECX,12345678H"},
    {"IMUL EAX,2432H", Diff::ImmediateByValue, "66 69 C0 32 24"},
    {"IMUL EBP,7FH"},
    {"IMUL EDI,11223344H"},
    {"imul\tcx,\t5"},
    {"IMUL DI,0FFFFH", Diff::ImmediateByValue, "69 FF FF FF"},
    {"IMUL SP,-1", Diff::UnreadOperand, ""},
    // A signed number is read as no operand: the line gives no bytes rather
    // than another instruction's.
    {"ADD BP,-1H", Diff::UnreadOperand, ""},
    {"CMP AL,-80H", Diff::UnreadOperand, ""},
    {"MOV BH,-80H", Diff::UnreadOperand, ""},
    {"ADD WORD PTR [BX],-1", Diff::UnreadOperand, ""},
    // A name is an address the encoder has no value for: no bytes, rather
    // than a stray byte of the register emitter. (LINE0 is the first
    // line's label in gas's file: a name gas knows.)
    {"ADD BP,LINE0", Diff::UnreadOperand, ""},
    {"MOV AX,LINE0", Diff::UnreadOperand, ""},
    {"CMP AL,LINE0", Diff::UnreadOperand, ""},
    {"MOV BH,LINE0", Diff::UnreadOperand, ""},
    {"SUB AX,ES:LINE0", Diff::UnreadOperand, ""},
    {"INC WORD PTR LINE0", Diff::UnreadOperand, ""},
    // Integer memory forms take the opcode of their own operand size; QWORD
    // and TBYTE, which no form has, pass for no other size.
    {"FIST WORD PTR [BP+DI+100H]"},
    {"FIST WORD PTR [EAX]"},
    {"FILD WORD PTR [BX]"},
    {"FILD DWORD PTR FS:[BX+DI]"},
    {"FISTP WORD PTR [SI]"},
    {"FISTP DWORD PTR [BX+10H]"},
    {"FIMUL WORD PTR [BX]"},
    {"FICOM WORD PTR [BX]"},
    {"FICOMP WORD PTR [BX]"},
    {"FISUB WORD PTR [BX]"},
    {"FISUBR WORD PTR [BX]"},
    {"FIDIV WORD PTR [BX]"},
    {"FIDIVR WORD PTR [EAX+ECX*4]"},
    {"FIADD DWORD PTR [BX]", Diff::NoForm, ""},
    {"FILD QWORD PTR [7FH]", Diff::UnreadOperand, ""},
    {"FBLD TBYTE PTR [BX]", Diff::UnreadOperand, ""},
    {"FISTP QWORD PTR [BX]", Diff::UnreadOperand, ""},
    {"FIADD WORD PTR ES:[BX+SI+10H]"},
    {"FIMUL WORD PTR [ESI+EDI*4+10H]"},
    {"FIST WORD PTR SS:[BX]"},
    {"FIST WORD PTR [BP-2]"},
    {"FILD WORD PTR [1234H]"},
    {"FILD DWORD PTR [EBP-2]"},
    {"FISUBR WORD PTR FS:[DI]"},
    {"FICOMP WORD PTR [BP+DI+100H]"},
    {"fidiv\tword ptr [si]"},
    {"FISTP WORD PTR GS:[EAX+ECX*2]", Diff::PrefixOrder, "67 65 DF 1C 48"},
    {"FISTP QWORD PTR ES:[EAX]", Diff::UnreadOperand, ""},
    // The control rows, and the waiting forms with their 9Bh.
    {"FNENI"},
    {"FNDISI"},
    {"FNCLEX"},
    {"FNINIT"},
    {"FNSETPM"},
    {"FRSTPM"},
    {"FENI"},
    {"FDISI"},
    {"FCLEX"},
    {"FINIT"},
    {"FSETPM"},
    {"FSTSW\tAX"},
    {"fnstsw ax"},
    {"fninit\t; reset", Diff::Standard, nullptr, "fninit"},
    {"FINIT\t"},
    {"fclex"},
    // FAR PTR memory operands reach the M16:16 rows.
    {"JMP FAR PTR [BP]"},
    {"CALL FAR PTR [BX]"},
    {"CALL FAR PTR [EAX+ECX*2]"},
    {"JMP FAR PTR ES:[SI+4]"},
    {"JMP FAR PTR [EAX]"},
    {"CALL FAR PTR [BP+DI+100H]"},
    {"jmp\tfar ptr [bx+si]"},
    // FWORD PTR memory operands reach the M16:32 rows, 66h in front.
    {"JMP FWORD PTR [BX]"},
    {"CALL FWORD PTR [BX]"},
    {"CALL FWORD PTR [EAX+ECX*2]"},
    {"JMP FWORD PTR ES:[SI+4]"},
    {"CALL FWORD PTR [BP+DI+100H]"},
    // String instructions with operands: no ModRM byte; the ES:DI
    // destination takes no prefix, an override of the source stays.
    {"INS BYTE PTR ES:[DI],DX"},
    {"INS WORD PTR [DI],DX"},
    {"OUTS DX,BYTE PTR [SI]"},
    {"OUTS DX,WORD PTR ES:[SI]"},
    {"MOVS BYTE PTR ES:[EDI],BYTE PTR [ESI]"},
    {"MOVS WORD PTR ES:[DI],WORD PTR CS:[SI]"},
    {"CMPS WORD PTR CS:[SI],WORD PTR ES:[DI]"},
    {"STOS BYTE PTR ES:[DI]"},
    {"SCAS WORD PTR ES:[DI]"},
    {"LODS BYTE PTR ES:[SI]"},
    {"INS DWORD PTR ES:[EDI],DX"},
    {"INS BYTE PTR [EDI],DX"},
    {"OUTS DX,DWORD PTR [ESI]"},
    {"OUTS DX,BYTE PTR FS:[SI]"},
    {"OUTS DX,WORD PTR [ESI]"},
    {"MOVS DWORD PTR ES:[DI],DWORD PTR [SI]"},
    {"MOVS BYTE PTR [DI],BYTE PTR SS:[SI]"},
    {"CMPS BYTE PTR [SI],BYTE PTR ES:[DI]"},
    {"CMPS WORD PTR ES:[SI],WORD PTR [DI]"},
    {"STOS WORD PTR ES:[EDI]"},
    {"STOS DWORD PTR [DI]"},
    {"SCAS BYTE PTR ES:[EDI]"},
    {"SCAS DWORD PTR ES:[DI]"},
    {"stos\tbyte ptr es:[di]"},
    {"MOVS WORD PTR ES:[EDI],WORD PTR FS:[ESI]", Diff::PrefixOrder, "67 64 A5"},
    {"CMPS DWORD PTR GS:[ESI],DWORD PTR ES:[EDI]", Diff::PrefixOrder, "67 66 65 A7"},
    {"MOV AX,WORD PTR ES:[DI]"},
    {"ADD WORD PTR ES:[BX+DI],AX"},
    {"REP MOVS BYTE PTR ES:[DI],BYTE PTR [SI]", Diff::NoForm, ""},
    // A tab separates as a blank does, a one-token line included.
    {"REP STOSB\t; a comment", Diff::Standard, nullptr, "rep stosb"},
    {"REP\tSTOSW\t"},
    {"LOCK\tINC\tWORD PTR [BX]", Diff::NoForm, ""},
    {"SUB\tCX,\t07BH"},
    {"REP\tMOVSW\t; copy", Diff::Standard, nullptr, "rep movsw"},
    {"REPNE\tSCASB"},
    {"LODSB\t; next", Diff::Standard, nullptr, "lodsb"},
    // Lines of the kinds the corpora hold.
    {"SUB AX,WORD PTR [BX+SI]"},
    {"SUB DI,WORD PTR [BP+10H]"},
    {"XOR SP,WORD PTR [BP+SI]"},
    {"AND DL,BYTE PTR [BX+DI]"},
    {"SUB AL,BYTE PTR ES:[BX]"},
    {"ADC DX,WORD PTR DS:[ESP+14H]", Diff::PrefixOrder, "67 3E 13 54 24 14"},
    {"POP WORD PTR [BP+0145H]"},
    {"ADC WORD PTR [EAX+ECX+00000200H],CX", Diff::ThreeByteDisplacement, "67 11 8C 08 00 02 00"},
    {"TEST WORD PTR [EAX+ECX*4],3344H"},
    {"SUB WORD PTR [EAX+EAX*2+20H],AX"},
    {"SUB WORD PTR [020H+EAX*2H],AX", Diff::ThreeByteDisplacement, "67 29 04 45 20 00 00"},
    {"SUB WORD PTR [ ECX*2H],AX", Diff::ThreeByteDisplacement, "67 29 04 4D 00 00 00"},
    {"MOV AX,WORD PTR [EAX+12345H]"},
    {"IMUL AX,WORD PTR [ESP]"},
    {"IMUL AX,WORD PTR [EBP]"},
    {"RCL WORD PTR [0000H],1"},
    {"SHL WORD PTR [EAX+ECX*2+10H],1"},
    {"SHL WORD PTR [EAX+ECX*2+10H],CL"},
    {"ADD WORD PTR [EAX+ECX*2+1234H],10H", Diff::ThreeByteDisplacement, "67 83 84 48 34 12 00 10"},
    {"MOV BYTE PTR [EAX+ECX*4+10H],5"},
    {"MOV WORD PTR [EAX+ECX*4+10H],1234H"},
    {"ADD WORD PTR [EBP+ECX*2],5"},
    {"ADD AX,WORD PTR [BP+DI+7FH]"},
    {"ADD AX,WORD PTR [EAX+80H]", Diff::ThreeByteDisplacement, "67 03 80 80 00 00"},
    {"SETE BYTE PTR [EAX+ECX*2]"},
    {"ADD WORD PTR [EAX+ECX*2],0", Diff::SignificantImmediate, "67 83 04 48"},
    {"ADD WORD PTR [BX],0", Diff::SignificantImmediate, "83 07"},
    {"ADD BYTE PTR [BX],0", Diff::SignificantImmediate, "80 07"},
};

// Gas's Intel syntax: lower case, and 0x in place of the H suffix.
std::string GasSyntax(const std::string& line) {
    std::string out;
    for (std::size_t i = 0; i < line.size();) {
        const bool tokenStart = i == 0 || !std::isalnum(static_cast<unsigned char>(line[i - 1]));
        std::size_t j = i;
        while (tokenStart && j < line.size() && std::isxdigit(static_cast<unsigned char>(line[j]))) ++j;
        const bool hex = j > i && std::isdigit(static_cast<unsigned char>(line[i])) && j < line.size() &&
                         (line[j] == 'H' || line[j] == 'h') &&
                         (j + 1 == line.size() || !std::isalnum(static_cast<unsigned char>(line[j + 1])));
        if (hex) {
            out += "0x" + line.substr(i, j - i);
            i = j + 1;
        } else {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(line[i])));
            ++i;
        }
    }
    return out;
}

std::string Hex(const std::string& bytes) {
    std::string out;
    for (unsigned char b : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", b);
        if (!out.empty()) out += ' ';
        out += hex;
    }
    return out;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool HaveTools() {
    return std::system("command -v as >/dev/null && command -v objcopy >/dev/null && command -v nm >/dev/null") == 0;
}

// Assembles every line after a label of its own and cuts the code at the
// labels: gas's bytes per line, or an empty vector with the messages.
std::vector<std::string> GasBytes(std::string& messages) {
    std::string pattern = (std::filesystem::temp_directory_path() / "gas-compare-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        messages = "no temporary folder";
        return {};
    }
    const std::string dir = pattern;
    {
        std::ofstream s(dir + "/lines.s");
        s << ".code16\n.intel_syntax noprefix\n";
        for (std::size_t i = 0; i < std::size(gasCases); ++i) {
            const GasCase& c = gasCases[i];
            s << "line" << i << ": " << GasSyntax(c.gasText != nullptr ? c.gasText : c.line) << "\n";
        }
        s << "line" << std::size(gasCases) << ":\n";
    }
    const std::string run = "cd " + dir + " && as --32 -o lines.o lines.s 2>messages && objcopy -O binary -j .text lines.o lines.bin && nm lines.o >symbols";
    const bool ok = std::system(run.c_str()) == 0;
    messages = ReadFile(dir + "/messages");
    std::vector<std::string> bytes;
    if (ok) {
        std::map<std::size_t, std::size_t> at;  // line number -> offset
        std::istringstream symbols(ReadFile(dir + "/symbols"));
        std::string address, type, name;
        while (symbols >> address >> type >> name)
            if (name.rfind("line", 0) == 0) at[std::stoul(name.substr(4))] = std::stoul(address, nullptr, 16);
        const std::string code = ReadFile(dir + "/lines.bin");
        for (std::size_t i = 0; i < std::size(gasCases); ++i)
            bytes.push_back(code.substr(at[i], at[i + 1] - at[i]));
    }
    std::filesystem::remove_all(dir);
    return bytes;
}

// The line through the encoder and the emitter, as the runner shows it.
std::string OurBytes(const char* line) {
    enc_test::EncodeAndEmit(line);
    return enc_test::ShownBytes();
}

TEST(GasCompare, StandardLinesGiveGasBytesAndTheOthersTheirRule) {
    if (!HaveTools()) GTEST_SKIP() << "as, objcopy or nm not found";
    std::string messages;
    const std::vector<std::string> gas = GasBytes(messages);
    ASSERT_EQ(gas.size(), std::size(gasCases)) << messages;
    for (std::size_t i = 0; i < std::size(gasCases); ++i) {
        const GasCase& c = gasCases[i];
        const std::string ours = OurBytes(c.line), theirs = Hex(gas[i]);
        if (c.diff == Diff::Standard) {
            EXPECT_EQ(ours, theirs) << c.line;
            continue;
        }
        EXPECT_EQ(ours, c.ours) << c.line;
        EXPECT_NE(ours, theirs) << c.line << ": gas gives these bytes too";
        if (SameLength(c.diff)) {
            EXPECT_EQ(ours.size(), theirs.size()) << c.line;
        }
    }
}

}  // namespace
