// The farm seen from above, under the plots and the HUD: the background, the signs of the wheel, the cinema and
// the cocktail bar, the arcade machine, and the pet and corn places in the lower left.
#pragma once

#include "engine/label.h"
#include "engine/sprite.h"
#include "mainscreen/hud/hud_layout.h"

namespace hud {

inline constexpr int kRuruzivuraPosters = 13;

struct FarmSceneNodes {
    engine::Sprite* SpinAndWinSign = nullptr;
    engine::Sprite* SpinAndWinIcon = nullptr;
    engine::Sprite* RuruzivuraSign = nullptr;
    engine::Sprite* RuruzivuraIcon = nullptr;
    engine::Sprite* RuruzivuraPosterFrame = nullptr;
    engine::Sprite* RuruzivuraPoster = nullptr;
    engine::Sprite* RuruzivuraComingSign = nullptr;
    engine::Sprite* BrainCocktailsSign = nullptr;
    engine::Sprite* BrainCocktailsLockedSign = nullptr;
    engine::Sprite* BrainCocktailIcon = nullptr;
    engine::Sprite* ArcadeMachine = nullptr;
    engine::Sprite* ArcadeEpicCoinIcon = nullptr;

    engine::Sprite* PetShadow = nullptr;
    engine::Sprite* PetSilhouette = nullptr;
    engine::Sprite* PetQuestionIcon = nullptr;
    engine::Sprite* PetReadyGlow = nullptr;
    engine::Sprite* PetReadyGlow2 = nullptr;
    engine::Label* PetAddPlusLabel = nullptr;
    engine::Label* PetAddLabel = nullptr;
    engine::Label* PetPetLabel = nullptr;

    engine::Sprite* CornShadow = nullptr;
    engine::Sprite* CornSprite = nullptr;
    engine::Sprite* CornBarBack = nullptr;
    engine::Sprite* CornBarFill = nullptr;
    engine::Label* CornCountLabel = nullptr;
    engine::Sprite* CornCountBack = nullptr;
    engine::Sprite* CornInfoButton = nullptr;
};

// The signs flicker between their off and on pictures and their icons pop, from these starting values.
struct FarmSceneTimers {
    int SpinAndWinSignMode = 1;
    int RuruzivuraClosed = 1;
    int SpinAndWinSignOff = 1;
    int RuruzivuraSignOff = 1;
    int RuruzivuraComingSignOff = 1;
    int BrainCocktailsSignOff = 1;
    float SpinAndWinSignFlickerTimer = 0.0f;
    float RuruzivuraSignFlickerTimer = 0.0f;
    float RuruzivuraComingSignFlickerTimer = 0.0f;
    float BrainCocktailsSignFlickerTimer = 0.0f;
    float BrainCocktailIconTimer = 0.0f;
    float ArcadeIconTimer = 0.0f;
    float SpinAndWinIconTimer = 0.0f;
    float RuruzivuraIconTimer = 0.0f;
};

// The picture of cinema poster 1 to 13; the number always has two digits.
std::string RuruzivuraPosterName(int number);

// Builds the farm under `layer`. The random draws (signs' timers, the poster) come from the game's generator.
void BuildFarmScene(engine::Node& layer, const Layout& layout, FarmSceneNodes& nodes, FarmSceneTimers& timers);

}  // namespace hud
