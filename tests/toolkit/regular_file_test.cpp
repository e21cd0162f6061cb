/*
 * Checks what RegularFile::Read reports for plain files, links, special files and missing paths,
 * and how it applies its size bound. The fixture gives each test a temporary folder of its own, in
 * which Path only forms names and Write creates files. The tests compare the returned status and,
 * in the first two, the bytes as well.
 */
#include "toolkit/runtime/regular_file.h"

#include <chrono>
#include <future>
#include <thread>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {
namespace {

using Status = RegularFile::Status;

class RegularFileTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return folder_.filePath(name); }

    QString Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        // EXPECT stands here because ASSERT cannot return from a function that has a result. The
        // file is flushed and closed when it goes out of scope, so callers can read it at once.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir folder_;
};

TEST_F(RegularFileTest, ReadsARegularFileWholeAlsoThroughALink)
{
    const QByteArray song(100000, 'x');   // more than one read step
    const QString path = Write(QStringLiteral("song.mid"), song);
    ASSERT_TRUE(QFile::link(path, Path(QStringLiteral("link.mid"))));
    const QString empty = Write(QStringLiteral("empty.mid"), QByteArray());
    for (const auto& [file, bytes] : {std::pair{path, song}, {Path(QStringLiteral("link.mid")), song}, {empty, QByteArray()}}) {
        SCOPED_TRACE(file.toStdString());
        // The bound equals the song's size, so a file that just fills it must still be read.
        const RegularFile::Contents contents = RegularFile::Read(file, song.size());
        EXPECT_EQ(contents.status, Status::Read);
        EXPECT_EQ(contents.bytes, bytes);
    }
}

TEST_F(RegularFileTest, RefusesSpecialFilesAtOnce)
{
    // No writer has the FIFO open, so an ordinary open for reading would wait for one, and
    // /dev/zero would give bytes without end.
    const QString fifo = Path(QStringLiteral("fifo.mid"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Path(QStringLiteral("zero.mid"))));
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("folder.mid")));
    const struct {
        QString path;
        Status status;
    } cases[] = {
        {fifo, Status::NotRegular},
        {Path(QStringLiteral("zero.mid")), Status::NotRegular},
        {Path(QStringLiteral("folder.mid")), Status::NotRegular},
        {Path(QStringLiteral("missing.mid")), Status::Missing},
        {Path(QStringLiteral("missing/song.mid")), Status::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // The read gets its own thread so that a blocked one shows up as a timeout instead of
        // hanging the test.
        auto read = std::async(std::launch::async, [&] { return RegularFile::Read(c.path, 1 << 20); });
        if (read.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            // Blocked in open() on the FIFO: a writer lets it go on, so that the test can end.
            ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK));
            ADD_FAILURE() << "the read blocked";
        }
        const RegularFile::Contents contents = read.get();
        EXPECT_EQ(contents.status, c.status);
        EXPECT_TRUE(contents.bytes.isEmpty());
    }
}

TEST_F(RegularFileTest, RefusesAFileLargerThanTheBoundUnread)
{
    const QByteArray bytes(1000, 'x');
    const QString path = Write(QStringLiteral("song.mid"), bytes);
    // The bound is inclusive: 1000 bytes pass at 1000 and fail at 999.
    EXPECT_EQ(RegularFile::Read(path, 1000).status, Status::Read);
    EXPECT_EQ(RegularFile::Read(path, 999).status, Status::TooLarge);
    // A sparse file of a terabyte: refused by its size, without memory for it.
    const QString huge = Path(QStringLiteral("huge.mid"));
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The shift needs 64 bits; 2^40 does not fit an int.
    ASSERT_TRUE(file.resize(qint64(1) << 40));
    file.close();
    EXPECT_EQ(RegularFile::Read(huge, 1 << 20).status, Status::TooLarge);
}

}  // namespace
}  // namespace tk
