/*
 * Shows the splash and then hands over to the menu scene. The scene owns one layer, which holds
 * the picture and places it against the window; the scene's update counts frames and starts the
 * real work, and its onExit takes the splash down and tells the manager that loading is over.
 */
#include "app/loading_scene.h"

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace {

// The first splash picture that exists.
constexpr const char* kSplashes[] = {"loading.pvr", "loading.png"};

// The window's size in whole design units, and its half by whole units.
engine::Vec2 WholeWindow() {
    const engine::Size size = engine::Director::Get().GetDesignSize();
    return {static_cast<float>(static_cast<int>(size.width)), static_cast<float>(static_cast<int>(size.height))};
}

engine::Vec2 HalfWindow() {
    const engine::Vec2 whole = WholeWindow();
    // Integer division: a width of 1025 gives 512, not 512.5, so the picture sits on whole units.
    const int halfWidth = static_cast<int>(whole.x) / 2;
    const int halfHeight = static_cast<int>(whole.y) / 2;
    return {static_cast<float>(halfWidth), static_cast<float>(halfHeight)};
}

bool SplashExists(const std::string& name) {
    return engine::SpriteFrameCache::Get().Exists(name) || engine::Files::Get().Exists(name);
}

}  // namespace

bool LoadingLayer::init() {
    if (!CommonLayer::init()) return false;
    for (const char* name : kSplashes) {
        if (!SplashExists(name)) continue;
        auto sprite = engine::Sprite::Create(name);
        sprite->SetPosition(HalfWindow());
        splash_ = Add(std::move(sprite));
        break;
    }
    // Although the splash is already centred, the alignment starts as none, so that the scene's
    // first SetAlign(ALIGN_CENTER) is not dismissed as no change.
    align_ = ALIGN_NONE;
    return true;
}

void LoadingLayer::SetAlign(int align) {
    if (align == align_) return;
    align_ = align;
    // As an unsigned number a negative value becomes huge, so this one comparison keeps both ends
    // out of the table below.
    if (!splash_ || static_cast<unsigned>(align) > ALIGN_BOTTOM) return;
    const engine::Vec2 half = HalfWindow();
    // The far edges lie on the whole window, which an odd size puts one unit beyond twice its half.
    const engine::Vec2 full = WholeWindow();
    struct Placement {
        engine::Vec2 anchor, position;
    };
    // Indexed by EAlign, so the rows must keep the order of the enum. Anchor and position go
    // together: ALIGN_RIGHT puts the middle of the picture's right edge on the window's right
    // edge.
    const Placement placements[] = {
        {{0.5f, 0.5f}, half},
        {{0.5f, 0.5f}, half},
        {{0.0f, 0.5f}, {0.0f, half.y}},
        {{1.0f, 0.5f}, {full.x, half.y}},
        {{0.5f, 1.0f}, {half.x, full.y}},
        {{0.5f, 0.0f}, {half.x, 0.0f}},
    };
    splash_->SetAnchorPoint(placements[align].anchor);
    splash_->SetPosition(placements[align].position);
}

void LoadingLayer::SetAnchorPoint(engine::Vec2 point) {
    if (splash_) splash_->SetAnchorPoint(point);
}

bool LoadingScene::init() {
    if (!CommonScene::init()) return false;
    layer_ = nullptr;
    frames_ = 0;
    ScheduleUpdate();
    if (auto layer = Make<LoadingLayer>()) {
        layer_ = layer.get();
        layer->SetAlign(ALIGN_CENTER);
        AddChild(std::move(layer));
    }
    return true;
}

void LoadingScene::update(float) {
    // The first update finds 0 and just counts, leaving the splash a frame before the long work of
    // Init. The screens must exist before the menu scene runs, so Init comes first.
    if (frames_ >= 1) {
        Manager().Init();
        Manager().RunSceneWithId(SCENE_MENU, -1);
    }
    ++frames_;
}

void LoadingScene::onExit() {
    CommonScene::onExit();
    // The splash is not seen again: its page goes at once rather than a minute later.
    for (const char* name : kSplashes) engine::SpriteFrameCache::Get().UnloadPageOf(name);
    RemoveAllChildren();
    // The pointer does not own the layer, which has just been removed; once it is null, SetAlign
    // and SetAnchorPoint do nothing.
    layer_ = nullptr;
    UnscheduleUpdate();
    Manager().OnLoadingSceneDone();
}

void LoadingScene::SetAlign(int align) {
    if (layer_) layer_->SetAlign(align);
}

void LoadingScene::SetAnchorPoint(engine::Vec2 point) {
    if (layer_) layer_->SetAnchorPoint(point);
}
