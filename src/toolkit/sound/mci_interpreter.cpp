/*
 * Parses a command string and carries it out on the device opened under the command's alias. An
 * open checks the extension, loads the song and stores a device only once that device has opened;
 * the other commands need an alias already in devices_. All devices share one synthesizer engine,
 * and each device is owned by its map entry, so erasing the entry shuts it down.
 */
#include "toolkit/sound/mci_interpreter.h"

#include <algorithm>
#include <string_view>

#include "toolkit/sound/mci_error.h"
#include "toolkit/sound/midi_song_file.h"

namespace tk {
namespace {

// The extension of the last path element, lower-cased; empty when it has none.
QString ExtensionOf(QStringView path)
{
    // Either separator ends a directory name, so a dot before it is no extension: "set.d/song"
    // gives nothing, "set.d/song.MID" gives "mid".
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0 || dot < slash)
        return {};
    return path.sliced(dot + 1).toString().toLower();
}

// The answers are ASCII words.
uint32_t Answer(std::string_view answer, char16_t* returnString, uint32_t returnLength)
{
    // A caller that wants no answer passes null or length 0, which counts as success.
    if (!returnString || returnLength == 0)
        return mci::kOk;
    // One character is kept for the terminator: "playing" needs a length of 8, while a length of 4
    // yields "pla" and kParamOverflow.
    const size_t fits = std::min<size_t>(answer.size(), returnLength - 1);
    std::copy_n(answer.begin(), fits, returnString);
    returnString[fits] = u'\0';
    return fits < answer.size() ? mci::kParamOverflow : mci::kOk;
}

}  // namespace

MciInterpreter::MciInterpreter(std::shared_ptr<MidiSynthEngine> engine, Output output)
    : engine_(std::move(engine)), output_(output)
{
}

MciInterpreter::~MciInterpreter() = default;

uint32_t MciInterpreter::Send(QStringView command, char16_t* returnString, uint32_t returnLength,
                              uintptr_t /*hwndCallback: nothing is sent with notify*/)
{
    const MciCommand::ParseResult parsed = MciCommand::Parse(command);
    if (parsed.error != mci::kOk)
        return parsed.error;
    const MciCommand& request = parsed.command;

    using Verb = MciCommand::Verb;
    // Open is handled before the lookup, because its alias must not exist yet.
    if (request.verb == Verb::Open)
        return Open(request);
    MidiSequencerDevice* device = Find(request.alias);
    if (!device)
        return mci::kInvalidDeviceName;
    switch (request.verb) {
    case Verb::Play:
        return device->Play();
    case Verb::Stop:
        return device->Stop();
    case Verb::SeekToStart:
        return device->SeekToStart();
    case Verb::Close:
        // Destroys the device, so `device` dangles from here on.
        devices_.erase(Key(request.alias));
        return mci::kOk;
    case Verb::StatusMode:
        return Answer(device->Mode(), returnString, returnLength);
    case Verb::Open:
        break;
    }
    return mci::kUnrecognizedCommand;
}

uint32_t MciInterpreter::Open(const MciCommand& command)
{
    if (Find(command.alias))
        return mci::kDuplicateAlias;
    const QString extension = ExtensionOf(command.path);
    if (extension != u"mid" && extension != u"rmi")
        return mci::kExtensionNotFound;
    const MidiSongFile::Loaded song = MidiSongFile::Load(command.path);
    if (song.error != mci::kOk)
        return song.error;

    // Until the emplace below the device belongs to this function; a failed open destroys it and
    // leaves the alias free.
    auto device = std::make_unique<MidiSequencerDevice>(engine_, output_);
    if (const uint32_t error = device->Open(song.song))
        return error;
    devices_.emplace(Key(command.alias), std::move(device));
    return mci::kOk;
}

float MciInterpreter::RenderOffline(QStringView alias, int frames)
{
    MidiSequencerDevice* device = Find(alias);
    return device ? device->Render(frames) : 0.0f;
}

MidiSequencerDevice* MciInterpreter::Find(QStringView alias) const
{
    const auto found = devices_.find(Key(alias));
    return found == devices_.end() ? nullptr : found->second.get();
}

QString MciInterpreter::Key(QStringView alias) { return alias.toString().toCaseFolded(); }

}  // namespace tk
