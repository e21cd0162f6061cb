#pragma once
// Reading a whole file that must be a regular file of bounded size. A FIFO, a device or a directory
// is refused without blocking on it, and a file past the bound is refused without reading it all.

#include <QByteArray>
#include <QString>

namespace tk {

class RegularFile {
public:
    enum class Status { Read, Missing, NotRegular, TooLarge, Unreadable };

    struct Contents {
        Status status = Status::Unreadable;
        QByteArray bytes;   // the whole file when Read, empty otherwise
    };

    // Follows symbolic links: a link to a regular file reads that file.
    static Contents Read(const QString& path, qsizetype maxBytes);
};

}  // namespace tk
