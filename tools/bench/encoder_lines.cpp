// encoder_lines LINES OUT: our encoder over a file of source lines as one
// process, the counterpart of `as` in the side-by-side benchmark
// (tools/bench/side-by-side). Each line is taken as the runner takes it
// (reset, tokens cleared, the line copied with its CR, encoded, dispatched);
// the bytes it shows go to OUT, as an assembler writes its object file.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "encoder/encoder.h"
#include "encoder/state.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: encoder_lines LINES OUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "encoder_lines: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<unsigned char> out;
    out.reserve(text.size() / 2);
    std::size_t lines = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::size_t n = 0;
        for (; n < end - at && n < SourceLineSize - 1 && text[at + n] != '\r'; ++n)
            sourceLine[n] = static_cast<Byte>(text[at + n]);
        sourceLine[n] = CR;
        at = end + 1;
        ++lines;

        EncResetState();
        EncClearTokens();
        Word found = 0, regDigit = 0;
        Dword encoding = 0;
        EncEncodeLine(found, encoding, regDigit);
        EncDispatchEmitter(found, encoding, regDigit);
        int i = 15;
        while (i >= 0 && encoderState.outputBuffer[i] == 0) --i;
        for (; i >= 0; --i) out.push_back(encoderState.outputBuffer[i]);
    }
    std::FILE* f = std::fopen(argv[2], "wb");
    if (f == nullptr || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::cerr << "encoder_lines: cannot write " << argv[2] << "\n";
        return 1;
    }
    std::cout << lines << " lines, " << out.size() << " bytes\n";
    return 0;
}
