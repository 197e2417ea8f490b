// Stream buffers straight over file descriptors, with large buffers: the
// non-interactive front-end writes thousands of screens.
#pragma once

#include <array>
#include <streambuf>

namespace pc {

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
