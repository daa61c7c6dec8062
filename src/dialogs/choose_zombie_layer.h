// The zombie picker: which kind a plot will raise. Owned zombies stand as live figures and a tap chooses one;
// the others are locked pictures that show how far the player has come towards them.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/overlay_layer.h"
#include "dialogs/dialogs_farm.h"
#include "farm/zombie_figures.h"

class Zombie;

class ChooseZombieLayer : public OverlayLayer, public FarmDialog {
public:
    static constexpr int kTagLocked = 38;
    static constexpr int kRegularColumns = 5;
    static constexpr int kEpicColumns = 5;
    // Regular columns, then the animal one, then the epic ones.
    static constexpr int kSlots = kRegularColumns + 1 + kEpicColumns;

    bool init() override;
    void OnHide() override;
    void MenuCallback(engine::Node* item) override;
    bool onTouchBegan(const engine::Touch& touch) override;

    // Builds both rows for the plot from the game as it stands; before every showing.
    void SetupForPlot(int plot);
    // Centres a figure on its x, however far its arms reach to either side.
    static void RepositionZombie(Zombie* figure);

    int GetPlot() const { return plot_; }
    Zombie* GetFigure(int slot) const { return slot >= 0 && slot < kSlots ? figures_[slot].figure : nullptr; }
    // What this showing added, pictures and labels alike.
    const std::vector<engine::Node*>& GetShownNodes() const { return shown_; }

private:
    struct Slot {
        Zombie* figure = nullptr;
        ZombieType type = ZombieType::Regular;
        int index = 0;
    };

    // Removes what a set-up made; harmless when there is nothing.
    void ClearRows();
    template <typename T>
    T* Show(std::shared_ptr<T> node, int z);
    Zombie* AddFigure(int slot, ZombieType type, int index, engine::Vec2 position);
    void AddRegularColumn(int column, float x, float y);
    void AddAnimalColumn(float x, float y);
    void AddEpicColumn(int column, float x, float y);
    // The bonus text and its icon, centred as one pair under a figure.
    void AddBonus(const std::string& text, const std::string& icon, float x, float y);
    // The cards over the pieces not yet won, five by five.
    void AddPieceCovers(const std::string& card, int type, int index, float x, float y0);

    int plot_ = 0;
    std::array<Slot, kSlots> figures_{};
    std::vector<engine::Node*> shown_;
};
