/*
 * Runs a group of particle systems as one game object. AddParticleSystem collects the systems, and
 * Setup resets the follow options, places the effect and hangs the systems on the parent node.
 * From then on each Tick recomputes the place from the weakly held target, and the position and
 * rotation hooks pass changes down to the systems. Cleanup detaches the systems but keeps them for
 * another Setup, while Destroy lets them go.
 */
#include "toolkit/particle_effect.h"

#include <cmath>

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

}  // namespace

std::shared_ptr<ParticleSystemQuadWrapper> ParticleSystemQuadWrapper::create(const std::string& file) {
    engine::ParticleConfig config;
    if (!engine::ParticleConfig::Load(file, &config)) return nullptr;
    auto system = engine::Node::Make<ParticleSystemQuadWrapper>();
    if (system) system->SetConfig(config);
    return system;
}

// A file that fails to load adds nothing. The system is only stored here; Setup gives it to a
// parent node, so add systems before that call.
void ParticleEffect::AddParticleSystem(const std::string& file, bool grouped, engine::Vec2 offset) {
    auto system = ParticleSystemQuadWrapper::create(file);
    if (!system) return;
    engine::ParticleConfig config = system->GetConfig();
    config.positions = grouped ? engine::ParticlePositions::Relative : engine::ParticlePositions::Free;
    system->SetConfig(config);
    system->offset = offset;
    systems_.push_back(std::move(system));
}

void ParticleEffect::Setup(engine::Node* parent, int type, const std::string& file, bool grouped, GameObject* target,
                           engine::Vec2 offset, int priority, int drawingOrder) {
    SetType(type);
    SetSubtype(type);
    SetAutoTrashOffScreen(false);
    if (!file.empty()) AddParticleSystem(file, grouped, {});
    Setup(parent, target, offset, priority, drawingOrder);
    // Set after the inner Setup, so that first pass skips the restart; a later Setup of the same
    // effect resets and schedules its systems again.
    precached_ = true;
}

void ParticleEffect::Setup(engine::Node* parent, GameObject* target, engine::Vec2 offset, int priority,
                           int drawingOrder) {
    GameObject::Setup(parent, priority);
    target_ = target ? target->weak_from_this() : std::weak_ptr<engine::Node>();
    targetOffset_ = offset;
    // The follow options are cleared on each Setup, so their setters have to be called after it.
    rotateOffset_ = inheritRotation_ = invertRotation_ = false;
    if (precached_) {
        for (const auto& system : systems_) {
            system->ResetSystem();
            system->ScheduleUpdate(kSystemPriority);
        }
    }
    if (target) {
        UpdatePositionFromTarget();
    } else {
        SetPosition(offset, true);
    }
    SetRotation(0.0f);
    int z = drawingOrder;
    for (const auto& system : systems_) {
        system->SetScale(1.0f);
        if (parent) parent->AddChild(system, z++);
    }
}

GameObject* ParticleEffect::GetTarget() const { return static_cast<GameObject*>(target_.lock().get()); }

// Passing null leaves the effect where it last was, since the update returns early without a
// target.
void ParticleEffect::SetTarget(GameObject* target) {
    target_ = target ? target->weak_from_this() : std::weak_ptr<engine::Node>();
    UpdatePositionFromTarget();
}

void ParticleEffect::SetTargetDeltaDist(engine::Vec2 offset) {
    targetOffset_ = offset;
    UpdatePositionFromTarget();
}

void ParticleEffect::SetRotatePositionWithTargetRotation(bool on) {
    rotateOffset_ = on;
    UpdatePositionFromTarget();
}

void ParticleEffect::SetInheritTargetRotation(bool on) {
    inheritRotation_ = on;
    UpdatePositionFromTarget();
}

void ParticleEffect::SetInvertTargetRotation(bool on) {
    invertRotation_ = on;
    UpdatePositionFromTarget();
}

void ParticleEffect::UpdatePositionFromTarget() {
    const GameObject* target = GetTarget();
    if (!target) return;
    engine::Vec2 offset = targetOffset_;
    // A target at 90 degrees turns an offset of (10, 0) into (0, -10), or into (0, 10) when
    // inverted. Inversion does not touch the inherited rotation below.
    if (rotateOffset_) {
        // Rotations are clockwise; the offset turns with the target unless inverted.
        const float a = target->GetRotation() * (invertRotation_ ? kRadiansPerDegree : -kRadiansPerDegree);
        offset = {std::cos(a) * offset.x - std::sin(a) * offset.y, std::sin(a) * offset.x + std::cos(a) * offset.y};
    }
    SetPosition(target->GetPosition() + offset, true);
    if (inheritRotation_) SetRotation(target->GetRotation());
}

bool ParticleEffect::Tick(float dt) {
    UpdatePositionFromTarget();
    // Particles still alive keep the effect going after emission ends; an effect with no systems
    // reports false at once.
    for (const auto& system : systems_) {
        if (system->IsActive() || system->ParticleCount() > 0) return true;
    }
    return false;
}

void ParticleEffect::OnPositionUpdated() {
    GameObject::OnPositionUpdated();
    for (const auto& system : systems_) system->SetPosition(GetPosition() + system->offset);
}

void ParticleEffect::OnRotationUpdated() {
    GameObject::OnRotationUpdated();
    for (const auto& system : systems_) system->SetRotation(GetRotation());
}

void ParticleEffect::OnGamePaused(bool paused) {
    GameObject::OnGamePaused(paused);
    for (const auto& system : systems_) {
        if (paused) {
            system->UnscheduleUpdate();
        } else {
            system->ScheduleUpdate(kSystemPriority);
        }
    }
}

void ParticleEffect::Stop(bool forgetTarget) {
    // Dropping the target stops the following while the last particles die out; otherwise Tick
    // goes on moving the effect with it.
    if (forgetTarget) target_.reset();
    for (const auto& system : systems_) system->StopSystem();
}

void ParticleEffect::Reset() {
    for (const auto& system : systems_) system->ResetSystem();
}

// The effect does not store the scale: the next Setup puts each system back to 1, and systems
// added later do not take it.
void ParticleEffect::SetScale(float scale) {
    for (const auto& system : systems_) system->SetScale(scale);
}

void ParticleEffect::SetScaleX(float scale) {
    for (const auto& system : systems_) system->SetScaleX(scale);
}

void ParticleEffect::SetScaleY(float scale) {
    for (const auto& system : systems_) system->SetScaleY(scale);
}

void ParticleEffect::Cleanup() {
    for (const auto& system : systems_) {
        if (system->IsActive()) system->StopSystem();
        system->StopAllActions();
        system->RemoveFromParent();
    }
    GameObject::Cleanup();
}

void ParticleEffect::Destroy() {
    // Nothing is left emitting on screen.
    Cleanup();
    GameObject::Destroy();
    // Cleared last, because Cleanup walks this list to stop and detach the systems.
    systems_.clear();
}
