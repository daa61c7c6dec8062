#include "app/dialog_builders.h"

#include "app/game_app.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"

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

}  // namespace ui
