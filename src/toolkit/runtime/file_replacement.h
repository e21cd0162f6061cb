#pragma once
// Replacing a file's contents so that a kill, a full disk or a file-size limit never leaves less
// than either the old contents or the new ones.

#include <QByteArrayView>
#include <QString>

namespace tk {

enum class ReplaceResult {
    Replaced,
    FolderRefused,   // the folder takes no new file, but the file itself may be written
    Failed,          // nothing changed
};

// Writes bytes to a new file beside path (following a symbolic link) and renames it over path once
// every byte has reached the disk; on any failure the new file is removed and path is left as it
// was. The new file keeps the old one's permissions. A path that is not a regular file (a folder,
// a FIFO, a device), or a file that may not be written, is left alone.
ReplaceResult ReplaceFile(const QString& path, QByteArrayView bytes);

// Rewrites the regular file at path in place, for folders that take no new file. It first appends
// `appendix`, which must make the file read as the new contents by the rules of its format, and
// syncs it; a failed append cuts the file back to its old length. Then, when the new contents fit
// within the old length, they are written over the start and the file is cut to their length.
// Returns whether the file now reads as the new contents.
bool RewriteInPlace(const QString& path, QByteArrayView appendix, QByteArrayView contents);

// Creates an empty file when nothing at all stands at path; an existing entry, even a dangling
// symbolic link, stays as it is.
void CreateEmptyFileIfMissing(const QString& path);

// Removes the new files that replacements killed before their rename left beside path.
void RemoveLeftoverReplacements(const QString& path);

}  // namespace tk
