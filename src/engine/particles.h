// Sparks, smoke and glows: a system of textured quads that are born, move and fade.
//
// A system is described by a ParticleConfig, written in code or read from an XML property list. The
// list is one <dict> whose keys are the fields below; numbers are <real> or <integer>, switches <true/>
// or <false/>, and the rest <string>:
//
//   picture               string   the particles' picture ("spark.png")
//   total                 number   particles alive at most
//   rate                  number   born per second; absent: total / life
//   duration              number   seconds of emission, -1 for ever
//   life, lifeVar         number   seconds
//   angle, angleVar       number   degrees, counter-clockwise from +x
//   speed, speedVar       number   units per second
//   gravityX, gravityY    number   units per second squared
//   radialAccel, radialAccelVar, tangentialAccel, tangentialAccelVar
//   startSize, startSizeVar, endSize, endSizeVar      units; endSize -1 keeps the start size
//   startColor, startColorVar, endColor, endColorVar  string "r g b a", each 0 to 1
//   startSpin, startSpinVar, endSpin, endSpinVar      degrees, clockwise
//   positionVarX, positionVarY                        units either side of the emitter
//   positions             string   "free" (left behind where they were born) or "relative" (move with it)
//   blend                 string   "additive" (default), "normal" or "multiply"
//   autoRemove            switch   leave the scene once every particle has died
//
// Every "Var" is the most by which one particle differs, either way.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace engine {

struct ColorF {
    float r = 1, g = 1, b = 1, a = 1;
};

enum class ParticlePositions : std::uint8_t {
    Free,      // born in the world where the emitter stands, then left behind
    Relative,  // carried along by the emitter
};

struct ParticleConfig {
    std::string picture;
    int total = 100;
    float rate = -1;  // -1: total / life
    float duration = -1;
    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;
    float speed = 100, speedVar = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    float startSize = 32, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;
    ColorF startColor, startColorVar{0, 0, 0, 0};
    ColorF endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    float startSpin = 0, startSpinVar = 0;
    float endSpin = 0, endSpinVar = 0;
    Vec2 positionVar;
    ParticlePositions positions = ParticlePositions::Free;
    BlendMode blend = BlendMode::Additive;
    bool autoRemove = false;

    // False, with the reason logged, when the file is missing or is not such a list.
    static bool Load(const std::string& file, ParticleConfig* out);
};

class ParticleSystem : public Node {
public:
    // Null when the file fails to load.
    static std::shared_ptr<ParticleSystem> Create(const std::string& file);
    static std::shared_ptr<ParticleSystem> CreateWithConfig(const ParticleConfig& config);

    ParticleSystem();
    void SetConfig(const ParticleConfig& config);
    const ParticleConfig& GetConfig() const { return config_; }

    // Stops the birth of particles; those alive live out their lives.
    void StopSystem();
    // Starts again from nothing.
    void ResetSystem();
    // Still emitting.
    bool IsActive() const { return active_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void Draw(Renderer& renderer, const Affine& transform) override;

private:
    struct Particle {
        Vec2 position;  // world (free) or the emitter's own space (relative)
        Vec2 start;     // where it was born, in the same space
        Vec2 velocity;
        float radialAccel, tangentialAccel;
        ColorF color, colorStep;
        float size, sizeStep;
        float spin, spinStep;
        float life;
    };
    void Emit(const Affine& toWorld);
    void Step(Particle& p, float dt) const;

    ParticleConfig config_;
    SpriteFramePtr frame_;
    std::vector<Particle> particles_;
    float emitCarry_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
};

}  // namespace engine
