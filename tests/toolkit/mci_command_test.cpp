/*
 * Feeds command strings to MciCommand::Parse and checks the ParseResult it gives back: an error
 * code and a command with verb, alias and path. One table holds strings that must parse, another
 * holds strings that must fail with a given code, and a separate test builds its string around a
 * path in several scripts. The command's fields are compared only after kOk, so these tests fix
 * nothing about what they hold after an error.
 */
#include "toolkit/sound/mci_command.h"

#include <gtest/gtest.h>

#include "toolkit/sound/mci_error.h"

namespace tk {
namespace {

using Verb = MciCommand::Verb;

struct GoodCase {
    const char* text;
    Verb verb;
    const char* alias;
    const char* path;
};

TEST(MciCommandTest, ParsesTheCommandsInAnyLetterCase)
{
    // Keywords match in any case, but the alias comes back as written: "ALIAS midi" gives "midi",
    // not "Midi". Runs of blanks and tabs only separate words outside the quotes; inside them the
    // two blanks of "two  blanks.rmi" must survive. Commands without a path must leave it empty.
    const GoodCase cases[] = {
        {"Open \"/songs/a.mid\" alias Midi", Verb::Open, "Midi", "/songs/a.mid"},
        {"OPEN \"/songs/a.mid\" ALIAS midi", Verb::Open, "midi", "/songs/a.mid"},
        {"open \"/my songs/two  blanks.rmi\" alias Midi", Verb::Open, "Midi", "/my songs/two  blanks.rmi"},
        {"open \"/x/y alias z.mid\" alias Midi", Verb::Open, "Midi", "/x/y alias z.mid"},
        {"  open\t\"/a.mid\"   alias   Midi  ", Verb::Open, "Midi", "/a.mid"},
        {"open \"\" alias Midi", Verb::Open, "Midi", ""},
        {"Play Midi", Verb::Play, "Midi", ""},
        {"pLaY Midi", Verb::Play, "Midi", ""},
        {"Stop Midi", Verb::Stop, "Midi", ""},
        {"Seek Midi to Start", Verb::SeekToStart, "Midi", ""},
        {"seek Midi TO start", Verb::SeekToStart, "Midi", ""},
        {"Close Midi", Verb::Close, "Midi", ""},
        {"status Midi mode", Verb::StatusMode, "Midi", ""},
        {"STATUS Midi MODE", Verb::StatusMode, "Midi", ""},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.text);
        const MciCommand::ParseResult result = MciCommand::Parse(QString::fromUtf8(c.text));
        // An ASSERT leaves the whole test, so the first string that fails to parse hides the cases
        // after it; a wrong field is only noted and the loop goes on.
        ASSERT_EQ(result.error, mci::kOk);
        EXPECT_EQ(result.command.verb, c.verb);
        EXPECT_EQ(result.command.alias, QString::fromUtf8(c.alias));
        EXPECT_EQ(result.command.path, QString::fromUtf8(c.path));
    }
}

TEST(MciCommandTest, TakesThePathAsItStandsWhateverItsLetters)
{
    // Japanese, accented letters outside the Japanese code page, and a letter beyond 16 bits.
    const QString path = QStringLiteral("/home/josé/café/セルカの𝄞.mid");
    // The last letter of the name takes two UTF-16 units in a QString, so an equal path also shows
    // that the pair was not split.
    const MciCommand::ParseResult result = MciCommand::Parse(QStringLiteral("Open \"") + path + QStringLiteral("\" alias Midi"));
    ASSERT_EQ(result.error, mci::kOk);
    EXPECT_EQ(result.command.path, path);
}

struct BadCase {
    const char* text;
    uint32_t error;
};

TEST(MciCommandTest, RejectsEverythingElseWithACode)
{
    // The code depends on where parsing stops. After the closing quote a blank must come first:
    // "/a.mid"alias is kExtraCharacters, while a separate word other than alias is
    // kUnrecognizedKeyword. A path without an opening quote counts as a missing parameter.
    const BadCase cases[] = {
        {"", mci::kMissingCommandString},
        {"   ", mci::kMissingCommandString},
        {"pause Midi", mci::kUnrecognizedCommand},
        {"Opened \"/a.mid\" alias Midi", mci::kUnrecognizedCommand},
        {"Play", mci::kMissingParameter},
        {"Play Midi now", mci::kExtraCharacters},
        {"Play \"Midi\"", mci::kUnrecognizedKeyword},
        {"Seek Midi", mci::kMissingParameter},
        {"Seek Midi to End", mci::kUnrecognizedKeyword},
        {"Seek Midi to Start again", mci::kExtraCharacters},
        {"status Midi", mci::kMissingParameter},
        {"status Midi position", mci::kUnrecognizedKeyword},
        {"Open", mci::kMissingParameter},
        {"Open /a.mid alias Midi", mci::kMissingParameter},
        {"Open \"/a.mid alias Midi", mci::kNoClosingQuote},
        {"Open \"/a.mid\"", mci::kMissingParameter},
        {"Open \"/a.mid\" alias", mci::kMissingParameter},
        {"Open \"/a.mid\" type sequencer alias Midi", mci::kUnrecognizedKeyword},
        {"Open \"/a.mid\"alias Midi", mci::kExtraCharacters},
        {"Open \"/a.mid\" alias Midi wait", mci::kExtraCharacters},
        // Song names with a quote cannot reach past the path: what follows no longer parses.
        {"Open \"/d/a\" alias Other.mid\" alias Midi", mci::kUnrecognizedKeyword},
        {"Open \"/d/a.mid\" alias \"\" alias Midi", mci::kUnrecognizedKeyword},
        {"Open \"/d/a\"b.mid\" alias Midi", mci::kExtraCharacters},
        {"Open \"/d/a.mid\" alias Mi\"di\" alias Midi", mci::kUnrecognizedKeyword},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MciCommand::Parse(QString::fromUtf8(c.text)).error, c.error);
    }
}

}  // namespace
}  // namespace tk
