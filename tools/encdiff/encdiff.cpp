// encdiff: the encoder's result for every line of a line set, as one text
// record per line (the bytes, every state field the runner's dump shows, the
// token slots and the form name), so that two builds' encoders can be
// compared line by line. Each line is taken as the runner takes it: reset,
// tokens cleared, the line copied over the last one up to its CR, encoded and
// dispatched.
//
//   encdiff record [set] > records.txt     one record per line
//   encdiff compare a.txt b.txt            every line whose records differ
//   encdiff digest [set] > reference.txt   one digest per block of lines
//   encdiff check reference.txt [set]      the blocks that differ, with their lines
//
// The set: --corpora DIR (every source.txt), --tests DIR (the string
// literals of the test sources), --lines FILE (a text file's lines),
// --generate N [--seed S].
//
// tools/encdiff/compare-builds runs two builds over the whole set; the test
// encdiff_reference checks the digests of tools/encdiff/reference.txt, which
// an intended change of the encoder's results rewrites with
//   encdiff digest --corpora corpora --generate 200000 > tools/encdiff/reference.txt
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "encoder/encoder.h"
#include "encoder/state.h"
#include "encoder/steps.h"
#include "tools/bench/run_line.h"
#include "tools/encdiff/line_set.h"

namespace {

const std::size_t BlockLines = 1024;

std::uint64_t Fnv1a(const std::string& text, std::uint64_t h) {
    for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ull;
    return h;
}

void CopyLine(const std::string& line) {
    // As the runner's fetch: up to 127 characters, then CR; the rest of the
    // buffer keeps the last line's bytes.
    std::size_t i = 0;
    for (; i < line.size() && i < SourceLineSize - 1; ++i) {
        Byte b = static_cast<Byte>(line[i]);
        sourceLine[i] = b == 0 ? CR : b;
        if (sourceLine[i] == CR) return;
    }
    sourceLine[i] = CR;
}

std::string CrText(const Byte* at, std::size_t size) {
    std::string out;
    for (std::size_t i = 0; i < size && at[i] != CR; ++i) {
        char c = static_cast<char>(at[i]);
        if (c == '\t') out += "\\t";
        else if (c == '\\') out += "\\\\";
        else if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", at[i]);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Escaped(const std::string& line) {
    std::string out;
    for (char c : line) {
        if (c == '\t') out += "\\t";
        else if (c == '\\') out += "\\\\";
        else if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// One line through the encoder, and its record.
std::string Record(const std::string& line) {
    CopyLine(line);
    const auto [found, encoding, regDigit] = EncodeLoadedLine();

    const EncoderState& s = encoderState;
    std::string r;
    char field[64];
    auto add = [&](const char* name, unsigned long long v) {
        std::snprintf(field, sizeof field, " %s=%llX", name, v);
        r += field;
    };
    r += "bytes=";
    for (int i = 15; i >= 0; --i) {
        std::snprintf(field, sizeof field, "%02X", s.outputBuffer[i]);
        r += field;
    }
    add("found", found);
    add("encoding", encoding);
    add("regDigit", regDigit);
    r += " form=" + CrText(s.formName, sizeof s.formName);
    add("form1", s.operandForm[2]);
    add("form2", s.operandForm[3]);
    add("tokens", s.tokenCount);
    add("prefix", s.InstructionPrefix);
    add("asize", s.AddressSizePrefix);
    add("osize", s.OperandSizePrefix);
    add("segment", s.SegmentOverridePrefix);
    add("mnemonic", s.Mnemonic);
    add("modrm", s.ModRegRM);
    add("sib", s.SIB);
    add("disp", s.Displacement);
    add("imm", s.Immediate);
    add("ati", s.AddressTableIndex);
    add("reg1", s.operandReg[2]);
    add("reg2", s.operandReg[3]);
    add("size1", s.operandSize[2]);
    add("size2", s.operandSize[3]);
    add("scale", s.ScaleFactor);
    add("scaleIndex", s.ScaleIndex);
    add("op32i1", s.Op32Index1);
    add("op32i2", s.Op32Index2);
    add("opTable", s.OpTableIndex);
    add("a16mod", s.Address16Mod);
    add("mem1", s.MEM1SIZEFLAG);
    add("mem2", s.MEM2SIZEFLAG);
    add("sp", s.SPFACTOR);
    add("bp", s.BPFLAG);
    add("fp", s.FPFLAG);
    add("offset", s.OFFSETFLAG);
    add("immflag", s.IMMEDIATEFLAG);
    for (Word slot = EncSlotPrefix; slot <= EncSlotSpare; ++slot) {
        std::snprintf(field, sizeof field, " slot%u=", static_cast<unsigned>(slot));
        r += field + CrText(EncSlot(slot).at, EncSlotSize);
    }
    // Every byte of the record but the word scratch (which only the size
    // keyword step reads), the bytes after each CR included, and the
    // number scratch: a change that the fields above do not show shows here.
    std::string raw(reinterpret_cast<const char*>(&s), sizeof s);
    raw.erase(offsetof(EncoderState, wordScratch), sizeof s.wordScratch);
    raw.append(reinterpret_cast<const char*>(numberScratch), sizeof numberScratch);
    add("raw", Fnv1a(raw, 0xCBF29CE484222325ull));
    return r;
}

int Usage() {
    std::cerr << "usage: encdiff record|digest [set] | compare A B | check REFERENCE [set]\n"
                 "set: --corpora DIR --tests DIR --lines FILE --generate N [--seed S]\n";
    return 2;
}

bool ReadSet(int argc, char** argv, int from, std::vector<std::string>& lines) {
    std::uint64_t seed = 0x5EED;
    std::size_t generate = 0;
    for (int i = from; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (option == "--corpora") encdiff::AddCorpora(value, lines);
        else if (option == "--tests") encdiff::AddTestLiterals(value, lines);
        else if (option == "--lines") {
            if (!encdiff::AddLines(value, lines)) {
                std::cerr << "encdiff: cannot read " << value << "\n";
                return false;
            }
        }
        else if (option == "--generate") generate = std::stoull(value);
        else if (option == "--seed") seed = std::stoull(value, nullptr, 0);
        else return false;
    }
    encdiff::AddGenerated(seed, generate, lines);
    return true;
}

// The digest of each block of BlockLines lines, one a line.
std::vector<std::string> Digests(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        h = Fnv1a(lines[i] + '\n' + Record(lines[i]) + '\n', h);
        if ((i + 1) % BlockLines == 0 || i + 1 == lines.size()) {
            char text[40];
            std::snprintf(text, sizeof text, "%zu %016llX", i / BlockLines, static_cast<unsigned long long>(h));
            out.push_back(text);
            h = 0xCBF29CE484222325ull;
        }
    }
    return out;
}

int Compare(const char* a, const char* b) {
    std::ifstream left(a), right(b);
    if (!left || !right) return Usage();
    std::string l, r;
    std::size_t n = 0, differences = 0;
    for (;;) {
        const bool hasL = static_cast<bool>(std::getline(left, l));
        const bool hasR = static_cast<bool>(std::getline(right, r));
        if (!hasL && !hasR) break;
        ++n;
        if (hasL && hasR && l == r) continue;
        ++differences;
        std::cout << "line " << n << "\n  A: " << (hasL ? l : "(none)") << "\n  B: " << (hasR ? r : "(none)") << "\n";
    }
    std::cout << n << " lines, " << differences << " differ\n";
    return differences == 0 ? 0 : 1;
}

int Check(const char* referencePath, const std::vector<std::string>& lines) {
    std::ifstream in(referencePath);
    if (!in) return Usage();
    std::vector<std::string> reference;
    for (std::string d; std::getline(in, d);) reference.push_back(d);
    const std::vector<std::string> now = Digests(lines);
    std::size_t differing = 0;
    for (std::size_t b = 0; b < std::max(now.size(), reference.size()); ++b) {
        if (b < now.size() && b < reference.size() && now[b] == reference[b]) continue;
        ++differing;
        std::cout << "block " << b << " differs from the reference; its lines now:\n";
        for (std::size_t i = b * BlockLines; i < std::min(lines.size(), (b + 1) * BlockLines); ++i)
            std::cout << "  " << Escaped(lines[i]) << "\t" << Record(lines[i]) << "\n";
    }
    std::cout << lines.size() << " lines in " << now.size() << " blocks, " << differing << " differ\n";
    return differing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    std::vector<std::string> lines;
    if (command == "compare") return argc == 4 ? Compare(argv[2], argv[3]) : Usage();
    if (command == "check") {
        if (argc < 3 || !ReadSet(argc, argv, 3, lines)) return Usage();
        return Check(argv[2], lines);
    }
    if (!ReadSet(argc, argv, 2, lines)) return Usage();
    if (command == "record") {
        std::ios::sync_with_stdio(false);
        for (const std::string& line : lines) std::cout << Escaped(line) << '\t' << Record(line) << '\n';
        return 0;
    }
    if (command == "digest") {
        for (const std::string& d : Digests(lines)) std::cout << d << '\n';
        return 0;
    }
    return Usage();
}
