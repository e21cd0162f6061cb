/*
 * Turns one command string into a verb, an alias and, for open, a path, or into an error code.
 * Parse looks up the first word as a verb, then ParseArguments reads what that verb needs from the
 * same WordReader, whose position only moves forward. The first error ends the reading, and the
 * check for leftover text comes last.
 */
#include "toolkit/sound/mci_command.h"

#include <optional>
#include <utility>

#include "toolkit/sound/mci_error.h"

namespace tk {
namespace {

// Only space and tab separate words; a line break counts as part of a word.
bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

bool SameWord(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Reads the command word by word; a word is a run of non-blank characters.
class WordReader {
public:
    explicit WordReader(QStringView text) : text_(text) {}

    // An empty result means the text has ended, which the callers report as a missing parameter or
    // command. The view points into the command text, so what is kept must be copied.
    QStringView Next()
    {
        SkipBlanks();
        const qsizetype start = position_;
        while (position_ < text_.size() && !IsBlank(text_[position_]))
            ++position_;
        return text_.sliced(start, position_ - start);
    }

    bool AtEnd()
    {
        SkipBlanks();
        return position_ == text_.size();
    }

    // A double-quoted string starting at the next non-blank character; the quotes must be there and
    // the closing one must end a word.
    uint32_t Quoted(QString& out)
    {
        SkipBlanks();
        if (position_ == text_.size() || text_[position_] != u'"')
            return mci::kMissingParameter;
        // The next quote closes the string, as there is no escape for one inside it. From "a
        // b.mid" alias x the path is a b.mid and reading goes on at the blank; "a b.mid"alias
        // gives kExtraCharacters.
        const qsizetype close = text_.indexOf(u'"', position_ + 1);
        if (close < 0)
            return mci::kNoClosingQuote;
        out = text_.sliced(position_ + 1, close - position_ - 1).toString();
        position_ = close + 1;
        if (position_ < text_.size() && !IsBlank(text_[position_]))
            return mci::kExtraCharacters;
        return mci::kOk;
    }

private:
    void SkipBlanks()
    {
        while (position_ < text_.size() && IsBlank(text_[position_]))
            ++position_;
    }

    QStringView text_;
    qsizetype position_ = 0;
};

std::optional<MciCommand::Verb> VerbOf(QStringView word)
{
    using Verb = MciCommand::Verb;
    static constexpr std::pair<QStringView, Verb> kVerbs[] = {
        {u"open", Verb::Open},        {u"play", Verb::Play},   {u"stop", Verb::Stop},
        {u"seek", Verb::SeekToStart}, {u"close", Verb::Close}, {u"status", Verb::StatusMode},
    };
    for (const auto& [name, verb] : kVerbs)
        if (SameWord(word, name))
            return verb;
    return std::nullopt;
}

uint32_t ReadAlias(WordReader& reader, QString& alias)
{
    const QStringView word = reader.Next();
    if (word.isEmpty())
        return mci::kMissingParameter;
    // Next splits at blanks even inside quotes, so a quoted alias such as "my song" would arrive
    // as "my and is refused here.
    if (word.contains(u'"'))
        return mci::kUnrecognizedKeyword;
    alias = word.toString();
    return mci::kOk;
}

uint32_t ExpectWord(WordReader& reader, QStringView keyword)
{
    const QStringView word = reader.Next();
    if (word.isEmpty())
        return mci::kMissingParameter;
    return SameWord(word, keyword) ? mci::kOk : mci::kUnrecognizedKeyword;
}

uint32_t ParseArguments(WordReader& reader, MciCommand& command)
{
    using Verb = MciCommand::Verb;
    if (command.verb == Verb::Open) {
        if (const uint32_t error = reader.Quoted(command.path))
            return error;
        if (const uint32_t error = ExpectWord(reader, u"alias"))
            return error;
        return ReadAlias(reader, command.alias);
    }
    if (const uint32_t error = ReadAlias(reader, command.alias))
        return error;
    // "seek x to" gives kMissingParameter, "seek x to end" kUnrecognizedKeyword.
    if (command.verb == Verb::SeekToStart) {
        if (const uint32_t error = ExpectWord(reader, u"to"))
            return error;
        return ExpectWord(reader, u"start");
    }
    if (command.verb == Verb::StatusMode)
        return ExpectWord(reader, u"mode");
    return mci::kOk;
}

}  // namespace

MciCommand::ParseResult MciCommand::Parse(QStringView text)
{
    ParseResult result;
    WordReader reader(text);
    const QStringView verbWord = reader.Next();
    if (verbWord.isEmpty()) {
        result.error = mci::kMissingCommandString;
        return result;
    }
    const std::optional<Verb> verb = VerbOf(verbWord);
    if (!verb) {
        result.error = mci::kUnrecognizedCommand;
        return result;
    }
    result.command.verb = *verb;
    result.error = ParseArguments(reader, result.command);
    // "play x from 0" reads x as the alias and fails here on the rest. An earlier error is kept,
    // and the command may then be partly filled in, so callers must look at error first.
    if (result.error == mci::kOk && !reader.AtEnd())
        result.error = mci::kExtraCharacters;
    return result;
}

}  // namespace tk
