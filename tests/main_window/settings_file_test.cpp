/*
 * Checks that settings go from Selka.ini into the modSelka globals and back, and that a failed or
 * killed write does not damage the file. Many tests put bytes into a file in a temporary folder,
 * call 設定読込 and compare inForce(), the globals rendered by 設定テキスト, with an expected data line. The
 * globals belong to the whole process, so they are zeroed around each test, and again within a
 * test where earlier values could hide a failed read. Writes that are cut short by a size limit or
 * killed run in a forked child, which has its own limits and its own copy of the globals.
 */
#include "main_window/settings_file.h"

#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <random>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shared/modselka.h"
#include "toolkit/runtime/ansi_code_page.h"

namespace {

using namespace modSelka;

// The line end belongs to the constant: a data line can follow it directly, and inForce() cuts
// header and line end off by its length.
const QString kHeader = QStringLiteral("[Version 3.00]\r\n");
// Data lines as the writer gives them.
const QString kDefaults = QStringLiteral("1,\"セルカのテーマ.mid\",1,0,0,0,0,0,0,0,0,0,0,0,0,0,1,1,1,1,2,0,0,0");
// Every value away from its default.
const QString kCustom = QStringLiteral("0,\"夜空.mid\",0,5,1,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,3,1,1,1");
// kCustom's values after its song name.
const QString kCustomAfterSong = QStringLiteral(",0,5,1,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,3,1,1,1");
// A second block that differs from kCustom in every field.
const QString kOther = QStringLiteral("1,\"星.mid\",1,3,0,1,1,1,1,1,1,1,1,1,1,0,1,1,1,1,0,0,0,0");

// The file holds bytes of the ANSI code page, not UTF-8, so text written by a test has to pass
// through here first.
QByteArray ansi(const QString& text)
{
    return tk::ToAnsi(text);
}

// The settings in force, as the writer's data line.
QString inForce()
{
    // This relies on the writer to show what the reader did. If both swapped the same two fields
    // it would not be noticed here, which is why EachFieldReachesItsOwnVariable looks at the
    // variables themselves.
    const QString text = tk::FromAnsi(SettingsFile::設定テキスト());
    EXPECT_TRUE(text.startsWith(kHeader));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    // Removes the header in front and the two characters of CR LF at the end, leaving the 24
    // values.
    return text.sliced(kHeader.size(), text.size() - kHeader.size() - 2);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one, which gives an empty
    // array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The function returns void because the ASSERT macros leave it with a plain return.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        modSelka::testing::全変数初期化();   // all zero: nothing of the defaults is there before the reader gives them
    }
    // Zeroes the globals once more, so that no values reach whichever test runs next in this
    // process.
    void TearDown() override { modSelka::testing::全変数初期化(); }

    QString iniPath() const { return dir_.filePath(QStringLiteral("Selka.ini")); }

    // Each test gets a fixture object of its own and so a new folder, which is removed with its
    // contents when the object goes.
    QTemporaryDir dir_;
};

TEST_F(SettingsFileTest, MissingFileIsCreatedEmptyAndLeavesTheDefaults)
{
    ASSERT_FALSE(QFileInfo::exists(iniPath()));
    // Reading has a side effect: a missing file is created empty, and the globals get the defaults
    // instead of the zeros from SetUp.
    SettingsFile::設定読込(iniPath());
    EXPECT_TRUE(QFileInfo(iniPath()).isFile());
    EXPECT_EQ(QFileInfo(iniPath()).size(), 0);
    EXPECT_EQ(inForce(), kDefaults);
}

TEST_F(SettingsFileTest, DefaultsAreWrittenAsHeaderAndOneDataLineInTheAnsiCodePage)
{
    // Reading first is what fills in the defaults; saving straight after SetUp would write zeroed
    // globals.
    SettingsFile::設定読込(iniPath());
    SettingsFile::設定保存(iniPath());
    // The song name is spelled out in bytes, so the comparison does not depend on tk::ToAnsi,
    // which the other tests use to build their text.
    const QByteArray expected =
        "[Version 3.00]\r\n"
        "1,\"\x83\x5a\x83\x8b\x83\x4a\x82\xcc\x83\x65\x81\x5b\x83\x7d.mid\",1,0,0,0,0,0,0,0,0,0,0,0,0,0,1,1,1,1,2,0,0,0\r\n";
    EXPECT_EQ(readAll(iniPath()), expected);
}

TEST_F(SettingsFileTest, EachFieldReachesItsOwnVariable)
{
    writeAll(iniPath(), ansi(kHeader + kCustom + "\r\n"));
    SettingsFile::設定読込(iniPath());
    EXPECT_EQ(gBGM, 0);
    EXPECT_EQ(g曲名, QStringLiteral("夜空.mid"));
    EXPECT_EQ(g効果音, 0);
    EXPECT_EQ(gデザイン, 5);
    // The twelve values in fields 5 to 16 go to elements 1 to 12, and element 0 stays 0. In
    // kCustom the first and the last of them are 1, which would expose a shift by one.
    const std::array<int32_t, kSignCount + 1> featured{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(g注目星座, featured);
    EXPECT_EQ(gアニメセルカ, 0);
    EXPECT_EQ(gアニメ星, 0);
    EXPECT_EQ(g最高表示, 0);
    EXPECT_EQ(g最悪表示, 0);
    EXPECT_EQ(gスピード, 3);
    EXPECT_EQ(g明日, 1);
    EXPECT_EQ(g自動実行, 1);
    EXPECT_EQ(g自動終了, 1);
}

// One input for the reader. The expected line lists all 24 values, so a case also checks the
// fields that it does not aim at.
struct ReadCase {
    const char* what;
    QString fileText;
    QString expected;   // data line of the settings in force afterwards
};

// The text is taken by value because QString::replace changes the string it is called on; the
// shared constants stay as they are.
QString replaced(QString text, const QString& from, const QString& to)
{
    return text.replace(from, to);
}

// GoogleTest finds this overload by its name and prints the case's description with it instead of
// the bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.what;
}

// Inherits the fixture, so each case has its own folder and starts from zeroed globals.
class SettingsReadTest : public SettingsFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsReadTest, ReadsTheFileIntoTheSettings)
{
    writeAll(iniPath(), ansi(GetParam().fileText));
    SettingsFile::設定読込(iniPath());
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(inForce().toStdString(), GetParam().expected.toStdString()) << GetParam().what;
}

// A refused value takes its own field's default: 2 gives 1 in field 1 but 0 in field 24, design 7
// gives 0 and speed 9 gives 2. Values are stored as they are met, so a second block cut after its
// fourth value replaces fields 1 to 4 and leaves the other twenty from the first block. Numbers do
// not wrap: 4294967297, which is 2 to the 32nd plus 1, gives the default 0 and not 1. "01" is read
// as 1, while "1.0" and "+1" are refused. A header must match its whole line exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsReadTest,
    ::testing::Values(
        ReadCase{"empty file", "", kDefaults},
        ReadCase{"one block", kHeader + kCustom + "\r\n", kCustom},
        ReadCase{"header with a trailing blank", "[Version 3.00] \r\n" + kCustom + "\r\n", kDefaults},
        ReadCase{"header with a blank before it", " [Version 3.00]\r\n" + kCustom + "\r\n", kDefaults},
        ReadCase{"header with a lower-case v", "[version 3.00]\r\n" + kCustom + "\r\n", kDefaults},
        ReadCase{"header of another version", "[Version 3.01]\r\n" + kCustom + "\r\n", kDefaults},
        ReadCase{"lines before, between and after", "; mine\r\n\r\n" + kHeader + kCustom + "\r\nold\r\n", kCustom},
        ReadCase{"two blocks: the second wins", kHeader + kCustom + "\r\n" + kHeader + kOther + "\r\n", kOther},
        ReadCase{"a cut second block keeps the first block's rest", kHeader + kCustom + "\r\n" + kHeader + "1,\"星.mid\",1,3",
                 "1,\"星.mid\",1,3,1,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,3,1,1,1"},
        ReadCase{"a value cut by the end of the file is stored", kHeader + "0,\"a.mid\",0,5,1",
                 "0,\"a.mid\",0,5,1,0,0,0,0,0,0,0,0,0,0,0,1,1,1,1,2,0,0,0"},
        ReadCase{"file ending right after the header", kHeader, kDefaults},
        ReadCase{"file ending in the header line", "[Version 3.00]", kDefaults},
        ReadCase{"block over three lines",
                 kHeader + "0,\"夜空.mid\",0,5\r\n1,0,0,0,0,0,0,0,0,0,0,1\r\n0,0,0,0,3,1,1,1\r\n", kCustom},
        ReadCase{"one value per line, CR LF", kHeader + replaced(kCustom, ",", "\r\n") + "\r\n", kCustom},
        ReadCase{"one value per line, LF alone", replaced(kHeader + replaced(kCustom, ",", "\n"), "\r\n", "\n"), kCustom},
        ReadCase{"CR CR LF, as a CR LF file converted once more",
                 replaced(kHeader + kCustom + "\r\n" + kHeader + replaced(kCustom, ",", "\r\n"), "\r\n", "\r\r\n"), kCustom},
        ReadCase{"CR not followed by LF is a blank", kHeader + replaced(kCustom, ",", ",\r") + "\r\n", kCustom},
        ReadCase{"CR alone ends no line", replaced(kHeader + replaced(kCustom, ",", "\r"), "\r\n", "\r"), kDefaults},
        ReadCase{"a 25th value is skipped", kHeader + kCustom + ",7\r\n", kCustom},
        ReadCase{"the rest after the 24th value is a line of its own", kHeader + kCustom + "," + kHeader + kOther, kOther},
        ReadCase{"blanks around values", kHeader + replaced(kCustom, ",", " ,\t ") + "\r\n", kCustom},
        ReadCase{"design 7 and speed 9", kHeader + "0,\"夜空.mid\",0,7,1,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,9,1,1,1",
                 "0,\"夜空.mid\",0,0,1,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,2,1,1,1"},
        ReadCase{"flags of 2 and -1, a start date of 5", kHeader + "2,\"夜空.mid\",-1,5,1,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,3,5,1,2",
                 "1,\"夜空.mid\",1,5,1,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,3,0,1,0"},
        ReadCase{"malformed numbers take their defaults",
                 kHeader + "-0,\"夜空.mid\",0,x,4294967297,01,0,0,0,0,0,0,0,0,0,- 1,0,0,0,0,1.0,+1,,1",
                 "0,\"夜空.mid\",0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2,0,0,1"},
        ReadCase{"number in quotes", kHeader + "\"0\",\"夜空.mid\",0,5,1,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,3,1,1,1",
                 "1,\"夜空.mid\",0,5,1,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,3,1,1,1"},
        ReadCase{"unquoted song name", kHeader + "0, 夜空.mid ,0,5,1,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,3,1,1,1", kCustom},
        ReadCase{"quoted name keeps its blanks and commas; text after the quote is dropped",
                 kHeader + "0,\" a,b.mid \" x,0,5,1,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,3,1,1,1",
                 "0,\" a,b.mid \",0,5,1,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,3,1,1,1"},
        ReadCase{"quotes inside the song name", kHeader + "0,\"my \"best\" song.rmi\"" + kCustomAfterSong,
                 "0,\"セルカのテーマ.mid\"" + kCustomAfterSong},
        ReadCase{"quotes and a comma inside the song name", kHeader + "0,\"say \"hi\", ok.mid\"" + kCustomAfterSong,
                 "0,\"セルカのテーマ.mid\"" + kCustomAfterSong},
        ReadCase{"a quoted number after the song name", kHeader + "0,\"夜空.mid\",\"0\"" + kCustomAfterSong.mid(2),
                 "0,\"夜空.mid\",1" + kCustomAfterSong.mid(2)},
        ReadCase{"line end inside the quoted song name", kHeader + "0,\"夜\r\n空.mid\"" + kCustomAfterSong,
                 "0,\"セルカのテーマ.mid\"" + kCustomAfterSong},
        ReadCase{"song name with a folder", kHeader + "0,\"../../x.mid\"" + kCustomAfterSong,
                 "0,\"セルカのテーマ.mid\"" + kCustomAfterSong},
        ReadCase{"song name with a Windows folder", kHeader + "0,..\\x.mid" + kCustomAfterSong,
                 "0,\"セルカのテーマ.mid\"" + kCustomAfterSong},
        ReadCase{"the parent folder as song name", kHeader + "0,\"..\"" + kCustomAfterSong,
                 "0,\"セルカのテーマ.mid\"" + kCustomAfterSong},
        ReadCase{"empty song name", kHeader + "0,\"\",0,5,1,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,3,1,1,1",
                 "0,\"\",0,5,1,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,3,1,1,1"}));

TEST_F(SettingsFileTest, WriteKeepsOnlyHeaderAndDataLine)
{
    // The song name has no quotes here and gets them when written, so the block comes back as
    // kCustom. The comment, the block of another version and the trailing line are lost by the
    // save.
    writeAll(iniPath(), ansi("; written by hand\r\n[Version 2.00]\r\n1,\"old.mid\"\r\n" + kHeader +
                             "0,夜空.mid,0,5,1,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,3,1,1,1\r\ntrailing line\r\n"));
    SettingsFile::設定読込(iniPath());
    SettingsFile::設定保存(iniPath());
    EXPECT_EQ(readAll(iniPath()), ansi(kHeader + kCustom + "\r\n"));
}

TEST_F(SettingsFileTest, WrittenFileReadsBackTheSameValues)
{
    writeAll(iniPath(), ansi(kHeader + kOther + "\r\n"));
    SettingsFile::設定読込(iniPath());
    SettingsFile::設定保存(iniPath());
    // Zeroing between save and read makes sure that the values compared come from the file and not
    // from the first read.
    modSelka::testing::全変数初期化();
    SettingsFile::設定読込(iniPath());
    EXPECT_EQ(inForce(), kOther);
}

TEST_F(SettingsFileTest, SongNameOutsideTheCodePageIsWrittenWithTheReplacement)
{
    SettingsFile::設定読込(iniPath());
    // The character after 曲 has no place in the code page. The test fixes only what surrounds it
    // and that it does not come back, not what is written in its stead.
    g曲名 = QStringLiteral("曲\U0001F3B5.mid");
    SettingsFile::設定保存(iniPath());

    modSelka::testing::全変数初期化();
    SettingsFile::設定読込(iniPath());
    EXPECT_TRUE(g曲名.startsWith(QStringLiteral("曲"))) << g曲名.toStdString();
    EXPECT_TRUE(g曲名.endsWith(QStringLiteral(".mid"))) << g曲名.toStdString();
    EXPECT_NE(g曲名, QStringLiteral("曲\U0001F3B5.mid"));
    EXPECT_EQ(gスピード, 2);   // the values after the name are intact
    EXPECT_EQ(g最悪表示, 1);
}

// Paths that no one can create or write, root included.
TEST_F(SettingsFileTest, UnreachableFileLeavesTheDefaultsAndTheWriteReturns)
{
    writeAll(dir_.filePath("plain"), "x");
    // A folder takes the name of the settings file, which blocks both opening it and creating a
    // file there.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("Selka.ini"));
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        {"folder removed", dir_.filePath("gone/Selka.ini")},
        {"folder is a file", dir_.filePath("plain/Selka.ini")},
        {"the file is a folder", dir_.filePath("Selka.ini")},
    };
    for (const auto& c : cases) {
        // Each path starts from zeros, so the defaults must come from this read and not from the
        // one before.
        modSelka::testing::全変数初期化();
        SettingsFile::設定読込(c.path);
        EXPECT_EQ(inForce(), kDefaults) << c.what;
        SettingsFile::設定保存(c.path);
        // The save has no result to check; it must simply return without having made a file at the
        // path.
        EXPECT_FALSE(QFileInfo(c.path).isFile()) << c.what;
    }
    EXPECT_TRUE(QFileInfo(dir_.filePath("Selka.ini")).isDir());
    EXPECT_EQ(readAll(dir_.filePath("plain")), "x");
}

// Runs body in a child process; whether it ended with exit code 0.
bool inChild(const std::function<void()>& body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        // _exit skips the exit handlers and does not flush the output buffers copied from the
        // parent, which would otherwise be printed twice.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal counts as failed, as it has no exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A file-size limit stands for a disk that fills up during a write: the write comes out short,
// then fails.
void limitFileSize(rlim_t bytes)
{
    // By default this signal ends the process. Ignored, it lets the write return an error that the
    // code under test has to handle.
    signal(SIGXFSZ, SIG_IGN);
    // The hard limit is lowered too, and an ordinary process cannot raise it again, so this is
    // called only inside inChild().
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
}

// A song name that makes the file longer than kCustom's.
const QString kLongSong = QString(60, u'長') + QStringLiteral(".mid");

// Runs the block as an ordinary user (the effective ids of nobody) when the tests run as root.
class AsOrdinaryUser {
public:
    AsOrdinaryUser()
    {
        if (geteuid() != 0)
            return;
        // The group goes first: once the user id is no longer root's, the process may not change
        // its group any more.
        switched_ = setegid(kNobody) == 0 && seteuid(kNobody) == 0;
    }
    ~AsOrdinaryUser()
    {
        // The reverse order: root's user id must be back before the group can be restored. It can
        // be, because only the effective ids were changed and the real one is still root's.
        if (switched_) {
            [[maybe_unused]] const int uid = seteuid(0);
            [[maybe_unused]] const int gid = setegid(0);
        }
    }
    // Also true when the tests were started by an ordinary user and nothing had to be switched.
    // False means that root could not give up its ids, and then the permissions would not be
    // enforced.
    bool ok() const { return geteuid() != 0; }

private:
    static constexpr uid_t kNobody = 65534;
    bool switched_ = false;
};

TEST_F(SettingsFileTest, ReadOnlyFolderAndReadOnlyFile)
{
    const QString folder = dir_.filePath("program");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("program"));
    const QString ini = folder + "/Selka.ini";
    // QTemporaryDir makes its folder accessible to the owner alone; the ordinary user must be able
    // to pass through it to reach the one below.
    ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    {
        // A folder further up may still be closed to that user. The test is then skipped, since
        // the reads would fail for a reason that has nothing to do with the modes set below.
        AsOrdinaryUser probe;
        if (!probe.ok() || !QFileInfo::exists(folder))
            GTEST_SKIP() << "no ordinary user can reach " << folder.toStdString();
    }

    // A read-only folder without the file: defaults, nothing created, the write gives up.
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
    {
        AsOrdinaryUser user;
        ASSERT_TRUE(user.ok());
        SettingsFile::設定読込(ini);
        EXPECT_EQ(inForce(), kDefaults);
        SettingsFile::設定保存(ini);
    }
    // Checked after the block has ended, under the ids that the test was started with.
    EXPECT_FALSE(QFileInfo::exists(ini));

    // A read-only folder with a writable file: read, and written in place.
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0777), 0);
    writeAll(ini, ansi(kHeader + kCustom + "\r\n"));
    // The file belongs to the user who runs the tests, so the ordinary user needs write permission
    // for everyone.
    ASSERT_EQ(chmod(QFile::encodeName(ini).constData(), 0666), 0);
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
    {
        AsOrdinaryUser user;
        ASSERT_TRUE(user.ok());
        modSelka::testing::全変数初期化();
        SettingsFile::設定読込(ini);
        EXPECT_EQ(inForce(), kCustom);
        // One changed value tells a real write from a file that was left alone.
        gデザイン = 2;
        SettingsFile::設定保存(ini);
    }
    // "0,5,1" occurs once in kCustom, at fields 3 to 5, so the replacement changes just the design
    // from 5 to 2.
    EXPECT_EQ(readAll(ini), ansi(kHeader + replaced(kCustom, "0,5,1", "0,2,1") + "\r\n"));

    // There a write that does not reach the disk whole leaves the old file; a longer file is first
    // added after the old block, which it overrides, and stands alone after the next write.
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
    const QByteArray old = readAll(ini);
    const QByteArray longer = ansi(kHeader + "0,\"" + kLongSong + "\"" + replaced(kCustomAfterSong, ",0,5,1", ",0,2,1") + "\r\n");
    // Set before the fork, so the child inherits the long name and tries to write it.
    g曲名 = kLongSong;
    EXPECT_TRUE(inChild([&] {
        AsOrdinaryUser user;
        // Leaves room for 8 bytes behind the old block: an addition can begin there but not
        // finish. The comparison below requires that those bytes are gone again.
        limitFileSize(old.size() + 8);
        SettingsFile::設定保存(ini);
    }));
    EXPECT_EQ(readAll(ini), old);
    {
        AsOrdinaryUser user;
        SettingsFile::設定保存(ini);
        // This time the addition goes through. The old block stays in front, so a failure during
        // the write would have left it readable, and the line end between them puts the new header
        // on a line of its own.
        EXPECT_EQ(readAll(ini), old + "\r\n" + longer);
        modSelka::testing::全変数初期化();
        // The later block wins, so the long name comes back although the old block is still in the
        // file.
        SettingsFile::設定読込(ini);
        EXPECT_EQ(g曲名, kLongSong);
        SettingsFile::設定保存(ini);
        // The new text is now shorter than the file, so it fits over the old contents and the rest
        // is cut off.
        EXPECT_EQ(readAll(ini), longer);
    }
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0777), 0);

    // A read-only file in a writable folder: read, and left as it was.
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0777), 0);
    // In a writable folder a read-only file could still be replaced by renaming another one over
    // it. The test demands that its mode is respected.
    ASSERT_EQ(chmod(QFile::encodeName(ini).constData(), 0444), 0);
    const QByteArray before = readAll(ini);
    {
        AsOrdinaryUser user;
        ASSERT_TRUE(user.ok());
        modSelka::testing::全変数初期化();
        SettingsFile::設定読込(ini);
        EXPECT_EQ(gデザイン, 2);
        // Puts the globals back to the defaults, so that a save that went through would change the
        // file and be noticed.
        設定既定値();
        SettingsFile::設定保存(ini);
    }
    EXPECT_EQ(readAll(ini), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Selka.ini"});   // no temporary file left behind
}

// Hidden and System are included so that leftovers, dot files and special files show up too;
// sorting by name gives a fixed order to compare with.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST_F(SettingsFileTest, WriteThatDoesNotReachTheDiskWholeLeavesTheOldFile)
{
    const QByteArray old = ansi(kHeader + kCustom + "\r\n");
    writeAll(iniPath(), old);
    SettingsFile::設定読込(iniPath());
    g曲名 = kLongSong;
    ASSERT_TRUE(inChild([&] {
        // The new text is longer than the old by far more than 8 bytes, so no complete version of
        // it fits under the limit, whichever file it is written to.
        limitFileSize(old.size() + 8);
        SettingsFile::設定保存(iniPath());
    }));
    EXPECT_EQ(readAll(iniPath()), old);
    EXPECT_EQ(entries(dir_.path()), QStringList{"Selka.ini"});
}

// As root only: a small file system that is full.
TEST_F(SettingsFileTest, FullDiskLeavesTheOldFile)
{
    const QString disk = dir_.filePath("disk");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("disk"));
    const QByteArray mountPoint = QFile::encodeName(disk);
    // Mounting needs privileges that many test runs lack, so a refusal skips the test instead of
    // failing it.
    if (mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << strerror(errno);
    // A guard that unmounts on every way out, failed ASSERTs included. It points into mountPoint,
    // which is declared before it and therefore lives longer, and it runs before dir_ is removed.
    // MNT_DETACH works even if something still uses the mount.
    const std::unique_ptr<const char, void (*)(const char*)> unmount(mountPoint.constData(),
                                                                      [](const char* at) { umount2(at, MNT_DETACH); });

    const QString ini = disk + "/Selka.ini";
    const QByteArray old = ansi(kHeader + kCustom + "\r\n");
    writeAll(ini, old);
    {
        QFile filler(disk + "/filler");
        // Unbuffered, so that write() reports at once what the file system took. The first block
        // that does not fit whole ends the loop below.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    SettingsFile::設定読込(ini);
    gデザイン = 2;
    SettingsFile::設定保存(ini);
    EXPECT_EQ(readAll(ini), old);
    // The filler is still there and keeps the disk full; beside it and the old file there must be
    // no partly written one.
    EXPECT_EQ(entries(disk), (QStringList{"Selka.ini", "filler"}));
}

TEST_F(SettingsFileTest, KilledWriteLeavesTheOldOrTheNewFileAndNothingBeside)
{
    SettingsFile::設定読込(iniPath());
    SettingsFile::設定保存(iniPath());
    const QByteArray first = readAll(iniPath());
    gデザイン = 5;
    // Differs from the first text only in the design, 5 instead of the default 0. These are the
    // two contents that the writer below alternates between.
    const QByteArray second = SettingsFile::設定テキスト();

    // The fixed seed repeats the same delays in each run, though where in a save the kill lands
    // still depends on the scheduler.
    std::mt19937 random(20261227);
    std::uniform_int_distribution<useconds_t> moment(0, 2000);
    for (int round = 0; round < 100; ++round) {
        const pid_t writer = fork();
        if (writer == 0) {
            // Never leaves the loop; the kill ends it. Even rounds write design 0 and odd ones 5,
            // so any mixed or cut file differs from both texts.
            for (int i = 0;; ++i) {
                gデザイン = i % 2 ? 5 : 0;
                SettingsFile::設定保存(iniPath());
            }
        }
        usleep(moment(random));
        kill(writer, SIGKILL);
        // The child must be gone before the file is read, or it could still be writing.
        waitpid(writer, nullptr, 0);
        const QByteArray now = readAll(iniPath());
        ASSERT_TRUE(now == first || now == second) << round << ": " << now.toStdString();
        // The read also clears away what a killed save left beside the file, so the folder is
        // checked after it and the contents before it.
        SettingsFile::設定読込(iniPath());
        ASSERT_EQ(entries(dir_.path()), QStringList{"Selka.ini"}) << round;
    }
}

TEST_F(SettingsFileTest, StartTakesAwayOnlyWhatAKilledWriteLeftBeside)
{
    // Near misses that must survive. Only "Selka.ini.saving-" followed by exactly six letters or
    // digits is removed: Ab12C has five, Ab12Cd.mid goes on after the sixth, and Ab1-Cd contains a
    // hyphen.
    const QStringList kept = {"Selka.ini", "Selka.ini.backup", "Selka.ini.saving-Ab12C", "Selka.ini.saving-Ab12Cd.mid",
                              "Selka.ini.saving-Ab1-Cd"};
    for (const QString& name : kept + QStringList{"Selka.ini.saving-Ab12Cd", "Selka.ini.saving-000000"})
        writeAll(dir_.filePath(name), "x");
    SettingsFile::設定読込(iniPath());
    QStringList expected = kept;
    // entries() returns the names sorted, so the expected list has to be sorted as well.
    expected.sort();
    EXPECT_EQ(entries(dir_.path()), expected);
}

TEST_F(SettingsFileTest, OnlyARegularFileIsReadOrWritten)
{
    const QByteArray ini = QFile::encodeName(iniPath());
    struct stat status {};

    // A FIFO: neither read (which would wait for a writer) nor replaced.
    ASSERT_EQ(mkfifo(ini.constData(), 0644), 0);
    SettingsFile::設定読込(iniPath());
    EXPECT_EQ(inForce(), kDefaults);
    SettingsFile::設定保存(iniPath());
    // lstat looks at the entry itself and neither follows a link nor opens the FIFO, which could
    // block.
    ASSERT_EQ(lstat(ini.constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));

    // A link to a device that never ends.
    ASSERT_EQ(unlink(ini.constData()), 0);
    // Reading this device to its end would never finish, so the reader has to judge the target of
    // the link and not just its name.
    ASSERT_EQ(symlink("/dev/zero", ini.constData()), 0);
    modSelka::testing::全変数初期化();
    SettingsFile::設定読込(iniPath());
    EXPECT_EQ(inForce(), kDefaults);
    SettingsFile::設定保存(iniPath());
    // The save must neither write to the device nor put a regular file in place of the link.
    EXPECT_EQ(QFileInfo(iniPath()).symLinkTarget(), QStringLiteral("/dev/zero"));

    // A link to a regular file: read, and the file it names is written.
    ASSERT_EQ(unlink(ini.constData()), 0);
    writeAll(dir_.filePath("elsewhere.ini"), ansi(kHeader + kCustom + "\r\n"));
    // The target is relative and is resolved from the folder of the link, not from the current
    // one.
    ASSERT_EQ(symlink("elsewhere.ini", ini.constData()), 0);
    modSelka::testing::全変数初期化();
    SettingsFile::設定読込(iniPath());
    EXPECT_EQ(inForce(), kCustom);
    gデザイン = 2;
    SettingsFile::設定保存(iniPath());
    // Replacing the link by a new file would lose the connection; the change has to arrive in
    // elsewhere.ini.
    EXPECT_TRUE(QFileInfo(iniPath()).isSymLink());
    EXPECT_EQ(readAll(dir_.filePath("elsewhere.ini")), ansi(kHeader + replaced(kCustom, "0,5,1", "0,2,1") + "\r\n"));

    // A huge file is no settings file.
    ASSERT_EQ(unlink(ini.constData()), 0);
    writeAll(iniPath(), ansi(kHeader + kOther + "\r\n"));
    // Lengthens the file to 8 GiB without filling the disk, as the added part is a hole. The valid
    // block is still at the start, so only the size can be the reason for the defaults.
    ASSERT_EQ(truncate(ini.constData(), off_t(8) << 30), 0);
    modSelka::testing::全変数初期化();
    SettingsFile::設定読込(iniPath());
    EXPECT_EQ(inForce(), kDefaults);
}

}  // namespace
