/*
 * Tests mciSendStringW, the free function that hands a command to whichever backend is set for the
 * process. The first test puts a fake in its place, checks that command and result pass through,
 * then restores the earlier backend and sees the real interpreter answer. The second gives that
 * interpreter files that could block it or keep it reading without end.
 */
#include "toolkit/sound/mci_send_string.h"

#include <chrono>
#include <future>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "toolkit/sound/mci_error.h"

namespace tk {
namespace {

class CountingMci : public MciBackend {
public:
    uint32_t Send(QStringView command, char16_t*, uint32_t, uintptr_t) override
    {
        // Copied into a QString, because the view need not outlive the call. The fixed result lets
        // the test see that the backend's code reaches the caller unchanged.
        commands.push_back(command.toString());
        return 7;
    }
    std::vector<QString> commands;
};

TEST(MciSendStringTest, GoesToTheReplacementWhileOneIsSetAndBackToTheInterpreter)
{
    CountingMci fake;
    // SetMciBackend returns the backend it replaces. It must be put back before the test ends,
    // since the fake is a local object and the setting would go on pointing to it.
    MciBackend* const before = testing::SetMciBackend(&fake);
    EXPECT_EQ(mciSendStringW(u"Play Midi", nullptr, 0, 0), 7u);
    EXPECT_EQ(fake.commands, std::vector<QString>{QStringLiteral("Play Midi")});
    EXPECT_EQ(testing::SetMciBackend(before), &fake);

    // The process's own interpreter: nothing is open under the alias.
    char16_t answer[16] = {};
    EXPECT_EQ(mciSendStringW(u"status Midi mode", answer, 16, 0), mci::kInvalidDeviceName);
    EXPECT_EQ(answer[0], u'\0');
    EXPECT_EQ(mciSendStringW(u"Play Midi", nullptr, 0, 0), mci::kInvalidDeviceName);
    EXPECT_EQ(mciSendStringW(u"Open \"/nonexistent/song.mid\" alias Midi", nullptr, 0, 0), mci::kFileNotFound);
    // Still the one command from before: the three sent after the switch did not reach the fake.
    EXPECT_EQ(fake.commands.size(), 1u);
}

// Files that once hung or killed the program: a FIFO (open blocked), a link to /dev/zero (read
// without end), a huge file, and a song whose broken track made FluidSynth's reader loop for ever.
TEST(MciSendStringTest, RefusesFilesThatAreNoPlayableSongAtOnce)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("fifo.mid"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = folder.filePath(QStringLiteral("zero.mid"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    QFile huge(folder.filePath(QStringLiteral("huge.rmi")));
    // One tebibyte, set by resizing without writing any data. The cast comes before the shift
    // because 1 << 40 does not fit an int.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(1) << 40));
    huge.close();
    QFile looping(folder.filePath(QStringLiteral("looping.mid")));
    ASSERT_TRUE(looping.open(QIODevice::WriteOnly));
    looping.write(QByteArray::fromHex("4d546864" "00000006" "0000" "0002" "01e0" "4d54726b" "00000000" "0000ffff" "fffffffc"));
    looping.close();

    for (const QString& path : {fifo, zero, huge.fileName(), looping.fileName()}) {
        SCOPED_TRACE(path.toStdString());
        const QString open = QStringLiteral("Open \"") + path + QStringLiteral("\" alias Midi");
        // Runs on another thread so that a blocked open shows up as a timeout. A reader waiting on
        // the FIFO goes on once a writer opens it, which get() below depends on; O_NONBLOCK keeps
        // that opening from waiting itself when there is no reader.
        auto sent = std::async(std::launch::async, [&] { return mciSendStringW(open, nullptr, 0, 0); });
        if (sent.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK));   // let it go on
            ADD_FAILURE() << "the open blocked";
        }
        EXPECT_EQ(sent.get(), mci::kInvalidFile);
        // A refused file must leave the alias free, as the next round opens under the same one.
        EXPECT_EQ(mciSendStringW(u"status Midi mode", nullptr, 0, 0), mci::kInvalidDeviceName);
    }
}

}  // namespace
}  // namespace tk
