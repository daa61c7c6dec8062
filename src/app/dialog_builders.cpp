#include "app/dialog_builders.h"

#include "app/game_app.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "toolkit/my_menu_item.h"

namespace ui {

engine::Vec2 At(float x, float y) {
    const engine::Size screen = engine::Director::Get().GetDesignSize();
    return engine::Vec2{screen.width / 2.0f, screen.height / 2.0f} + engine::Vec2{x, y} * S();
}

std::shared_ptr<engine::Label> Text(const std::string& text, engine::Vec2 position, float scale,
                                    const std::string& font) {
    auto label = engine::Label::CreateWithBMFont(text, font);
    label->SetPosition(position);
    label->SetScale(scale);
    return label;
}

std::shared_ptr<engine::Label> BodyText(const std::string& text, engine::Vec2 position, float scale, float wrapWidth) {
    auto label = engine::Label::CreateWithBMFont(text, kFont, wrapWidth, engine::TextAlign::Center);
    label->SetAnchorPoint({0.5f, 1.0f});
    label->SetPosition(position);
    label->SetScale(scale);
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

RowEdges CentredRow(float centreX, float leftWidth, float rightWidth, float gap) {
    const float half = (leftWidth + gap + rightWidth) / 2.0f;
    return {centreX - half, centreX + half};
}

namespace {

float DrawnWidth(const engine::Node& node) { return node.GetContentSize().width * node.GetScaleX(); }

}  // namespace

void LayRow(engine::Node& left, engine::Node& right, float centreX, float gap) {
    const float leftWidth = DrawnWidth(left);
    const float rightWidth = DrawnWidth(right);
    const RowEdges edges = CentredRow(centreX, leftWidth, rightWidth, gap);
    left.SetPositionX(edges.left + left.GetAnchorPoint().x * leftWidth);
    right.SetPositionX(edges.right - (1.0f - right.GetAnchorPoint().x) * rightWidth);
}

void LayButtonRow(MyMenuItem& button, engine::Node& icon, float labelUp, float iconUp, float gap) {
    const engine::Vec2 at = button.GetPosition();
    const RowEdges edges = CentredRow(0.0f, button.GetLabelWidth(), DrawnWidth(icon), gap);
    button.SetLabelAnchorPoint({0.0f, 0.5f});
    button.SetLabelDeltaPosition({edges.left, labelUp});
    icon.SetAnchorPoint({1.0f, 0.5f});
    icon.SetPosition(at.x + edges.right, at.y + iconUp);
}

}  // namespace ui
