#include "toolkit/sound/mci_interpreter.h"

#include <algorithm>
#include <cstring>

#include "toolkit/runtime/ansi_code_page.h"
#include "toolkit/sound/mci_error.h"
#include "toolkit/sound/midi_song_file.h"

namespace tk {
namespace {

// The extension of the last path element, lower-cased; empty when it has none.
std::string ExtensionOf(std::string_view path)
{
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    return AsciiLower(path.substr(dot + 1));
}

uint32_t Answer(std::string_view answer, char* returnString, uint32_t returnLength)
{
    if (!returnString || returnLength == 0)
        return mci::kOk;
    const size_t fits = std::min<size_t>(answer.size(), returnLength - 1);
    std::memcpy(returnString, answer.data(), fits);
    returnString[fits] = '\0';
    return fits < answer.size() ? mci::kParamOverflow : mci::kOk;
}

}  // namespace

MciInterpreter::MciInterpreter(std::shared_ptr<MidiSynthEngine> engine, Output output)
    : engine_(std::move(engine)), output_(output)
{
}

MciInterpreter::~MciInterpreter() = default;

void MciInterpreter::Prepare() { engine_->StartLoading(); }

uint32_t MciInterpreter::Send(const char* command, char* returnString, uint32_t returnLength,
                              uintptr_t /*hwndCallback: nothing is sent with notify*/)
{
    if (!command)
        return mci::kMissingCommandString;
    const MciCommand::ParseResult parsed = MciCommand::Parse(command);
    if (parsed.error != mci::kOk)
        return parsed.error;
    const MciCommand& request = parsed.command;

    using Verb = MciCommand::Verb;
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
        devices_.erase(AsciiLower(request.alias));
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
    const std::string extension = ExtensionOf(command.path);
    if (extension != "mid" && extension != "rmi")
        return mci::kExtensionNotFound;
    const MidiSongFile::Loaded song = MidiSongFile::Load(FromAnsi(command.path));
    if (song.error != mci::kOk)
        return song.error;

    auto device = std::make_unique<MidiSequencerDevice>(engine_, output_);
    if (const uint32_t error = device->Open(song.song))
        return error;
    devices_.emplace(AsciiLower(command.alias), std::move(device));
    return mci::kOk;
}

float MciInterpreter::RenderOffline(std::string_view alias, int frames)
{
    MidiSequencerDevice* device = Find(alias);
    return device ? device->Render(frames) : 0.0f;
}

MidiSequencerDevice* MciInterpreter::Find(std::string_view alias) const
{
    const auto found = devices_.find(AsciiLower(alias));
    return found == devices_.end() ? nullptr : found->second.get();
}

}  // namespace tk
