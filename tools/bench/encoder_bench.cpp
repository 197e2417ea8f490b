// Time per line of the encoder: reset, encode and dispatch, over a fixed list
// of a few hundred lines of every kind (registers, immediates, 16-bit, 32-bit
// and scaled memory operands, ports, string, FP, prefixed and unknown lines).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "encoder/encoder.h"
#include "encoder/state.h"
#include "tools/bench/run_line.h"

namespace {

// Each mnemonic is paired with each operand text below, 8 times 13 or 104 lines. The reported time
// is an average over the whole mix, so results compare only between runs with the same lists.
const char* const arithmetic[] = {"ADD", "ADC", "SUB", "SBB", "AND", "OR", "XOR", "CMP"};
const char* const arithmeticOperands[] = {
    "AX,BX", "CL,DH", "EAX,ECX", "CX,07BH", "AL,99H", "AX,1234H", "EAX,11223344H",
    "WORD PTR [BX+SI+10H],AX", "DX,WORD PTR DS:[ESP+14H]", "WORD PTR [EAX+ECX*4],3344H",
    "BYTE PTR ES:[BX],12H", "DWORD PTR [00003H],00001122H", "SI,WORD PTR [BP]",
};
// These pair up in the same way, 7 times 8 or 56 lines.
const char* const shifts[] = {"SHL", "SHR", "SAR", "ROL", "ROR", "RCL", "RCR"};
const char* const shiftOperands[] = {
    "AX,1", "AX,CL", "AX,04", "BL,1", "EDX,CL", "WORD PTR [0000H],1", "DWORD PTR [EBX],CL",
    "BYTE PTR [BX+DI+7H],3",
};
const char* const singles[] = {
    "AAA", "AAD", "AAM", "AAS", "CBW", "CWDE", "CLC", "STD", "NOP", "HLT", "INSB ", "INSD", "REP MOVSB",
    "REPNE CMPSB", "REP INSB ", "LODSW", "STOSD", "XLAT", "PUSHA", "POPAD", "PUSHF", "IRET", "???",
    "PUSH CX", "PUSH EAX", "PUSH 07BH", "PUSH 1122H", "PUSH 11223344H", "PUSH ES", "POP DS", "PUSH FS",
    "POP WORD PTR [BP+0145H]", "PUSH DWORD PTR [EBX+ESI]", "INC CX", "DEC EAX", "INC BYTE PTR [SI]",
    "NEG WORD PTR [EAX*2]", "NOT DL", "MUL CX", "DIV WORD PTR [0000H]", "DIV DWORD PTR [EBX]",
    "IDIV BYTE PTR FS:[BP+DI]", "INT 3", "INT 21H", "RET", "RET 8", "ENTER 0888H,01", "ENTER 10H,00",
    "MOV AX,BX", "MOV DS,AX", "MOV AX,ES", "MOV EAX,CR0", "MOV CR0,EAX", "MOV DR7,EAX", "MOV CX,5",
    "MOV EBX,12345678H", "MOV AL,BYTE PTR [BX]", "MOV WORD PTR [EAX+EBX*8+100H],1234H",
    "MOV DWORD PTR [EBP],EAX", "LEA SI,WORD PTR [BX+DI+20H]", "LDS SI,DWORD PTR [BX]",
    "MOVZX EAX,BL", "MOVSX CX,AL", "IMUL EAX,ECX,08888888H", "IMUL AX,WORD PTR [ESP]",
    "IMUL AX,BX,5", "IMUL CX,DX", "BT AX,07BH", "BTS ECX,EDX", "BSF AX,BX", "SHLD AX,BX,4",
    "SHRD EAX,EBX,CL", "SHLD WORD PTR [BX],AX,3", "TEST AL,AH", "TEST WORD PTR [0000H],0010H",
    "TEST DWORD PTR [00003H],010H", "TEST CX,1234H", "XCHG CX,AX", "XCHG EAX,EDX", "XCHG BP,BX",
    "XCHG  [ EAX*2H],AX", "XCHG BYTE PTR [BX],AL", "SETE AL", "SETLE BYTE PTR [SI]", "IN AL,0A",
    "IN EAX,0A", "IN AX,DX", "OUT DX,EAX", "OUT 01,AL", "LODS WORD PTR [SI]",
    "MOVS BYTE PTR [DI],BYTE PTR [SI]", "LOCK ADD WORD PTR [BX],AX", "JMP SHORT LABEL", "CALL NEAR PTR X",
    "LGDT WORD PTR [BX]", "SGDT WORD PTR [BX]", "LTR AX", "VERR WORD PTR [SI]", "ARPL AX,BX",
    "SUB WORD PTR [ ECX*2H],AX", "SUB WORD PTR [020H+EAX*2H],AX", "SUB WORD PTR [EAX+EAX*2+20H],AX",
    "ADC WORD PTR [EAX+ECX+00000200H],CX", "AND DL,BYTE PTR [BX+DI]", "XOR SP,WORD PTR [BP+SI]",
    "FWAIT", "FCHS", "FLD1", "FLD ST(1)", "FXCH ST(1)", "FADD ST,ST(3)", "FSTSW AX",
    "FADD DWORD PTR [BX]", "FLD DWORD PTR [BP+10H]", "FIADD WORD PTR [EAX+ECX*4]", "FSTP DWORD PTR [ESI]",
    "NOP ; a comment", "   MOV  AX , BX", "mov ax,1122h",
};

std::vector<std::string> BenchLines() {
    std::vector<std::string> lines;
    for (const char* m : arithmetic)
        for (const char* o : arithmeticOperands) lines.push_back(std::string(m) + " " + o);
    for (const char* m : shifts)
        for (const char* o : shiftOperands) lines.push_back(std::string(m) + " " + o);
    for (const char* l : singles) lines.emplace_back(l);
    return lines;
}

// One iteration is one line, as the runner takes it; the lines cycle.
void EncodeOneLine(benchmark::State& state) {
    // Built before the loop, so the allocations and string joins stay out of the measured time.
    const std::vector<std::string> lines = BenchLines();
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string& line = lines[next];
        // After the last line the index returns to 0. The run can stop in the middle of a pass, so
        // the first lines may be encoded once more than the last ones.
        next = next + 1 == lines.size() ? 0 : next + 1;
        std::memcpy(sourceLine, line.c_str(), line.size());
        // CR marks the end of the line. The copy brings no NUL, and what a longer line left behind
        // stays after the CR: "NOP" overwrites just four bytes.
        sourceLine[line.size()] = CR;
        // Resets the encoder's state and tokens before it encodes, so that cost is part of each
        // line's time.
        EncodeLoadedLine();
        // Makes the compiler treat the output as used, so it can't drop the work that produces it.
        benchmark::DoNotOptimize(encoderState.outputBuffer);
    }
    // One iteration is one item, so the items per second in the report are lines per second.
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::to_string(lines.size()) + " lines");
}

}  // namespace

// Registers the function; the main that BENCHMARK_MAIN supplies runs it and picks the number of
// iterations.
BENCHMARK(EncodeOneLine);
BENCHMARK_MAIN();
