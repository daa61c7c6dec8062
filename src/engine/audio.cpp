#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <filesystem>
#include <unordered_map>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferSamples = 1024;
constexpr int kFirstMixChannels = 32;
constexpr int kMostMixChannels = 256;
constexpr int kLoopForever = -1;
constexpr std::array kSearchPaths{"sounds", "music"};

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using Chunk = std::unique_ptr<Mix_Chunk, ChunkFree>;

struct MusicFree {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
using Music = std::unique_ptr<Mix_Music, MusicFree>;

int MixVolume(float volume) {
    if (!(volume > 0.0f)) return 0;  // also NaN
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

std::string FileName(const std::string& file) { return std::filesystem::path(file).filename().string(); }

}  // namespace

// Effects are decoded whole into chunks and played on mixer channels that this side hands out; music plays on
// the mixer's one stream. No mixer callback and no state is shared with the audio thread.
struct Audio::Impl {
    bool device = false;
    int lastId = 0;
    std::unordered_map<std::string, Chunk> chunks;   // by full path; empty when the file cannot be decoded
    std::unordered_map<std::string, Music> streams;  // by full path, opened and not decoded; empty likewise
    // The id on the stream, and whether it is paused (kept here, as for the channels).
    int streamId = kInvalidId;
    bool streamPaused = false;
    std::vector<int> ownerOfChannel;  // the id last started on each channel
    // Kept here: the mixer marks a pause with the tick count, which is 0 in SDL's first millisecond.
    std::vector<bool> pausedChannel;
    std::unordered_map<int, int> channelOfId;
    // Without a device: the looped sounds that would be playing, and whether they are paused.
    std::unordered_map<int, bool> silentLoops;
    std::vector<std::string> started;

    Impl() {
        for (const char* path : kSearchPaths) Files::Get().AddSearchPath(path);
    }

    int NextId() {
        lastId = lastId == INT_MAX ? 1 : lastId + 1;
        return lastId;
    }

    bool Init() {
        if (device) return true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log("audio: no sound device (%s); the game runs silent", SDL_GetError());
            return false;
        }
        if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) Log("audio: no mp3 decoder (%s)", Mix_GetError());
        if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferSamples) != 0) {
            Log("audio: no sound device (%s); the game runs silent", Mix_GetError());
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        ownerOfChannel.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstMixChannels)), kInvalidId);
        pausedChannel.assign(ownerOfChannel.size(), false);
        silentLoops.clear();
        device = true;
        return true;
    }

    void Shutdown() {
        silentLoops.clear();
        channelOfId.clear();
        ownerOfChannel.clear();
        pausedChannel.clear();
        streamId = kInvalidId;
        if (!device) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        chunks.clear();  // only once nothing plays them
        streams.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device = false;
    }

    // The decoded file, decoded once; a file that cannot be decoded is said once.
    Mix_Chunk* Load(const std::string& path) {
        auto [entry, added] = chunks.try_emplace(path);
        if (added) {
            entry->second.reset(Mix_LoadWAV(path.c_str()));
            if (!entry->second) Log("audio: cannot decode %s (%s)", path.c_str(), Mix_GetError());
        }
        return entry->second.get();
    }

    // The music file opened for streaming, opened once; a file that cannot be opened is said once.
    Mix_Music* OpenStream(const std::string& path) {
        auto [entry, added] = streams.try_emplace(path);
        if (added) {
            entry->second.reset(Mix_LoadMUS(path.c_str()));
            if (!entry->second) Log("audio: cannot decode %s (%s)", path.c_str(), Mix_GetError());
        }
        return entry->second.get();
    }

    // The id on the stream while it plays (or is paused), else kInvalidId.
    int StreamingId() const { return streamId != kInvalidId && Mix_PlayingMusic() ? streamId : kInvalidId; }
    bool OnStream(int id) const { return device && id != kInvalidId && id == StreamingId(); }

    int PlayStream(const std::string& path, bool loop, float volume) {
        Mix_Music* music = OpenStream(path);
        if (!music) return kInvalidId;
        Mix_VolumeMusic(MixVolume(volume));
        // The mixer counts plays, not repeats: one play, or forever.
        if (Mix_PlayMusic(music, loop ? kLoopForever : 1) != 0) return kInvalidId;
        streamId = NextId();
        streamPaused = false;
        return streamId;
    }

    // A channel that plays nothing, growing the mixer when every one is busy.
    int FreeChannel() {
        for (std::size_t channel = 0; channel < ownerOfChannel.size(); ++channel)
            if (!Mix_Playing(static_cast<int>(channel))) return static_cast<int>(channel);
        const std::size_t count = ownerOfChannel.size();
        if (count >= kMostMixChannels) return -1;
        ownerOfChannel.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(count * 2))), kInvalidId);
        pausedChannel.resize(ownerOfChannel.size(), false);
        return ownerOfChannel.size() > count ? static_cast<int>(count) : -1;
    }

    // The channel still playing (or paused) the id, or -1.
    int ChannelOf(int id) const {
        const auto found = channelOfId.find(id);
        if (found == channelOfId.end()) return -1;
        const int channel = found->second;
        return Mix_Playing(channel) ? channel : -1;
    }

    void Forget(int id) { channelOfId.erase(id); }

    std::string Resolve(const std::string& file) {
        std::string path = Files::Get().FullPath(file);
        if (path.empty()) Files::Get().ReportMissing(file);
        return path;
    }

    int Play(const std::string& file, bool loop, float volume, bool isMusic) {
        const std::string path = Resolve(file);
        if (path.empty()) return kInvalidId;
        if (!device) {
            // Silent: a loop goes on until stopped, a single sound is over at once.
            const int id = NextId();
            if (loop) silentLoops.emplace(id, false);
            started.push_back(FileName(file));
            return id;
        }
        if (isMusic && StreamingId() == kInvalidId) {
            const int id = PlayStream(path, loop, volume);
            if (id != kInvalidId) started.push_back(FileName(file));
            return id;
        }
        Mix_Chunk* chunk = Load(path);
        if (!chunk) return kInvalidId;
        const int channel = FreeChannel();
        if (channel < 0) {
            Log("audio: every channel is busy; %s is not played", file.c_str());
            return kInvalidId;
        }
        Mix_Volume(channel, MixVolume(volume));  // before it sounds
        if (Mix_PlayChannel(channel, chunk, loop ? kLoopForever : 0) < 0) return kInvalidId;
        const int id = NextId();
        Forget(ownerOfChannel[static_cast<std::size_t>(channel)]);
        ownerOfChannel[static_cast<std::size_t>(channel)] = id;
        channelOfId[id] = channel;
        pausedChannel[static_cast<std::size_t>(channel)] = false;
        started.push_back(FileName(file));
        return id;
    }

    void SetPaused(int id, bool paused) {
        if (!device) {
            const auto found = silentLoops.find(id);
            if (found != silentLoops.end()) found->second = paused;
            return;
        }
        if (OnStream(id)) {
            streamPaused = paused;
            if (paused)
                Mix_PauseMusic();
            else
                Mix_ResumeMusic();
            return;
        }
        const int channel = ChannelOf(id);
        if (channel < 0) return;
        pausedChannel[static_cast<std::size_t>(channel)] = paused;
        if (paused)
            Mix_Pause(channel);
        else
            Mix_Resume(channel);
    }

    void Stop(int id) {
        silentLoops.erase(id);
        if (OnStream(id)) {
            Mix_HaltMusic();
            streamId = kInvalidId;
            return;
        }
        const int channel = ChannelOf(id);
        if (channel >= 0) Mix_HaltChannel(channel);
        Forget(id);
    }

    AudioState State(int id) const {
        if (!device) {
            const auto found = silentLoops.find(id);
            if (found == silentLoops.end()) return AudioState::Error;
            return found->second ? AudioState::Paused : AudioState::Playing;
        }
        if (OnStream(id)) return streamPaused ? AudioState::Paused : AudioState::Playing;
        const int channel = ChannelOf(id);
        if (channel < 0) return AudioState::Error;
        return pausedChannel[static_cast<std::size_t>(channel)] ? AudioState::Paused : AudioState::Playing;
    }

    void SetAllPaused(bool paused) {
        for (auto& loop : silentLoops) loop.second = paused;
        pausedChannel.assign(pausedChannel.size(), paused);
        streamPaused = paused;
        if (!device) return;
        if (paused) {
            Mix_Pause(-1);
            Mix_PauseMusic();
        } else {
            Mix_Resume(-1);
            Mix_ResumeMusic();
        }
    }

    void StopAll() {
        silentLoops.clear();
        channelOfId.clear();
        streamId = kInvalidId;
        if (!device) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
};

Audio& Audio::Get() {
    static Audio audio;
    return audio;
}

Audio::Audio() : impl_(std::make_unique<Impl>()) {}
Audio::~Audio() { impl_->Shutdown(); }

bool Audio::Init() { return impl_->Init(); }
void Audio::Shutdown() { impl_->Shutdown(); }
bool Audio::HasDevice() const { return impl_->device; }

int Audio::Play(const std::string& file, bool loop, float volume, bool isMusic) {
    return impl_->Play(file, loop, volume, isMusic);
}
void Audio::Pause(int id) { impl_->SetPaused(id, true); }
void Audio::Resume(int id) { impl_->SetPaused(id, false); }
void Audio::Stop(int id) { impl_->Stop(id); }

void Audio::SetVolume(int id, float volume) {
    if (impl_->OnStream(id)) {
        Mix_VolumeMusic(MixVolume(volume));
        return;
    }
    const int channel = impl_->device ? impl_->ChannelOf(id) : -1;
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

AudioState Audio::GetState(int id) const { return impl_->State(id); }
void Audio::PauseAll() { impl_->SetAllPaused(true); }
void Audio::ResumeAll() { impl_->SetAllPaused(false); }
void Audio::StopAll() { impl_->StopAll(); }

void Audio::Preload(const std::string& file, bool isMusic) {
    const std::string path = impl_->Resolve(file);
    if (path.empty() || !impl_->device) return;
    if (isMusic)
        impl_->OpenStream(path);
    else
        impl_->Load(path);
}

std::vector<std::string> Audio::TakeStartedNames() {
    std::vector<std::string> names;
    names.swap(impl_->started);
    return names;
}

}  // namespace engine
