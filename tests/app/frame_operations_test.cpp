// The frame's operations that the game itself never calls, called directly: the manager's physics world and its
// contact hooks, device and key questions, the sprite-frame map, the game scene and its layers, the background
// layer, and the screen layer's crosshair, mouse, keyboard, cross-promotion and banner offset.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "app/app_config.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/game_scene.h"
#include "app/online_hooks.h"
#include "desktop/input_events.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "harness/fresh_game.h"
#include "toolkit/game_object.h"

namespace {

using engine::KeyCode;
using engine::KeyForCharacter;

// A manager of its own that writes down the contacts its world reports.
class ContactRecorder : public GameManagerBase {
public:
    // Plain stubs: the world test reads nothing but the contact hooks below.
    bool IsGamePaused() override { return false; }
    void MoveToTrash(GameObject*) override {}
    void AddCollisionBox(CollisionBox*) override {}
    void OnBox2DBeginContact(b2Contact*) override { heard.push_back("begin"); }
    void OnBox2DEndContact(b2Contact*) override { heard.push_back("end"); }
    // Counted rather than added to heard, because Box2D calls the solve hooks again on step after
    // step while two bodies touch. The list then holds just begin and end, so its front and back
    // can be checked by name.
    void OnBox2DPreSolve(b2Contact*, const b2Manifold*) override { preSolves++; }
    void OnBox2DPostSolve(b2Contact*, const b2ContactImpulse*) override { postSolves++; }
    std::vector<std::string> heard;
    int preSolves = 0;
    int postSolves = 0;
};

b2Body* Ball(b2World& world, b2Vec2 at, b2BodyType type) {
    b2BodyDef definition;
    definition.type = type;
    definition.position = at;
    b2CircleShape shape;
    shape.m_radius = 0.5f;
    b2Body* body = world.CreateBody(&definition);
    body->CreateFixture(&shape, 1.0f);
    return body;
}

TEST(FrameManager, TheWorldStepsOnceMadeAndItsContactsReachTheManager) {
    ContactRecorder manager;
    manager.UpdateBox2DWorld(1.0f / 60.0f, 8, 3);  // no world yet: nothing
    EXPECT_EQ(manager.GetBox2DWorld(), nullptr);
    manager.CreateBox2DWorld(b2Vec2(0.0f, -10.0f));
    b2World* world = manager.GetBox2DWorld();
    ASSERT_NE(world, nullptr);
    manager.CreateBox2DWorld(b2Vec2(0.0f, 10.0f));  // the world there is stays
    EXPECT_EQ(manager.GetBox2DWorld(), world);
    EXPECT_EQ(world->GetGravity(), b2Vec2(0.0f, -10.0f));

    Ball(*world, {0.0f, 0.0f}, b2_staticBody);
    // The centres start 1.5 apart, leaving a gap of 0.5. Under a gravity of 10 that takes about
    // 0.32 seconds to fall, roughly 19 of the 60 steps below, so the contact begins well within
    // the loop.
    b2Body* falling = Ball(*world, {0.0f, 1.5f}, b2_dynamicBody);
    for (int i = 0; i < 60; ++i) manager.UpdateBox2DWorld(1.0f / 60.0f, 8, 3);
    EXPECT_LT(falling->GetPosition().y, 1.5f);
    // Stops the test here if nothing was recorded, since front() on an empty vector is undefined.
    ASSERT_FALSE(manager.heard.empty());
    EXPECT_EQ(manager.heard.front(), "begin");
    EXPECT_GT(manager.preSolves, 0);
    EXPECT_GT(manager.postSolves, 0);
    // Moves the ball about 7 units from the other, far past the touching distance. The move itself
    // reports nothing; the end of the contact is found by the next step.
    falling->SetTransform({5.0f, 5.0f}, 0.0f);
    // Box2D skips a contact whose bodies are all static or asleep. A ball that had come to rest
    // and dozed off would keep its old contact, and no end would be heard.
    falling->SetAwake(true);
    manager.UpdateBox2DWorld(1.0f / 60.0f, 8, 3);
    EXPECT_EQ(manager.heard.back(), "end");
}

TEST(FrameManager, AlphanumericKeysAreTheDigitsAndBothAlphabets) {
    // The first and last character of each of the three accepted ranges.
    for (char c : std::string("09AZaz")) EXPECT_TRUE(GameManagerBase::IsAlphanumericKeyCode(KeyForCharacter(c))) << c;
    // The direct neighbours of those ranges in ASCII: slash and colon around the digits, @ and [
    // around the capitals, the backquote and { around the small letters. Space and ~ are the two
    // ends of the printable characters.
    for (char c : std::string(" /:@[`{~"))
        EXPECT_FALSE(GameManagerBase::IsAlphanumericKeyCode(KeyForCharacter(c))) << c;
    for (KeyCode key : {KeyCode::None, KeyCode::Enter, KeyCode::Escape, KeyCode::Left})
        EXPECT_FALSE(GameManagerBase::IsAlphanumericKeyCode(key));
}

class FrameOperations : public harness::FreshGameTest {
protected:
    // gtest calls this before each test body, so the launch has been made by the time a test uses
    // Manager(), game_ or the director.
    void SetUp() override { LaunchFresh("operations"); }
    static engine::InputDispatcher& Input() { return engine::Director::Get().GetInputDispatcher(); }
};

TEST_F(FrameOperations, ThePhoneBuildIsAHighDefinitionLandscapeScreen) {
    EXPECT_TRUE(Manager().IsTouchOS());
    EXPECT_FALSE(Manager().IsDeviceSD());
    EXPECT_TRUE(Manager().IsDeviceHD());
    EXPECT_EQ(Manager().GetDesktopPortraitScreenDeltaPosition(), 0.0f);
    EXPECT_TRUE(Manager().IsSocialShareSupported());
}

TEST_F(FrameOperations, TheOlderDesignSizesOfAPhoneInLandscape) {
    GameManager& manager = Manager();
    const engine::Size frame = engine::Director::Get().GetDesignSize();  // 2048 x 1152 at 16:9
    // The iPad's sizes (the mode after construction): 768 high, as wide as the frame's shape.
    EXPECT_FLOAT_EQ(manager.DeprecatedGetSizeScaleFactor(), frame.height / 768.0f);
    EXPECT_FLOAT_EQ(manager.DeprecatedGetDesignScreenHeight(), 768.0f);
    // For a 2048 x 1152 frame this is 768 * 2048 / 1152, about 1365.33.
    EXPECT_FLOAT_EQ(manager.DeprecatedGetDesignScreenWidth(), 768.0f * frame.width / frame.height);
    // The interface is a strip 1024 wide, centred in the design width. With a width of 1365.33 it
    // starts at about 170.67 and ends at about 1194.67.
    const float start = (manager.DeprecatedGetDesignScreenWidth() - 1024.0f) / 2.0f;
    EXPECT_FLOAT_EQ(manager.DeprecatedGetUserInterfaceStartX(), start);
    EXPECT_FLOAT_EQ(manager.DeprecatedGetUserInterfaceEndX(), manager.DeprecatedGetDesignScreenWidth() - start);
    // A phone's native sizes have the same 768 base.
    manager.SetDesignSizeMode(0);
    EXPECT_FLOAT_EQ(manager.DeprecatedGetDesignScreenHeight(), 768.0f);
    manager.SetDesignSizeMode(GameManagerBase::kDesignSizeIPadNative);
    EXPECT_FLOAT_EQ(manager.DeprecatedGetSizeScaleFactor(), frame.height / 768.0f);
    // Puts back the mode the manager had at the start of the test.
    manager.SetDesignSizeMode(GameManagerBase::kDesignSizeIPad);
    EXPECT_FALSE(manager.IsCursorVisible());
}

TEST_F(FrameOperations, TheSpriteFrameMapFindsWhatIsMappedWhileItLives) {
    GameManager& manager = Manager();
    // Both frames are held here until the test ends, so a null answer for them below means the
    // lookup missed, not that the frame had died.
    auto coin = std::make_shared<engine::SpriteFrame>();
    auto star = std::make_shared<engine::SpriteFrame>();
    manager.MapSpriteFrameByName("hud", "coin", coin);
    EXPECT_EQ(manager.GetSpriteFrameMappedByName("hud", "coin"), coin);
    manager.MapSpriteFrameByName("hud", "coin", star);  // replaced
    EXPECT_EQ(manager.GetSpriteFrameMappedByName("hud", "coin"), star);
    // The star frame is mapped, but under the name coin; lookups go by the mapped name, and the
    // next check shows that the group must match as well.
    EXPECT_EQ(manager.GetSpriteFrameMappedByName("hud", "star"), nullptr);
    EXPECT_EQ(manager.GetSpriteFrameMappedByName("farm", "coin"), nullptr);
    {
        // The block holds the sole owner of this frame, so it is destroyed at the closing brace
        // while its entry has not been cleared.
        auto gone = std::make_shared<engine::SpriteFrame>();
        manager.MapSpriteFrameByName("farm", "gone", gone);
    }
    // The map kept nothing alive.
    EXPECT_EQ(manager.GetSpriteFrameMappedByName("farm", "gone"), nullptr);
    manager.ClearMappedSpriteFramesByName();
    EXPECT_EQ(manager.GetSpriteFrameMappedByName("hud", "coin"), nullptr);
}

// A layer that writes down what it hears.
class Listening : public GameLayer {
public:
    void OnShow() override {
        // The base runs first, so a recording layer still behaves like a real one: other tests
        // here rely on the base forgetting the tracked touch on show and dropping the input
        // listeners on hide.
        GameLayer::OnShow();
        heard.push_back("show");
    }
    void OnHide() override {
        GameLayer::OnHide();
        heard.push_back("hide");
    }
    // The result is written as its enum number, so SHARE_CANCELLED reads as "share 1".
    void OnSocialShareDone(EShareResult result) override { heard.push_back("share " + std::to_string(result)); }
    void onMouseDown(const engine::MouseEvent& e) override { heard.push_back("down " + std::to_string(e.button)); }
    void onMouseScroll(const engine::MouseEvent& e) override {
        heard.push_back("scroll " + std::to_string(static_cast<int>(e.scroll.y)));
    }
    void onKeyPressed(KeyCode key) override { heard.push_back("press " + std::to_string(static_cast<int>(key))); }
    void onKeyReleased(KeyCode key) override { heard.push_back("release " + std::to_string(static_cast<int>(key))); }
    std::vector<std::string> heard;
};

TEST_F(FrameOperations, AnInstalledGameSceneRunsWithItsLayersAndHearsTheRelays) {
    GameManager& manager = Manager();
    auto scene = GameScene::Create();
    auto play = engine::Node::Make<Listening>();
    auto hud = engine::Node::Make<Listening>();
    scene->AddGameLayer(play, 0, 7);
    scene->AddGameLayer(hud, 1, 8);
    EXPECT_FALSE(play->IsVisible());
    EXPECT_EQ(scene->GetGameLayer(8), hud.get());
    EXPECT_EQ(scene->GetGameLayer(9), nullptr);
    // Chosen before the scene runs: layer 7 was hidden when added and becomes visible once the
    // scene is running.
    scene->SetCurrentGameLayerId(7);
    manager.SetGameScene(scene);
    EXPECT_EQ(GameObject::GetGameLayer(8), hud.get());

    manager.RunSceneWithId(SCENE_GAME, -1);
    game_->Wait(0.1);
    EXPECT_TRUE(manager.IsSceneRunning(SCENE_GAME));
    EXPECT_FALSE(manager.IsSceneRunning(SCENE_MENU));
    EXPECT_TRUE(play->IsVisible());
    scene->ActivateGameLayer(8);
    scene->DeactivateGameLayer(7);
    scene->ActivateGameLayer(99);  // no such layer: nothing
    manager.OnSocialShareDone(SHARE_CANCELLED);
    // Play is shown with the scene and hidden by DeactivateGameLayer(7), yet it still hears the
    // share result afterwards: the relay reaches hidden layers too.
    EXPECT_EQ(play->heard, (std::vector<std::string>{"show", "hide", "share 1"}));
    EXPECT_EQ(hud->heard, (std::vector<std::string>{"show", "share 1"}));

    // Back to the farm: the game scene's shown layers are hidden as it leaves.
    manager.RunSceneWithId(SCENE_MENU, -1);
    game_->Wait(0.1);
    EXPECT_TRUE(manager.IsSceneRunning(SCENE_MENU));
    EXPECT_FALSE(hud->IsVisible());
    // Takes the test's scene out of the manager before the local pointers to it and its layers go.
    manager.SetGameScene(nullptr);
}

TEST_F(FrameOperations, TheBackgroundLayerIsShownAndHiddenOnce) {
    auto scene = GameScene::Create();
    auto background = engine::Node::Make<Listening>();
    // The scene is handed a raw pointer; the local shared pointer keeps the layer alive for the
    // whole test.
    scene->AddBackgroundLayer(background.get(), -1);
    scene->ShowBackgroundLayer();
    scene->ShowBackgroundLayer();
    scene->HideBackgroundLayer();
    scene->HideBackgroundLayer();
    EXPECT_EQ(background->heard, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(FrameOperations, TheCrosshairStandsOnWholeUnitsAndBlinksWithinItsRange) {
    auto layer = engine::Node::Make<Listening>();
    engine::Director::Get().GetRunningScene()->AddChild(layer, 5);
    EXPECT_FALSE(layer->CreateCrosshairSprite("absent.png", layer.get(), 1));
    EXPECT_EQ(layer->GetCrosshairSprite(), nullptr);
    // Asserted, because the sprite is dereferenced from here on.
    ASSERT_TRUE(layer->CreateCrosshairSpriteWithFrameName("star.png", layer.get(), 1));
    engine::Sprite* crosshair = layer->GetCrosshairSprite();
    layer->SetCrosshairPosition({10.7f, -3.9f});
    layer->update(0.2f);
    // The fractions are cut off toward zero, not floored: 10.7 becomes 10 and -3.9 becomes -3,
    // where flooring would give -4.
    EXPECT_EQ(crosshair->GetPosition(), engine::Vec2(10.0f, -3.0f));
    // The step passed in was 0.2, but the layer's frame delta is capped at 0.05.
    EXPECT_EQ(layer->GetFrameDelta(), 0.05f);

    layer->SetCrosshairBlink(true);
    layer->update(0.05f);
    // One step of 0.05 takes the opacity from 1.0 to 0.95, and 0.95 * 255 = 242.25 is stored as
    // 242.
    EXPECT_EQ(crosshair->GetOpacity(), 242);
    int lowest = 255, highest = 0;
    // At 0.05 a step, the way from 1.0 down to 0.8 takes about four steps, so 200 steps pass both
    // ends of the range many times.
    for (int i = 0; i < 200; ++i) {
        layer->update(0.05f);
        lowest = std::min(lowest, static_cast<int>(crosshair->GetOpacity()));
        highest = std::max(highest, static_cast<int>(crosshair->GetOpacity()));
    }
    EXPECT_EQ(lowest, 204);  // 0.8, and back up
    EXPECT_EQ(highest, 255);
}

TEST_F(FrameOperations, TheCrosshairFollowsItsTouchAndTheMouseOverThePicture) {
    auto layer = engine::Node::Make<Listening>();
    engine::Director::Get().GetRunningScene()->AddChild(layer, 5);
    ASSERT_TRUE(layer->CreateCrosshairSprite("star.png", layer.get(), 1));
    layer->SetTrackedTouch(3);
    // The first field is the touch id; the layer tracks 3, so a move of touch 2 leaves the
    // crosshair at the origin.
    layer->onTouchMoved({2, {50, 60}, {}, {}});  // another finger
    EXPECT_EQ(layer->GetCrosshairPosition(), engine::Vec2());
    layer->onTouchMoved({3, {50, 60}, {}, {}});
    EXPECT_EQ(layer->GetCrosshairPosition(), engine::Vec2(50, 60));
    layer->OnShow();  // forgets the touch
    layer->onTouchMoved({3, {70, 80}, {}, {}});
    EXPECT_EQ(layer->GetCrosshairPosition(), engine::Vec2(50, 60));

    // The real pointer, through the window's letterbox: over the picture, then past its edge.
    layer->registerMouseEventListener();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 960;
    motion.motion.y = 540;
    desktop::RouteInputEvent(motion, game_->GetHost().GetWindow());
    const engine::Size design = engine::Director::Get().GetDesignSize();
    // The middle of the picture, (1024, 576) in a 2048 x 1152 design, with two units of slack for
    // the conversion from window to design coordinates.
    EXPECT_NEAR(layer->GetCrosshairPosition().x, design.width / 2.0f, 2.0f);
    EXPECT_NEAR(layer->GetCrosshairPosition().y, design.height / 2.0f, 2.0f);
    const engine::Vec2 inside = layer->GetCrosshairPosition();
    // Built by hand and given straight to the layer: with inView false the location is ignored and
    // the crosshair keeps its last place over the picture.
    engine::MouseEvent offPicture;
    offPicture.location = {-40.0f, 10.0f};
    offPicture.inView = false;
    layer->onMouseMove(offPicture);
    EXPECT_EQ(layer->GetCrosshairPosition(), inside);
    layer->OnHide();
}

TEST_F(FrameOperations, TheMouseAndTheKeyboardReachARegisteredLayerUntilItIsHidden) {
    auto layer = engine::Node::Make<Listening>();
    engine::Director::Get().GetRunningScene()->AddChild(layer, 5);
    layer->registerMouseEventListener();
    layer->registerKeyboardEventListener();
    layer->registerKeyboardEventListener();  // once only
    EXPECT_TRUE(layer->HasMouseEventListener());

    const auto route = [this](SDL_Event event) { desktop::RouteInputEvent(event, game_->GetHost().GetWindow()); };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    route(e);
    // SDL_Event is a union, so it is zeroed between events to keep one kind's fields from being
    // read as another's.
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -2;
    route(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_a;
    e.key.keysym.mod = KMOD_LSHIFT;
    route(e);
    // The event is otherwise the same shifted A, so the repeat flag alone is what keeps it from
    // being heard again.
    e.key.repeat = 1;  // a held key is one press
    route(e);
    e = {};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_ESCAPE;
    route(e);
    // The right button is SDL's number 3, and a with shift held arrives as capital A, 65. A single
    // press in the list also shows that registering the keyboard twice did not double the events.
    EXPECT_EQ(layer->heard, (std::vector<std::string>{"down 3", "scroll -2", "press 65", "release 27"}));

    layer->OnHide();
    EXPECT_FALSE(layer->HasMouseEventListener());
    EXPECT_FALSE(layer->HasKeyboardEventListener());
    layer->heard.clear();
    // The event still holds Escape from the release above. Made into a fresh, unrepeated press, it
    // would be heard by a registered layer, so silence here comes from OnHide.
    e.type = SDL_KEYDOWN;
    e.key.repeat = 0;
    route(e);
    EXPECT_TRUE(layer->heard.empty());
}

TEST_F(FrameOperations, KeysBecomeTheGamesCodes) {
    // Each case is an SDL key, whether shift is held, and the expected code. Shift picks the
    // capital for a letter but leaves a digit alone, both Enter keys give one code, and a key
    // without a game code gives None.
    const std::tuple<int, bool, KeyCode> cases[] = {
        {SDLK_a, false, KeyForCharacter('a')}, {SDLK_a, true, KeyForCharacter('A')},
        {SDLK_7, true, KeyForCharacter('7')},  {SDLK_SPACE, false, KeyCode::Space},
        {SDLK_RETURN, false, KeyCode::Enter},  {SDLK_KP_ENTER, false, KeyCode::Enter},
        {SDLK_LEFT, false, KeyCode::Left},     {SDLK_F1, false, KeyCode::None},
    };
    for (const auto& [sdl, shifted, code] : cases) EXPECT_EQ(desktop::GameKey(sdl, shifted), code) << sdl;
}

// Online services that report a banner on screen.
class BannerShown : public OnlineHooks {
public:
    bool IsBannerAdDisplayed() const override { return true; }
    int GetBannerAdHeight() override { return 50; }
};

TEST_F(FrameOperations, TheHudMakesRoomForABannerOnlyWhenBannersAreOn) {
    auto layer = engine::Node::Make<Listening>();
    // Kept so that the hooks can be put back at the end; banner is a local, and the manager must
    // not be left pointing at it.
    OnlineHooks& game = Manager().Online();
    BannerShown banner;
    Manager().SetOnlineHooks(&banner);
    // The hooks already report a banner 50 high, but the setting is still off, so the offset stays
    // zero.
    EXPECT_EQ(layer->GetHUDDeltaY(), 0.0f);
    AppConfig::Get()->setEnableBannerAds(true);
    EXPECT_EQ(layer->GetHUDDeltaY(), 50.0f);
    // The configuration is reached through a static accessor, so the switch is turned off again
    // rather than left on for whoever reads it next.
    AppConfig::Get()->setEnableBannerAds(false);
    Manager().SetOnlineHooks(&game);
}

TEST_F(FrameOperations, ALayerAsksTheManagerForTheCrossPromotion) {
    auto promotion = engine::Node::Make<Listening>();
    Manager().SetQHGAdLayer(promotion);
    auto layer = engine::Node::Make<Listening>();
    // The layer itself is in no scene; the call goes through to the manager's promotion layer,
    // which joins the running scene with 120 as its z order.
    layer->ShowQHGAd(120);
    EXPECT_EQ(promotion->GetParent(), engine::Director::Get().GetRunningScene());
    EXPECT_EQ(promotion->GetLocalZOrder(), 120);
    EXPECT_TRUE(promotion->IsVisible());
    Manager().HideQHGAd();
    // Hiding detaches the promotion from the scene rather than just making it invisible; the local
    // pointer still holds it.
    EXPECT_EQ(promotion->GetParent(), nullptr);
    Manager().SetQHGAdLayer(nullptr);
}

}  // namespace
