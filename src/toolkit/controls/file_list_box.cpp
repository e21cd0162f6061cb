/*
 * Keeps the names of a folder's files that match a list of patterns separated by semicolons. Both
 * setters store their value and rebuild the whole list at once, so an index or count read earlier
 * may not fit afterwards; the readers look at the stored names without going back to the disk.
 */
#include "toolkit/controls/file_list_box.h"

#include <QDir>

namespace tk {

FileListBox::FileListBox(const Container& parent) : QWidget(parent.widget), Control(this)
{
    setFocusPolicy(Qt::NoFocus);
    Place(parent);
}

void FileListBox::SetPattern(const QString& pattern)
{
    pattern_ = pattern;
    Refresh();
}

void FileListBox::SetPath(const QString& folder)
{
    folder_ = folder;
    Refresh();
}

int FileListBox::ListCount() const
{
    return int(names_.size());
}

QString FileListBox::List(int index) const
{
    return index >= 0 && index < names_.size() ? names_[index] : QString();
}

void FileListBox::Refresh()
{
    names_.clear();
    if (folder_.isEmpty())
        return;
    QStringList patterns;
    for (const QString& part : pattern_.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        // As a Qt wildcard "*.*" demands a dot and would miss a file named README; "*" takes it
        // too.
        if (!trimmed.isEmpty())
            patterns << (trimmed == QStringLiteral("*.*") ? QStringLiteral("*") : trimmed);
    }
    // An empty filter list would make QDir return every file, so a pattern such as ";" has to stop
    // here.
    if (patterns.isEmpty())
        return;
    names_ = QDir(folder_).entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

}  // namespace tk
