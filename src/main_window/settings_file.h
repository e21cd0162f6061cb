#pragma once
// Selka.ini: the 24 persisted settings of modSelka under the header "[Version 3.00]", as plain text
// in the ANSI code page (Windows-31J).
//
// Reading takes the whole text with commas and line ends (LF, with any CRs before it) as
// separators. Every header line starts a block of 24 values that are stored one by one as they are
// read; a value that is malformed or out of its range stores its default, and a song name that is
// not a plain file name the file can hold stores the default song. A later block overrides an
// earlier one, and a block cut short by the end of the text keeps what it had read. Writing gives
// the header and one data line, each ended by CR LF. Neither operation reports a failure: an
// unreadable file leaves the defaults and an unwritable one is left as it was.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace SettingsFile {

// Gives every setting its default, creates an empty file at iniPath when there is none and reads it.
void 設定読込(const QString& iniPath);

// Replaces the file at iniPath with the settings in force; the old file stays whole unless the new
// one has been written whole.
void 設定保存(const QString& iniPath);

// Reads the blocks of fileBytes over the settings in force (no defaults are given first).
void 設定解析(QByteArrayView fileBytes);

// The file's bytes for the settings in force: what 設定保存 writes.
QByteArray 設定テキスト();

// Whether name can be the song: a file name without folder that the file holds and reads back as it
// is (no quote, line end or path separator, every letter in the code page).
bool IsStorableSongName(const QString& name);

}  // namespace SettingsFile
