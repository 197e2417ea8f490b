// formgen: expands encoder/forms.txt into the C++ source of formTable.
// Usage: formgen FORMS.TXT OUTPUT.CPP. Exits 1, writing nothing, when the
// notation is wrong or the rows do not land where the paragraphs say.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "encoder/forms.h"
#include "tools/formgen/form_parse.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: formgen FORMS.TXT OUTPUT.CPP\n";
        return 2;
    }
    const std::filesystem::path input = argv[1];
    const std::filesystem::path output = argv[2];

    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << "formgen: cannot read " << input.string() << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();

    formgen::Expansion expansion = formgen::ExpandForms(text.str(), FormTableSize);
    if (!expansion.error.empty()) {
        std::cerr << input.string() << ": " << expansion.error << "\n";
        return 1;
    }

    // Write beside the target and rename, so a failed run leaves no half file.
    std::filesystem::path temporary = output;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << formgen::WriteTableSource(expansion.rows);
        if (!out.flush()) {
            std::cerr << "formgen: cannot write " << temporary.string() << "\n";
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, output, error);
    if (error) {
        std::cerr << "formgen: cannot write " << output.string() << ": " << error.message() << "\n";
        return 1;
    }
    return 0;
}
