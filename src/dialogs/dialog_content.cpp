#include "dialogs/dialog_content.h"

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/message_window_layer.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "platform/services.h"

namespace dialogs {

namespace {}  // namespace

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

void LogChoice(const std::string& event, const std::string& item) {
    if (auto& analytics = platform::Services().analytics) analytics->LogEvent(event, {{"item_name", item}});
}

bool TapTaggedSprite(MessageWindowLayer& dialog, engine::Vec2 point) {
    const GameManager* manager = GameApp::sharedGameManager();
    // Copied: the callback may change the window's children.
    const auto children = dialog.GetWindow()->GetChildren();
    for (const auto& child : children) {
        if (!dynamic_cast<engine::Sprite*>(child.get()) || child->GetTag() == engine::kNoTag || !child->IsVisible())
            continue;
        if (manager->IsPointInNode(point, child.get(), true, nullptr)) {
            dialog.MenuCallback(child.get());
            return true;
        }
    }
    return false;
}

}  // namespace dialogs
