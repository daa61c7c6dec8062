// The farm's visitors on the main screen: the two cats and their gifts, the belly dancer and her dance.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/big_number_text.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "app/number_text.h"
#include "dialogs/double_cat_gift_layer.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "farm/belly_dancer.h"
#include "farm/cat.h"
#include "farm/commando.h"
#include "farm/zombie_plot.h"
#include "farm/zombie_plot_look.h"
#include "features/cells/cells_extractor.h"
#include "features/pets/pet.h"
#include "features/popcorn/popcorn_stand.h"
#include "mainscreen/farm_sounds.h"
#include "mainscreen/main_layer.h"
#include "model/economy/collection.h"
#include "model/economy/visitors.h"
#include "model/game_events.h"

namespace {

using economy::CatGiftKind;
using engine::BigNumber;
using engine::Vec2;

// The gift cat's 59 puts it over the commandos at 28 and the dancer at 24, while the resident cat
// at 4 stays under them.
constexpr int kResidentCatZ = 4;
constexpr int kGiftCatZ = 59;
// The resident cat is shown from the third plot on, while the gift cat already calls from the
// second.
constexpr int kResidentCatPlots = 3;
constexpr int kGiftCatPlots = 2;
constexpr Vec2 kGiftLabelAbove{0.0f, 80.0f};
// The offer to double a gift waits 1 s after the box opens. If the screen is busy at that moment,
// it tries again every 2 s.
constexpr float kOfferDelay = 1.0f;
constexpr float kOfferRetry = 2.0f;
// The test against this limit is "at most", so a stock of 4 still grows by one: gifts fill a stock
// up to 5.
constexpr int kIngredientTopUpLimit = 4;
// From 60 to 120 degrees in steps of 5, both ends included, makes 13 drops for each box.
constexpr int kConfettiFirstAngle = 60;
constexpr int kConfettiLastAngle = 120;
constexpr int kConfettiStep = 5;
constexpr float kBellyDanceSeconds = 30.0f;
// The collect hint after a dance: green rays, the amount and a pulsing virus icon.
constexpr float kHintIconGrowSeconds = 1.0f;
constexpr float kHintGlowGrowSeconds = 2.0f;
constexpr float kHintGlowScale = 0.8f;
constexpr float kHintSecondGlowScale = 0.6f;
constexpr float kHintSecondGlowTurn = 22.5f;
constexpr engine::Color3B kHintGlowColour{159, 252, 121};
constexpr float kHintFadeSeconds = 1.0f;
// Keep this longer than the icon's growth of 1 s. The pulse stops the icon's running actions and
// would otherwise cut the growth short.
constexpr float kHintPulseInterval = 2.0f;
constexpr float kHintPulseScale = 1.2f;
constexpr float kHintPulseSeconds = 0.5f;
constexpr float kGlowTurnPerSecond = 90.0f;
constexpr float kHintLabelScale = 0.7f;
constexpr float kHintLabelSmallScale = 0.65f;
constexpr float kHintLabelBeat = 0.2f;
// The parts leave at their own pace (icon 0.5 s, rays 0.75 s, texts 0.3 s), and
// UpdateDancerCollectHint hides each one when its action is over.
constexpr float kHintIconShrinkSeconds = 0.5f;
constexpr float kHintGlowShrinkSeconds = 0.75f;
constexpr float kHintFadeOutSeconds = 0.3f;
constexpr int kDancerCollectors = 5;
constexpr float kDancerCollectorInterval = 0.1f;
constexpr float kPopPeriod = 0.3f;
constexpr int kBellyDanceScore = 170;
constexpr int kBellyDanceZomboxChance = 25;
constexpr int kCommandoZ = 28;
constexpr Vec2 kHintBubbleAbove{0.0f, 290.0f};
constexpr Vec2 kHintHandOffset{20.0f, 40.0f};
constexpr int kGiftHintHand = 3;
constexpr int kBellyDancerZ = 24;
constexpr Vec2 kBellyDancerFromCentre{-590.0f, 98.0f};
// Offsets from the window's centre in unscaled units, one per commando index; AddCommandos
// multiplies them by S().
constexpr std::array<Vec2, kCommandos> kCommandoFromCentre{{{-860.0f, -150.0f}, {-720.0f, -350.0f}}};
// A shot's damage is the seconds since the last one; a plot takes this many to fall.
constexpr float kCommandoDamageScale = 7128.0f;
constexpr int kReviveGold = 2;
constexpr Vec2 kReviveLabelAbove{0.0f, 150.0f};
// A commando brings the idle dancer a rose every 30 to 40 s once the visits run; a tenth of that while she is busy.
constexpr double kRoseOfferInterval = 30.0;
constexpr double kRoseOfferSpread = 10.0;
constexpr float kRoseRetryFactor = 0.1f;

// The second argument is the width of the range, not its end: Between(10.0, 5.0) gives 10 to 15,
// and Between(-20.0, 40.0) gives -20 to 20.
float Between(double a, double b) { return static_cast<float>(engine::Random::Between(a, b)); }

// Null while there is no menu scene or when the layer in that slot is of another type; UpdateCats
// then lets the offer drop.
DoubleCatGiftLayer* DoubleCatGiftDialog() {
    MenuScene* scene = Manager().GetMenuScene();
    return scene ? dynamic_cast<DoubleCatGiftLayer*>(scene->GetMenuLayer(MENU_DOUBLE_CAT_GIFT)) : nullptr;
}

// The visitors' sounds go straight to the game's audio.
void HookVisitorsToSounds(VisitorHooks& hooks) {
    hooks.playAudio = [](const std::string& name) { return PlaySound(name); };
    hooks.playRandomAudio = [](const std::string& prefix, int count) {
        return Manager().PlayRandomAudio(prefix, count, "");
    };
    hooks.stopAudio = [](int id) { Manager().StopAudio(id); };
    hooks.playLoop = [](const std::string& name) { return Manager().PlayAudio(name, true, 1.0f, false); };
    hooks.stopLoop = [](int id) {
        // The id may belong to a looped wrapper or to a plain sound, so the wrapper is looked up
        // first and the plain stop is the fallback.
        if (LoopedAudioWrapper* loop = Manager().GetLoopedAudioWrapper(id)) {
            Manager().StopLoopedAudio(loop);
        } else {
            Manager().StopAudio(id);
        }
    };
}

}  // namespace

// Fills one set of hooks first, because the visitors receive it in Setup as they are made. On a
// second call the visitors that exist are kept and not set up again, but the timers and pending
// flags start afresh.
void MainLayer::SetupVisitors() {
    VisitorHooks hooks;
    HookVisitorsToFarm(hooks);
    HookVisitorsToSounds(hooks);
    HookCommandosToRaid(hooks);
    AddCommandos(hooks);
    AddCatsAndDancer(hooks);
    catGifts_.giftCatCountdown = Between(10.0, 5.0);
    commandosIntroPending_ = commandoAftermathPending_ = false;
    // Zero means that no rose offers are running: UpdateRoseOffers returns at once until something
    // sets the timer above zero.
    roseOfferTimer_ = 0.0f;
}

// What every visitor reads of the farm and gives to it.
void MainLayer::HookVisitorsToFarm(VisitorHooks& hooks) {
    // The scale is taken once, here, while the lambdas below ask the layer each time they are
    // called. They hold this layer's pointer, so they must not be called after it is gone.
    hooks.scaleUnitFactor = S();
    hooks.plotPosition = [this](int plot) { return GetZombiePlotPosition(plot); };
    hooks.plotZOrder = [this](int plot) { return GetZombiePlotZOrder(plot); };
    hooks.zombieCountOnPlot = [this](int plot) { return GetZombiePlotZombieCount(plot); };
    hooks.plotsWithZombieType = [this](int type) { return GetZombieTypeSpawnedOnPlotCount(type); };
    hooks.gameMode = [this] { return static_cast<int>(GetGameMode()); };
    hooks.addScore = [this](int points, bool withSound) { AddScore(points, withSound); };
    // The model counts in unsigned 64 bits, so the amount must not be negative: -1 would become an
    // enormous count.
    hooks.incrementAchievement = [this](int group, int amount) {
        model_->IncrementAchievement(group, static_cast<std::uint64_t>(amount));
    };
    hooks.spawnItemCollect = [this](const VisitorHooks::ItemCollect& item) {
        SpawnItemCollect(this, item.position, item.text, item.icon, engine::Color3B::White(), 1.0f, item.speed,
                         item.duration, item.direction);
    };
    // The model is changed before OnVirusesChanged runs, so whatever that refreshes sees the new
    // total. The other places here that add viruses keep the same order.
    hooks.addViruses = [this](const BigNumber& amount) {
        model_->AddViruses(amount);
        OnVirusesChanged();
    };
    hooks.now = [] { return GameManagerBase::GetTimeIntervalSinceOSRefDate(); };
    hooks.logEvent = [](const std::string& name) { game_events::LogEvent(name, {}); };
    hooks.onCatGiftBoxOpen = [this](Vec2 point) { OnCatGiftBoxOpen(point); };
    hooks.onCatHide = [this](Cat& cat) { OnCatHide(cat); };
    hooks.replayingTimeAway = [this] { return state_.session.OfflineReplayRunning; };
    hooks.overlayVisible = [this] { return IsOverlayVisible(); };
}

// The commandos' shots, voices, shells, hearts and punches.
void MainLayer::HookCommandosToRaid(VisitorHooks& hooks) {
    // Read at each call, so a commando sees a change of phase without being told, as when
    // RetreatCommandosForSacrifice sets it.
    hooks.raidPhase = [this] { return state_.raid.CommandoAttackState; };
    hooks.commandoShot = [this](float damage) { CommandoDamageZombies(damage); };
    hooks.lastCommandoVoice = [this] { return lastCommandoVoice_; };
    hooks.onCommandoVoice = [this] { OnCommandoVoice(); };
    hooks.spawnBulletShell = [this](Vec2 at, float floor) { SpawnBulletShell(at, floor); };
    hooks.spawnHeart = [this](Vec2 at) { SpawnHeartForCommando(at); };
    hooks.payPunchReward = [this](Vec2 point) { PayCommandoPunch(point); };
}

void MainLayer::AddCommandos(const VisitorHooks& hooks) {
    for (int index = 0; index < kCommandos; ++index) {
        // An existing commando is left as it is, which makes a repeated setup harmless to its
        // state and avoids adding a second child.
        if (commandos_[index]) continue;
        commandos_[index] = engine::Node::Make<Commando>();
        commandos_[index]->SetPosition(WindowCentre() + kCommandoFromCentre[index] * S());
        commandos_[index]->Setup(index, hooks);
        AddChild(commandos_[index], kCommandoZ);
    }
}

void MainLayer::AddCatsAndDancer(const VisitorHooks& hooks) {
    if (!residentCat_) {
        residentCat_ = engine::Node::Make<Cat>();
        residentCat_->Setup(false, hooks);
        AddChild(residentCat_, kResidentCatZ);
    }
    // Outside the creation block on purpose: each setup brings the cat's visibility in line with
    // the number of plots, even when the cat already exists.
    residentCat_->SetVisible(state_.progress.ZombiePlotsUnlocked >= kResidentCatPlots);
    if (!giftCat_) {
        giftCat_ = engine::Node::Make<Cat>();
        giftCat_->Setup(true, hooks);
        // It starts hidden because the countdown in UpdateCats runs only while this cat is out of
        // sight; Spawn then brings it in.
        giftCat_->SetVisible(false);
        AddChild(giftCat_, kGiftCatZ);
    }
    if (!bellyDancer_) {
        bellyDancer_ = engine::Node::Make<BellyDancer>();
        bellyDancer_->Setup(hooks);
        bellyDancer_->SetPosition(WindowCentre() + kBellyDancerFromCentre * S());
        AddChild(bellyDancer_, kBellyDancerZ);
    }
}

// Only the commandos and the dancer have state in the store. The cats are not written: their
// visibility comes from the plot count and the countdown.
void MainLayer::SaveVisitors(SaveStore& store) {
    for (const auto& commando : commandos_)
        if (commando) commando->SaveState(store);
    if (bellyDancer_) bellyDancer_->SaveState(store);
}

void MainLayer::LoadVisitors(SaveStore& store) {
    for (const auto& commando : commandos_)
        if (commando) commando->LoadState(store);
    if (bellyDancer_) bellyDancer_->LoadState(store);
}

// Clears the farm of commandos, dancer, popcorn stand, pet and extractor, then of the dance's bar
// and hint. Both cats stay as they are. Any of the visitors may be missing, so each is tested
// first.
void MainLayer::SendVisitorsAway() {
    for (const auto& commando : commandos_)
        if (commando && commando->GetState() != CommandoState::Hidden) commando->SetState(CommandoState::Hidden);
    if (bellyDancer_) bellyDancer_->Leave();
    if (popcornStand_) popcornStand_->Hide(true);
    if (pet_) {
        pet_->Cleanup();
        pet_->SetVisible(false);
    }
    if (cellsExtractor_) cellsExtractor_->Hide();
    for (engine::Node* node :
         hud::NodeList{hud_.HUDCollectBonusFrame, hud_.HUDCollectBonusBar, hud_.HUDCollectBonusLabel,
                       hud_.HUDCollectVirusIcon, hud_.HUDCollectGlow, hud_.HUDCollectHintGlow, hud_.HUDCollectHintBack,
                       hud_.HUDCollectHintLabel, hud_.HUDCollectAmountLabel})
        HideHUDElement(node);
    // Without this, virus icons still waiting in UpdateDancerCollectors would go on flying after
    // the dancer has left.
    dancerCollectors_ = 0;
    // A delay of zero cancels a pending offer to double a gift, since UpdateCats acts only on a
    // delay above zero.
    catGifts_.offerDelay = 0.0f;
    roseOfferTimer_ = 0.0f;
}

// Brings the cats' state up to date with the farm before it is shown. The gift cat always gets a
// new wait of 10 to 15 s, however far the old one had run.
void MainLayer::PrepareVisitorsForOnShow() {
    if (residentCat_) residentCat_->SetVisible(state_.progress.ZombiePlotsUnlocked >= kResidentCatPlots);
    catGifts_.giftCatCountdown = Between(10.0, 5.0);
    // A stack left from an earlier dance is collected directly, without the flying icons and
    // fading hint that CollectBellyDancerStack adds.
    if (bellyDancer_ && bellyDancer_->CanCollectVirusesFromStack()) bellyDancer_->OnCollectViruses();
}

// --- The cats -------------------------------------------------------------------------------------------------

void MainLayer::UpdateCats(float dt) {
    // Runs two timers, one for the gift cat's next visit and one for the offer to double its last
    // gift. Both cats must exist, since the code below uses them without further tests.
    if (!residentCat_ || !giftCat_) return;
    const int unlocked = state_.progress.ZombiePlotsUnlocked;
    // This only ever shows the cat, at the moment the third plot opens; nothing here hides it
    // again.
    if (!residentCat_->IsVisible() && unlocked >= kResidentCatPlots) residentCat_->SetVisible(true);

    const GameMode mode = GetGameMode();
    const bool calm = mode == GameMode::Normal || mode == GameMode::Spawn;
    // The countdown moves only while all of this holds. An open dialog or another mode pauses it
    // with its value kept, so 4 s left before a dialog are 4 s left after it.
    if (calm && !giftCat_->IsVisible() && !IsOverlayVisible() && !IsOpeningCatGiftBox() && unlocked >= kGiftCatPlots) {
        catGifts_.giftCatCountdown -= dt;
        if (catGifts_.giftCatCountdown <= 0.0f) {
            // The wait for the next visit is set now but does not run while the cat is visible, so
            // the 10 to 15 s count from its leaving.
            catGifts_.giftCatCountdown = Between(10.0, 5.0);
            giftCat_->Spawn();
            // Until a first gift is opened, a bubble and a hand teach the hold.
            if (!state_.tutorial.CatGiftIntroDone) {
                catGifts_.hintActive = true;
                catGifts_.hintAside = false;
                ShowCatGiftHint();
            }
        }
    }

    // Crossing zero is acted on once. A busy screen sets the delay back to 2 s, while a shown or
    // unavailable dialog leaves it at or below zero, which ends the offer.
    if (catGifts_.offerDelay > 0.0f) {
        catGifts_.offerDelay -= dt;
        if (catGifts_.offerDelay <= 0.0f) {
            if (IsOverlayVisible() || IsOpeningCatGiftBox() || mode != GameMode::Normal) {
                catGifts_.offerDelay = kOfferRetry;
            } else if (auto* dialog = DoubleCatGiftDialog()) {
                // The dialog is given the stored gift before it opens, because by then the box
                // that paid it is at least a second in the past.
                dialog->SetGift(catGifts_.offeredKind, catGifts_.offeredCount, catGifts_.offeredViruses);
                ShowOverlayMenu(MENU_DOUBLE_CAT_GIFT, -1, -1);
                PlaySound("reward_ready");
            }
        }
    }
}

// False without a gift cat, which lets the touch handlers use giftCat_ with no null test of their
// own once this is true.
bool MainLayer::IsOpeningCatGiftBox() const { return giftCat_ && giftCat_->IsInCollectGift(); }

// Both cats report here through the same hook. The hint ends only if it is active and the cat
// passes the gift test; other departures leave it on.
void MainLayer::OnCatHide(Cat& cat) {
    if (!catGifts_.hintActive || !cat.HasGift(true)) return;
    catGifts_.hintActive = false;
    catGifts_.hintAside = false;
    HideCatGiftHint();
}

// Reads the gift cat's position without a null test, so callers must make sure the cat exists. The
// bubble and hand are placed once from that position.
void MainLayer::ShowCatGiftHint() {
    const Vec2 cat = giftCat_->GetPosition();
    ShowMessageBubble(cat + kHintBubbleAbove * S(), "TAP & HOLD to collect gift from the cat!");
    ShowHand(cat + kHintHandOffset * S(), kGiftHintHand, false);
}

// The hand is shared with the tutorial and the sign hints, and HandState tells whose it is. Only
// the cat's own hand, number 3, is put away here.
void MainLayer::HideCatGiftHint() {
    HideMessageBubble();
    if (state_.tutorial.HandState == kGiftHintHand) HideHand();
}

// Hides the hint in modes where it would be in the way and brings it back afterwards. From Normal
// to Extract it is hidden and marked aside, from Extract to Sacrifice nothing more happens, and
// back in Normal it returns if the cat is still there with its gift.
void MainLayer::PlaceCatGiftHintForMode(GameMode mode) {
    if (!catGifts_.hintActive || state_.tutorial.CatGiftIntroDone) return;
    const bool hintMode = mode == GameMode::Normal || mode == GameMode::Spawn;
    if (!hintMode) {
        // Over the extractor, the altar or a dance, the bubble would hide what that mode shows.
        if (!catGifts_.hintAside) HideCatGiftHint();
        catGifts_.hintAside = true;
        return;
    }
    // Not aside means the hint is already showing, so a change between Normal and Spawn must not
    // show it a second time.
    if (!catGifts_.hintAside) return;
    catGifts_.hintAside = false;
    if (giftCat_ && giftCat_->IsVisible() && giftCat_->HasGift(false)) ShowCatGiftHint();
}

// Collects what the draw depends on, draws kind and count, pays the gift, and may set up an offer
// to double it. The facts are read before anything is paid, so the draw sees the farm as it was
// when the box opened.
void MainLayer::OnCatGiftBoxOpen(Vec2 point) {
    economy::CatGiftFacts facts;
    facts.hintActive = catGifts_.hintActive;
    facts.firstSpinAndWinDone = state_.tickets.FirstSpinAndWinDone;
    facts.anyRegularZombieBelowRank5 = !IsAllZombiesOnMaxRank();
    facts.anyAnimalZombieIncomplete = !IsAllNonRegularZombiesUnlocked(economy::kZombieTypeAnimal);
    facts.anyEpicZombieIncomplete = !IsAllNonRegularZombiesUnlocked(economy::kZombieTypeEpic);
    facts.tutorialStep = state_.tutorial.CurrentTutorialStep;
    facts.unlockedPlots = state_.progress.ZombiePlotsUnlocked;
    facts.corn = state_.feeding.Corn;
    for (int pet = 0; pet < static_cast<int>(state_.catalogue.PetItems.size()); ++pet)
        if (model_->GetPetRank(pet) != PetItem::kNotOwned) ++facts.petsOwned;
    facts.worldInfectionLevel = state_.infection.WorldInfectionLevel;
    // Both copies take a fixed number of entries, so each stock must hold at least as many as the
    // facts have room for.
    std::copy_n(state_.cocktails.IngredientOnStack.begin(), economy::kGiftIngredients, facts.ingredients.begin());
    std::copy_n(state_.cocktails.ExtrasOnStack.begin(), economy::kGiftExtras, facts.extras.begin());

    // The kind is drawn first because the count depends on it.
    const CatGiftKind kind = economy::DrawCatGiftKind(facts);
    const int count = economy::DrawCatGiftCount(kind, facts.worldInfectionLevel);
    BigNumber viruses(0);
    if (kind == CatGiftKind::Viruses) {
        if (catGifts_.hintActive) {
            viruses = BigNumber(economy::kCatHintGiftViruses);
        } else {
            // For viruses the count is a number of seconds of production. Two plots making 10 and
            // 5 per second with a count of 60 give 600 + 300 = 900. Plots without zombies add
            // nothing, and a farm whose sum is zero gets the minimum gift instead.
            for (int plot = 0; plot < kPlotCount; ++plot) {
                const ZombiePlot* zombiePlot = GetZombiePlot(plot);
                if (zombiePlot && zombiePlot->GetNumberOfZombies() > 0)
                    viruses += zombiePlot->GetVirusProductionPerSec() * BigNumber(count);
            }
            if (viruses.IsZero()) viruses = BigNumber(economy::kCatMinimumGiftViruses);
        }
        // Kept beyond this call because the offer further down copies it for the dialog.
        catGifts_.lastVirusGift = viruses;
    }
    GrantCatGift(static_cast<int>(kind), count, viruses, this, point + kGiftLabelAbove * S(), false);

    const float s = S();
    // Each drop starts up to 20 scaled units from the box on either axis, so the burst does not
    // come out of a single point.
    for (int angle = kConfettiFirstAngle; angle <= kConfettiLastAngle; angle += kConfettiStep) {
        const Vec2 from = point + Vec2{Between(-20.0, 40.0), Between(-20.0, 40.0)} * s;
        // The drops land about 240 scaled units below the box. The random part is -10 to 10 times
        // 3, so the landing height varies by 30 units either way.
        const float ground = point.y - 240.0f * s + Between(-10.0, 20.0) * 3.0f * s;
        // The remainder less 5 shifts the angle by up to 5 degrees either way, which fills the
        // gaps between the 5 degree steps.
        SpawnConfettiDrop(from, static_cast<float>(angle + engine::Random::Next() % 11 - 5), ground, 1.5f, nullptr);
    }
    if (catGifts_.hintActive) {
        // The hint has done its work; it stays active until the cat leaves.
        state_.tutorial.CatGiftIntroDone = true;
        // CatGiftIntroDone, set just above, also keeps PlaceCatGiftHintForMode from bringing the
        // hint back when the mode changes before the cat has gone.
        HideCatGiftHint();
    }
    AddScore(economy::kCatGiftScore, false);
    game_events::LogEvent("cat_gift_open", {});

    // Called once per opened box, whether or not a video is ready, because the call also moves the
    // counter. True makes this gift the one to be offered again.
    if (economy::AdvanceDoubleCatGiftCounter(state_.rating.DoubleCatGiftNextCounter, Manager().CanShowVideoAd())) {
        // Kind, count and viruses are stored because the dialog opens later from UpdateCats; the
        // drawn values here are gone by then.
        catGifts_.offeredKind = static_cast<int>(kind);
        catGifts_.offeredCount = count;
        catGifts_.offeredViruses = catGifts_.lastVirusGift;
        catGifts_.offerDelay = kOfferDelay;
    }
}

// Pays one gift according to its kind and shows it as a rising label on the given parent. The
// viruses matter for that kind alone; the others use the count. The flag for a doubled gift
// changes how some kinds are booked and the source reported for a zombox.
void MainLayer::GrantCatGift(int kind, int count, const BigNumber& viruses, engine::Node* parent, Vec2 point,
                             bool doubled) {
    const auto gift = static_cast<CatGiftKind>(kind);
    std::string text = "+" + std::to_string(count);
    const int k = kind;
    if (gift == CatGiftKind::Viruses) {
        model_->AddViruses(viruses);
        OnVirusesChanged();
        text = FormatBigNumberTextShortWithPostfix(viruses, false, true);
        if (doubled) text = "+" + text;
    } else if (gift == CatGiftKind::Gold) {
        AddGold(count, true);
    } else if (gift == CatGiftKind::AnimalCard) {
        // A first gift of cards, coins or cells goes straight into the wallet, while a doubled one
        // goes through the Add call for its kind. Keep the two ways apart when changing either.
        if (doubled) {
            model_->AddAnimalCards(count);
        } else {
            state_.wallet.AnimalCards += count;
        }
    } else if (gift == CatGiftKind::EpicCoins) {
        if (doubled) {
            AddEpicCoins(count);
        } else {
            state_.wallet.EpicCoins += count;
        }
    } else if (gift == CatGiftKind::InfectiousCells) {
        if (doubled) {
            model_->AddInfectiousCells(static_cast<std::uint64_t>(count));
        } else {
            state_.wallet.InfectiousCells += static_cast<std::uint64_t>(count);
        }
        text = "+" + FormatScoreText(static_cast<std::uint64_t>(count));
    } else if (gift == CatGiftKind::Corn) {
        // One cob at a time, never past the crib's cap.
        const int cap = model_->GetCornOnStackMax();
        for (int unit = 0; unit < count; ++unit) {
            // With a cap of 50, a stock of 49 and a gift of 3, the stock goes to 50 and the other
            // two cobs are lost.
            const int before = state_.feeding.Corn;
            state_.feeding.Corn = before >= cap ? cap : before + 1;
            UpdateCornLabel();
        }
    } else if (k >= static_cast<int>(CatGiftKind::FirstIngredient) && k < static_cast<int>(CatGiftKind::FirstExtra)) {
        // Ingredients and extras are runs of consecutive kinds, and the distance from the first of
        // the run is the slot in the stock. The third ingredient kind is slot 2. New kinds must
        // not be put inside a run without a slot to match.
        int& stock = state_.cocktails.IngredientOnStack[k - static_cast<int>(CatGiftKind::FirstIngredient)];
        // The limit is tested for each unit: a stock of 3 with a gift of 4 goes to 4, then 5, and
        // the last two units are dropped.
        for (int unit = 0; unit < count; ++unit)
            if (stock <= kIngredientTopUpLimit) ++stock;
    } else if (k >= static_cast<int>(CatGiftKind::FirstExtra) && k < static_cast<int>(CatGiftKind::Zombox)) {
        int& stock = state_.cocktails.ExtrasOnStack[k - static_cast<int>(CatGiftKind::FirstExtra)];
        for (int unit = 0; unit < count; ++unit)
            if (stock <= kIngredientTopUpLimit) ++stock;
    } else if (gift == CatGiftKind::Zombox) {
        for (int unit = 0; unit < count; ++unit) AcquireZombox(true, doubled ? "doublecatgift" : "cat");
    } else if (gift == CatGiftKind::Spin) {
        state_.tickets.SpinAndWinSpinsCount += count;
    }
    SpawnItemCollect(parent, point, text, economy::GetCatGiftIcon(gift));
}

// --- The belly dancer -----------------------------------------------------------------------------------------

void MainLayer::UpdateBellyDancer(float dt) {
    // Decides whether she comes or goes, then runs the dance's countdown and the collect hint. The
    // two helpers use the dancer without a null test and rely on this line.
    if (!bellyDancer_) return;
    const bool videoReady = Manager().CanShowVideoAd();
    const BellyDancerState state = bellyDancer_->GetState();
    // She comes only if she has something to offer, a video or an uncollected stack, and only to a
    // farm with fed zombies in Normal mode, past the tutorial step named here.
    if (GetGameMode() == GameMode::Normal && state_.tutorial.CurrentTutorialStep > TutorialStep::Collect100KViruses &&
        state == BellyDancerState::Hidden && (videoReady || bellyDancer_->CanCollectVirusesFromStack()) &&
        HasZombies() && state_.feeding.ZombiesFedLevel > 0.0) {
        bellyDancer_->Spawn();
    } else if (state == BellyDancerState::Idle && !bellyDancer_->CanCollectVirusesFromStack() && !videoReady) {
        bellyDancer_->Hide();
    }
    // The countdown goes first, so that when a dance ends the hint it sets up is already updated
    // in the same frame.
    UpdateBellyDanceCountdown(dt);
    UpdateDancerCollectHint(dt);
}

// Counts the dance down in the game state itself, since left is a reference to it. A value of zero
// means that no dance is running.
void MainLayer::UpdateBellyDanceCountdown(float dt) {
    double& left = state_.timers.BellyDanceRemainingTime;
    if (left <= 0.0) return;
    left -= dt;
    const bool ended = left <= 0.0;
    // Set to exactly zero, so the bar's width cannot turn negative and the next call returns at
    // the top: EndBellyDance runs once per dance.
    if (ended) left = 0.0;
    // The bar empties over the 30 s of the dance.
    if (engine::Sprite* bar = hud_.HUDCollectBonusBar) {
        engine::Rect rect = bar->GetTextureRect();
        // The width follows the time left, cut to a whole number. With 15 of 30 s left the bar
        // shows half its picture, uncovered from the left rather than squeezed.
        rect.size.width = std::trunc(S() * hud::kCollectBonusBarWidth * static_cast<float>(left) / kBellyDanceSeconds);
        bar->SetTextureRect(rect);
    }
    if (ended) EndBellyDance();
}

// Stops the dancer and the plots, swaps the bar for the collect hint, and returns to Normal with
// the usual music. It expects the dancer to exist, which UpdateBellyDancer has checked.
void MainLayer::EndBellyDance() {
    bellyDancer_->StopDancing();
    for (int plot = 0; plot < kPlotCount; ++plot)
        if (ZombiePlot* zombiePlot = GetZombiePlot(plot)) zombiePlot->EndBellyDance();
    for (engine::Node* node :
         hud::NodeList{hud_.HUDCollectBonusFrame, hud_.HUDCollectBonusBar, hud_.HUDCollectBonusLabel})
        HideHUDElement(node);
    // A dance that left no viruses on the stack gets no hint, as there would be nothing to tap
    // for.
    if (bellyDancer_->CanCollectVirusesFromStack()) ShowDancerCollectHint();
    SetGameMode(GameMode::Normal);
    Manager().PlayMusic();
    PlaySound("bellydance_readytocollect");
}

// Brings in the icon and two layers of rays by growing them, and the back and two labels by
// fading. Any part may be missing from the HUD, so both helpers accept null.
void MainLayer::ShowDancerCollectHint() {
    const auto grow = [](engine::Node* node, float to, float seconds, float rotation) {
        if (!node) return;
        // A part may still be on its way out from the last collection. Left running, that action
        // would work against the new one.
        node->StopAllActions();
        node->SetVisible(true);
        node->SetScale(0.0f);
        node->SetRotation(rotation);
        node->Run(engine::EaseElasticOut(engine::ScaleTo(seconds, to), kPopPeriod));
    };
    grow(hud_.HUDCollectVirusIcon, 1.0f, kHintIconGrowSeconds, 0.0f);
    grow(hud_.HUDCollectGlow, kHintGlowScale, kHintGlowGrowSeconds, 0.0f);
    // The second layer of rays starts 22.5 degrees off the first. Both later turn at the same
    // speed, so the offset stays and they never line up.
    grow(hud_.HUDCollectHintGlow, kHintSecondGlowScale, kHintGlowGrowSeconds, kHintSecondGlowTurn);
    for (engine::Sprite* glow : {hud_.HUDCollectGlow, hud_.HUDCollectHintGlow})
        if (glow) glow->SetColor(kHintGlowColour);
    const auto fadeIn = [](engine::Node* node, std::uint8_t to) {
        if (!node) return;
        node->StopAllActions();
        node->SetVisible(true);
        node->SetOpacity(0);
        node->Run(engine::FadeTo(kHintFadeSeconds, to));
    };
    fadeIn(hud_.HUDCollectHintBack, hud::kHintBackOpacity);
    fadeIn(hud_.HUDCollectHintLabel, 255);
    fadeIn(hud_.HUDCollectAmountLabel, 255);
    // The amount is written once, when the hint appears, and the text is not refreshed while the
    // hint stands.
    if (hud_.HUDCollectAmountLabel)
        hud_.HUDCollectAmountLabel->SetString(
            FormatBigNumberTextShortWithPostfix(bellyDancer_->GetStack(), false, true));
    dancerHintPulseTimer_ = kHintPulseInterval;
}

// Has two phases. While the stack can be collected it keeps the icon pulsing, the rays turning and
// the label beating; afterwards it only hides the parts that have finished leaving.
void MainLayer::UpdateDancerCollectHint(float dt) {
    const hud::NodeList hint{hud_.HUDCollectVirusIcon, hud_.HUDCollectGlow,      hud_.HUDCollectHintGlow,
                             hud_.HUDCollectHintBack,  hud_.HUDCollectHintLabel, hud_.HUDCollectAmountLabel};
    if (!bellyDancer_->CanCollectVirusesFromStack()) {
        // Once collected, each part goes when its way out is over.
        for (engine::Node* node : hint)
            if (node && node->IsVisible() && node->GetNumberOfRunningActions() == 0) node->SetVisible(false);
        return;
    }
    if (engine::Sprite* icon = hud_.HUDCollectVirusIcon; icon && icon->IsVisible()) {
        dancerHintPulseTimer_ -= dt;
        if (dancerHintPulseTimer_ <= 0.0f) {
            dancerHintPulseTimer_ = kHintPulseInterval;
            icon->StopAllActions();
            // The icon jumps to 1.2 and springs back to 1.0 in half a second, well before the next
            // pulse 2 s later.
            icon->SetScale(kHintPulseScale);
            icon->Run(engine::EaseElasticOut(engine::ScaleTo(kHintPulseSeconds, 1.0f), kPopPeriod));
        }
    }
    // At 90 degrees a second the rays take 4 s for a full turn. Scaling by dt keeps that speed the
    // same at any frame rate.
    for (engine::Sprite* glow : {hud_.HUDCollectGlow, hud_.HUDCollectHintGlow})
        if (glow && glow->IsVisible()) glow->SetRotation(glow->GetRotation() + kGlowTurnPerSecond * dt);
    engine::Label* label = hud_.HUDCollectHintLabel;
    // Zero running actions means the fade-in is over. The endless beat then counts as a running
    // action itself, so it is started only once.
    if (label && label->IsVisible() && label->GetNumberOfRunningActions() == 0) {
        label->SetScale(kHintLabelScale);
        label->Run(engine::RepeatForever(engine::Sequence(engine::ScaleTo(kHintLabelBeat, kHintLabelSmallScale),
                                                          engine::ScaleTo(kHintLabelBeat, kHintLabelScale))));
    }
}

bool MainLayer::IsPointOnDancerCollectHint(Vec2 point) const {
    // Only once the rays have grown in.
    const engine::Sprite* rays = hud_.HUDCollectGlow;
    // This also covers the way out: once CollectBellyDancerStack starts shrinking the rays,
    // neither they nor the hint's back can be tapped.
    if (!rays || rays->GetNumberOfRunningActions() > 0) return false;
    // The rays turn: their box on the screen is what the finger finds.
    const auto inside = [point](const engine::Node* node) {
        return node && node->IsVisible() && node->GetBoundingBox().Contains(point);
    };
    return inside(rays) || inside(hud_.HUDCollectHintBack);
}

// Sends off the virus icons that CollectBellyDancerStack ordered, one each time the timer runs
// out. They are for show: the viruses themselves were collected before.
void MainLayer::UpdateDancerCollectors(float dt) {
    if (dancerCollectors_ < 1) return;
    dancerCollectTimer_ -= dt;
    if (dancerCollectTimer_ > 0.0f) return;
    --dancerCollectors_;
    dancerCollectTimer_ = kDancerCollectorInterval;
    if (hud_.HUDCollectVirusIcon)
        SpawnVirusCollector(hud_.HUDCollectVirusIcon->GetPosition(), GetCollectorTarget(hud_.HUDVirusIcon), false);
    PlaySound("collect_virus");
    const TutorialStep step = state_.tutorial.CurrentTutorialStep;
    if (step == TutorialStep::Done) return;
    // The tutorial may move on only with the last icon. The earlier ones just refresh its progress
    // display, if the step has one.
    if (dancerCollectors_ == 0)
        SetupTutorialStep(false, true);
    else if (HasTutorialStepProgressInfo(step))
        ShowTutorialProgress();
}

// Starts a dance: mode, score, silence for the usual music, then the dancer and every plot. The
// running time set here is what UpdateBellyDanceCountdown counts down until EndBellyDance undoes
// it all.
void MainLayer::BellyDance() {
    SetGameMode(GameMode::BellyDance);
    AddScore(kBellyDanceScore, false);
    Manager().StopMusic();
    state_.timers.BellyDanceRemainingTime = kBellyDanceSeconds;
    if (bellyDancer_) bellyDancer_->StartDancing();
    for (int plot = 0; plot < kPlotCount; ++plot)
        if (ZombiePlot* zombiePlot = GetZombiePlot(plot)) zombiePlot->StartBellyDance();
    // Remainders 0 to 24 out of 100 win, so about one dance in four brings a zombox.
    if (engine::Random::Next() % 100 < kBellyDanceZomboxChance) AcquireZombox(false, "bellydance");
}

// Viruses made for the dance gather on the dancer's stack and do not go to the model here;
// OnCollectViruses takes them from the stack later.
void MainLayer::CollectVirusForBellyDance(const BigNumber& amount) {
    if (bellyDancer_) bellyDancer_->AddVirusesToStack(amount);
}

// --- Game modes and touches -----------------------------------------------------------------------------------

void MainLayer::OnVisitorsGameModeChanged(GameMode mode) {
    OnAmbienceGameModeChanged(mode);
    if (residentCat_) residentCat_->OnGameModeChanged(static_cast<int>(mode));
    for (const auto& commando : commandos_)
        if (commando) commando->OnGameModeChanged(static_cast<int>(mode));
    // She stays for Normal and for her own dance, but makes way when zombies are spawned,
    // extracted or sacrificed.
    const bool dancerLeaves = mode == GameMode::Spawn || mode == GameMode::Extract || mode == GameMode::Sacrifice;
    if (dancerLeaves && bellyDancer_) bellyDancer_->Hide();
    PlaceCatGiftHintForMode(mode);
    // A sign's hint is offered on the plain farm only (CanShowHand); another mode puts it away until then.
    const bool signHint = IsHandVisible() && state_.tutorial.HandState != kGiftHintHand;
    if (mode != GameMode::Normal && signHint) HintHandGivesWay();
}

// A touch that lands on the gift cat starts opening the box and is claimed by returning true. The
// box opens only if the finger stays: sliding off or lifting aborts it in the two handlers further
// down.
bool MainLayer::OnVisitorsTouchBegan(Vec2 point) {
    if (!giftCat_ || !giftCat_->IsVisible() || !giftCat_->HasGift(false) || !giftCat_->IsPointInside(point))
        return false;
    giftCat_->BeginCollectGift();
    return true;
}

// Collects a finished dance's stack and starts the hint's way out. It returns false, changing
// nothing, when there is no dancer, nothing to collect or a dance still running.
bool MainLayer::CollectBellyDancerStack() {
    if (!bellyDancer_ || !bellyDancer_->CanCollectVirusesFromStack() || IsBellyDancing()) return false;
    // This must come before the animations. While the stack can still be collected,
    // UpdateDancerCollectHint would keep the hint alive instead of hiding its parts.
    bellyDancer_->OnCollectViruses();
    // Five icons fly to the counter, one every 0.1 s, to show where the viruses went.
    dancerCollectors_ = kDancerCollectors;
    // A timer at zero lets the first icon fly on the next update instead of after the usual 0.1 s.
    dancerCollectTimer_ = 0.0f;
    SetGameMode(GameMode::Normal);
    if (engine::Sprite* icon = hud_.HUDCollectVirusIcon) {
        icon->StopAllActions();
        icon->Run(engine::EaseElasticIn(engine::ScaleTo(kHintIconShrinkSeconds, 0.0f), kPopPeriod));
    }
    for (engine::Node* node : hud::NodeList{hud_.HUDCollectGlow, hud_.HUDCollectHintGlow}) {
        if (!node) continue;
        node->StopAllActions();
        node->Run(engine::EaseElasticIn(engine::ScaleTo(kHintGlowShrinkSeconds, 0.0f), kPopPeriod));
    }
    for (engine::Node* node :
         hud::NodeList{hud_.HUDCollectHintBack, hud_.HUDCollectHintLabel, hud_.HUDCollectAmountLabel}) {
        if (!node) continue;
        // The hint label has an endless beat. If it were not stopped here, its number of running
        // actions would never reach zero and UpdateDancerCollectHint would never hide it.
        node->StopAllActions();
        node->Run(engine::FadeOut(kHintFadeOutSeconds));
    }
    return true;
}

// A tap on the dancer only opens her menu; the dance itself begins in BellyDance.
bool MainLayer::OnBellyDancerTouched(Vec2 point) {
    if (!bellyDancer_ || !bellyDancer_->CanActivate() || !bellyDancer_->IsPointInside(point)) return false;
    if (state_.tutorial.CurrentTutorialStep == TutorialStep::WatchBellyDance) HideTutorialHand();
    ShowOverlayMenu(MENU_BELLY_DANCE, -1, -1);
    PlaySound("tap_tab");
    return true;
}

bool MainLayer::OnResidentCatTapped(Vec2 point) {
    if (!residentCat_ || !residentCat_->IsPointInside(point)) return false;
    residentCat_->OnTapped();
    return true;
}

// The resident cat is asked first, so where it overlaps the cinema the tap goes to the cat. True
// means that the tap has been used.
bool MainLayer::OnVisitorsTapped(Vec2 point) {
    if (OnResidentCatTapped(point)) return true;
    GameManager& manager = Manager();
    for (const engine::Sprite* cinema : {scene_.RuruzivuraIcon, scene_.RuruzivuraSign}) {
        if (cinema && manager.IsPointInSprite(point, cinema, true, false)) {
            ShowOverlayMenu(MENU_RURUZIVURA, -1, -1);
            PlaySound("tap_tab");
            return true;
        }
    }
    return false;
}

void MainLayer::OnVisitorsTouchMoved(Vec2 point) {
    // Sliding off the gift cat lets go of the box.
    if (IsOpeningCatGiftBox() && !giftCat_->IsPointInside(point)) giftCat_->AbortCollectGift();
}

// Lifting the finger while the box is still opening means the hold was too short, so the attempt
// is dropped.
void MainLayer::OnVisitorsTouchEnded() {
    if (IsOpeningCatGiftBox()) giftCat_->AbortCollectGift();
}

// --- The commandos' raid --------------------------------------------------------------------------------------

Commando* MainLayer::GetCommando(int index) const {
    // Any index out of range gives null, and so does a commando not yet made, so callers need only
    // the one test.
    return index < 0 || index >= kCommandos ? nullptr : commandos_[index].get();
}

// One time for all commandos. They read it back through the lastCommandoVoice hook and so know
// when any of them last spoke.
void MainLayer::OnCommandoVoice() { lastCommandoVoice_ = GameManagerBase::GetTimeIntervalSinceOSRefDate(); }

// The whole shot goes to the first attacked plot that still has zombies, in the order of the list.
// The next plot is hit only after the one before it has fallen, and a shot with no target left
// does nothing.
void MainLayer::CommandoDamageZombies(float damage) {
    ZombiePlot* target = nullptr;
    for (int plot : state_.raid.CommandoAttackPlots) {
        ZombiePlot* candidate = GetZombiePlot(plot);
        if (candidate && candidate->GetNumberOfZombies() > 0) {
            target = candidate;
            break;
        }
    }
    if (!target) return;
    // The damage arrives as seconds and is turned into health: a shot worth 71.28 s takes 0.01.
    // Fewer shots with longer gaps therefore do the same harm as many short ones.
    target->OnCommandoAttack(damage / kCommandoDamageScale);
    if (target->GetHealth() > 0.0) return;
    target->KillZombies();
    if (GetGameMode() == GameMode::Normal) ShowReviveMenuIfNeeded();
    // While the time away is replayed, many shots can run in one go, so the deaths stay silent.
    if (!state_.session.OfflineReplayRunning) farm_sounds::Play(farm_sounds::kZombieDeath);
}

// Adds up the dead of the attacked plots that stand empty now. A plot with zombies again, revived
// for instance, does not count, so the number can fall after a revival.
int MainLayer::GetCommandoAttackKills() const {
    int kills = 0;
    for (int plot : state_.raid.CommandoAttackPlots) {
        const ZombiePlot* target = GetZombiePlot(plot);
        if (target && target->IsActive() && target->GetNumberOfZombies() == 0) kills += target->GetKilled();
    }
    return kills;
}

void MainLayer::CollectCommandoAttackViruses(const BigNumber& amount) {
    state_.raid.CommandoAttackVirusesCollected += amount;
}

// Pays for one punch, with an amount that depends on the raid's phase. One kind is paid per punch,
// the first above zero in the order viruses, cells, war points; each is added both to the player's
// stock and to the raid's own tally.
void MainLayer::PayCommandoPunch(Vec2 point) {
    const economy::PunchReward reward =
        economy::GetCommandoPunchReward(state_.raid.CommandoAttackState, GetCellsExtractorRankBonus(-1));
    if (reward.productionSeconds > 0) {
        // The virus reward is so many seconds of the farm's production, so it grows with the farm.
        const BigNumber viruses = GetVirusProductionPerTime(reward.productionSeconds, true);
        model_->AddViruses(viruses);
        OnVirusesChanged();
        CollectCommandoAttackViruses(viruses);
        SpawnItemCollect(this, point, "+" + FormatBigNumberTextShortWithPostfix(viruses, false, true),
                         "icon_virus.png");
        PlaySound("collect_virus");
    } else if (reward.cells > 0) {
        model_->AddInfectiousCells(static_cast<std::uint64_t>(reward.cells));
        CollectCommandoAttackCells(reward.cells);
        SpawnItemCollect(this, point, "+" + std::to_string(reward.cells), "icon_cells.png");
        PlaySound("collect_cell");
    } else if (reward.warPoints > 0) {
        AddScore(reward.warPoints, false);
        CollectCommandoAttackWarPoints(reward.warPoints);
        SpawnItemCollect(this, point, "+" + std::to_string(reward.warPoints), "icon_war_point.png");
        PlaySound("collect_war_points");
    }
}

// Lets a swipe punch each commando it crosses. swipeCommando_ remembers who is under the finger:
// resting on commando 0 gives one punch, moving on to 1 gives another, and leaving and coming back
// to 0 punches 0 again.
void MainLayer::PunchCommandosBelowPoint(Vec2 point) {
    int hit = -1;
    // The loop ends at the first match, so where two commandos overlap the lower index takes the
    // punch.
    for (int index = 0; index < kCommandos && hit == -1; ++index) {
        const Commando* commando = commandos_[index].get();
        if (commando && commando->CanTakePunch() && commando->IsPointInside(point)) hit = index;
    }
    if (hit != -1 && hit != swipeCommando_) commandos_[hit]->PunchMe();
    // Stored even when nobody was hit: the -1 is what allows the same commando to be punched again
    // later.
    swipeCommando_ = hit;
}

// Breaks off a raid that is being prepared or is under way. In any other phase nothing changes, so
// a retreat already running does not start over.
void MainLayer::RetreatCommandosForSacrifice() {
    CommandoRaid& raid = state_.raid;
    if (raid.CommandoAttackState != kRaidPreparation && raid.CommandoAttackState != kRaidAttack) return;
    raid.CommandoAttackState = kRaidRetreat;
    // The phase's clock goes back to zero together with the phase, so the time spent in the attack
    // does not count towards the retreat.
    raid.CommandoAttackTime = 0.0;
    commandoAftermathPending_ = false;
    for (const auto& commando : commandos_)
        if (commando) commando->ReadyToRetire();
}

// Counts down to the next rose and always sets the timer above zero again when it runs out, so the
// offers go on once started.
void MainLayer::UpdateRoseOffers(float dt) {
    if (roseOfferTimer_ <= 0.0f || !bellyDancer_) return;
    roseOfferTimer_ -= dt;
    if (roseOfferTimer_ > 0.0f) return;
    const float next = Between(kRoseOfferInterval, kRoseOfferSpread);
    // While she is busy the next try comes soon.
    if (bellyDancer_->GetState() != BellyDancerState::Idle) {
        // Drawn as 35 s, the wait becomes 3.5 s, so a rose missed because she was busy follows
        // soon after.
        roseOfferTimer_ = next * kRoseRetryFactor;
        return;
    }
    if (Commando* commando = commandos_[engine::Random::Next() % kCommandos].get()) commando->OfferRoseToBellyDancer();
    // Her state is read again because the commando's offer has run since the test above.
    if (bellyDancer_->GetState() != BellyDancerState::Dancing) bellyDancer_->OnRoseOffer();
    roseOfferTimer_ = next;
}

// Buys a plot's dead back for gold. A plot that does not exist is turned away before any gold is
// taken.
void MainLayer::ReviveKilledZombies(int plot) {
    ZombiePlot* target = GetZombiePlot(plot);
    if (!target) return;
    model_->SubGold(kReviveGold, "revive_zombies");
    // Read before Revive, which brings these zombies back, so that the label shows how many
    // returned.
    const int revived = target->GetKilled();
    target->Revive();
    SpawnItemCollect(this, GetZombiePlotPosition(plot) + kReviveLabelAbove * S(), "+" + std::to_string(revived),
                     zombie_plot_look::ZombieIconName(target->GetZombieType(), target->GetZombieIndex()));
    model_->IncrementAchievement(ACHIEVEMENT_REVIVE_ZOMBIES, std::uint64_t{1});
    // The plot is no longer dead, so the revive menu and the display of the next attack are
    // brought up to date last.
    ShowReviveMenuIfNeeded();
    ShowHUDNextCommandoAttack();
}

// --- Signs and the arcade -------------------------------------------------------------------------------------

namespace {

constexpr float kIconPopScale = 1.5f;
constexpr float kIconPopSeconds = 0.7f;
constexpr float kBarIconInterval = 2.0f;
// The same threshold at which ShowFarmLocks swaps the arcade's lock for the coin; the two must
// change together.
constexpr int kArcadePlots = 4;

// The second number is again the width of the range, so the wait is 0.3 to 1.0 s, drawn anew for
// each switch.
float FlickerInterval() { return Between(0.3, 0.7); }

// The icon over a sign shows itself with a bounce.
void Pop(engine::Node* icon) {
    if (!icon) return;
    icon->SetVisible(true);
    icon->SetScale(kIconPopScale);
    icon->StopAllActions();
    // The bounce always settles at a scale of 1.0, so this suits only icons that rest at that
    // size.
    icon->Run(engine::EaseElasticOut(engine::ScaleTo(kIconPopSeconds, 1.0f), kPopPeriod));
}

// Counts a timer down; true once it has run out.
bool Elapsed(float& timer, float dt) {
    // The timer is not reloaded here. The caller has to set it again, or this stays true on every
    // following frame.
    timer -= dt;
    return timer <= 0.0f;
}

void HideIfShown(engine::Node* icon) {
    if (icon && icon->IsVisible()) icon->SetVisible(false);
}

// A neon sign switches between its off and on pictures every 0.3 to 1 s.
void Flicker(engine::Sprite* sign, int& off, float& timer, float dt, const char* on, const char* offPicture) {
    timer -= dt;
    if (timer > 0.0f) return;
    timer = FlickerInterval();
    // The flag flips even when the sprite is missing, and the picture is then chosen from the new
    // value, so flag and picture agree.
    off = off ? 0 : 1;
    if (sign) Manager().SpriteSetTexture(sign, off ? offPicture : on);
}

}  // namespace

void MainLayer::OfferSignHands() {
    Tutorial& tutorial = state_.tutorial;
    // One sign's hint: the flag that it was given, the icon and sign it belongs to, how far right
    // of the sign the hand goes, and the hand's number. The numbers 0 to 2 stay clear of the cat's
    // hand, which is 3.
    struct SignHand {
        // A reference into the tutorial state. The list below is rebuilt on each call, but setting
        // this marks the hint as given in the state itself.
        bool& done;
        const engine::Sprite* icon;
        const engine::Sprite* sign;
        float right;
        int kind;
    };
    for (const SignHand& hand :
         {SignHand{tutorial.SpinAndWinHandIntroDone, scene_.SpinAndWinIcon, scene_.SpinAndWinSign, 60.0f, 0},
          SignHand{tutorial.RuruzivuraHandIntroDone, scene_.RuruzivuraIcon, scene_.RuruzivuraSign, 100.0f, 1},
          SignHand{tutorial.BrainCocktailsHandIntroDone, scene_.BrainCocktailIcon, scene_.BrainCocktailsSign, 80.0f,
                   2}}) {
        // Once each: the first time its icon shows while the hand is free.
        if (hand.done || !hand.icon || !hand.icon->IsVisible() || !hand.sign || !CanShowHand()) continue;
        hand.done = true;
        ShowHand(hand.sign->GetPosition() + Vec2{hand.right * S(), 0.0f}, hand.kind, false);
    }
}

void MainLayer::UpdateFarmSigns(float dt) {
    const double now = GameManagerBase::GetTimeIntervalSinceOSRefDate();
    UpdateCocktailBarSign(dt);
    UpdateSpinAndWinSign(dt, now);
    UpdateCinemaSigns(dt);
    // Runs after the bar, wheel and cinema signs, so an icon that appears in this frame can get
    // its hand in the same frame.
    OfferSignHands();
    UpdateArcadeCoin(dt, now);
}

// The bar's sign flickers; its icon pops while a cocktail is mixing or ready.
void MainLayer::UpdateCocktailBarSign(float dt) {
    hud::FarmSceneTimers& t = sceneTimers_;
    Flicker(scene_.BrainCocktailsSign, t.BrainCocktailsSignOff, t.BrainCocktailsSignFlickerTimer, dt,
            "sign_braincocktails_on.png", "sign_braincocktails_off.png");
    // With nothing mixing, the timer is not touched. It goes on from its old value when a cocktail
    // is started.
    if (state_.cocktails.BrainCocktailState == 0) {
        HideIfShown(scene_.BrainCocktailIcon);
    } else if (Elapsed(t.BrainCocktailIconTimer, dt)) {
        t.BrainCocktailIconTimer = kBarIconInterval;
        Pop(scene_.BrainCocktailIcon);
    }
}

// The wheel's sign flickers and its icon pops while a spin is to be had; a reset turns the sign off first.
void MainLayer::UpdateSpinAndWinSign(float dt, double now) {
    hud::FarmSceneTimers& t = sceneTimers_;
    // The reset is asked for by a mode other than zero and is carried out once, since the mode is
    // cleared at once. Picture, flag and both timers are set together so that they agree.
    if (t.SpinAndWinSignMode != 0) {
        t.SpinAndWinSignMode = 0;
        t.SpinAndWinIconTimer = Between(1.0, 2.0);
        if (scene_.SpinAndWinSign) Manager().SpriteSetTexture(scene_.SpinAndWinSign, "sign_spinandwin_off.png");
        t.SpinAndWinSignOff = 1;
        t.SpinAndWinSignFlickerTimer = FlickerInterval();
        return;
    }
    Flicker(scene_.SpinAndWinSign, t.SpinAndWinSignOff, t.SpinAndWinSignFlickerTimer, dt, "sign_spinandwin_on.png",
            "sign_spinandwin_off.png");
    // A spin is to be had if one is in stock or the time of the next free one has passed. Only
    // when both fail does the icon go.
    if (state_.tickets.SpinAndWinSpinsCount <= 0 && now <= state_.timers.NextFreeSpinAndWinTime) {
        HideIfShown(scene_.SpinAndWinIcon);
    } else if (Elapsed(t.SpinAndWinIconTimer, dt)) {
        t.SpinAndWinIconTimer = kBarIconInterval;
        Pop(scene_.SpinAndWinIcon);
    }
}

// The cinema: "coming" while closed, "tonight" while a ticket and a video are there.
void MainLayer::UpdateCinemaSigns(float dt) {
    hud::FarmSceneTimers& t = sceneTimers_;
    // Read once at the top, so one frame uses a single answer throughout; a change made at the
    // bottom shows from the next frame.
    const bool closed = t.RuruzivuraClosed != 0;
    Flicker(scene_.RuruzivuraComingSign, t.RuruzivuraComingSignOff, t.RuruzivuraComingSignFlickerTimer, dt,
            closed ? "ruruzivura_sign_coming_on.png" : "ruruzivura_sign_tonight_on.png",
            closed ? "ruruzivura_sign_coming_off.png" : "ruruzivura_sign_tonight_off.png");
    if (!closed) {
        Flicker(scene_.RuruzivuraSign, t.RuruzivuraSignOff, t.RuruzivuraSignFlickerTimer, dt, "sign_ruruzivura_on.png",
                "sign_ruruzivura_off.png");
        if (Elapsed(t.RuruzivuraIconTimer, dt)) {
            t.RuruzivuraIconTimer = Between(1.0, 2.0);
            Pop(scene_.RuruzivuraIcon);
        }
    }
    // Comparing the wish with the stored state lets OpenCinema and CloseCinema run only on a
    // change. Run on every frame, they would keep resetting the timers and the signs would never
    // flicker.
    const bool open = IsRuruzivuraOpen() && Manager().CanShowVideoAd();
    if (open && closed) OpenCinema();
    if (!open && !closed) CloseCinema();
}

// Puts both signs in their off picture with the flag to match, so the next flicker turns them on.
// The small sign needs its new picture at once, or it would show the old wording until then.
void MainLayer::OpenCinema() {
    hud::FarmSceneTimers& t = sceneTimers_;
    t.RuruzivuraClosed = 0;
    if (scene_.RuruzivuraIcon) scene_.RuruzivuraIcon->SetVisible(true);
    t.RuruzivuraIconTimer = kBarIconInterval;
    if (scene_.RuruzivuraSign) Manager().SpriteSetTexture(scene_.RuruzivuraSign, "sign_ruruzivura_off.png");
    t.RuruzivuraSignOff = 1;
    t.RuruzivuraSignFlickerTimer = FlickerInterval();
    if (scene_.RuruzivuraComingSign)
        Manager().SpriteSetTexture(scene_.RuruzivuraComingSign, "ruruzivura_sign_tonight_off.png");
    t.RuruzivuraComingSignOff = 1;
    t.RuruzivuraComingSignFlickerTimer = FlickerInterval();
}

// Hides the icon and darkens the big sign, which then stays dark because UpdateCinemaSigns
// flickers it only while open. The small sign goes on flickering with the other wording.
void MainLayer::CloseCinema() {
    hud::FarmSceneTimers& t = sceneTimers_;
    t.RuruzivuraClosed = 1;
    HideIfShown(scene_.RuruzivuraIcon);
    if (scene_.RuruzivuraSign) Manager().SpriteSetTexture(scene_.RuruzivuraSign, "sign_ruruzivura_off.png");
    if (scene_.RuruzivuraComingSign)
        Manager().SpriteSetTexture(scene_.RuruzivuraComingSign, "ruruzivura_sign_coming_off.png");
    t.RuruzivuraComingSignOff = 1;
    t.RuruzivuraComingSignFlickerTimer = FlickerInterval();
}

// The arcade's coin while a free memory game waits.
void MainLayer::UpdateArcadeCoin(float dt, double now) {
    Tickets& tickets = state_.tickets;
    const bool freeGame = now > state_.timers.NextFreeEpicMemGameTime;
    // The stored flag makes this happen once per free game: a new game also gives back the chance
    // to play again for a video. It comes before the sprite test, so it works without the picture.
    if (freeGame && !tickets.NewFreeEpicMemoryGame) {
        tickets.NewFreeEpicMemoryGame = true;
        tickets.EpicMemoryGameCanPlayAgainWithVideoAd = true;
    }
    engine::Sprite* coin = scene_.ArcadeEpicCoinIcon;
    if (!coin) return;
    hud::FarmSceneTimers& t = sceneTimers_;
    if (!freeGame) {
        coin->SetVisible(false);
    } else if (!coin->IsVisible()) {
        coin->SetVisible(true);
        // A coin that has just appeared waits 1 to 3 s before its first bounce.
        t.ArcadeIconTimer = Between(1.0, 2.0);
    }
    // The timer is tested last, so it runs only while the other two hold. Below four plots the
    // picture is the smaller lock from ShowFarmLocks, and a bounce would leave it at the coin's
    // full size.
    if (coin->IsVisible() && state_.progress.ZombiePlotsUnlocked >= kArcadePlots && Elapsed(t.ArcadeIconTimer, dt)) {
        t.ArcadeIconTimer = Between(1.0, 2.0);
        Pop(coin);
    }
}
