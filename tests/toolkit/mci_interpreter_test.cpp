/*
 * Drives MciInterpreter by command strings and checks its codes, its status answers and the sound
 * it renders. Most tests use the fixture, whose interpreter renders offline: a test sends Open and
 * Play, moves the song on with RenderOffline, and asks for the mode in between. The interpreters
 * of the fixture tests share one synthesizer, while each test gets its own interpreter and
 * temporary folder. The last two tests build their own interpreter, to cover a real audio driver
 * and a soundfont that cannot be loaded.
 */
#include "toolkit/sound/mci_interpreter.h"

#include <memory>
#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "toolkit/sound/mci_error.h"

using namespace Qt::StringLiterals;

namespace tk {
namespace {

constexpr int kSampleRate = 44100;

// Looks in the source tree when SELKA_SOURCE_DIR is set, otherwise beside the test program. An
// unset variable and an empty one both give an empty QByteArray, so both take the second way.
QString DefaultSongPath()
{
    const QString name = QStringLiteral("セルカのテーマ.mid");
    const QByteArray source = qgetenv("SELKA_SOURCE_DIR");
    if (!source.isEmpty())
        return QString::fromLocal8Bit(source) + u"/resources/song/"_s + name;
    return QCoreApplication::applicationDirPath() + u'/' + name;
}

QByteArray DefaultSong()
{
    QFile file(DefaultSongPath());
    // The ASSERT macros need a function returning void, so a song that cannot be opened is only
    // recorded as a failure here and the caller gets empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

// Wraps a MIDI file in a RIFF container. The LIST chunk in front has an odd size of 3 and a pad
// byte that its size doesn't count, so a reader must skip the pad to find "data". For a song of 35
// bytes the chunks take 12 + 8 + 35 + 1 = 56 bytes, the RIFF size is 60 with the form name, and
// the file has 68.
QByteArray AsRmi(const QByteArray& midi)
{
    const auto le32 = [](uint32_t v) {
        const char bytes[] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        // The length is given because small values contain zero bytes, at which a plain C string
        // would end.
        return QByteArray(bytes, 4);
    };
    QByteArray chunks = "LIST" + le32(3) + QByteArray("abc\0", 4) + "data" + le32(uint32_t(midi.size())) + midi;
    if (midi.size() % 2)
        chunks.append('\0');
    return "RIFF" + le32(uint32_t(4 + chunks.size())) + "RMID" + chunks;
}

// One track: a bell-tree stroke of a beat on the percussion channel, whose voices ring on,
// inaudibly, for most of a minute.
QByteArray LingeringNote()
{
    // The literal is full of zero bytes, so its length must be stated: 14 bytes of header and 21
    // of track make 35. Change it together with the bytes.
    return QByteArray("MThd\0\0\0\x06\0\0\0\x01\x01\xE0"
                      "MTrk\0\0\0\x0D\0\x99\x54\x60\x83\x60\x89\x54\0\0\xFF\x2F\0",
                      35);
}

// Loading the soundfont takes a while: the tests share one synthesizer.
std::shared_ptr<MidiSynthEngine> SharedEngine()
{
    // Built on the first call and kept until the program ends; each interpreter holds a shared
    // pointer to the same object.
    static const auto engine = std::make_shared<MidiSynthEngine>();
    return engine;
}

class MciInterpreterTest : public ::testing::Test {
protected:
    uint32_t Send(const QString& command) { return interpreter_.Send(command, nullptr, 0, 0); }

    uint32_t Open(const QString& path, const QString& alias = QStringLiteral("Midi"))
    {
        return Send(u"Open \""_s + path + u"\" alias "_s + alias);
    }

    // Folds both outcomes into one string, so a single comparison checks the code as well as the
    // text. An error gives "error " and its number, which can never equal "stopped" or "playing".
    std::string Mode(const char* alias = "Midi")
    {
        char16_t answer[16] = {};
        const uint32_t error = interpreter_.Send(u"status "_s + QString::fromUtf8(alias) + u" mode"_s, answer, 16, 0);
        return error == mci::kOk ? QString::fromUtf16(answer).toStdString() : "error " + std::to_string(error);
    }

    // Renders up to `seconds` of the song in one-second steps, until it stops.
    int SecondsUntilStopped(int seconds)
    {
        // Counts whole steps from 1, so a song that ends within the first second gives 1. If the
        // song has not stopped within the limit the result is -1, which fails the comparisons made
        // with it.
        for (int second = 1; second <= seconds; ++second) {
            interpreter_.RenderOffline(u"Midi", kSampleRate);
            if (Mode() == "stopped")
                return second;
        }
        return -1;
    }

    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        // The name may contain folders, but they must exist already. The QFile closes as it goes
        // out of scope, which flushes the bytes before a caller opens the path.
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Declared before the interpreter, so it is destroyed after it: the folder and its files
    // outlast the interpreter that opened them.
    QTemporaryDir folder_;
    MciInterpreter interpreter_{SharedEngine(), MciInterpreter::Output::OfflineRender};
};

TEST_F(MciInterpreterTest, PlaysTheDefaultSongToItsEndAndAgainAfterSeekingToStart)
{
    ASSERT_EQ(Open(DefaultSongPath()), mci::kOk);
    EXPECT_EQ(Mode(), "stopped");
    ASSERT_EQ(Send("Play Midi"), mci::kOk);
    EXPECT_EQ(Mode(), "playing");
    EXPECT_GT(interpreter_.RenderOffline(u"Midi", kSampleRate * 6), 0.01f);

    // Six seconds have been rendered already, so this counts only the rest. The second pass below
    // also renders six seconds first, and its count plus 6 must reach this one: equal passes meet
    // that with six seconds to spare, while one that began near the end would fall far short.
    const int length = SecondsUntilStopped(120);
    EXPECT_GT(length, 30);
    EXPECT_EQ(Mode(), "stopped");

    ASSERT_EQ(Send("Seek Midi to Start"), mci::kOk);
    EXPECT_EQ(Mode(), "stopped");
    ASSERT_EQ(Send("Play Midi"), mci::kOk);
    EXPECT_EQ(Mode(), "playing");
    EXPECT_GT(interpreter_.RenderOffline(u"Midi", kSampleRate * 6), 0.01f);
    // The whole song again, not only its tail.
    EXPECT_GE(SecondsUntilStopped(120) + 6, length);
    EXPECT_EQ(Send("Close Midi"), mci::kOk);
    // Closing forgets the alias, so even a status request no longer finds it.
    EXPECT_EQ(Mode(), "error " + std::to_string(mci::kInvalidDeviceName));
}

TEST_F(MciInterpreterTest, SaysStoppedOnceTheLastEventHasPlayed)
{
    ASSERT_EQ(Open(WriteFile(QStringLiteral("bell.mid"), LingeringNote())), mci::kOk);
    ASSERT_EQ(Send("Play Midi"), mci::kOk);
    // The mode must follow the events of the song, not its sound: the voices ring on far longer
    // than the one second allowed here. The second run then starts while they may still be
    // sounding.
    EXPECT_EQ(SecondsUntilStopped(60), 1);
    ASSERT_EQ(Send("Seek Midi to Start"), mci::kOk);
    ASSERT_EQ(Send("Play Midi"), mci::kOk);
    EXPECT_EQ(Mode(), "playing");
    EXPECT_EQ(SecondsUntilStopped(60), 1);

    // Rewound late, after the last voice has died away, it plays again all the same.
    interpreter_.RenderOffline(u"Midi", kSampleRate * 60);
    // A minute of rendering past the end must not change the mode; the song stays open and can
    // still be rewound.
    EXPECT_EQ(Mode(), "stopped");
    ASSERT_EQ(Send("Seek Midi to Start"), mci::kOk);
    ASSERT_EQ(Send("Play Midi"), mci::kOk);
    EXPECT_EQ(Mode(), "playing");
    EXPECT_GT(interpreter_.RenderOffline(u"Midi", kSampleRate / 2), 0.01f);
}

TEST_F(MciInterpreterTest, StopSilencesTheSongAndPlayGoesOn)
{
    ASSERT_EQ(Open(DefaultSongPath()), mci::kOk);
    ASSERT_EQ(Send("Play Midi"), mci::kOk);
    interpreter_.RenderOffline(u"Midi", kSampleRate * 6);
    ASSERT_EQ(Send("Stop Midi"), mci::kOk);
    EXPECT_EQ(Mode(), "stopped");
    interpreter_.RenderOffline(u"Midi", kSampleRate * 4);   // the release and the reverb die away
    // The limit is a tenth of the level that these tests take as proof of sound.
    EXPECT_LT(interpreter_.RenderOffline(u"Midi", kSampleRate), 0.001f);
    // No seek comes between Stop and Play: a stopped song must start again from a plain Play.
    ASSERT_EQ(Send("Play Midi"), mci::kOk);
    EXPECT_EQ(Mode(), "playing");
    EXPECT_GT(interpreter_.RenderOffline(u"Midi", kSampleRate * 2), 0.01f);
    EXPECT_EQ(Send("Stop Midi"), mci::kOk);
    EXPECT_EQ(Send("Close Midi"), mci::kOk);
}

TEST_F(MciInterpreterTest, OpensAnRmiFileMadeFromTheDefaultSong)
{
    // The upper-case ending matters too: the check of the file name must accept "RMI" as well as
    // "rmi".
    const QString path = WriteFile(QStringLiteral("theme.RMI"), AsRmi(DefaultSong()));
    ASSERT_EQ(Open(path), mci::kOk);
    ASSERT_EQ(Send("Play Midi"), mci::kOk);
    EXPECT_GT(interpreter_.RenderOffline(u"Midi", kSampleRate * 6), 0.01f);
    EXPECT_EQ(Mode(), "playing");
}

TEST_F(MciInterpreterTest, OpensPathsWithBlanksJapaneseAndAccentedLetters)
{
    // Opening a file for writing creates no folders, so the nested ones are made first.
    ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("星 占い/josé's café")));
    const QString path = WriteFile(QStringLiteral("星 占い/josé's café/セルカのテーマ.mid"), DefaultSong());
    ASSERT_EQ(Open(path), mci::kOk);
    ASSERT_EQ(Send("Play Midi"), mci::kOk);
    EXPECT_GT(interpreter_.RenderOffline(u"Midi", kSampleRate * 6), 0.01f);
}

TEST_F(MciInterpreterTest, ASongNameCannotChangeWhatTheCommandDoes)
{
    // Such files can exist here; the names must still not escape the quotes.
    WriteFile(QStringLiteral("a"), DefaultSong());
    // With this name the command reads Open "…/a" alias Other.mid" alias Midi. The quote inside
    // the name ends the path early, at the file "a" written above, so the shortened path does name
    // an existing file.
    WriteFile(QStringLiteral("a\" alias Other.mid"), DefaultSong());
    WriteFile(QStringLiteral("b\".mid"), DefaultSong());
    for (const char* name : {"a\" alias Other.mid", "b\".mid"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(Open(folder_.filePath(QString::fromUtf8(name))), mci::kOk);
        // Neither the alias hidden in the name nor the usual one may have been opened.
        EXPECT_EQ(Mode("Other"), "error " + std::to_string(mci::kInvalidDeviceName));
        EXPECT_EQ(Mode("Midi"), "error " + std::to_string(mci::kInvalidDeviceName));
    }
    // "alias" inside the quotes is just part of the name.
    const QString named = WriteFile(QStringLiteral("x alias y.mid"), DefaultSong());
    ASSERT_EQ(Open(named), mci::kOk);
    EXPECT_EQ(Mode("Midi"), "stopped");
    // Shows that the word after the quoted "alias" was not taken as a second alias.
    EXPECT_EQ(Mode("y.mid"), "error " + std::to_string(mci::kInvalidDeviceName));
}

TEST_F(MciInterpreterTest, AnswersErrorsWithCodes)
{
    // The garbage begins with the right four letters, so the check must go further than those. The
    // "wave" file holds a valid song, which leaves its ending as the only reason to refuse it.
    const QString garbage = WriteFile(QStringLiteral("garbage.mid"), "MThd and then nothing sensible");
    const QString wave = WriteFile(QStringLiteral("sound.wav"), DefaultSong());
    const struct {
        QString command;
        uint32_t error;
    } cases[] = {
        {u"Open \""_s + folder_.filePath(QStringLiteral("missing.mid")) + u"\" alias Midi"_s, mci::kFileNotFound},
        {u"Open \""_s + garbage + u"\" alias Midi"_s, mci::kInvalidFile},
        {u"Open \""_s + wave + u"\" alias Midi"_s, mci::kExtensionNotFound},
        {u"Open \""_s + folder_.path() + u"/\" alias Midi"_s, mci::kExtensionNotFound},   // empty song name
        {u"Open \""_s + folder_.path() + u"\" alias Midi"_s, mci::kExtensionNotFound},
        {QStringLiteral("Play Midi"), mci::kInvalidDeviceName},
        {QStringLiteral("Stop Midi"), mci::kInvalidDeviceName},
        {QStringLiteral("Seek Midi to Start"), mci::kInvalidDeviceName},
        {QStringLiteral("Close Midi"), mci::kInvalidDeviceName},
        {QStringLiteral("pause Midi"), mci::kUnrecognizedCommand},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        EXPECT_EQ(Send(c.command), c.error);
        // All cases run on the same interpreter, so a failed command must leave nothing open;
        // otherwise later cases such as "Play Midi" would meet a song and answer differently.
        EXPECT_EQ(Mode(), "error " + std::to_string(mci::kInvalidDeviceName));
    }
    EXPECT_EQ(interpreter_.Send(QStringView(), nullptr, 0, 0), mci::kMissingCommandString);

    // Filled beforehand to show that a failed status request leaves the caller's buffer as it was.
    char16_t untouched[16] = u"unchanged";
    EXPECT_EQ(interpreter_.Send(u"status Midi mode", untouched, 16, 0), mci::kInvalidDeviceName);
    EXPECT_EQ(QString::fromUtf16(untouched), u"unchanged"_s);
}

TEST_F(MciInterpreterTest, HoldsOneSongAtATime)
{
    ASSERT_EQ(Open(DefaultSongPath()), mci::kOk);
    // The alias decides which code comes back: the one in use, in any letter case, is a duplicate,
    // while a different one finds the sequencer taken. Both hold even for the same file.
    EXPECT_EQ(Open(DefaultSongPath()), mci::kDuplicateAlias);
    EXPECT_EQ(Open(DefaultSongPath(), QStringLiteral("MIDI")), mci::kDuplicateAlias);
    EXPECT_EQ(Open(DefaultSongPath(), QStringLiteral("Other")), mci::kSequencerInUse);
    EXPECT_EQ(Mode("Other"), "error " + std::to_string(mci::kInvalidDeviceName));
    EXPECT_EQ(Send("Play midi"), mci::kOk);   // aliases ignore letter case
    EXPECT_EQ(Mode("MIDI"), "playing");

    EXPECT_EQ(Send("Close Midi"), mci::kOk);
    // Close frees the only place, so the alias refused above is now accepted.
    ASSERT_EQ(Open(DefaultSongPath(), QStringLiteral("Other")), mci::kOk);
    EXPECT_EQ(Mode("Other"), "stopped");
}

TEST_F(MciInterpreterTest, CutsTheStatusAnswerToTheBuffer)
{
    ASSERT_EQ(Open(DefaultSongPath()), mci::kOk);
    char16_t answer[16];
    // The filler shows how far the answer was written. The length counts the closing zero: with 4
    // there is room for "sto" and the zero, and the fifth unit must still be x. With 8 the seven
    // letters of "stopped" and their zero fit exactly.
    std::fill(std::begin(answer), std::end(answer), u'x');
    EXPECT_EQ(interpreter_.Send(u"status Midi mode", answer, 4, 0), mci::kParamOverflow);
    EXPECT_EQ(QStringView(answer, 5), QStringView(u"sto\0x", 5));
    EXPECT_EQ(interpreter_.Send(u"status Midi mode", answer, 8, 0), mci::kOk);
    EXPECT_EQ(QString::fromUtf16(answer), u"stopped"_s);
    // Without a buffer nothing can be cut off, so this is kOk and not kParamOverflow.
    EXPECT_EQ(interpreter_.Send(u"status Midi mode", nullptr, 0, 0), mci::kOk);
}

TEST(MciInterpreterAudioTest, OpensOnlyWhenThereIsSoundOutput)
{
    // Without a sound device nothing may pretend to play; with one the song opens.
    MciInterpreter interpreter(SharedEngine(), MciInterpreter::Output::AudioDriver);
    const uint32_t error = interpreter.Send(u"Open \""_s + DefaultSongPath() + u"\" alias Midi"_s, nullptr, 0, 0);
    // The outcome depends on the machine, so both codes pass; the branches below check that the
    // later answers agree with the one that came.
    ASSERT_TRUE(error == mci::kOk || error == mci::kNoSoundOutput) << error;
    char16_t answer[16] = {};
    const uint32_t status = interpreter.Send(u"status Midi mode", answer, 16, 0);
    if (error == mci::kNoSoundOutput) {
        EXPECT_EQ(status, mci::kInvalidDeviceName);
        EXPECT_EQ(interpreter.Send(u"Play Midi", nullptr, 0, 0), mci::kInvalidDeviceName);
    } else {
        EXPECT_EQ(QString::fromUtf16(answer), u"stopped"_s);
        EXPECT_EQ(interpreter.Send(u"Close Midi", nullptr, 0, 0), mci::kOk);
    }
}

TEST(MciInterpreterAudioTest, AMissingSoundFontMeansNoSoundOutput)
{
    // Needs an engine of its own, because the shared one uses the normal soundfont. Rendering
    // offline rules out a missing sound device as the cause of the error.
    MciInterpreter interpreter(std::make_shared<MidiSynthEngine>("/nonexistent/none.sf2"),
                               MciInterpreter::Output::OfflineRender);
    EXPECT_EQ(interpreter.Send(u"Open \""_s + DefaultSongPath() + u"\" alias Midi"_s, nullptr, 0, 0), mci::kNoSoundOutput);
    EXPECT_EQ(interpreter.Send(u"Play Midi", nullptr, 0, 0), mci::kInvalidDeviceName);
}

}  // namespace
}  // namespace tk
