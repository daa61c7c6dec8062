// The audio engine: effects by id on SDL_mixer channels, and one music stream.
// Effects are decoded whole once and kept; music is streamed from its file as it plays, so that a minute of it
// costs neither the decoding at launch nor its samples in memory. Without a sound device it runs silent: every
// call still answers sensibly.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AudioState { Error = -1, Initialising, Playing, Paused };

class Audio {
public:
    static constexpr int kInvalidId = -1;
    static Audio& Get();

    // False (and silent) when no device can be opened.
    bool Init();
    void Shutdown();
    bool HasDevice() const;

    // Plays a file found on the search path; an id, or kInvalidId. Music goes to the stream; while the stream
    // plays another piece, a second one is decoded whole and played beside it like an effect.
    int Play(const std::string& file, bool loop = false, float volume = 1.0f, bool isMusic = false);
    void Pause(int id);
    void Resume(int id);
    void Stop(int id);
    void SetVolume(int id, float volume);
    // A paused sound is Paused, not Error. A finished or unknown id is Error.
    AudioState GetState(int id) const;
    void PauseAll();
    void ResumeAll();
    void StopAll();
    // Decodes an effect ahead of its first play; music is only opened, as the stream reads it when it plays.
    void Preload(const std::string& file, bool isMusic = false);

    // The names of the sounds started since the last call (the harness's "stats").
    std::vector<std::string> TakeStartedNames();

private:
    Audio();
    ~Audio();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
