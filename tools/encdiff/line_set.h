// The lines encdiff runs: the corpora's source lines, the string literals of
// the encoder's tests, and a generated set (fixed seed) of lines over the
// form table with random operands, odd spellings, over-long and malformed
// lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace encdiff {

// Every corpora/<program>/source.txt under the folder, in name order.
void AddCorpora(const std::string& folder, std::vector<std::string>& lines);

// Every line of a text file (a CR before the line feed dropped), such as the
// list that the side-by-side benchmark writes with --write; false when the
// file cannot be read.
bool AddLines(const std::string& path, std::vector<std::string>& lines);

// Every "..." literal of the .cpp and .h files under the folder, in name order.
void AddTestLiterals(const std::string& folder, std::vector<std::string>& lines);

// `count` generated lines; the same seed gives the same lines on every host.
void AddGenerated(std::uint64_t seed, std::size_t count, std::vector<std::string>& lines);

}  // namespace encdiff
