#include "pc/fd_stream.h"

#include <cerrno>

#include <unistd.h>

namespace pc {

FdOutBuf::FdOutBuf(int fd) : fd_(fd) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FdOutBuf::~FdOutBuf() {
    drain();
}

bool FdOutBuf::drain() {
    const char* at = pbase();
    while (at < pptr()) {
        const ssize_t written = ::write(fd_, at, static_cast<std::size_t>(pptr() - at));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            setp(buffer_.data(), buffer_.data() + buffer_.size());
            return false;
        }
        at += written;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
}

FdOutBuf::int_type FdOutBuf::overflow(int_type c) {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int FdOutBuf::sync() {
    return drain() ? 0 : -1;
}

FdInBuf::FdInBuf(int fd) : fd_(fd) {
    setg(buffer_.data(), buffer_.data(), buffer_.data());
}

FdInBuf::int_type FdInBuf::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    ssize_t got;
    do {
        got = ::read(fd_, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return traits_type::to_int_type(*gptr());
}

}  // namespace pc
