/*
 * Appends assembler lines to the caller's vector from text files, from quoted literals in sources
 * and from a pseudo-random generator. The file readers walk folders through SortedFiles and load
 * whole files with ReadFile, so the line order does not hang on the file system. GeneratedLine
 * takes about half its lines from the form table, by way of FormLines and OperandOf, and builds
 * the rest from the word tables below. One Random is passed by reference through these steps, so
 * adding, dropping or reordering a draw, or resizing a table, changes the lines that follow for
 * the same seed.
 */
#include "tools/encdiff/line_set.h"

#include "encoder/forms.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace encdiff {

namespace {

// Binary mode keeps CR bytes for the caller to deal with. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Directory iteration has no promised order, and digests are taken over blocks of consecutive
// lines, so the paths are sorted before use. A folder that does not exist throws from the
// iterator.
std::vector<std::filesystem::path> SortedFiles(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A splitmix64 generator: the same numbers on every host and library, which
// the standard distributions do not promise.
struct Random {
    // The whole state of the generator: Next adds a constant to it and mixes a copy, so the mixing
    // never feeds back.
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1; n must not be 0, since it is the divisor.
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
    bool OneIn(std::size_t n) { return Below(n) == 0; }
    template <class T, std::size_t N>
    const T& Pick(const T (&items)[N]) { return items[Below(N)]; }
};

// The mnemonics of the form table, and words it does not hold.
const char* const mnemonics[] = {
    "AAA", "AAD", "AAM", "AAS", "ADC", "ADD", "AND", "ARPL", "BOUND", "BSF", "BSR", "BSWAP", "BT", "BTC", "BTR",
    "BTS", "CALL", "CBW", "CDQ", "CLC", "CLD", "CLI", "CLTS", "CMC", "CMP", "CMPS", "CMPSB", "CMPSD", "CMPSW",
    "CMPXCHG", "CMPXCHG8B", "CPUID", "CWD", "CWDE", "DAA", "DAS", "DEC", "DIV", "ENTER", "ESC", "HLT", "IDIV",
    "IMUL", "IN", "INC", "INS", "INSB", "INSD", "INSW", "INT", "INTO", "INVD", "INVLPG", "IRET", "IRETD", "JA",
    "JAE", "JB", "JBE", "JC", "JCXZ", "JE", "JECXZ", "JG", "JGE", "JL", "JLE", "JMP", "JNE", "JNZ", "JO", "JS",
    "LAHF", "LAR", "LDS", "LEA", "LEAVE", "LES", "LFS", "LGDT", "LGS", "LIDT", "LLDT", "LMSW", "LOCK", "LODS",
    "LODSB", "LODSD", "LODSW", "LOOP", "LOOPE", "LOOPNE", "LSL", "LSS", "LTR", "MOV", "MOVS", "MOVSB", "MOVSD",
    "MOVSW", "MOVSX", "MOVZX", "MUL", "NEG", "NOP", "NOT", "OR", "OUT", "OUTS", "OUTSB", "OUTSD", "OUTSW", "POP",
    "POPA", "POPAD", "POPF", "POPFD", "PUSH", "PUSHA", "PUSHAD", "PUSHF", "PUSHFD", "RCL", "RCR", "RDMSR",
    "RDPMC", "RDTSC", "REP", "REPE", "REPNE", "REPNZ", "REPZ", "RET", "ROL", "ROR", "SAHF", "SAL", "SALC", "SAR",
    "SBB", "SCAS", "SCASB", "SCASD", "SCASW", "SETA", "SETAE", "SETB", "SETE", "SETG", "SETLE", "SETNE", "SETNZ",
    "SGDT", "SHL", "SHLD", "SHR", "SHRD", "SIDT", "SLDT", "SMSW", "STC", "STD", "STI", "STOS", "STOSB", "STOSD",
    "STOSW", "STR", "SUB", "TEST", "VERR", "VERW", "WAIT", "WBINVD", "WRMSR", "XCHG", "XLAT", "XLATB", "XOR",
    "F2XM1", "FABS", "FADD", "FADDP", "FBLD", "FBSTP", "FCHS", "FCLEX", "FCOM", "FCOMP", "FCOMPP", "FCOS",
    "FDECSTP", "FDISI", "FDIV", "FDIVP", "FDIVR", "FDIVRP", "FENI", "FFREE", "FIADD", "FICOM", "FICOMP",
    "FIDIV", "FIDIVR", "FILD", "FIMUL", "FINCSTP", "FINIT", "FIST", "FISTP", "FISUB", "FISUBR", "FLD", "FLD1",
    "FLDCW", "FLDENV", "FLDL2E", "FLDPI", "FLDZ", "FMUL", "FMULP", "FNCLEX", "FNDISI", "FNENI", "FNINIT",
    "FNOP", "FNSAVE", "FNSETPM", "FNSTCW", "FNSTENV", "FNSTSW", "FPATAN", "FPREM", "FPTAN", "FRNDINT",
    "FRSTOR", "FSAVE", "FSCALE", "FSETPM", "FSIN", "FSINCOS", "FSQRT", "FST", "FSTCW", "FSTENV", "FSTP",
    "FSTSW", "FSUB", "FSUBP", "FSUBR", "FSUBRP", "FTST", "FUCOM", "FUCOMP", "FUCOMPP", "FWAIT", "FXAM", "FXCH",
    "FXTRACT", "FYL2X", "FYL2XP1", "MOVQ", "PADDB", "XYZZY", "???",
};

// Pick draws evenly over the entries, so CL, listed twice, comes up twice as often as the others.
// The digits let a shift count stand where a register would.
const char* const registers[] = {
    "AL", "CL", "DL", "BL", "AH", "CH", "DH", "BH", "AX", "CX", "DX", "BX", "SP", "BP", "SI", "DI",
    "EAX", "ECX", "EDX", "EBX", "ESP", "EBP", "ESI", "EDI", "ES", "CS", "SS", "DS", "FS", "GS",
    "CR0", "CR2", "CR3", "CR4", "DR0", "DR3", "DR6", "DR7", "TR6", "TR7", "ST", "ST(0)", "ST(1)", "ST(7)",
    "ST3", "MM0", "MM7", "MMX2", "1", "3", "CL",
};

// Each word ends in a blank because Memory puts an override or the bracket straight after it.
const char* const sizeWords[] = {
    "BYTE PTR ", "WORD PTR ", "DWORD PTR ", "QWORD PTR ", "TBYTE PTR ", "FWORD PTR ", "FAR PTR ", "NEAR PTR ",
    "SHORT ", "OFFSET ", "SWORD PTR ", "SDWORD PTR ", "PTR ", "BYTE ", "WORD ",
};

const char* const overrides[] = {"ES:", "CS:", "SS:", "DS:", "FS:", "GS:", "XS:"};
const char* const base16[] = {"BX", "BP", "SI", "DI", "BX+SI", "BX+DI", "BP+SI", "BP+DI", "SI+BX", "DI+BP"};
const char* const reg32[] = {"EAX", "ECX", "EDX", "EBX", "ESP", "EBP", "ESI", "EDI"};
// 3 and 0 are not x86 scale factors; they are here to give lines with a bad scale.
const char* const scales[] = {"1", "2", "4", "8", "2H", "3", "0"};
const char* const oddChars[] = {" ", "\t", ",", "[", "]", ":", "*", "+", "-", ";", "(", ")", "H", "0", "E", "X"};

std::string Hex(std::uint64_t v) {
    std::ostringstream s;
    s << std::uppercase << std::hex << v;
    std::string t = s.str();
    // A number must start with a digit or it would read as a name: 255 gives FF and then 0FFH,
    // while 16 gives 10H.
    if (t[0] >= 'A') t.insert(0, "0");
    return t.append("H");
}

// A number of any size, in the spellings a MASM user writes (and some not).
std::string Number(Random& r) {
    // The limit is drawn first and the value below it second, so small values come up far more
    // often than one draw over the full range would give.
    static const std::uint64_t limits[] = {0x10, 0x80, 0x100, 0x8000, 0x10000, 0x1000000, 0x100000000ull};
    std::uint64_t v = r.Below(static_cast<std::size_t>(r.Pick(limits)));
    switch (r.Below(8)) {
        case 0: return std::to_string(v);
        case 1: return Hex(v).insert(0, "-");
        case 2: return Hex(v).insert(0, "0");
        case 3: return Hex(v).insert(0, "00000");
        // Binary spelling: 0 and 1 become 0B and 1B, and a larger value is replaced by the fixed
        // 101B.
        case 4: return v < 2 ? std::to_string(v) + "B" : "101B";
        default: return Hex(v);
    }
}

std::string Memory(Random& r) {
    std::string m;
    if (r.OneIn(2)) m += r.Pick(sizeWords);
    if (r.OneIn(4)) m += r.Pick(overrides);
    m += "[";
    // One random draw a statement, so that the lines do not hang on the
    // compiler's order of evaluation.
    switch (r.Below(5)) {
        case 0: m += r.Pick(base16); break;
        case 1: m += r.Pick(reg32); break;
        case 2:
            m += r.Pick(reg32);
            m += "+";
            m += r.Pick(reg32);
            break;
        case 3:
            // Two times in three a base register comes before the scaled index, as in [EAX+ECX*4];
            // otherwise the index stands alone. ESP can be drawn as the index, which x86 cannot
            // encode.
            if (!r.OneIn(3)) {
                m += r.Pick(reg32);
                m += "+";
            }
            m += r.Pick(reg32);
            m += "*";
            m += r.Pick(scales);
            break;
        default: m += Number(r); break;
    }
    if (r.OneIn(2)) {
        m += r.OneIn(3) ? "-" : "+";
        // Number may bring its own minus sign, so +-10H can occur here.
        m += Number(r);
    }
    // Cuts 0 to 2 characters off the end and adds no closing bracket. The text has at least two
    // characters by now, so the length cannot wrap, but [7 cut by two leaves an empty string.
    if (r.OneIn(8)) m = m.substr(0, m.size() - r.Below(3));  // a bracket or more left open
    else m += "]";
    return m;
}

std::string Operand(Random& r) {
    switch (r.Below(4)) {
        case 0: return r.Pick(registers);
        case 1: return Number(r);
        default: return Memory(r);
    }
}

// Blanks and tabs where a person might put them, lower case, comments.
std::string OddSpelling(Random& r, std::string line) {
    if (r.OneIn(6))
        for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (r.OneIn(6)) {
        // The count is drawn in its own statement because the order in which the arguments of one
        // call are evaluated is not fixed.
        const std::size_t n = r.Below(4);
        line.insert(0, n, r.OneIn(2) ? ' ' : '\t');
    }
    if (r.OneIn(8)) {
        const std::size_t at = line.find(',');
        // Places the blank before or after the first comma: in ADD EAX,EBX the comma is at 7, so
        // an offset of 1 gives ADD EAX, EBX.
        const std::size_t after = r.OneIn(2) ? 1 : 0;
        if (at != std::string::npos) line.insert(at + after, r.OneIn(2) ? " " : "\t");
    }
    if (r.OneIn(8)) line += r.OneIn(2) ? " ; a comment" : "\t;x";
    if (r.OneIn(10)) {
        const std::size_t n = r.Below(3) + 1;
        line.append(n, r.OneIn(2) ? ' ' : '\t');
    }
    return line;
}

std::string Malformed(Random& r) {
    std::string line;
    std::size_t n = r.Below(40);
    for (std::size_t i = 0; i < n; ++i) {
        if (r.OneIn(3)) line += r.Pick(oddChars);
        else line += static_cast<char>('A' + r.Below(26));
    }
    return line;
}

const char* const r8[] = {"AL", "CL", "DL", "BL", "AH", "CH", "DH", "BH"};
const char* const r16[] = {"AX", "CX", "DX", "BX", "SP", "BP", "SI", "DI"};
const char* const sregs[] = {"ES", "CS", "SS", "DS", "FS", "GS"};

std::string Sized(Random& r, const char* size) {
    std::string m = Memory(r);
    // A leading bracket means Memory chose neither a size word nor an override, and then the size
    // is added three times in four. A size word that Memory did choose stays, even if it
    // contradicts the form. On an empty string m[0] reads the terminating zero, so nothing is
    // inserted.
    if (m[0] == '[' && !r.OneIn(4)) m.insert(0, size);
    return m;
}

// The limit is exclusive: 0x100 gives 0 to 255, with 255 spelled 0FFH or, one time in five, 255.
std::string SizedNumber(Random& r, std::uint64_t limit) {
    std::uint64_t v = r.Next() % limit;
    return r.OneIn(5) ? std::to_string(v) : Hex(v);
}

// An operand (or two, for the shift keywords) of the kind a keyword names.
std::string OperandOf(Random& r, const std::string& k) {
    if (k == "R8") return r.Pick(r8);
    if (k == "R16") return r.Pick(r16);
    if (k == "R32") return r.Pick(reg32);
    if (k == "SREG") return r.Pick(sregs);
    if (k == "CR0CR4") return std::string("CR").append(1, static_cast<char>('0' + r.Below(5)));
    if (k == "DR0DR7") return std::string("DR").append(1, static_cast<char>('0' + r.Below(8)));
    if (k == "TR0TR7") return std::string("TR").append(1, static_cast<char>('0' + r.Below(8)));
    if (k == "STX") return std::string("ST(").append(1, static_cast<char>('0' + r.Below(8))).append(")");
    if (k == "MM0MM7") return std::string("MM").append(1, static_cast<char>('0' + r.Below(8)));
    if (k == "MMX0MMX7") return std::string("MMX").append(1, static_cast<char>('0' + r.Below(8)));
    // The suffix is stripped and the rest looked up again, so R81 becomes an R8 operand followed
    // by ,1, such as BL,1. The keyword stripped of its suffix matches a plain register case, so
    // the recursion goes one level deep.
    if (k == "R81" || k == "R161" || k == "R321") return OperandOf(r, k.substr(0, k.size() - 1)).append(",1");
    if (k == "R8CL" || k == "R16CL" || k == "R32CL") return OperandOf(r, k.substr(0, k.size() - 2)).append(",CL");
    if (k == "IMM8") return SizedNumber(r, 0x100);
    if (k == "IMM16") return SizedNumber(r, 0x10000);
    if (k == "IMM32") return SizedNumber(r, 0x100000000ull);
    if (k == "M8") return Sized(r, "BYTE PTR ");
    if (k == "M16") return Sized(r, "WORD PTR ");
    if (k == "M32") return Sized(r, "DWORD PTR ");
    // rfind with position 0 tests for a prefix, so whatever follows the colon or ampersand is
    // accepted.
    if (k.rfind("M16:", 0) == 0 || k.rfind("M16&", 0) == 0 || k == "M32&32")
        return Sized(r, r.OneIn(2) ? "FAR PTR " : "DWORD PTR ");
    if (k.rfind("MOFFS", 0) == 0) return std::string("[").append(SizedNumber(r, 0x10000)).append("]");
    // Since C++17 the object of a member call is evaluated before its arguments, so the number
    // left of the colon is drawn first.
    if (k.rfind("PTR16", 0) == 0) return SizedNumber(r, 0x10000).append(":").append(SizedNumber(r, 0x10000));
    if (k.rfind("REL", 0) == 0) return r.OneIn(2) ? "LABEL" : "SHORT THERE";
    // Punctuation inside a form name is no operand of its own; FormTableLine skips the empty
    // string and writes no comma for it.
    if (k == ":" || k == "[" || k == "*") return "";
    return k;  // AL, AX, DX, ST(0), BX, the digits and the like stand as they are
}

// Form names split into mnemonic and keywords: the shortest mnemonic whose
// rest is a run of keywords.
struct FormLine {
    std::string mnemonic;
    std::vector<std::string> keywords;
};

// Depth-first search with backtracking: it takes a keyword that starts the rest, tries to split
// what remains, and drops the keyword again if that fails. On failure out is as it was on entry.
// Where several splits fit, the order of the keyword table decides.
bool SplitKeywords(const std::string& rest, std::vector<std::string>& out) {
    if (rest.empty()) return true;
    for (Byte f = 0; f < FormKeywordCount; ++f) {
        CStr k = EncFormKeyword(f);
        std::string word(reinterpret_cast<const char*>(k.at), k.size > 0 ? k.size - 1 : 0);
        // An empty word would match without using up any text, and the recursion would not end.
        if (word.empty() || rest.rfind(word, 0) != 0) continue;
        out.push_back(word);
        if (SplitKeywords(rest.substr(word.size()), out)) return true;
        out.pop_back();
    }
    return false;
}

const std::vector<FormLine>& FormLines() {
    // Built once, on the first call, and kept for the rest of the run, so the returned reference
    // stays valid. A name that stands on several records is entered once for each and is drawn
    // that much more often.
    static const std::vector<FormLine> lines = [] {
        std::vector<FormLine> out;
        for (const FormRecord& record : formTable) {
            std::string name(reinterpret_cast<const char*>(record.name), FormNameBytes);
            // Cuts the blank padding; a name that fills the whole field has no blank and is kept
            // entire.
            name = name.substr(0, name.find(' '));
            // At p equal to the name's length the rest is empty and the split succeeds, so a name
            // of two or more characters always yields an entry, if need be with no keywords.
            for (std::size_t p = 2; p <= name.size(); ++p) {
                FormLine line{name.substr(0, p), {}};
                if (SplitKeywords(name.substr(p), line.keywords)) {
                    out.push_back(line);
                    break;
                }
            }
        }
        return out;
    }();
    return lines;
}

std::string FormTableLine(Random& r) {
    const std::vector<FormLine>& forms = FormLines();
    // The list must not be empty, or Below would divide by 0.
    const FormLine& form = forms[r.Below(forms.size())];
    std::string line = form.mnemonic;
    bool first = true;
    for (const std::string& k : form.keywords) {
        const std::string operand = OperandOf(r, k);
        if (operand.empty()) continue;
        // A blank goes before the first operand written and a comma before later ones: ADD with R8
        // and IMM8 may give ADD AL,5H. The flag changes only when an operand is written, so a
        // skipped keyword leaves no stray comma.
        line += first ? " " : ",";
        line += operand;
        first = false;
    }
    return OddSpelling(r, line);
}

std::string GeneratedLine(Random& r) {
    if (r.OneIn(2)) return FormTableLine(r);
    const std::size_t kind = r.Below(40);
    if (kind == 0) return Malformed(r);
    if (kind == 1) {
        // Over-long: past the 127 characters the runner keeps, or past a slot.
        std::string line = r.Pick(mnemonics);
        line += " ";
        line += Memory(r);
        // A target of 60 to 199 characters; the last piece added may run past it.
        const std::size_t length = 60 + r.Below(140);
        while (line.size() < length) {
            // A plus sign stretches the current operand, while a comma starts another, so both
            // long tokens and long operand lists occur.
            if (r.OneIn(2)) line += "+", line += Number(r);
            else line += ",", line += Operand(r);
        }
        return line;
    }
    std::string line = r.Pick(mnemonics);
    const std::size_t draw = r.Below(20);
    // Of 20 draws, 3 give no operand, 3 give one, 12 give two and 2 give three to five. The second
    // draw is made only in the last case.
    const std::size_t operands = draw < 3 ? 0 : draw < 6 ? 1 : draw < 18 ? 2 : 3 + r.Below(3);
    if (r.OneIn(20)) line.insert(0, r.OneIn(2) ? "REP " : "LOCK ");
    for (std::size_t i = 0; i < operands; ++i) {
        line += i == 0 ? " " : ",";
        line += Operand(r);
    }
    return OddSpelling(r, line);
}

}  // namespace

bool AddLines(const std::string& path, std::vector<std::string>& lines) {
    // Opened once just to test it, since ReadFile cannot tell an unreadable file from an empty
    // one.
    if (!std::ifstream(path)) return false;
    std::istringstream text(ReadFile(path));
    std::string line;
    // Blank lines are kept, and a last line without a line feed still counts.
    while (std::getline(text, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

void AddCorpora(const std::string& folder, std::vector<std::string>& lines) {
    for (const auto& path : SortedFiles(folder))
        if (path.filename() == "source.txt") AddLines(path.string(), lines);
}

// A plain scan for quotes, not a C++ parser: a quoted #include name or quoted text in a comment is
// taken as well, and an empty literal adds an empty line.
void AddTestLiterals(const std::string& folder, std::vector<std::string>& lines) {
    for (const auto& path : SortedFiles(folder)) {
        if (path.extension() != ".cpp" && path.extension() != ".h") continue;
        const std::string text = ReadFile(path);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '"') continue;
            std::string literal;
            std::size_t j = i + 1;
            // Stopping at the line end keeps an unpaired quote from swallowing the lines below it.
            for (; j < text.size() && text[j] != '"' && text[j] != '\n'; ++j) {
                if (text[j] == '\\' && j + 1 < text.size()) {
                    ++j;
                    // t, r and n are translated and any other escaped character stands for itself,
                    // so an escaped quote does not end the literal and \x41 gives x41.
                    literal += text[j] == 't' ? '\t' : text[j] == 'r' ? '\r' : text[j] == 'n' ? '\n' : text[j];
                } else {
                    literal += text[j];
                }
            }
            lines.push_back(literal);
            // Resumes at the closing quote, which the loop's increment then steps over; otherwise
            // it would open a new literal.
            i = j;
        }
    }
}

void AddGenerated(std::uint64_t seed, std::size_t count, std::vector<std::string>& lines) {
    // One generator serves the whole run, so a smaller count gives the first lines of a larger one
    // with the same seed.
    Random r{seed};
    for (std::size_t i = 0; i < count; ++i) lines.push_back(GeneratedLine(r));
}

}  // namespace encdiff
