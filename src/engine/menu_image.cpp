/*
 * Builds a button from picture names, making a sprite for each name given.
 */
#include "engine/menu.h"
#include "engine/sprite.h"

namespace engine {

std::shared_ptr<MenuItemImage> MenuItemImage::Create(const std::string& normal, const std::string& selected,
                                                     const std::string& disabled, Callback callback) {
    auto item = Make<MenuItemImage>();
    if (!item) return nullptr;
    // An empty name becomes null, which leaves that slot empty; the item then shows its normal
    // picture in that state.
    auto picture = [](const std::string& name) -> NodePtr { return name.empty() ? nullptr : Sprite::Create(name); };
    item->SetNormalImage(picture(normal));
    item->SetSelectedImage(picture(selected));
    item->SetDisabledImage(picture(disabled));
    item->SetCallback(std::move(callback));
    return item;
}

}  // namespace engine
