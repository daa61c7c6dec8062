/*
 * Builds one scene when the application launches and leaves the engine's repeating actions to keep
 * it moving. OnLaunched creates the scene before the builders run, because each of them adds its
 * nodes to it, and hands the finished scene to the director last. The builders take the design
 * height and place their nodes relative to it, while horizontal positions are fixed for a width of
 * 2048. After launch the class itself changes only the press count: the button's callback leads to
 * OnPressed, which updates the label and then tells the listener.
 */
#include "showcase/showcase.h"

#include <string>

#include "engine/actions.h"
#include "engine/clipping.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace showcase {
namespace {

using engine::Vec2;

constexpr engine::Color3B kNight = engine::Hex("#2a1c55");
constexpr engine::Color3B kWindow = engine::Hex("#554499");
constexpr engine::Color3B kViruses = engine::Hex("#0fe9c5");
constexpr engine::Color3B kButtonLabel = engine::Hex("#3b7524");
constexpr float kCentreX = 1024.0f;

constexpr const char* kIcons[] = {"icon_gold.png",  "icon_virus.png", "icon_zombox.png",   "icon_spin.png",
                                  "icon_cells.png", "icon_corn.png",  "icon_epic_coin.png"};
constexpr int kListRows = 9;
constexpr engine::Size kListSize{760.0f, 420.0f};
constexpr float kRowHeight = 110.0f;
constexpr float kListScrollSeconds = 4.0f;

engine::SpritePtr Picture(const char* name, Vec2 at) {
    auto sprite = engine::Sprite::Create(name);
    sprite->SetPosition(at);
    return sprite;
}

std::shared_ptr<engine::Label> Text(const std::string& text, const char* font, Vec2 at) {
    auto label = engine::Label::CreateWithBMFont(text, font);
    label->SetPosition(at);
    return label;
}

}  // namespace

ShowcaseApp::ShowcaseApp(std::function<void(int)> onPress) : onPress_(std::move(onPress)) {}

bool ShowcaseApp::OnLaunched() {
    scene_ = engine::Scene::Create();
    const float height = engine::Director::Get().GetDesignSize().height;
    BuildBackground(height);
    BuildTitles(height);
    BuildSprites(height);
    BuildClippedList(height);
    BuildButton(height);
    engine::Director::Get().RunWithScene(scene_);
    return true;
}

void ShowcaseApp::BuildBackground(float height) {
    auto ground = Picture("empty_texture.png", {kCentreX, height / 2});
    const engine::Size size = ground->GetContentSize();
    // The scale is a quotient of sizes, so a picture that reports no width or height is left
    // unscaled instead of dividing by zero.
    if (size.width > 0 && size.height > 0) {
        ground->SetScaleX(2048.0f / size.width);
        ground->SetScaleY(height / size.height);
    }
    ground->SetColor(kNight);
    scene_->AddChild(ground, -1);
}

void ShowcaseApp::BuildTitles(float height) {
    scene_->AddChild(Text("Moldacre engine", "font_outlined.fnt", {kCentreX, height - 110}));
    auto subtitle =
        Text("Sprites, two fonts, a clipped list, a button and actions", "font.fnt", {kCentreX, height - 190});
    subtitle->SetColor(kViruses);
    scene_->AddChild(subtitle);
    auto name = engine::Label::CreateWithTTF("Zoë the Zombie Farmer", "DejaVuSans-Bold.ttf", 40);
    name->SetPosition(kCentreX, height - 260);
    scene_->AddChild(name);
}

void ShowcaseApp::BuildSprites(float height) {
    const float y = height / 2 + 130;
    float x = 260;
    for (const char* icon : kIcons) {
        // The delay is inside the repeated sequence, so it lengthens every round and is not just a
        // late start: the first icon has a period of 1.2 s, the seventh, at x = 980, waits 0.36 s
        // and has 1.56 s. The icons therefore drift against each other. Up 24 and down 24 cancel
        // out, so no icon wanders from its row.
        auto sprite = Picture(icon, {x, y});
        // Each icon bobs a little out of step with its neighbour.
        sprite->Run(engine::RepeatForever(engine::Sequence(engine::DelayTime((x - 260) / 2000.0f),
                                                           engine::EaseSineInOut(engine::MoveBy(0.6f, {0, 24})),
                                                           engine::EaseSineInOut(engine::MoveBy(0.6f, {0, -24})))));
        scene_->AddChild(sprite);
        x += 120;
    }
    auto glow = Picture("fx_ready.png", {1620, y});
    glow->SetBlendMode(engine::BlendMode::Additive);
    glow->SetScale(0.5f);
    glow->Run(engine::RepeatForever(engine::RotateBy(6.0f, 360.0f)));
    scene_->AddChild(glow);
    // Added after the glow at the same point, so the star is drawn over it.
    auto star = Picture("star.png", {1620, y});
    star->SetScale(3.0f);
    star->SetColor(engine::Hex("#ffd23e"));
    // ScaleTo names absolute scales, so each 1.4 s round ends at 3.0, where the next one starts.
    star->Run(engine::RepeatForever(engine::Sequence(engine::EaseBackOut(engine::ScaleTo(0.4f, 3.6f)),
                                                     engine::ScaleTo(0.4f, 3.0f), engine::DelayTime(0.6f))));
    scene_->AddChild(star);
}

void ShowcaseApp::BuildClippedList(float height) {
    // The lower left corner of the list window. The frame is placed by its centre, hence the half
    // size added to it, and is 12 units larger on each side.
    const Vec2 origin{180, height / 2 - 520};
    auto frame = Picture("empty_texture.png", origin + Vec2{kListSize.width / 2, kListSize.height / 2});
    const engine::Size size = frame->GetContentSize();
    if (size.width > 0 && size.height > 0) {
        frame->SetScaleX((kListSize.width + 24) / size.width);
        frame->SetScaleY((kListSize.height + 24) / size.height);
    }
    frame->SetColor(kWindow);
    scene_->AddChild(frame);

    // The rectangle is in the clip node's own coordinates, so it starts at zero and moves with the
    // node; the rows inside are placed from the same corner.
    auto clip = engine::ClippingRectNode::Create({{0, 0}, kListSize});
    clip->SetPosition(origin);
    auto rows = engine::Node::Make();
    for (int i = 0; i < kListRows; ++i) {
        // Row 1 has its centre at 420 - 55 = 365 and each further row is 110 lower. Row 4, at 35,
        // is cut by the lower edge, and row 5, at -75, starts out hidden.
        const Vec2 at{kListSize.width / 2, kListSize.height - kRowHeight / 2 - i * kRowHeight};
        auto plate = Picture("label.png", at);
        plate->SetScale(0.9f);
        plate->SetColor(i % 2 ? engine::Hex("#c2f060") : engine::Hex("#ea44dc"));
        rows->AddChild(plate);
        auto label = Text("Row " + std::to_string(i + 1), "font.fnt", at);
        label->SetColor(engine::Hex("#1d1230"));
        rows->AddChild(label);
    }
    // Nine rows take 990 units, so the travel is 990 - 420 = 570. That lifts the last row's centre
    // from -515 to 55, half a row above the lower edge.
    const float travel = kRowHeight * kListRows - kListSize.height;
    rows->Run(engine::RepeatForever(
        engine::Sequence(engine::EaseSineInOut(engine::MoveBy(kListScrollSeconds, {0, travel})),
                         engine::EaseSineInOut(engine::MoveBy(kListScrollSeconds, {0, -travel})))));
    clip->AddChild(rows);
    scene_->AddChild(clip);
}

void ShowcaseApp::BuildButton(float height) {
    const Vec2 at{1420, height / 2 - 250};
    // The callback keeps a bare `this`, so the button must not be pressed once the application
    // object is gone.
    auto button = engine::MenuItemImage::Create("btn_big_normal.png", "btn_big_selected.png", "btn_big_disabled.png",
                                                [this](engine::MenuItem*) { OnPressed(); });
    button->SetPosition(at);
    auto label =
        Text("Press me", "font.fnt", {button->GetContentSize().width / 2, button->GetContentSize().height / 2 + 6});
    label->SetColor(kButtonLabel);
    button->AddChild(label);
    scene_->AddChild(engine::Menu::Create({button}));
    auto counter = Text("Pressed 0 times", "font.fnt", at - Vec2{0, 130});
    // The scene keeps the label alive; counter_ is a plain pointer, valid only as long as the
    // label stays in the scene.
    counter_ = scene_->Add(counter);
}

// The count goes up first, so the label and the listener get the same number, 1 for the first
// press. An empty listener is skipped.
void ShowcaseApp::OnPressed() {
    ++presses_;
    counter_->SetString("Pressed " + std::to_string(presses_) + (presses_ == 1 ? " time" : " times"));
    if (onPress_) onPress_(presses_);
}

}  // namespace showcase
