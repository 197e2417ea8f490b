// corpus_embed <program> <corpus dir> <out.cpp> <out.h>
//
// Reads <corpus dir>/source.txt, expected.txt and layout and writes a C++
// source and header that define the program's corpusSource and
// corpusExpected blocks: each source line followed by CR LF, then the
// layout's source NULs; each reference item followed by NUL, then the
// layout's expected NULs. Malformed input fails the build with a message
// that names the file and line.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct InputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text lines of a file; a last line without its newline still counts.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string where(const std::string& path, std::size_t index) {
    return path + ":" + std::to_string(index + 1) + ": ";
}

// Corpus lines are 3 to 38 printable ASCII characters; blanks, trailing ones
// too, are kept.
void checkSourceLine(const std::string& line, const std::string& path, std::size_t index) {
    if (line.size() < 3 || line.size() > 38) {
        throw InputError(where(path, index) + "a line has 3 to 38 characters, this one " + std::to_string(line.size()));
    }
    for (unsigned char c : line) {
        if (c < 0x20 || c > 0x7E) {
            throw InputError(where(path, index) + "character " + std::to_string(c) + " is not printable ASCII");
        }
    }
}

// Reference items are 2 to 18 upper-case hexadecimal digits, two per byte.
void checkItem(const std::string& item, const std::string& path, std::size_t index) {
    if (item.size() < 2 || item.size() > 18 || item.size() % 2 != 0) {
        throw InputError(where(path, index) + "an item has an even number of digits, 2 to 18");
    }
    for (char c : item) {
        if (!(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'))) {
            throw InputError(where(path, index) + "not an upper-case hexadecimal digit: '" + std::string(1, c) + "'");
        }
    }
}

struct Layout {
    long sourceNuls = -1;
    long expectedNuls = -1;
};

Layout readLayout(const std::string& path) {
    Layout layout;
    std::vector<std::string> lines = splitLines(readFile(path));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::istringstream words(lines[i]);
        std::string key;
        long value = -1;
        if (!(words >> key)) continue;
        if (!(words >> value) || value < 0) throw InputError(where(path, i) + "expected '" + key + " <count>'");
        if (key == "source-nuls") {
            layout.sourceNuls = value;
        } else if (key == "expected-nuls") {
            layout.expectedNuls = value;
        } else {
            throw InputError(where(path, i) + "unknown key '" + key + "'");
        }
    }
    if (layout.sourceNuls < 1) throw InputError(path + ": source-nuls must be given and at least 1 (the end marker)");
    if (layout.expectedNuls < 0) throw InputError(path + ": expected-nuls must be given");
    return layout;
}

// A block is smaller than 64 KB: the runner walks it with 16-bit offsets.
const std::size_t BlockMax = 0xFFFF;

struct Corpus {
    std::vector<std::uint8_t> source;
    std::vector<std::uint8_t> expected;
    std::size_t lines = 0;
    std::size_t items = 0;
};

Corpus buildCorpus(const std::string& dir) {
    Corpus corpus;
    Layout layout = readLayout(dir + "/layout");

    std::string sourcePath = dir + "/source.txt";
    std::vector<std::string> lines = splitLines(readFile(sourcePath));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        checkSourceLine(lines[i], sourcePath, i);
        corpus.source.insert(corpus.source.end(), lines[i].begin(), lines[i].end());
        corpus.source.push_back(0x0D);
        corpus.source.push_back(0x0A);
    }
    corpus.source.insert(corpus.source.end(), static_cast<std::size_t>(layout.sourceNuls), 0);
    corpus.lines = lines.size();
    if (corpus.source.size() > BlockMax) throw InputError(sourcePath + ": the corpus must stay below 64 KB");

    std::string expectedPath = dir + "/expected.txt";
    std::vector<std::string> items = splitLines(readFile(expectedPath));
    for (std::size_t i = 0; i < items.size(); ++i) {
        checkItem(items[i], expectedPath, i);
        corpus.expected.insert(corpus.expected.end(), items[i].begin(), items[i].end());
        corpus.expected.push_back(0);
    }
    corpus.expected.insert(corpus.expected.end(), static_cast<std::size_t>(layout.expectedNuls), 0);
    corpus.items = items.size();
    if (corpus.expected.empty()) throw InputError(expectedPath + ": no items and no NULs give an empty block");
    if (corpus.expected.size() > BlockMax) throw InputError(expectedPath + ": the block must stay below 64 KB");
    return corpus;
}

// "conform-stx" -> "ConformStx"
std::string symbolPart(const std::string& program) {
    std::string out;
    bool upper = true;
    for (char c : program) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

void writeBytes(std::ostream& out, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char cell[8];
        std::snprintf(cell, sizeof cell, "0x%02X,", bytes[i]);
        out << (i % 16 == 0 ? "\n    " : " ") << cell;
    }
    out << "\n";
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw InputError(path + ": cannot be written");
}

std::string headerText(const std::string& program, const std::string& id, const Corpus& corpus) {
    std::ostringstream h;
    h << "// The embedded corpus of " << program << ", generated by corpus_embed; do not edit.\n"
      << "#pragma once\n\n#include \"core/types.h\"\n\n"
      << "const Dword CorpusSource" << id << "Size = " << corpus.source.size() << ";\n"
      << "const Dword CorpusExpected" << id << "Size = " << corpus.expected.size() << ";\n"
      << "const Dword CorpusLines" << id << " = " << corpus.lines << ";\n"
      << "const Dword CorpusItems" << id << " = " << corpus.items << ";\n\n"
      << "extern const Byte corpusSource" << id << "[CorpusSource" << id << "Size];\n"
      << "extern const Byte corpusExpected" << id << "[CorpusExpected" << id << "Size];\n";
    return h.str();
}

std::string sourceText(const std::string& program, const std::string& id, const std::string& header,
                       const Corpus& corpus) {
    std::ostringstream c;
    c << "// The embedded corpus of " << program << ", generated by corpus_embed; do not edit.\n"
      << "#include \"" << header << "\"\n\n"
      << "const Byte corpusSource" << id << "[CorpusSource" << id << "Size] = {";
    writeBytes(c, corpus.source);
    c << "};\n\nconst Byte corpusExpected" << id << "[CorpusExpected" << id << "Size] = {";
    writeBytes(c, corpus.expected);
    c << "};\n";
    return c.str();
}

std::string baseName(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: corpus_embed <program> <corpus dir> <out.cpp> <out.h>\n";
        return 2;
    }
    try {
        std::string program = argv[1];
        Corpus corpus = buildCorpus(argv[2]);
        std::string id = symbolPart(program);
        writeFile(argv[4], headerText(program, id, corpus));
        writeFile(argv[3], sourceText(program, id, baseName(argv[4]), corpus));
    } catch (const InputError& e) {
        std::cerr << "corpus_embed: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
