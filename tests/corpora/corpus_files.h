// The committed corpus files of a program (corpora/<program>/), read as text.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string CorpusFileText(const std::string& program, const std::string& file) {
    std::ifstream in(std::string(CORPORA_DIR) + "/" + program + "/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file's lines without their line ends; blanks at a line's end are kept.
inline std::vector<std::string> CorpusFileLines(const std::string& program, const std::string& file) {
    std::vector<std::string> lines;
    std::istringstream in(CorpusFileText(program, file));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
