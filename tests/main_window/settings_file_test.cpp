#include "main_window/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/modselka.h"
#include "toolkit/runtime/ansi_code_page.h"

namespace {

using namespace modSelka;

const QString kHeader = QStringLiteral("[Version 3.00]\r\n");
// Data lines as the writer gives them.
const QString kDefaults = QStringLiteral("1,\"セルカのテーマ.mid\",1,0,0,0,0,0,0,0,0,0,0,0,0,0,1,1,1,1,2,0,0,0");
// Every value away from its default.
const QString kCustom = QStringLiteral("0,\"夜空.mid\",0,5,1,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,3,1,1,1");
// A second block that differs from kCustom in every field.
const QString kOther = QStringLiteral("1,\"星.mid\",1,3,0,1,1,1,1,1,1,1,1,1,1,0,1,1,1,1,0,0,0,0");

QByteArray ansi(const QString& text)
{
    return tk::ToAnsi(text);
}

// The settings in force, as the writer's data line.
QString inForce()
{
    const QString text = tk::FromAnsi(SettingsFile::設定テキスト());
    EXPECT_TRUE(text.startsWith(kHeader));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    return text.sliced(kHeader.size(), text.size() - kHeader.size() - 2);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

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
        全変数初期化();   // all zero: nothing of the defaults is there before the reader gives them
    }
    void TearDown() override { 全変数初期化(); }

    QString iniPath() const { return dir_.filePath(QStringLiteral("Selka.ini")); }

    QTemporaryDir dir_;
};

TEST_F(SettingsFileTest, MissingFileIsCreatedEmptyAndLeavesTheDefaults)
{
    ASSERT_FALSE(QFileInfo::exists(iniPath()));
    SettingsFile::設定読込(iniPath());
    EXPECT_TRUE(QFileInfo(iniPath()).isFile());
    EXPECT_EQ(QFileInfo(iniPath()).size(), 0);
    EXPECT_EQ(inForce(), kDefaults);
}

TEST_F(SettingsFileTest, DefaultsAreWrittenAsHeaderAndOneDataLineInTheAnsiCodePage)
{
    SettingsFile::設定読込(iniPath());
    SettingsFile::設定保存(iniPath());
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

struct ReadCase {
    const char* what;
    QString fileText;
    QString expected;   // data line of the settings in force afterwards
};

QString replaced(QString text, const QString& from, const QString& to)
{
    return text.replace(from, to);
}

class SettingsReadTest : public SettingsFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsReadTest, ReadsTheFileIntoTheSettings)
{
    writeAll(iniPath(), ansi(GetParam().fileText));
    SettingsFile::設定読込(iniPath());
    EXPECT_EQ(inForce(), GetParam().expected) << GetParam().what;
}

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
        ReadCase{"one value per line, CR alone", replaced(kHeader + replaced(kCustom, ",", "\r"), "\r\n", "\r"), kCustom},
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
        ReadCase{"empty song name", kHeader + "0,\"\",0,5,1,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,3,1,1,1",
                 "0,\"\",0,5,1,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,3,1,1,1"}));

TEST_F(SettingsFileTest, WriteKeepsOnlyHeaderAndDataLine)
{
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
    全変数初期化();
    SettingsFile::設定読込(iniPath());
    EXPECT_EQ(inForce(), kOther);
}

TEST_F(SettingsFileTest, SongNameOutsideTheCodePageIsWrittenWithTheReplacement)
{
    SettingsFile::設定読込(iniPath());
    g曲名 = QStringLiteral("曲\U0001F3B5.mid");
    SettingsFile::設定保存(iniPath());

    全変数初期化();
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
        全変数初期化();
        SettingsFile::設定読込(c.path);
        EXPECT_EQ(inForce(), kDefaults) << c.what;
        SettingsFile::設定保存(c.path);
        EXPECT_FALSE(QFileInfo(c.path).isFile()) << c.what;
    }
    EXPECT_TRUE(QFileInfo(dir_.filePath("Selka.ini")).isDir());
    EXPECT_EQ(readAll(dir_.filePath("plain")), "x");
}

// Runs the block as an ordinary user (the effective ids of nobody) when the tests run as root.
class AsOrdinaryUser {
public:
    AsOrdinaryUser()
    {
        if (geteuid() != 0)
            return;
        switched_ = setegid(kNobody) == 0 && seteuid(kNobody) == 0;
    }
    ~AsOrdinaryUser()
    {
        if (switched_) {
            [[maybe_unused]] const int uid = seteuid(0);
            [[maybe_unused]] const int gid = setegid(0);
        }
    }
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
    ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    {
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
    EXPECT_FALSE(QFileInfo::exists(ini));

    // A read-only folder with a writable file: read, and written in place.
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0777), 0);
    writeAll(ini, ansi(kHeader + kCustom + "\r\n"));
    ASSERT_EQ(chmod(QFile::encodeName(ini).constData(), 0666), 0);
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
    {
        AsOrdinaryUser user;
        ASSERT_TRUE(user.ok());
        全変数初期化();
        SettingsFile::設定読込(ini);
        EXPECT_EQ(inForce(), kCustom);
        gデザイン = 2;
        SettingsFile::設定保存(ini);
    }
    EXPECT_EQ(readAll(ini), ansi(kHeader + replaced(kCustom, "0,5,1", "0,2,1") + "\r\n"));

    // A read-only file in a writable folder: read, and left as it was.
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0777), 0);
    ASSERT_EQ(chmod(QFile::encodeName(ini).constData(), 0444), 0);
    const QByteArray before = readAll(ini);
    {
        AsOrdinaryUser user;
        ASSERT_TRUE(user.ok());
        全変数初期化();
        SettingsFile::設定読込(ini);
        EXPECT_EQ(gデザイン, 2);
        設定既定値();
        SettingsFile::設定保存(ini);
    }
    EXPECT_EQ(readAll(ini), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Selka.ini"});   // no temporary file left behind
}

}  // namespace
