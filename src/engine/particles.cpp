/*
 * Reads a particle effect from a property list and runs it as a scene node. Loading walks the
 * list's keys through a table of readers, each filling one setting of a config that starts at its
 * defaults. Each update ages and moves the living particles, then gives birth to new ones from a
 * fractional count carried between frames, and Draw turns each particle into one quad. Whether
 * positions are world or local is decided at birth and again when drawing, and both must agree.
 * Entering the scene starts the updates and leaving it ends them.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include <pugixml.hpp>

#include "engine/clock.h"
#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

// More than any effect needs; a damaged file asking for millions gets this many.
constexpr int kMaxParticles = 10000;

// A value between -range and +range.
float Spread(float range) { return range == 0 ? 0.0f : range * static_cast<float>(Random::Unit() * 2.0 - 1.0); }

ColorF Clamped(ColorF c) {
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return {unit(c.r), unit(c.g), unit(c.b), unit(c.a)};
}

// Each channel varies on its own, and the clamp cuts what goes beyond: a base of 0.9 with a
// variance of 0.2 falls between 0.7 and 1.1, and ends at 1 at most.
ColorF Varied(const ColorF& base, const ColorF& var) {
    return Clamped({base.r + Spread(var.r), base.g + Spread(var.g), base.b + Spread(var.b), base.a + Spread(var.a)});
}

// Rounds to the nearest step, so 0.5 becomes 127.5 and then 128.
std::uint8_t Byte(float unit) { return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f)); }

// --- Reading a property list ---

bool ReadNumber(const pugi::xml_node& value, float* out) {
    // The readers judge a value by its element's name and return false without touching the target
    // when it does not fit, which is how a setting keeps its default. An empty number also leaves
    // the old value, but counts as read.
    const std::string kind = value.name();
    if (kind != "real" && kind != "integer") return false;
    *out = value.text().as_float(*out);
    return true;
}

// Goes through float, so "2.6" gives 3. The clamp comes before the rounding, so a huge number
// never reaches the conversion to int; a negative one becomes 0.
bool ReadInt(const pugi::xml_node& value, int* out) {
    float number = static_cast<float>(*out);
    if (!ReadNumber(value, &number)) return false;
    *out = static_cast<int>(std::lround(std::clamp(number, 0.0f, static_cast<float>(kMaxParticles))));
    return true;
}

bool ReadSwitch(const pugi::xml_node& value, bool* out) {
    const std::string kind = value.name();
    if (kind != "true" && kind != "false") return false;
    *out = kind == "true";
    return true;
}

bool ReadColor(const pugi::xml_node& value, ColorF* out) {
    if (std::string(value.name()) != "string") return false;
    // Read into a local first: with only three numbers in the string, sscanf has already stored
    // them, and the target must not end up half changed.
    ColorF c;
    if (std::sscanf(value.text().get(), "%f %f %f %f", &c.r, &c.g, &c.b, &c.a) != 4) return false;
    *out = c;
    return true;
}

bool ReadString(const pugi::xml_node& value, std::string* out) {
    if (std::string(value.name()) != "string") return false;
    *out = value.text().get();
    return true;
}

// The words must match exactly, case included. An unlisted word is refused, and the caller reports
// it like a value of the wrong kind.
template <class T, std::size_t N>
bool ReadChoice(const pugi::xml_node& value, const std::pair<const char*, T> (&choices)[N], T* out) {
    std::string word;
    if (!ReadString(value, &word)) return false;
    for (const auto& [name, choice] : choices) {
        if (word == name) {
            *out = choice;
            return true;
        }
    }
    return false;
}

constexpr std::pair<const char*, BlendMode> kBlends[] = {
    {"additive", BlendMode::Additive}, {"normal", BlendMode::Normal}, {"multiply", BlendMode::Multiply}};
constexpr std::pair<const char*, ParticlePositions> kPositions[] = {{"free", ParticlePositions::Free},
                                                                    {"relative", ParticlePositions::Relative}};

using Reader = bool (*)(const pugi::xml_node&, ParticleConfig&);

struct Key {
    const char* name;
    Reader read;
};

// Lambdas that capture nothing turn into plain function pointers, so the table needs no
// allocation. The field may be a path such as gravity.x, as it is pasted after "c.".
#define NUMBER(key, field)                                                                      \
    {                                                                                           \
        key, [](const pugi::xml_node& v, ParticleConfig& c) { return ReadNumber(v, &c.field); } \
    }
#define COLOR(key, field)                                                                      \
    {                                                                                          \
        key, [](const pugi::xml_node& v, ParticleConfig& c) { return ReadColor(v, &c.field); } \
    }

// A new setting needs a row here as well as its field, or its key is logged as unknown. The order
// of rows has no meaning; the names are searched one after another.
const Key kKeys[] = {
    {"picture", [](const pugi::xml_node& v, ParticleConfig& c) { return ReadString(v, &c.picture); }},
    {"total", [](const pugi::xml_node& v, ParticleConfig& c) { return ReadInt(v, &c.total); }},
    NUMBER("rate", rate),
    NUMBER("duration", duration),
    NUMBER("life", life),
    NUMBER("lifeVar", lifeVar),
    NUMBER("angle", angle),
    NUMBER("angleVar", angleVar),
    NUMBER("speed", speed),
    NUMBER("speedVar", speedVar),
    NUMBER("gravityX", gravity.x),
    NUMBER("gravityY", gravity.y),
    NUMBER("radialAccel", radialAccel),
    NUMBER("radialAccelVar", radialAccelVar),
    NUMBER("tangentialAccel", tangentialAccel),
    NUMBER("tangentialAccelVar", tangentialAccelVar),
    NUMBER("startSize", startSize),
    NUMBER("startSizeVar", startSizeVar),
    NUMBER("endSize", endSize),
    NUMBER("endSizeVar", endSizeVar),
    COLOR("startColor", startColor),
    COLOR("startColorVar", startColorVar),
    COLOR("endColor", endColor),
    COLOR("endColorVar", endColorVar),
    NUMBER("startSpin", startSpin),
    NUMBER("startSpinVar", startSpinVar),
    NUMBER("endSpin", endSpin),
    NUMBER("endSpinVar", endSpinVar),
    NUMBER("positionVarX", positionVar.x),
    NUMBER("positionVarY", positionVar.y),
    {"positions", [](const pugi::xml_node& v, ParticleConfig& c) { return ReadChoice(v, kPositions, &c.positions); }},
    {"blend", [](const pugi::xml_node& v, ParticleConfig& c) { return ReadChoice(v, kBlends, &c.blend); }},
    {"autoRemove", [](const pugi::xml_node& v, ParticleConfig& c) { return ReadSwitch(v, &c.autoRemove); }},
};

#undef NUMBER
#undef COLOR

}  // namespace

bool ParticleConfig::Load(const std::string& file, ParticleConfig* out) {
    const auto text = Files::Get().ReadText(file);
    if (!text) {
        Files::Get().ReportMissing(file);
        return false;
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(text->data(), text->size())) {
        Log("%s is not a property list", file.c_str());
        return false;
    }
    // The dict may sit inside a <plist> or be the root element itself.
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) dict = doc.child("dict");
    if (!dict) {
        Log("%s holds no <dict>", file.c_str());
        return false;
    }
    // Filled apart from the caller's config, which is replaced only once the list has been found
    // and read. A single bad key does not fail the load.
    ParticleConfig config;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        const std::string name = key.text().get();
        // A value is whatever element follows its key. If the value was left out, the next <key>
        // stands here, and the reader refuses it by its name. A key given twice takes its last
        // readable value.
        const pugi::xml_node value = key.next_sibling();
        const auto known =
            std::find_if(std::begin(kKeys), std::end(kKeys), [&](const Key& k) { return name == k.name; });
        if (known == std::end(kKeys)) {
            Log("%s: unknown key %s, ignored", file.c_str(), name.c_str());
        } else if (!value || !known->read(value, config)) {
            Log("%s: %s has a value of the wrong kind, kept at its default", file.c_str(), name.c_str());
        }
    }
    *out = std::move(config);
    return true;
}

std::shared_ptr<ParticleSystem> ParticleSystem::Create(const std::string& file) {
    ParticleConfig config;
    if (!ParticleConfig::Load(file, &config)) return nullptr;
    return CreateWithConfig(config);
}

std::shared_ptr<ParticleSystem> ParticleSystem::CreateWithConfig(const ParticleConfig& config) {
    auto system = Node::Make<ParticleSystem>();
    if (system) system->SetConfig(config);
    return system;
}

ParticleSystem::ParticleSystem() { SetAnchorPoint({0.5f, 0.5f}); }

// Limits are applied again because a config written in code never passed through the readers.
// Living particles are dropped, since they were born under the old settings. Emission state is
// left alone: a system that has stopped stays stopped until ResetSystem.
void ParticleSystem::SetConfig(const ParticleConfig& config) {
    config_ = config;
    config_.total = std::clamp(config_.total, 0, kMaxParticles);
    config_.life = std::max(config_.life, 0.0f);
    frame_ = config_.picture.empty() ? nullptr : SpriteFrameCache::Get().Find(config_.picture);
    particles_.clear();
    // Births stop at the total, so the vector does not have to grow while the system runs.
    particles_.reserve(static_cast<std::size_t>(config_.total));
}

void ParticleSystem::StopSystem() {
    active_ = false;
    // Without this, a fraction of a birth left over would count towards a later start.
    emitCarry_ = 0;
}

void ParticleSystem::ResetSystem() {
    particles_.clear();
    emitCarry_ = 0;
    elapsed_ = 0;
    active_ = true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    ScheduleUpdate();
}

void ParticleSystem::onExit() {
    UnscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::Emit(const Affine& toWorld) {
    Particle p{};
    p.life = config_.life + Spread(config_.lifeVar);
    // The variance can bring a life down to zero or below. Such a particle is never added, which
    // also keeps the divisions by life below valid; update still counts it as one birth.
    if (p.life <= 0) return;
    const bool free = config_.positions == ParticlePositions::Free;
    // Free particles start at the emitter's origin carried into the world; relative ones start at
    // zero in its own space. The start is kept without the position variance, as Step measures the
    // radial direction from it.
    p.start = free ? toWorld.Apply({0, 0}) : Vec2{};
    p.position = p.start + Vec2(Spread(config_.positionVar.x), Spread(config_.positionVar.y));
    const float angle = DegreesToRadians(config_.angle + Spread(config_.angleVar));
    const float speed = config_.speed + Spread(config_.speedVar);
    // An angle of 90 gives (0, 1) times the speed. For free particles this is a world direction:
    // the emitter's own rotation is not applied to it.
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = config_.radialAccel + Spread(config_.radialAccelVar);
    p.tangentialAccel = config_.tangentialAccel + Spread(config_.tangentialAccelVar);

    p.size = std::max(0.0f, config_.startSize + Spread(config_.startSizeVar));
    // Any negative end size means the particle keeps the size it was born with, variance included,
    // so its step is 0. Otherwise a size going from 32 to 0 over a life of 2 seconds changes by
    // -16 per second.
    const float endSize = config_.endSize < 0 ? p.size : std::max(0.0f, config_.endSize + Spread(config_.endSizeVar));
    p.sizeStep = (endSize - p.size) / p.life;

    // Both ends are clamped before the step is taken, so the fade runs evenly over the whole life.
    // With the default colours and a life of 1, alpha falls from 1 to 0 and is 0.5 halfway.
    p.color = Varied(config_.startColor, config_.startColorVar);
    const ColorF end = Varied(config_.endColor, config_.endColorVar);
    p.colorStep = {(end.r - p.color.r) / p.life, (end.g - p.color.g) / p.life, (end.b - p.color.b) / p.life,
                   (end.a - p.color.a) / p.life};

    p.spin = config_.startSpin + Spread(config_.startSpinVar);
    p.spinStep = (config_.endSpin + Spread(config_.endSpinVar) - p.spin) / p.life;
    particles_.push_back(p);
}

void ParticleSystem::Step(Particle& p, float dt) const {
    const Vec2 radial = (p.position - p.start).Normalized();
    // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1). A positive
    // tangential acceleration therefore pushes particles counter-clockwise around their start.
    const Vec2 tangential(-radial.y, radial.x);
    const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
    // Velocity changes before position, so this frame's acceleration already counts in this
    // frame's move.
    p.velocity += accel * dt;
    p.position += p.velocity * dt;
    p.color = Clamped({p.color.r + p.colorStep.r * dt, p.color.g + p.colorStep.g * dt, p.color.b + p.colorStep.b * dt,
                       p.color.a + p.colorStep.a * dt});
    p.size = std::max(0.0f, p.size + p.sizeStep * dt);
    p.spin += p.spinStep * dt;
}

void ParticleSystem::update(float dt) {
    // The old age and move first, so that the newly born are drawn where they were born.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) {
            // The last particle fills the gap, which saves shifting the rest but changes the
            // drawing order. The index stays put, because the one moved in has not been stepped
            // yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        Step(p, dt);
        ++i;
    }

    if (active_) {
        // A negative rate means filling the system over one life: 100 particles living 1 second
        // give 100 births per second. A life of 0 gives no births instead of a division by zero.
        const float rate = config_.rate >= 0 ? config_.rate : (config_.life > 0 ? config_.total / config_.life : 0.0f);
        emitCarry_ += rate * dt;
        const Affine toWorld = NodeToWorldTransform();
        // At 100 per second, a frame of 0.016 s adds 1.6: one particle is born and 0.6 waits for
        // the next frame. At the full total, births wait until a particle dies.
        while (emitCarry_ >= 1.0f && particles_.size() < static_cast<std::size_t>(config_.total)) {
            Emit(toWorld);
            emitCarry_ -= 1.0f;
        }
        // A full system does not save up births for later.
        emitCarry_ = std::min(emitCarry_, 1.0f);
        elapsed_ += dt;
        // Checked after the births, so even a duration of 0 emits during one update before it
        // stops.
        if (config_.duration >= 0 && elapsed_ >= config_.duration) StopSystem();
    }

    // Kept as the last statement: the parent may hold the last reference to this node, so no
    // member should be touched after the removal.
    if (!active_ && particles_.empty() && config_.autoRemove && GetParent()) RemoveFromParent();
}

void ParticleSystem::Draw(Renderer& renderer, const Affine& transform) {
    if (particles_.empty()) return;
    if (!config_.picture.empty() && !frame_) return;  // missing picture, reported once already
    Texture* texture = frame_ ? frame_->texture.get() : nullptr;

    // Where the trimmed pixels lie in the particle's square, as fractions of it, and their texture coordinates.
    float left = 0, right = 1, top = 0, bottom = 1, u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (frame_ && texture && texture->PixelWidth() > 0 && frame_->originalSize.width > 0 &&
        frame_->originalSize.height > 0) {
        // A 64 by 64 picture trimmed to 32 by 32 at offset (8, 16) gives left 0.125, right 0.625,
        // top 0.25 and bottom 0.75. The offset is measured from the top left corner.
        const Size full = frame_->originalSize;
        left = frame_->trimOffset.x / full.width;
        right = (frame_->trimOffset.x + frame_->trimmedSize.width) / full.width;
        top = frame_->trimOffset.y / full.height;
        bottom = (frame_->trimOffset.y + frame_->trimmedSize.height) / full.height;
        const Rect& px = frame_->pixelRect;
        u0 = px.MinX() / texture->PixelWidth();
        u1 = px.MaxX() / texture->PixelWidth();
        v0 = px.MinY() / texture->PixelHeight();
        v1 = px.MaxY() / texture->PixelHeight();
    }

    const bool free = config_.positions == ParticlePositions::Free;
    // Free particles live in world units; they take the emitter's scale, not its moves.
    const float worldScale = free ? std::sqrt(transform.a * transform.a + transform.b * transform.b) : 1.0f;
    for (const Particle& p : particles_) {
        const float size = p.size * worldScale;
        // Bottom left, bottom right, top left, top right, in the same order as the texture
        // coordinates below. Offsets run from the middle of the untrimmed square, so trimming
        // shifts neither the picture nor the point it spins about. With the fractions above and a
        // size of 32, x runs from -12 to 4 and y from -8 to 8.
        const Vec2 corners[4] = {{(left - 0.5f) * size, (0.5f - bottom) * size},
                                 {(right - 0.5f) * size, (0.5f - bottom) * size},
                                 {(left - 0.5f) * size, (0.5f - top) * size},
                                 {(right - 0.5f) * size, (0.5f - top) * size}};
        const float uv[4][2] = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
        // Spin is configured clockwise, the opposite of the emission angle, hence the minus.
        const float spin = -DegreesToRadians(p.spin);
        const std::uint8_t r = Byte(p.color.r), g = Byte(p.color.g), b = Byte(p.color.b), a = Byte(p.color.a);
        Quad quad;
        for (int i = 0; i < 4; ++i) {
            const Vec2 local = p.position + (spin == 0 ? corners[i] : corners[i].Rotated(spin));
            // Free positions are in world units already, and the transform would move them a
            // second time. Relative ones get the emitter's place, rotation and scale here, which
            // is why their worldScale is 1.
            const Vec2 at = free ? local : transform.Apply(local);
            quad.v[i] = {at.x, at.y, uv[i][0], uv[i][1], r, g, b, a};
        }
        renderer.DrawQuad(texture, quad, config_.blend);
    }
}

}  // namespace engine
