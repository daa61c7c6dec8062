/*
 * Builds and places the parts of a dialog: texts, pictures, buttons, rows and banners. The
 * functions keep no state; the builders return a new node that the caller must add to a parent. At
 * turns an offset from the screen's middle into a position, and the builders take positions as
 * they are given. Both row functions get their outer edges from CentredRow and differ in how they
 * place the parts between them.
 */
#include "app/dialog_builders.h"

#include <algorithm>
#include <array>

#include "app/game_app.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "toolkit/my_menu_item.h"

namespace ui {

namespace {

constexpr engine::Color3B kInk{29, 18, 48};
constexpr float kBannerEdge = 8.0f;
// The shade covers the lower part of the board, at the ink's 22 %; the shine is a line near its top.
constexpr float kBannerShadeShare = 0.28f;
constexpr std::uint8_t kBannerShadeOpacity = 56;
constexpr float kBannerShineBelowTop = 18.0f;
constexpr float kBannerShineHeight = 6.0f;
constexpr std::uint8_t kBannerShineOpacity = 90;

// A stretched plain rectangle of the board, centred `y` above the board's middle.
std::shared_ptr<engine::Sprite> Strip(float width, float height, float y, engine::Color3B colour,
                                      std::uint8_t opacity = 255) {
    auto strip = engine::Sprite::Create("empty_texture.png");
    strip->SetTextureRect({0.0f, 0.0f, width, height});
    strip->SetColor(colour);
    strip->SetOpacity(opacity);
    strip->SetPosition(0.0f, y);
    return strip;
}

// Where each window picture is opaque, in its own units from its bottom left: within the rim and its shadow.
struct OpaqueWindow {
    const char* picture;
    engine::Rect area;
};
constexpr std::array kOpaqueWindows{
    OpaqueWindow{"ui_main_window.png", {20.0f, 20.0f, 1422.0f, 900.0f}},
    OpaqueWindow{"ui_message_window.png", {44.0f, 8.0f, 874.0f, 994.0f}},
};

}  // namespace

// A window whose picture is not in the table is left as it is, so a new window picture needs its
// own entry, and a redrawn one a new rectangle.
void HidesWhatLiesUnder(engine::Sprite& window) {
    const auto found = std::find_if(kOpaqueWindows.begin(), kOpaqueWindows.end(), [&](const OpaqueWindow& known) {
        return window.GetPictureName() == known.picture;
    });
    if (found != kOpaqueWindows.end()) window.SetOpaqueArea(found->area);
}

engine::Vec2 At(float x, float y) {
    const engine::Size screen = engine::Director::Get().GetDesignSize();
    // On a 1920 x 1080 screen with S() at 0.5, At(100, -40) is (960 + 50, 540 - 20) = (1010, 520).
    return engine::Vec2{screen.width / 2.0f, screen.height / 2.0f} + engine::Vec2{x, y} * S();
}

std::shared_ptr<engine::Label> Text(const std::string& text, engine::Vec2 position, float scale,
                                    const std::string& font) {
    auto label = engine::Label::CreateWithBMFont(text, font);
    label->SetPosition(position);
    // S() is not applied here, so the caller's scale must already include it.
    label->SetScale(scale);
    return label;
}

std::shared_ptr<engine::Label> BodyText(const std::string& text, engine::Vec2 position, float scale, float wrapWidth) {
    auto label = engine::Label::CreateWithBMFont(text, kFont, wrapWidth, engine::TextAlign::Center);
    // Anchored at the middle of its top edge, so that longer text grows downwards from `position`.
    label->SetAnchorPoint({0.5f, 1.0f});
    label->SetPosition(position);
    label->SetScale(scale);
    // The limit is in the label's units before scaling, hence the division. For a wrapWidth of
    // 800, S() at 0.5 and scale 0.4 it is 1000, drawn 400 wide, which is 800 * S(). The scale must
    // not be zero.
    label->SetMaxLineWidth(wrapWidth * S() / scale);
    return label;
}

std::shared_ptr<engine::Sprite> Picture(const std::string& name, engine::Vec2 position, float scale) {
    auto sprite = engine::Sprite::Create(name);
    sprite->SetPosition(position);
    sprite->SetScale(scale);
    return sprite;
}

std::shared_ptr<MyMenuItem> Button(const ButtonStyle& style, int tag, const std::string& label, engine::Vec2 position,
                                   float labelScale, ButtonCallback onRelease, ButtonCallback onPress) {
    const std::string base = style.pictures;
    // The style gives only the stem of the picture names; "_normal" and "_selected" pictures must
    // exist for it, and "_disabled" only if the style says so.
    auto button = MyMenuItem::create(
        engine::Sprite::Create(base + "_normal.png"), engine::Sprite::Create(base + "_selected.png"),
        style.disabledPicture ? engine::Sprite::Create(base + "_disabled.png") : nullptr, std::move(onRelease));
    button->SetOnPressedCallback(std::move(onPress));
    button->SetTag(tag);
    button->SetPosition(position);
    button->CreateLabelBMFont(label, style.font);
    button->SetLabelScale(labelScale);
    button->SetLabelColor(style.labelColor);
    button->SetLabelDisabledColor(style.disabledColor);
    button->SetLabelDeltaPosition(kButtonLabelOffset * S());
    button->SetLabelSelectedDeltaPosition({0.0f, -kButtonLabelPressedDrop * S()});
    return button;
}

// Gives the outer edges of the whole row. Widths of 100 and 40 with a gap of 10 around 0 make a
// half of 75, so the row runs from -75 to 75: left part to 25, right part from 35.
RowEdges CentredRow(float centreX, float leftWidth, float rightWidth, float gap) {
    const float half = (leftWidth + gap + rightWidth) / 2.0f;
    return {centreX - half, centreX + half};
}

namespace {

// Counts the node's own scale but not its parents', so both nodes of a row should have the same
// parent.
float DrawnWidth(const engine::Node& node) { return node.GetContentSize().width * node.GetScaleX(); }

}  // namespace

void LayRow(engine::Node& left, engine::Node& right, float centreX, float gap) {
    const float leftWidth = DrawnWidth(left);
    const float rightWidth = DrawnWidth(right);
    const RowEdges edges = CentredRow(centreX, leftWidth, rightWidth, gap);
    // Works for any anchor: with the left edge at -75 and a width of 100, an anchor of 0.5 puts
    // the position at -25. The heights stay as they were.
    left.SetPositionX(edges.left + left.GetAnchorPoint().x * leftWidth);
    right.SetPositionX(edges.right - (1.0f - right.GetAnchorPoint().x) * rightWidth);
}

void LayButtonRow(MyMenuItem& button, engine::Node& icon, float labelUp, float iconUp, float gap) {
    const engine::Vec2 at = button.GetPosition();
    // Centred on 0 because the label's offset is relative to the button. The icon is placed from
    // the button's position instead, so it must be a sibling of the button, not its child. Nothing
    // follows later changes: call again after moving the button or changing its label.
    const RowEdges edges = CentredRow(0.0f, button.GetLabelWidth(), DrawnWidth(icon), gap);
    button.SetLabelAnchorPoint({0.0f, 0.5f});
    button.SetLabelDeltaPosition({edges.left, labelUp});
    icon.SetAnchorPoint({1.0f, 0.5f});
    icon.SetPosition(at.x + edges.right, at.y + iconUp);
}

std::shared_ptr<engine::Node> Banner(engine::Vec2 centre, float width, float height, engine::Color3B colour) {
    const float s = S();
    auto banner = std::make_shared<engine::Node>();
    banner->SetPosition(centre);
    banner->AddChild(Strip(width, height, 0.0f, colour));
    const float shade = height * kBannerShadeShare;
    // Sits flush with the board's bottom: for a height of 100 the shade is 28 high and centred at
    // -36, from -50 to -22.
    banner->AddChild(Strip(width, shade, (shade - height) / 2.0f, kInk, kBannerShadeOpacity));
    banner->AddChild(Strip(width, kBannerShineHeight * s, height / 2.0f - kBannerShineBelowTop * s,
                           engine::Color3B::White(), kBannerShineOpacity));
    for (float side : {-1.0f, 1.0f}) {
        // Centred on the border, so half the edge lies outside the board. The ends are one edge
        // taller to fill the corners: at s = 1 a board 100 high gets ends of 108, reaching 54 each
        // way, as far as the edges do.
        banner->AddChild(Strip(width, kBannerEdge * s, side * height / 2.0f, kInk));
        // The ends, which a board as wide as the screen keeps just off it.
        auto end = Strip(kBannerEdge * s, height + kBannerEdge * s, 0.0f, kInk);
        end->SetPositionX(side * width / 2.0f);
        banner->AddChild(std::move(end));
    }
    return banner;
}

std::shared_ptr<engine::Label> RibbonTitle(const std::string& text, engine::Vec2 position, float scale) {
    auto label = Text(text, position, scale);
    auto ribbon = engine::Sprite::Create("ui_title_ribbon.png");
    const engine::Size size = label->GetContentSize();
    // The middle of the label in its own units, measured once; a later change of text does not
    // centre the ribbon again.
    ribbon->SetPosition(size.width / 2.0f, size.height / 2.0f);
    // The ribbon inherits the label's scale, so dividing by it leaves the ribbon drawn at S()
    // whatever the size of the title.
    ribbon->SetScale(S() / scale);
    label->AddChild(std::move(ribbon), -1);
    return label;
}

}  // namespace ui
