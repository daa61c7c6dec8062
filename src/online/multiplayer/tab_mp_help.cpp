#include "online/multiplayer/tab_mp_help.h"

#include <array>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/label.h"
#include "online/multiplayer/tab_content.h"

namespace {

struct ScoringAction {
    const char* action;
    int points;
};

constexpr std::array<ScoringAction, TabMPHelp::kRows> kScoringActions{{
    {"Spawn a zombie", 1},
    {"Spend gold (points per gold)", 15},
    {"Collect viruses (points per 10 plot)", 1},
    {"Buy virus upgrade", 1},
    {"Buy head upgrade", 2},
    {"Acquire zombox", 5},
    {"Belly dance", 170},
    {"Slice ham", 5},
    {"Slice two hams in a row without pieces falling down", 20},
    {"Feed pet", 10},
    {"Feed zombies with pet (points per fed level)", 100},
    {"Infect humans (points per 10K infected)", 1},
    {"Spin and win", 80},
    {"Serve brain cocktail", 175},
    {"Kill commando (when eating sandwich)", 20},
    {"Kill commando before zombies killed", 10},
    {"Kill commando when attacking ", 5},
    {"Kill commando when taking selfie or playing on mobile", 8},
    {"Kill commando when retiring", 2},
    {"Sacrifice zombies", 50},
    {"Chop zombies' head off when sacrificing", 5},
    {"Rank up a pet", 50},
    {"Rank up a babe", 100},
    {"Rank up the cell extractor", 100},
    {"Unlock or rank up zombie", 500},
    {"Unlock an animal zombie", 10000},
    {"Unlock an epic zombie", 15000},
    {"Unlock achievement (points per star)", 100},
    {"Watch a video ad", 30},
    {"Brag", 300},
    {"Player level up", 100},
    {"Buy a shield", 50},
    {"Collect daily reward (score = day * points)", 140},
    {"Spawn a zombie for the first time", 200},
    {"Spawn a zombie after not using it for a while", 150},
    {"Find all pairs in the epic memory game", 1000},
    {"Play with the cat", 5},
    {"Epic zombie bonus score when playing with the cat", 5},
    {"Tap the cat in belly dance", 1},
    {"Epic zombie bonus when tapping the cat in belly dance", 1},
    {"Collect gift from cat", 60},
}};

constexpr float kTextAboveCentre = 350.0f;
constexpr float kFirstRowBelowText = 210.0f;
constexpr float kRowHeight = 70.0f;
constexpr float kColumnsApart = 600.0f;
constexpr engine::Color3B kOddRowColor{206, 231, 255};

}  // namespace

std::shared_ptr<TabMPHelp> TabMPHelp::create(int id) {
    auto tab = engine::Node::Make<TabMPHelp>();
    if (!tab->initWithParams(id)) return nullptr;
    tab->SetScrollDirection(kVertical);
    return tab;
}

float TabMPHelp::GetLayerSize() { return kFirstRowBelowText + kRowHeight * kRows; }

void TabMPHelp::Setup() {
    const bool amazon = Manager().GetAndroidPlatform() == ANDROID_PLATFORM_AMAZON;
    const std::string services = amazon ? "Game Circle" : "Google Play";
    engine::Node& content = *GetLayerNode();
    helpText_ = mp_tabs::AddWrappedText(
        content,
        "You get scores for everything you do in the game! The more you play, more scores you will get! You have an "
        "overall lifetime score, which you can compare to your friends' scores or other " +
            services + " players. Also, the score, which is submitted to the war leaderboard is reset each season.",
        mp_tabs::FromCentre(0.0f, kTextAboveCentre), 0.5f, 1300.0f, 93);
    helpText_->SetColor(mp_tabs::kYellow);
    const float s = S();
    for (int k = 0; k < kRows; ++k) {
        const float y = helpText_->GetPosition().y - (kFirstRowBelowText + kRowHeight * static_cast<float>(k)) * s;
        engine::Label* action = mp_tabs::AddText(content, kScoringActions[k].action,
                                                 {mp_tabs::FromCentre(-kColumnsApart, 0.0f).x, y}, 0.6f, 94);
        action->SetAnchorPoint({0.0f, 0.5f});
        engine::Label* points = mp_tabs::AddText(content, std::to_string(kScoringActions[k].points),
                                                 {mp_tabs::FromCentre(kColumnsApart, 0.0f).x, y}, 0.6f, 94);
        points->SetAnchorPoint({1.0f, 0.5f});
        if (k % 2 == 1) {
            action->SetColor(kOddRowColor);
            points->SetColor(kOddRowColor);
        }
        actions_.push_back(action);
        points_.push_back(points);
    }
    TabMultiplayer::Setup();
}

void TabMPHelp::Release() {
    TabMultiplayer::Release();
    if (helpText_) helpText_->RemoveFromParent();
    helpText_ = nullptr;
    for (auto* list : {&actions_, &points_}) {
        for (engine::Label* label : *list) label->RemoveFromParent();
        list->clear();
    }
}
