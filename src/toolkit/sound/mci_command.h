#pragma once
// One music command string, parsed strictly. The grammar is exactly what the program sends
// (keywords in any letter case, words separated by blanks):
//   open "<path>" alias <name> | play <name> | stop <name> | seek <name> to start
//   close <name> | status <name> mode
// The path is the text between the two double quotes, taken as it stands; anything left over
// after a complete command is an error, so no text inside the path can change what a command does.

#include <cstdint>

#include <QString>
#include <QStringView>

namespace tk {

struct MciCommand {
    enum class Verb { Open, Play, Stop, SeekToStart, Close, StatusMode };

    Verb verb = Verb::Play;
    QString alias;   // as written; aliases compare without regard to letter case
    QString path;    // Open only: the text between the quotes

    struct ParseResult;
    static ParseResult Parse(QStringView text);
};

struct MciCommand::ParseResult {
    uint32_t error = 0;   // 0, or one of tk::mci's codes
    MciCommand command;
};

}  // namespace tk
