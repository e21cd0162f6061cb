/*
 * Replaces a file by writing a sibling and renaming it over the target or, where the folder takes
 * no new file, by appending and then overwriting in place. Both routes resolve a symbolic link
 * first, so that the link survives and its target changes. Data is synced before the step that
 * relies on it: the rename in one route, the overwriting of the old start in the other. The
 * sibling's name carries a fixed infix and random letters, by which a later sweep recognises
 * leftovers.
 */
#include "toolkit/runtime/file_replacement.h"

#include <cerrno>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {
namespace {

// A new file is named path + ".saving-" + six letters or digits while it is renamed into place.
const QString kNewFileInfix = QStringLiteral(".saving-");
// NewFileName and IsNewFileName must agree on this length and on the alphabet below, or leftovers
// would go unrecognised.
constexpr int kRandomLetters = 6;
const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");

// The file that writing to path changes: path itself, or the target of its symbolic link ("" for a
// dangling one).
QString WriteTarget(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath();
}

QString NewFileName(const QString& target)
{
    QString name = target + kNewFileInfix;
    for (int i = 0; i < kRandomLetters; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(kLetters.size()))];
    return name;
}

bool IsNewFileName(const QString& entry, const QString& fileName)
{
    const QString prefix = fileName + kNewFileInfix;
    // The length must fit exactly: for "a.ini" the entry "a.ini.saving-Ab3dE9" can pass, while one
    // with a longer or shorter tail belongs to somebody else.
    if (entry.size() != prefix.size() + kRandomLetters || !entry.startsWith(prefix))
        return false;
    for (const QChar c : QStringView(entry).sliced(prefix.size())) {
        if (!kLetters.contains(c))
            return false;
    }
    return true;
}

bool WriteAllAt(int fd, QByteArrayView bytes, off_t offset)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // pwrite may take fewer bytes than asked, so the loop goes on from what is done. A result
        // of 0 counts as a failure, since repeating it might never end.
        const ssize_t wrote = pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), offset + done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

// Fills a new file, with the permissions of the old one if any, and makes sure that its bytes are
// on the disk.
bool Fill(int fd, QByteArrayView bytes, const struct stat* old)
{
    // fchmod is not subject to the umask, so the old mode is copied whole, set-id and sticky bits
    // included. With a null old the file keeps the mode that open gave it.
    return (!old || fchmod(fd, old->st_mode & 07777) == 0) && WriteAllAt(fd, bytes, 0) && fsync(fd) == 0;
}

// A rename is recorded in the folder, which needs a sync of its own to outlast a power cut. Errors
// are ignored, because the file already bears its final name by then.
void SyncFolder(const QByteArray& folder)
{
    const int fd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// These two errors mean that permission is lacking, which a rewrite in place may get round;
// others, such as a full disk, are plain failures.
bool IsRefusal(int error)
{
    return error == EACCES || error == EPERM;
}

// Gives the written new file its final name.
ReplaceResult MoveIntoPlace(const QByteArray& newName, const QByteArray& target, const QByteArray& folder)
{
    // rename swaps the name in one step, so whoever opens the target finds either the old file or
    // the whole new one.
    if (rename(newName.constData(), target.constData()) != 0) {
        unlink(newName.constData());
        return ReplaceResult::Failed;
    }
    SyncFolder(folder);
    return ReplaceResult::Replaced;
}

}  // namespace

ReplaceResult ReplaceFile(const QString& path, QByteArrayView bytes)
{
    const QString target = WriteTarget(path);
    if (target.isEmpty())
        return ReplaceResult::Failed;
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());

    struct stat old {};
    const bool exists = stat(targetName.constData(), &old) == 0;
    // An existing target must be a regular file that the effective user may write. rename asks
    // only for rights on the folder and would replace a read-only file without this test. When
    // stat fails, only ENOENT means that a new file may be made.
    if (exists ? !S_ISREG(old.st_mode) || faccessat(AT_FDCWD, targetName.constData(), W_OK, AT_EACCESS) != 0
               : errno != ENOENT)
        return ReplaceResult::Failed;
    const struct stat* kept = exists ? &old : nullptr;
    // Without an existing file there is nothing to rewrite in place, so a refusal is then a plain
    // failure.
    const ReplaceResult refused = exists ? ReplaceResult::FolderRefused : ReplaceResult::Failed;

    // Unnamed until it is whole, where the file system allows it, so that a kill leaves nothing.
    const int unnamed = open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (unnamed < 0 && IsRefusal(errno))
        return refused;
    if (unnamed >= 0) {
        const bool filled = Fill(unnamed, bytes, kept);
        const QByteArray newName = QFile::encodeName(NewFileName(target));
        // linkat cannot replace an existing file, hence a sibling name first and the rename after
        // it. If the link fails although the file was filled, the named route below starts afresh.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(unnamed);
        const bool named =
            filled && linkat(AT_FDCWD, self.constData(), AT_FDCWD, newName.constData(), AT_SYMLINK_FOLLOW) == 0;
        close(unnamed);
        if (named)
            return MoveIntoPlace(newName, targetName, folder);
        if (!filled)
            return ReplaceResult::Failed;
    }

    QByteArray newName;
    int fd = -1;
    // O_EXCL refuses a name already taken; each such clash draws new letters, for 16 tries at
    // most.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        newName = QFile::encodeName(NewFileName(target));
        fd = open(newName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return IsRefusal(errno) ? refused : ReplaceResult::Failed;
    }
    if (fd < 0)
        return ReplaceResult::Failed;
    const bool filled = Fill(fd, bytes, kept);
    // close stands first in the condition so that it runs even when filling failed. Its own error
    // counts too, since some file systems report a failed write only there.
    if (close(fd) != 0 || !filled) {
        unlink(newName.constData());
        return ReplaceResult::Failed;
    }
    return MoveIntoPlace(newName, targetName, folder);
}

bool RewriteInPlace(const QString& path, QByteArrayView appendix, QByteArrayView contents)
{
    const QString target = WriteTarget(path);
    if (target.isEmpty())
        return false;
    // O_NONBLOCK keeps open from waiting on a FIFO without a reader. O_TRUNC is left out because
    // the old bytes must stand until the appendix is synced.
    const int fd = open(QFile::encodeName(target).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return false;
    }
    // With an old size of 100, contents of 80 bytes overwrite bytes 0 to 79 and the file is cut to
    // 80. Contents of 120 would run into the appendix, so the old bytes and the appendix both
    // stay.
    const off_t oldSize = status.st_size;
    if (!WriteAllAt(fd, appendix, oldSize) || fsync(fd) != 0) {
        [[maybe_unused]] const int cut = ftruncate(fd, oldSize);
        close(fd);
        return false;
    }
    // Until the cut, the appendix at the end keeps the file reading as the new contents.
    if (contents.size() <= oldSize && WriteAllAt(fd, contents, 0) && fsync(fd) == 0 &&
        ftruncate(fd, off_t(contents.size())) == 0)
        fsync(fd);
    close(fd);
    return true;
}

void CreateEmptyFileIfMissing(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (lstat(name.constData(), &status) == 0 || errno != ENOENT)
        return;
    // O_EXCL covers the gap after lstat: an entry made meanwhile makes open fail and stays
    // untouched.
    const int fd = open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0)
        close(fd);
}

void RemoveLeftoverReplacements(const QString& path)
{
    const QString target = WriteTarget(path);
    if (target.isEmpty())
        return;
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    // Hidden entries are included because the sibling of a dot file starts with a dot as well.
    for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!IsNewFileName(entry, info.fileName()))
            continue;
        const QByteArray name = QFile::encodeName(folder.filePath(entry));
        struct stat status {};
        // lstat does not follow links, so a symbolic link with a matching name is left alone.
        if (lstat(name.constData(), &status) == 0 && S_ISREG(status.st_mode))
            unlink(name.constData());
    }
}

}  // namespace tk
