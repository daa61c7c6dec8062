/*
 * Builds a settings entry by giving the base row a tagged picture as its icon and a wrapped
 * caption as its description; create returns null if the base init fails.
 */
#include "menu/tab_item_settings.h"

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/label.h"
#include "engine/sprite.h"

namespace {

constexpr int kZEntry = 93;
constexpr float kCaptionWidth = 260.0f;
constexpr float kCaptionY = -120.0f;
constexpr float kCaptionScale = 0.5f;

}  // namespace

std::shared_ptr<TabItemSettings> TabItemSettings::create(GameModel& model, FarmScreen& farm, int id,
                                                         const std::string& image, const std::string& text) {
    auto row = std::make_shared<TabItemSettings>();
    row->Hand(model, farm);
    return row->initWithParams(id, image, text) ? row : nullptr;
}

bool TabItemSettings::initWithParams(int id, const std::string& image, const std::string& text) {
    if (!init()) return false;
    auto picture = engine::Sprite::Create(image);
    picture->SetTag(id);
    SetItemIcon(Add(std::move(picture), kZEntry));
    auto caption = engine::Label::CreateWithBMFont(text, "font.fnt", kCaptionWidth, engine::TextAlign::Center);
    caption->SetPosition(0.0f, kCaptionY);
    caption->SetAnchorPoint({0.5f, 1.0f});
    caption->SetScale(kCaptionScale);
    // The limit is divided by the scale so that the drawn text keeps to 260 scaled units: with S()
    // at 1 it is 260 / 0.5 = 520, shown at half size.
    caption->SetMaxLineWidth(kCaptionWidth * S() / kCaptionScale);
    SetDescriptionLabel(Add(std::move(caption), kZEntry));
    return true;
}
