#include "platform/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zumbrel {
namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string cannotRead() { return std::string("cannot be read (") + std::strerror(errno) + ")"; }

} // namespace

BoundedFileRead readBoundedFile(const std::string& path, size_t maxBytes) {
    BoundedFileRead result;
    // Non-blocking so that opening a FIFO with no writer returns at once; the type check below
    // then refuses it. For a regular file the flag changes nothing.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        result.error = cannotRead();
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.error = cannotRead();
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = "is not a regular file";
        return result;
    }
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        result.error = tooLarge;
        return result;
    }
    // The size can change between fstat and read, so the cap is enforced on what is read too.
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = cannotRead();
            return result;
        }
        if (n == 0) break;
        if (text.size() + static_cast<size_t>(n) > maxBytes) {
            result.error = tooLarge;
            return result;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    result.text = std::move(text);
    return result;
}

} // namespace zumbrel
