#include "toolkit/sound/snd_play_sound.h"

#include "toolkit/sound/audio_sink_player.h"

#include <QCoreApplication>

namespace tk {
namespace {

AudioSinkPlayer& SystemPlayer()
{
    static AudioSinkPlayer player;
    return player;
}

void StopSystemPlayer()
{
    SystemPlayer().Shutdown();
}

// The output thread ends with the application object, before the audio back end it uses.
SoundPlayer& StartedSystemPlayer()
{
    static const bool stopsWithApplication = [] {
        qAddPostRoutine(&StopSystemPlayer);
        return true;
    }();
    Q_UNUSED(stopsWithApplication);
    return SystemPlayer();
}

SoundPlayer* gReplacement = nullptr;

SoundPlayer& CurrentPlayer()
{
    return gReplacement != nullptr ? *gReplacement : StartedSystemPlayer();
}

}  // namespace

bool sndPlaySound(QByteArrayView soundImage, uint32_t flags)
{
    if (soundImage.isNull())
        return CurrentPlayer().Play(nullptr, 0, flags);
    if ((flags & SND_MEMORY) == 0)  // sounds by file or alias name are not offered
        return false;
    return CurrentPlayer().Play(soundImage.data(), soundImage.size(), flags);
}

SoundPlayer* testing::SetSoundPlayer(SoundPlayer* player)
{
    SoundPlayer* previous = gReplacement;
    gReplacement = player;
    return previous;
}

}  // namespace tk
