// encoder_lines LINES OUT: our encoder over a file of source lines as one
// process, the counterpart of `as` in the side-by-side benchmark
// (tools/bench/side-by-side). Each line is taken as the runner takes it
// (reset, tokens cleared, the line copied with its CR, encoded, dispatched);
// the bytes it shows go to OUT, as an assembler writes its object file.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "encoder/encoder.h"
#include "encoder/state.h"
#include "tools/bench/run_line.h"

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
    std::vector<unsigned char> out(1 << 20);
    std::size_t written = 0;
    std::size_t lines = 0;
    for (const char* at = text.data(), *end = text.data() + text.size(); at < end;) {
        const char* next = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        if (next == nullptr) next = end;
        std::size_t n = static_cast<std::size_t>(next - at);
        if (n > SourceLineSize - 1) n = SourceLineSize - 1;
        const void* cr = std::memchr(at, '\r', n);
        if (cr != nullptr) n = static_cast<std::size_t>(static_cast<const char*>(cr) - at);
        std::memcpy(sourceLine, at, n);
        sourceLine[n] = CR;
        at = next + 1;
        ++lines;

        EncodeLoadedLine();
        int i = 15;
        while (i >= 0 && encoderState.outputBuffer[i] == 0) --i;
        if (written + 16 > out.size()) out.resize(out.size() * 2);
        for (; i >= 0; --i) out[written++] = encoderState.outputBuffer[i];
    }
    out.resize(written);
    std::FILE* f = std::fopen(argv[2], "wb");
    if (f == nullptr || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::cerr << "encoder_lines: cannot write " << argv[2] << "\n";
        return 1;
    }
    std::cout << lines << " lines, " << out.size() << " bytes\n";
    return 0;
}
