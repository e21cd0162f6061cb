#include "shared/sound_effects.h"

#include "shared/modselka.h"
#include "shared/resource_ids.h"
#include "toolkit/runtime/resources.h"
#include "toolkit/sound/snd_play_sound.h"

#include <utility>

namespace modSelka {

void 効果音再生(int16_t id)
{
    QByteArray data = tk::LoadResData(id, kSoundType);
    const QByteArrayView image = data.isEmpty() ? QByteArrayView() : QByteArrayView(data);
    tk::sndPlaySound(image, tk::SND_ASYNC | tk::SND_NODEFAULT | tk::SND_MEMORY);
    // The old data may have been playing until the call above returned: release them only now.
    std::swap(g効果音データ, data);
}

}  // namespace modSelka
