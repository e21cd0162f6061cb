#pragma once
// BGM制御: drives the one music device, alias "Midi", by verb: "open" (the song g曲パス),
// "play", "stop", "prev" (back to the start) and "close". Verbs compare without regard to letter
// case; any other verb does nothing. Results are ignored and nothing is ever shown.

#include <QString>

namespace modSelka {

void BGM制御(const QString& 動作);

}  // namespace modSelka
