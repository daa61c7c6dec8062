/*
 * Builds the static picture of the farm and records each node and starting timer for the code that
 * animates them later. BuildFarmScene lays the background at depth 0 and then adds the signs, the
 * pet place and the corn place through one shared Builder. Within each group a main picture is
 * placed from the layout first, and its icons, labels and glows take their positions from it, so
 * the main picture has to be built before them.
 */
#include "mainscreen/hud/farm_scene.h"

#include <fmt/format.h>

#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/ease.h"
#include "mainscreen/hud/node_builder.h"

namespace hud {
namespace {

using engine::Vec2;

// Signs stand behind the plots; the pet and corn places in front of them.
constexpr int kZSign = 2;
constexpr int kZSignIcon = 3;
// The pet and corn places stack their parts upward from this depth, to 63 at most.
constexpr int kZPlace = 60;
constexpr int kCornInfoTag = 19;

float Draw(float base, float spread) { return static_cast<float>(engine::Random::Between(base, spread)); }

void BuildSigns(Builder& b, FarmSceneNodes& n, FarmSceneTimers& t) {
    const Layout& L = b.L;
    n.SpinAndWinSign = b.Picture("sign_spinandwin_off.png", L.C(-250, 438), kZSign);
    // The icon hangs from its sign's position, so moving the sign in the layout carries the icon
    // along.
    n.SpinAndWinIcon =
        b.Hidden(b.Picture("icon_spin.png", L.Offset(n.SpinAndWinSign->GetPosition(), 0, 88), kZSignIcon));
    // Separate draws keep the signs from flickering in step. The icon timers of the wheel and the
    // cinema are not drawn here and keep the values the caller passed in.
    t.SpinAndWinSignFlickerTimer = Draw(0.3f, 0.7f);

    n.RuruzivuraSign = b.Picture("sign_ruruzivura_off.png", L.C(68, 444), kZSign);
    n.RuruzivuraIcon =
        b.Hidden(b.Picture("icon_gold.png", L.Offset(n.RuruzivuraSign->GetPosition(), 0, 74), kZSignIcon));
    n.RuruzivuraPosterFrame = b.Box(66 * L.s, 86 * L.s, L.C(192, 272), kZSign);
    // The remainder runs from 0 to 12, so adding 1 gives poster numbers 1 to 13.
    const int poster = engine::Random::Next() % kRuruzivuraPosters + 1;
    n.RuruzivuraPoster = b.Picture(RuruzivuraPosterName(poster), n.RuruzivuraPosterFrame->GetPosition(), kZSignIcon);
    n.RuruzivuraComingSign = b.Picture("ruruzivura_sign_coming_off.png",
                                       L.Offset(n.RuruzivuraPosterFrame->GetPosition(), 0, 58), kZSignIcon);
    t.RuruzivuraSignFlickerTimer = Draw(0.3f, 0.7f);
    t.RuruzivuraComingSignFlickerTimer = Draw(0.3f, 0.7f);

    n.BrainCocktailsSign = b.Picture("sign_braincocktails_off.png", L.C(656, 448), kZSign);
    n.BrainCocktailsLockedSign = b.Picture("hud_braincocktails_locked.png", L.C(700, 300), kZSign);
    n.BrainCocktailIcon =
        b.Hidden(b.Picture("icon_braincocktail.png", L.Offset(n.BrainCocktailsSign->GetPosition(), 0, 68), kZSignIcon));
    n.BrainCocktailIcon->SetAnchorPoint({0.38f, 0.5f});
    t.BrainCocktailsSignFlickerTimer = Draw(0.5f, 1.5f);
    t.BrainCocktailIconTimer = Draw(1.0f, 2.0f);

    // The arcade machine squashes and springs back, then rests.
    n.ArcadeMachine = b.Picture("arcade_machine.png", L.C(-426, 202), kZSign);
    // Anchored at the bottom centre, so the squash below lowers the top while the foot stays on
    // the ground.
    n.ArcadeMachine->SetAnchorPoint({0.5f, 0.0f});
    // One round takes 4.1 seconds: 0.1 to squash to 80% height, 1 to spring back and 3 at rest.
    n.ArcadeMachine->Run(engine::RepeatForever(
        engine::Sequence(engine::ScaleTo(0.1f, 1.0f, 0.8f),
                         engine::EaseElasticOut(engine::ScaleTo(1.0f, 1.0f, 1.0f), 0.3f), engine::DelayTime(3.0f))));
    n.ArcadeEpicCoinIcon =
        b.Picture("icon_epic_coin.png", L.Offset(n.ArcadeMachine->GetPosition(), 0, 210), kZSignIcon);
    t.ArcadeIconTimer = Draw(1.0f, 2.0f);
}

void BuildPetPlace(Builder& b, FarmSceneNodes& n) {
    const Layout& L = b.L;
    n.PetShadow = b.Picture("pet_shadow.png", {L.dX + 340 * L.s, 50 * L.s + L.dY}, kZPlace);
    n.PetSilhouette = b.Picture("pet_silhouette.png", n.PetShadow->GetPosition(), kZPlace + 1);
    n.PetSilhouette->SetAnchorPoint({0.5f, 0.0f});
    const Vec2 pet = n.PetSilhouette->GetPosition();
    n.PetQuestionIcon =
        b.Hidden(b.Picture("hud_icon_questionmark.png", {pet.x - 60 * L.s, pet.y + 24 * L.s}, kZPlace + 3));
    // Both glows lie one depth below the question mark they surround. The second is smaller and
    // turned by 22.5 degrees, so the two do not coincide.
    n.PetReadyGlow = b.Hidden(b.Picture(kGlow, n.PetQuestionIcon->GetPosition(), kZPlace + 2));
    n.PetReadyGlow->SetScale(0.12f);
    n.PetReadyGlow2 = b.Hidden(b.Picture(kGlow, n.PetQuestionIcon->GetPosition(), kZPlace + 2));
    n.PetReadyGlow2->SetRotation(22.5f);
    n.PetReadyGlow2->SetScale(0.1f);
    n.PetAddPlusLabel = b.Text("+", kFont, {pet.x - 20 * L.s, pet.y + 56 * L.s}, kZPlace + 2, 0.7f);
    n.PetAddLabel = b.Text("add", kFont, L.Offset(pet, 30, 72), kZPlace + 2, 0.6f);
    n.PetPetLabel = b.Text("pet", kFont, L.Offset(pet, 30, 40), kZPlace + 2, 0.6f);
}

void BuildCornPlace(Builder& b, FarmSceneNodes& n) {
    const Layout& L = b.L;
    n.CornShadow = b.Picture("corn_shadow.png", {L.dX + 600 * L.s, 40 * L.s + L.dY}, kZPlace);
    n.CornSprite = b.Picture("corn.png", L.Offset(n.CornShadow->GetPosition(), -8, -24), kZPlace + 1);
    n.CornSprite->SetAnchorPoint({0.5f, 0.0f});
    n.CornBarBack = b.Box(130 * L.s, 18 * L.s, L.Offset(n.CornSprite->GetPosition(), 0, 8), kZPlace + 2);
    n.CornBarBack->SetColor(engine::Color3B::Black());
    const Vec2 bar = n.CornBarBack->GetPosition();
    // The fill is 122 by 10 inside a backing of 130 by 18, which leaves a border of 4 on every
    // side. Its left edge sits 61 left of the backing's centre, and the left anchor keeps that
    // edge fixed when the width changes.
    n.CornBarFill = b.Box(122 * L.s, 10 * L.s, {bar.x - 61 * L.s, bar.y}, kZPlace + 3);
    n.CornBarFill->SetColor({255, 228, 0});
    n.CornBarFill->SetAnchorPoint({0.0f, 0.5f});
    n.CornCountLabel = b.Text("0", kOutlinedFont, L.Offset(bar, 0, 34), kZPlace + 3, 0.55f);
    // The count's dark backing follows the label's size.
    const engine::Size count = n.CornCountLabel->GetContentSize();
    const float scale = n.CornCountLabel->GetScale();
    // Sized once from the label's first text "0", with 16 added to the width and 4 taken off the
    // height; a longer count needs the backing sized again.
    n.CornCountBack = b.Box(count.width * scale * L.s + 16 * L.s, count.height * scale * L.s - 4 * L.s,
                            n.CornCountLabel->GetPosition(), kZPlace + 2);
    n.CornCountBack->SetColor(engine::Color3B::Black());
    n.CornCountBack->SetOpacity(150);
    n.CornInfoButton = b.Picture("hud_icon_questionmark.png", L.Offset(bar, 120, 12), kZPlace + 1, kCornInfoTag);
}

}  // namespace

// Single digits are padded with a zero: 7 gives "ruruzivura_poster07.png", 13 gives
// "ruruzivura_poster13.png".
std::string RuruzivuraPosterName(int number) { return fmt::format("ruruzivura_poster{:02d}.png", number); }

void BuildFarmScene(engine::Node& layer, const Layout& L, FarmSceneNodes& n, FarmSceneTimers& t) {
    Builder b(layer, L);
    b.Picture("main_background.png", L.C(0, 0), 0);
    BuildSigns(b, n, t);
    BuildPetPlace(b, n);
    BuildCornPlace(b, n);
}

}  // namespace hud
