/*
 * Moves bytes between C++ streams and file descriptors through 64 KiB buffers. Output collects
 * until the buffer is full, flushed or destroyed, then goes out through one retrying write loop;
 * input is refilled by one read at a time. A write that fails on overflow or flush surfaces as an
 * exception, a failed read as end of input.
 */
#include "pc/fd_stream.h"

#include <cerrno>
#include <ios>
#include <system_error>

#include <unistd.h>

namespace pc {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        // A write that takes nothing reports no error, so EIO gives the caller a reason, and
        // returning keeps the loop from spinning.
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

FdOutBuf::FdOutBuf(int fd) : fd_(fd) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

// What is left when the stream was never flushed; a failure here has no one
// to tell.
FdOutBuf::~FdOutBuf() {
    drain();
}

// Writes the buffer and empties it, whether the write succeeds or not.
bool FdOutBuf::drain() {
    const bool written = writeAll(fd_, {pbase(), static_cast<std::size_t>(pptr() - pbase())});
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return written;
}

void FdOutBuf::drainOrThrow() {
    if (!drain()) throw std::ios_base::failure("write", std::error_code(errno, std::system_category()));
}

FdOutBuf::int_type FdOutBuf::overflow(int_type c) {
    // Draining first frees the whole buffer, so the character that found no room becomes its first
    // byte.
    drainOrThrow();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int FdOutBuf::sync() {
    drainOrThrow();
    return 0;
}

FdInBuf::FdInBuf(int fd) : fd_(fd) {
    // An empty get area sends the first read to underflow.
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
