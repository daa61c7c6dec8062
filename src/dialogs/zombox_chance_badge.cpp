/*
 * Builds a zombox in its badge form with the given percent and adds it to the dialog.
 */
#include "dialogs/zombox_chance_badge.h"

#include "app/overlay_layer.h"
#include "farm/zombox.h"

engine::Node* AddZomboxChanceBadge(OverlayLayer& dialog, int percent) {
    auto badge = Zombox::create();
    badge->Setup(Zombox::kChanceBadge, percent);
    return dialog.AddForShowOnDialog(std::move(badge), OverlayLayer::kZChanceBadge);
}
