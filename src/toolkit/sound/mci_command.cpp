#include "toolkit/sound/mci_command.h"

#include <algorithm>
#include <optional>

#include "toolkit/sound/mci_error.h"

namespace tk {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool SameWord(std::string_view a, std::string_view b)
{
    return AsciiLower(a) == AsciiLower(b);
}

// Reads the command word by word; a word is a run of non-blank bytes.
class WordReader {
public:
    explicit WordReader(std::string_view text) : text_(text) {}

    std::string_view Next()
    {
        SkipBlanks();
        const size_t start = position_;
        while (position_ < text_.size() && !IsBlank(text_[position_]))
            ++position_;
        return text_.substr(start, position_ - start);
    }

    bool AtEnd()
    {
        SkipBlanks();
        return position_ == text_.size();
    }

    // A double-quoted string starting at the next non-blank byte; the quotes must be there and the
    // closing one must end a word.
    uint32_t Quoted(std::string& out)
    {
        SkipBlanks();
        if (position_ == text_.size() || text_[position_] != '"')
            return mci::kMissingParameter;
        const size_t close = text_.find('"', position_ + 1);
        if (close == std::string_view::npos)
            return mci::kNoClosingQuote;
        out.assign(text_.substr(position_ + 1, close - position_ - 1));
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

    std::string_view text_;
    size_t position_ = 0;
};

std::optional<MciCommand::Verb> VerbOf(std::string_view word)
{
    using Verb = MciCommand::Verb;
    static constexpr std::pair<std::string_view, Verb> kVerbs[] = {
        {"open", Verb::Open},        {"play", Verb::Play},   {"stop", Verb::Stop},
        {"seek", Verb::SeekToStart}, {"close", Verb::Close}, {"status", Verb::StatusMode},
    };
    for (const auto& [name, verb] : kVerbs)
        if (SameWord(word, name))
            return verb;
    return std::nullopt;
}

uint32_t ReadAlias(WordReader& reader, std::string& alias)
{
    const std::string_view word = reader.Next();
    if (word.empty())
        return mci::kMissingParameter;
    if (word.find('"') != std::string_view::npos)
        return mci::kUnrecognizedKeyword;
    alias.assign(word);
    return mci::kOk;
}

uint32_t ExpectWord(WordReader& reader, std::string_view keyword)
{
    const std::string_view word = reader.Next();
    if (word.empty())
        return mci::kMissingParameter;
    return SameWord(word, keyword) ? mci::kOk : mci::kUnrecognizedKeyword;
}

uint32_t ParseArguments(WordReader& reader, MciCommand& command)
{
    using Verb = MciCommand::Verb;
    if (command.verb == Verb::Open) {
        if (const uint32_t error = reader.Quoted(command.path))
            return error;
        if (const uint32_t error = ExpectWord(reader, "alias"))
            return error;
        return ReadAlias(reader, command.alias);
    }
    if (const uint32_t error = ReadAlias(reader, command.alias))
        return error;
    if (command.verb == Verb::SeekToStart) {
        if (const uint32_t error = ExpectWord(reader, "to"))
            return error;
        return ExpectWord(reader, "start");
    }
    if (command.verb == Verb::StatusMode)
        return ExpectWord(reader, "mode");
    return mci::kOk;
}

}  // namespace

std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; });
    return lower;
}

MciCommand::ParseResult MciCommand::Parse(std::string_view text)
{
    ParseResult result;
    WordReader reader(text);
    const std::string_view verbWord = reader.Next();
    if (verbWord.empty()) {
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
    if (result.error == mci::kOk && !reader.AtEnd())
        result.error = mci::kExtraCharacters;
    return result;
}

}  // namespace tk
