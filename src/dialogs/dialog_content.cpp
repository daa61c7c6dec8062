/*
 * Gives dialogs a shared way to log a choice and to treat tagged sprites in their window as
 * buttons.
 */
#include "dialogs/dialog_content.h"

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/message_window_layer.h"
#include "engine/sprite.h"
#include "platform/services.h"

namespace dialogs {

void LogChoice(const std::string& event, const std::string& item) {
    // Without an analytics service the event is silently dropped.
    if (auto& analytics = platform::Services().analytics) analytics->LogEvent(event, {{"item_name", item}});
}

bool TapTaggedSprite(MessageWindowLayer& dialog, engine::Vec2 point) {
    const GameManager& manager = Manager();
    // Copied: the callback may change the window's children.
    const auto children = dialog.GetWindow()->GetChildren();
    for (const auto& child : children) {
        // Labels and other nodes are passed over, as are sprites that carry no tag.
        if (!dynamic_cast<engine::Sprite*>(child.get()) || child->GetTag() == engine::kNoTag || !child->IsVisible())
            continue;
        if (manager.IsPointInNode(point, child.get(), true, nullptr)) {
            // One tap reaches one sprite at most: where two overlap, the earlier child wins.
            dialog.MenuCallback(child.get());
            return true;
        }
    }
    return false;
}

}  // namespace dialogs
