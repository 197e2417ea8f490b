// Writing and reading straight over file descriptors: the whole of a text
// (safe in a signal handler), and stream buffers with large buffers, since
// the non-interactive front-end writes thousands of screens.
#pragma once

#include <array>
#include <streambuf>
#include <string_view>

namespace pc {

// Writes all of the bytes, again after an interruption; false when a write
// fails (errno tells why). Async-signal-safe.
bool writeAll(int fd, std::string_view bytes);

// An output buffer whose failed write throws std::ios_base::failure with the
// write's error code, so that the stream rethrows it when its exception mask
// holds badbit, and otherwise turns bad.
class FdOutBuf : public std::streambuf {
public:
    explicit FdOutBuf(int fd);
    ~FdOutBuf() override;
    FdOutBuf(const FdOutBuf&) = delete;
    FdOutBuf& operator=(const FdOutBuf&) = delete;

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool drain();
    void drainOrThrow();

    int fd_;
    std::array<char, 1 << 16> buffer_;
};

class FdInBuf : public std::streambuf {
public:
    explicit FdInBuf(int fd);

protected:
    int_type underflow() override;

private:
    int fd_;
    std::array<char, 1 << 16> buffer_;
};

}  // namespace pc
