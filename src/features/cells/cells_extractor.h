// The machine that slides onto the farm in extract mode. It shows the extraction the main screen runs (glass,
// fluid, lamp, rank stars, status and countdown, a button that follows the state), works a zombie in its glass,
// bubbles while it extracts, glows when the cells are ready, and offers a video that takes four hours off.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/clock_text.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "model/economy/side_features.h"

class Archive;
class MyMenuItem;
class SaveStore;
class Zombie;
struct CellsExtraction;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

// What the machine reads of the game and where its button goes.
class CellsExtractorHooks {
public:
    virtual ~CellsExtractorHooks() = default;
    virtual const CellsExtraction& GetExtraction() const = 0;
    virtual std::uint64_t GetUnextractedInfectiousCells() const = 0;
    virtual int GetZombieCountOnPlot(int plot) const = 0;
    virtual int GetZombieTypeOnPlot(int plot) const = 0;
    virtual int GetZombieIndexOnPlot(int plot) const = 0;
    virtual bool CanShowVideoAd() const = 0;
    virtual float GetContentDeltaX() const = 0;
    // The button's tag 13 on release, and its press.
    virtual void OnExtractorButton(engine::Node* item) = 0;
    virtual void OnExtractorButtonPressed(engine::Node* item) = 0;
};

// A bubble rising in the glass or the flask.
class CellsParticle : public engine::Node {
public:
    bool init() override;
    void Setup(float scale, engine::Color3B colour, float speed, float targetY);
    void update(float dt) override;
    void Cleanup();

private:
    engine::Sprite* sprite_ = nullptr;
    float speed_ = 0.0f;
    float targetY_ = 0.0f;
};

class CellsExtractor : public engine::Node {
public:
    static constexpr int kButtonTag = 13;

    bool init() override;
    void update(float dt) override;
    void SetHooks(CellsExtractorHooks* hooks) { hooks_ = hooks; }

    void Show();
    void Hide();
    void OnCellsExtractionStateChanged(int state);
    void OnRankUp();
    void OnCellsBonusChanged() { UpdateCells(); }
    // True when the point hits the video popup while a video can be shown.
    bool HandleTouch(engine::Vec2 point);
    engine::Vec2 GetCellsCollectPosition() const;
    engine::Vec2 GetMenuItemPosition() const;

    void SpawnZombie();
    void KillZombie();
    void UpdateMenuItem();
    void UpdateFluid();
    void UpdateStatusLabel();
    void UpdateCells();
    void UpdateLamp();
    void UpdateRankStars();
    void ShowPopup(const std::string& text);
    CellsParticle* SpawnCellsParticle(int z, float scale, engine::Color3B colour, float speed, float targetY);
    void OnCellsParticleDone(CellsParticle* particle);

    // The glass zombies as stored, only while an extraction runs.
    void SaveState(SaveStore& store);
    void LoadState(SaveStore& store);

    // What the player sees, for the game's checks.
    const engine::Label* GetStatusLabel() const { return status_; }
    const engine::Label* GetTimeLabel() const { return time_; }
    const engine::Label* GetCellsLabel() const { return cellsAmount_; }
    const MyMenuItem* GetButton() const { return button_; }
    const engine::Node* GetPopup() const { return popup_; }
    const Zombie* GetGlassZombie() const { return zombie_.get(); }
    const std::vector<economy::GlassZombie>& GetGlassZombies() const { return glass_; }
    const engine::Sprite* GetLamp() const { return lamp_; }
    const engine::Sprite* GetStar(int i) const { return stars_[static_cast<std::size_t>(i)]; }
    std::size_t GetParticlePoolSize() const { return active_.size() + finished_.size(); }

private:
    void PersistGlass(Archive& a);
    int State() const;
    void Build();
    void UpdateBubbles(float dt);
    void PulseStatus(float dt);
    void FollowPopup();
    void ShowReadyGlows();
    void HideReadyGlows();

    CellsExtractorHooks* hooks_ = nullptr;
    bool built_ = false;
    engine::Sprite* body_ = nullptr;
    engine::Sprite* statusPlate_ = nullptr;
    engine::Sprite* glassBack_ = nullptr;
    engine::Sprite* glassFront_ = nullptr;
    engine::Sprite* flaskGlass_ = nullptr;
    engine::Sprite* lamp_ = nullptr;
    engine::Sprite* fluid_ = nullptr;
    engine::Sprite* arrow_ = nullptr;
    std::vector<engine::Sprite*> stars_;
    engine::Label* status_ = nullptr;
    engine::Label* time_ = nullptr;
    ClockText timeClock_;
    MyMenuItem* button_ = nullptr;
    engine::Sprite* goldIcon_ = nullptr;
    engine::Sprite* cellsIcon_ = nullptr;
    engine::Label* cellsAmount_ = nullptr;
    engine::Sprite* glows_[2] = {nullptr, nullptr};
    engine::Node* popup_ = nullptr;
    engine::Sprite* popupBubble_ = nullptr;
    std::shared_ptr<Zombie> zombie_;
    float flaskCountdown_ = 0.5f;
    float glassCountdown_ = 0.5f;
    float fadeDirection_ = -1.0f;
    std::vector<economy::GlassZombie> glass_;
    std::vector<std::shared_ptr<CellsParticle>> active_;
    std::vector<std::shared_ptr<CellsParticle>> finished_;
};
