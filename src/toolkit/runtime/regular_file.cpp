#include "toolkit/runtime/regular_file.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {
namespace {

constexpr qsizetype kReadStep = 64 * 1024;

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }

private:
    int fd_ = -1;
};

}  // namespace

RegularFile::Contents RegularFile::Read(const QString& path, qsizetype maxBytes)
{
    Contents contents;
    // O_NONBLOCK: opening a FIFO without a writer would wait for one.
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        contents.status = (errno == ENOENT || errno == ENOTDIR) ? Status::Missing : Status::Unreadable;
        return contents;
    }
    struct stat info = {};
    if (::fstat(file.get(), &info) != 0)
        return contents;
    if (!S_ISREG(info.st_mode)) {
        contents.status = Status::NotRegular;
        return contents;
    }
    if (info.st_size > maxBytes) {
        contents.status = Status::TooLarge;
        return contents;
    }
    // The size is a hint: the file may change while it is read, and it is read to its end. One byte
    // more than the size finds the end without growing the buffer.
    QByteArray bytes(std::min<qsizetype>(info.st_size, maxBytes) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    bool grown = false;
    while (true) {
        if (filled == bytes.size()) {
            if (bytes.size() > maxBytes) {
                contents.status = Status::TooLarge;
                return contents;
            }
            bytes.resize(std::min(bytes.size() + kReadStep, maxBytes + 1));
            grown = true;
        }
        const ssize_t got = ::read(file.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return contents;
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    if (grown)
        bytes.squeeze();
    contents.status = Status::Read;
    contents.bytes = std::move(bytes);
    return contents;
}

}  // namespace tk
