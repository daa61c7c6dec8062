/*
 * Shows four awards in a row with their counts and a text above them. The nodes are built by the
 * first Show after a Setup, not by Setup itself, and built_ records that they exist. Later calls
 * to Show reuse them, so a count that changes meanwhile appears only after Release and another
 * Setup and Show. Release removes the nodes and clears the pointers.
 */
#include "online/multiplayer/tab_mp_awards.h"

#include "app/game_app.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "model/game_model.h"
#include "online/multiplayer/tab_content.h"

namespace {

constexpr std::array<const char*, 4> kAwardPictures{"award_war_trophy_1st", "award_war_trophy_2nd",
                                                    "award_war_trophy_3rd", "award_war_medal"};
constexpr float kAwardsApart = 280.0f;
constexpr float kAwardsBelowCentre = 130.0f;
// The times won stand under each award, clear of its base.
constexpr float kCountBelow = 12.0f;

}  // namespace

std::shared_ptr<TabMPAwards> TabMPAwards::create(int id) {
    auto tab = engine::Node::Make<TabMPAwards>();
    return tab->initWithParams(id) ? tab : nullptr;
}

void TabMPAwards::Setup() {
    TabMultiplayer::Setup();
    built_ = false;
}

void TabMPAwards::Show() {
    Tab::Show();
    if (built_) return;
    built_ = true;
    const War* war = &Model().State().war;
    const std::array<int, 4> won{war ? war->AwardWarTrophy1stCount : 0, war ? war->AwardWarTrophy2ndCount : 0,
                                 war ? war->AwardWarTrophy3rdCount : 0, war ? war->AwardWarMedalCount : 0};
    engine::Node& content = *GetLayerNode();
    const float s = S();
    for (int i = 0; i < 4; ++i) {
        // Subtracting 1.5 centres the four slots: the factors -1.5, -0.5, 0.5 and 1.5 times 280
        // give -420, -140, 140 and 420 scale units from the middle.
        const engine::Vec2 at = mp_tabs::FromCentre((static_cast<float>(i) - 1.5f) * kAwardsApart, -kAwardsBelowCentre);
        const std::string picture = std::string(kAwardPictures[i]) + (won[i] != 0 ? ".png" : "_silhouette.png");
        awards_[i] = mp_tabs::AddPicture(content, picture, at, 93);
        // The picture stands on the point and the count hangs below it, so pictures of different
        // heights share one base line.
        awards_[i]->SetAnchorPoint({0.5f, 0.0f});
        counts_[i] = mp_tabs::AddText(content, "x" + std::to_string(won[i]), at - engine::Vec2{0.0f, kCountBelow * s},
                                      0.9f, 94, mp_tabs::kOutlinedFont);
        counts_[i]->SetAnchorPoint({0.5f, 1.0f});
    }
    text_ = mp_tabs::AddWrappedText(content,
                                    "Participate in wars and get trophies or medals. Soon, there will be more awards "
                                    "added to the game, and some other new stuff is coming too! Stay tuned!",
                                    mp_tabs::FromCentre(0.0f, 350.0f), 0.6f, 1200.0f, 93);
}

void TabMPAwards::Release() {
    TabMultiplayer::Release();
    // A tab that was never shown has null pointers here, so removal depends on built_.
    if (built_) {
        for (int i = 0; i < 4; ++i) {
            awards_[i]->RemoveFromParent();
            counts_[i]->RemoveFromParent();
        }
        text_->RemoveFromParent();
    }
    awards_ = {};
    counts_ = {};
    text_ = nullptr;
    built_ = false;
}
