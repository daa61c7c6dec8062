/*
 * Builds labels, pictures and buttons for the tabs in a common style. The text and picture helpers
 * hand the new node to the parent and return what the parent's Add gives back, so the caller can
 * still adjust it. AddButton differs: it puts the button into the caller's item list and routes
 * its two events to the tab.
 */
#include "online/multiplayer/tab_content.h"

#include "app/dialog_builders.h"
#include "app/game_app.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "menu/tab.h"
#include "toolkit/my_menu_item.h"

namespace mp_tabs {
namespace {}  // namespace

engine::Vec2 FromCentre(float x, float y) {
    const engine::Size screen = Window();
    return {screen.width / 2.0f + x * S(), screen.height / 2.0f + y * S()};
}

engine::Label* AddText(engine::Node& parent, const std::string& text, engine::Vec2 position, float scale, int z,
                       const std::string& font) {
    auto label = engine::Label::CreateWithBMFont(text, font);
    label->SetScale(scale);
    label->SetPosition(position);
    return parent.Add(std::move(label), z);
}

engine::Label* AddWrappedText(engine::Node& parent, const std::string& text, engine::Vec2 position, float scale,
                              float width, int z) {
    auto label = engine::Label::CreateWithBMFont("", kFont);
    label->SetAlignment(engine::TextAlign::Center);
    // The limit applies before scaling, so it is divided by the scale: with S() at 1, width 1200
    // and scale 0.6 give 2000, which is drawn 1200 wide.
    label->SetMaxLineWidth(width * S() / scale);
    label->SetString(text);
    label->SetScale(scale);
    label->SetAnchorPoint({0.5f, 1.0f});
    label->SetPosition(position);
    return parent.Add(std::move(label), z);
}

void FitToWidth(engine::Label& label, float scale, float width) {
    const float textWidth = label.GetContentSize().width;
    label.SetScale(textWidth * scale > width ? width / textWidth : scale);
}

engine::Sprite* AddPicture(engine::Node& parent, const std::string& name, engine::Vec2 position, int z, int tag) {
    auto sprite = engine::Sprite::Create(name);
    sprite->SetPosition(position);
    return parent.Add(std::move(sprite), z, tag);
}

MyMenuItem* AddButton(Tab& tab, MenuItems& items, int tag, const std::string& pictures, const std::string& label,
                      float labelScale, engine::Vec2 position) {
    ButtonStyle style;
    style.pictures = pictures.c_str();
    style.disabledPicture = false;
    // Both callbacks hold the tab by reference, so the tab must outlive the button.
    auto button = ui::Button(
        style, tag, label, position, labelScale, [&tab](engine::MenuItem* item) { tab.MenuCallback(item); },
        [&tab](engine::MenuItem* item) { tab.MenuOnSelectedCallback(item); });
    // Taken before the move, which leaves the smart pointer empty.
    MyMenuItem* raw = button.get();
    items.push_back(std::move(button));
    return raw;
}

}  // namespace mp_tabs
