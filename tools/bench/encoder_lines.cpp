// encoder_lines LINES OUT: our encoder over a file of source lines as one
// process, the counterpart of `as` in the side-by-side benchmark
// (tools/bench/side-by-side). Each line is taken as the runner takes it
// (reset, tokens cleared, the line copied with its CR, encoded, dispatched);
// the bytes it shows go to OUT, as an assembler writes its object file.
// The harness stays out of the measurement: the file is read in one piece,
// nothing is allocated per line, and the output goes out in large blocks.
#include <cstdio>
#include <cstring>
#include <memory>

#include "encoder/encoder.h"
#include "encoder/state.h"
#include "tools/bench/run_line.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The whole file, or an empty pointer when it cannot be read.
std::unique_ptr<char[]> ReadWhole(const char* path, std::size_t& size) {
    File f(std::fopen(path, "rb"));
    if (!f || std::fseek(f.get(), 0, SEEK_END) != 0) return nullptr;
    const long length = std::ftell(f.get());
    if (length < 0 || std::fseek(f.get(), 0, SEEK_SET) != 0) return nullptr;
    size = static_cast<std::size_t>(length);
    auto text = std::make_unique_for_overwrite<char[]>(size + 1);
    if (std::fread(text.get(), 1, size, f.get()) != size) return nullptr;
    return text;
}

// Output in blocks of a fixed size, written when full and at the end.
class BlockWriter {
public:
    explicit BlockWriter(std::FILE* f) : file_(f) {}
    bool Put(const Byte* bytes, std::size_t n) {
        if (used_ + n > sizeof block_ && !Flush()) return false;
        std::memcpy(block_ + used_, bytes, n);
        used_ += n;
        total_ += n;
        return true;
    }
    bool Flush() {
        const bool ok = std::fwrite(block_, 1, used_, file_) == used_;
        used_ = 0;
        return ok;
    }
    std::size_t Total() const { return total_; }

private:
    std::FILE* file_;
    Byte block_[1 << 16];
    std::size_t used_ = 0;
    std::size_t total_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: encoder_lines LINES OUT\n", stderr);
        return 2;
    }
    std::size_t size = 0;
    const std::unique_ptr<char[]> text = ReadWhole(argv[1], size);
    if (!text) {
        std::fprintf(stderr, "encoder_lines: cannot read %s\n", argv[1]);
        return 1;
    }
    File out(std::fopen(argv[2], "wb"));
    if (!out) {
        std::fprintf(stderr, "encoder_lines: cannot write %s\n", argv[2]);
        return 1;
    }
    static BlockWriter writer(out.get());
    bool ok = true;
    std::size_t lines = 0;
    for (const char* at = text.get(), *end = text.get() + size; at < end;) {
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
        // The instruction is held from its last byte back: its bytes in
        // order are the buffer reversed, without the zeros above them.
        int i = 15;
        while (i >= 0 && encoderState.outputBuffer[i] == 0) --i;
        Byte bytes[16];
        const std::size_t count = static_cast<std::size_t>(i + 1);
        for (std::size_t k = 0; k < count; ++k) bytes[k] = encoderState.outputBuffer[count - 1 - k];
        ok = writer.Put(bytes, count) && ok;
    }
    ok = writer.Flush() && ok;
    if (!ok || std::fclose(out.release()) != 0) {
        std::fprintf(stderr, "encoder_lines: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%zu lines, %zu bytes\n", lines, writer.Total());
    return 0;
}
