#include "pc/terminal_keys.h"

#include <cerrno>

#include <poll.h>
#include <unistd.h>

#include "pc/key_decoder.h"
#include "pc/machine.h"
#include "pc/terminal_session.h"

namespace pc {

namespace {

// How long the rest of an escape sequence may take before a lone ESC is Esc.
constexpr int escapeTimeoutMs = 50;
constexpr std::uint8_t ctrlC = 0x03;

}  // namespace

std::optional<KeyCode> TerminalKeys::read(int timeoutMs) {
    for (;;) {
        if (!pending_.empty()) {
            if (static_cast<std::uint8_t>(pending_[0]) == ctrlC) throw Interrupted{};
            DecodedKey decoded = decodeKey(pending_, true);
            if (decoded.kind == DecodedKey::Kind::Incomplete && !readMore(escapeTimeoutMs))
                decoded = decodeKey(pending_, false);
            if (decoded.kind == DecodedKey::Kind::Incomplete) continue;
            pending_.erase(0, decoded.length);
            if (decoded.kind == DecodedKey::Kind::Key) return decoded.key;
            continue;
        }
        if (!readMore(timeoutMs)) return std::nullopt;
    }
}

// Reads what the terminal has sent; false when nothing came in time.
bool TerminalKeys::readMore(int timeoutMs) {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    const timespec timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
    const int ready = ::ppoll(&in, 1, timeoutMs < 0 ? nullptr : &timeout, terminalWaitMask());
    if (ready <= 0) return false;
    char bytes[256];
    const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return false;
    if (got <= 0) throw RunStopped{};  // the terminal went away, or cannot be read
    pending_.append(bytes, static_cast<std::size_t>(got));
    return true;
}

}  // namespace pc
