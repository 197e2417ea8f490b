// Expansion of the instruction-form table from its compact text notation
// (encoder/forms.txt) into records, and the C++ source that holds them.
//
// Notation: one paragraph per row range, headed "FIRST-LAST:". Entries are
// separated by ';'. "MNEM: OPS VALUE, VALUE, ..." gives one row per item,
// named MNEM + OPS (or MNEM alone for an item without OPS); "NAME VALUE,
// VALUE" gives one row of that name per value. A value is hexadecimal,
// optionally followed by "/d" (the reg-field digit) and by '*' (the name
// occurred on an earlier row). Lines starting with '#' are comments; a line
// that does not start with a header continues the paragraph above it.
//
// Header-only so that the generator and its tests share one parser.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/types.h"
#include "encoder/forms.h"
#include "encoder/state.h"

namespace formgen {

struct FormRow {
    std::string name;
    Word regDigit = EncNone;
    Dword encoding = 0;
    bool repeated = false;  // marked '*'
};

struct Expansion {
    std::vector<FormRow> rows;
    std::string error;  // empty when the expansion succeeded
};

namespace detail {

inline std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

inline std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = s.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(Trim(s.substr(start)));
            return parts;
        }
        parts.push_back(Trim(s.substr(start, end - start)));
        start = end + 1;
    }
}

inline std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        std::size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

inline int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One paragraph being expanded; errors carry the paragraph's line number.
class Expander {
public:
    explicit Expander(std::vector<FormRow>& rows) : rows_(rows) {}

    bool Paragraph(std::string_view text, std::size_t line, std::string& error) {
        line_ = line;
        std::size_t colon = text.find(':');
        std::size_t dash = text.find('-');
        if (colon == std::string_view::npos || dash == std::string_view::npos || dash > colon ||
            !Number(text.substr(0, dash), first_) || !Number(text.substr(dash + 1, colon - dash - 1), last_)) {
            return Fail(error, "expected a paragraph header \"FIRST-LAST:\"");
        }
        if (rows_.size() != first_) {
            return Fail(error, Header() + " starts at row " + std::to_string(rows_.size()));
        }
        std::string_view body = Trim(text.substr(colon + 1));
        if (!body.empty() && body.back() == '.') body.remove_suffix(1);
        for (std::string_view entry : Split(body, ';')) {
            if (!Entry(entry, error)) return false;
        }
        if (rows_.size() != last_ + 1) {
            return Fail(error, Header() + " ends at row " + std::to_string(rows_.size() - 1));
        }
        return true;
    }

private:
    static bool Number(std::string_view s, std::size_t& n) {
        s = Trim(s);
        if (s.empty() || s.size() > 6) return false;
        n = 0;
        for (char c : s) {
            if (c < '0' || c > '9') return false;
            n = n * 10 + static_cast<std::size_t>(c - '0');
        }
        return true;
    }

    std::string Header() const {
        return "paragraph " + std::to_string(first_) + "-" + std::to_string(last_);
    }

    bool Fail(std::string& error, const std::string& what) const {
        error = "line " + std::to_string(line_) + ": " + what;
        return false;
    }

    bool Entry(std::string_view entry, std::string& error) {
        std::vector<std::string_view> words = Words(entry);
        if (words.empty()) return Fail(error, Header() + ": empty entry");
        std::string_view head = words.front();
        if (head.back() == ':') {
            std::string mnemonic(head.substr(0, head.size() - 1));
            for (std::string_view item : Split(entry.substr(entry.find(':') + 1), ',')) {
                std::vector<std::string_view> parts = Words(item);
                if (parts.size() == 1) {
                    if (!Row(mnemonic, parts[0], error)) return false;
                } else if (parts.size() == 2) {
                    if (!Row(mnemonic + std::string(parts[0]), parts[1], error)) return false;
                } else {
                    return Fail(error, "bad item \"" + std::string(item) + "\" of " + mnemonic);
                }
            }
            return true;
        }
        std::string name(head);
        for (std::string_view value : Split(Trim(entry.substr(head.size())), ',')) {
            if (Words(value).size() != 1) return Fail(error, "bad value list of " + name);
            if (!Row(name, value, error)) return false;
        }
        return true;
    }

    bool Row(const std::string& name, std::string_view value, std::string& error) {
        FormRow row;
        row.name = name;
        if (name.empty() || name.size() > FormNameBytes) {
            return Fail(error, "form name \"" + name + "\" is not 1 to 25 characters");
        }
        for (char c : name) {
            if (c <= ' ' || c > '~' || std::islower(static_cast<unsigned char>(c)) || c == '\'' || c == '\\') {
                return Fail(error, "form name \"" + name + "\" holds a character a form name cannot hold");
            }
        }
        if (!Value(value, row)) {
            return Fail(error, "bad value \"" + std::string(value) + "\" of " + name);
        }
        bool seen = !names_.insert(name).second;
        if (seen && !row.repeated) {
            return Fail(error, name + " repeats an earlier row's name but lacks the '*'");
        }
        if (!seen && row.repeated) {
            return Fail(error, name + " is marked '*' but is the first row of that name");
        }
        rows_.push_back(row);
        return true;
    }

    static bool Value(std::string_view s, FormRow& row) {
        if (!s.empty() && s.back() == '*') {
            row.repeated = true;
            s.remove_suffix(1);
        }
        std::size_t slash = s.find('/');
        if (slash != std::string_view::npos) {
            std::string_view digit = s.substr(slash + 1);
            if (digit.size() != 1 || digit[0] < '0' || digit[0] > '7') return false;
            row.regDigit = static_cast<Word>(digit[0] - '0');
            s = s.substr(0, slash);
        }
        if (s.empty() || s.size() > 8) return false;
        Dword v = 0;
        for (char c : s) {
            int d = HexDigit(c);
            if (d < 0) return false;
            v = v * 16 + static_cast<Dword>(d);
        }
        row.encoding = v;
        return true;
    }

    std::vector<FormRow>& rows_;
    std::set<std::string> names_;
    std::size_t line_ = 0;
    std::size_t first_ = 0;
    std::size_t last_ = 0;
};

// The floating-point rows that x86 fixes by their name: an integer memory
// form (FI...M16, FI...M32) holds the escape byte of its operand size, DEh or
// DFh for a word, DAh or DBh for a doubleword; a waiting form (FCLEX, FSTSW,
// ...) is its no-wait twin (FNCLEX, FNSTSW, ...) with 9Bh in front. Only the
// first row of a name is found, so only first rows are checked.
inline bool EndsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

inline std::string CheckFloatRows(const std::vector<FormRow>& rows) {
    const Dword waitByte = 0x9B;
    std::map<std::string, Dword> noWait;
    for (const FormRow& row : rows)
        if (!row.repeated && row.name.rfind("FN", 0) == 0) noWait.emplace("F" + row.name.substr(2), row.encoding);
    for (const FormRow& row : rows) {
        if (row.repeated) continue;
        const Dword escape = (row.encoding >> 8) & 0xFF;
        if (row.name.rfind("FI", 0) == 0 && EndsWith(row.name, "M16") && escape != 0xDE && escape != 0xDF)
            return row.name + " is a word integer form but does not hold DEh or DFh";
        if (row.name.rfind("FI", 0) == 0 && EndsWith(row.name, "M32") && escape != 0xDA && escape != 0xDB)
            return row.name + " is a doubleword integer form but does not hold DAh or DBh";
        auto twin = noWait.find(row.name);
        if (twin != noWait.end() && row.encoding != (waitByte << 16 | twin->second))
            return row.name + " is not FN" + row.name.substr(1) + " with 9Bh in front";
    }
    return "";
}

inline bool IsHeader(std::string_view line) {
    return !line.empty() && line[0] >= '0' && line[0] <= '9';
}

}  // namespace detail

// Expands the notation; the result is an error unless the paragraphs land at
// the rows that head them and the whole gives exactly expectedRows rows.
inline Expansion ExpandForms(std::string_view text, std::size_t expectedRows) {
    Expansion result;
    detail::Expander expander(result.rows);
    std::string paragraph;
    std::size_t paragraphLine = 0;
    auto flush = [&]() {
        if (paragraph.empty() || !result.error.empty()) return;
        expander.Paragraph(paragraph, paragraphLine, result.error);
        paragraph.clear();
    };
    std::size_t lineNumber = 0;
    for (std::string_view rest = text; !rest.empty() && result.error.empty();) {
        std::size_t end = rest.find('\n');
        std::string_view line = detail::Trim(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        if (detail::IsHeader(line)) {
            flush();
            paragraph = std::string(line);
            paragraphLine = lineNumber;
        } else if (paragraph.empty()) {
            result.error = "line " + std::to_string(lineNumber) + ": text outside a paragraph";
        } else {
            paragraph += ' ';
            paragraph += line;
        }
    }
    flush();
    if (result.error.empty() && result.rows.size() != expectedRows) {
        result.error = "the table has " + std::to_string(result.rows.size()) + " rows, not " +
                       std::to_string(expectedRows);
    }
    if (result.error.empty()) result.error = detail::CheckFloatRows(result.rows);
    if (!result.error.empty()) result.rows.clear();
    return result;
}

// For each record the next one in table order that bears the same name,
// FormTableSize after the last.
inline std::vector<Word> NameNext(const std::vector<FormRow>& rows) {
    std::vector<Word> next(rows.size(), FormTableSize);
    std::map<std::string, std::size_t> last;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto [at, fresh] = last.try_emplace(rows[i].name, i);
        if (!fresh) next[at->second] = static_cast<Word>(i);
        at->second = i;
    }
    return next;
}

// The hash slots of the names: each name's first record at its slot, or at
// the next free one; the names are placed in the order of their bytes.
inline std::vector<Word> NameSlots(const std::vector<FormRow>& rows) {
    std::map<std::string, std::size_t> first;
    for (std::size_t i = 0; i < rows.size(); ++i) first.try_emplace(rows[i].name, i);
    std::vector<Word> slots(FormNameSlotCount, FormTableSize);
    for (const auto& [name, record] : first) {
        Word s = EncFormNameSlot(reinterpret_cast<const Byte*>(name.data()), static_cast<Word>(name.size()));
        while (slots[s] != FormTableSize) s = static_cast<Word>((s + 1) % FormNameSlotCount);
        slots[s] = static_cast<Word>(record);
    }
    return slots;
}

// The C++ source that defines formTable, formNameNext and formNameSlots
// from the expanded rows.
inline std::string WriteTableSource(const std::vector<FormRow>& rows) {
    std::string out =
        "// Generated by formgen from encoder/forms.txt: edit that file, not this one.\n"
        "#include \"encoder/forms.h\"\n\n"
        "const FormRecord formTable[FormTableSize] = {\n";
    char buffer[32];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FormRow& row = rows[i];
        out += "    {{";
        for (std::size_t k = 0; k < FormNameBytes; ++k) {
            unsigned c = k < row.name.size() ? static_cast<unsigned char>(row.name[k]) : ' ';
            std::snprintf(buffer, sizeof buffer, "%s0x%02X", k ? "," : "", c);
            out += buffer;
        }
        std::snprintf(buffer, sizeof buffer, "}, 0x0D, 0x%02X, 0x%X},", row.regDigit, row.encoding);
        out += buffer;
        out += "  // " + std::to_string(i) + " " + row.name + "\n";
    }
    const std::vector<Word> next = NameNext(rows);
    out += "};\n\nconst Word formNameNext[FormTableSize] = {\n";
    for (std::size_t i = 0; i < rows.size(); ++i)
        out += "    " + std::to_string(next[i]) + ",  // " + std::to_string(i) + " " + rows[i].name + "\n";
    out += "};\n\nconst Word formNameSlots[FormNameSlotCount] = {\n";
    for (Word record : NameSlots(rows)) out += "    " + std::to_string(record) + ",\n";
    out += "};\n";
    return out;
}

}  // namespace formgen
