// The zombie cinema's tickets, the other videos' tickets, the time-skip offer and the main screen's own videos.
#include <algorithm>

#include "app/big_number_text.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "farm/zombie_plot.h"
#include "mainscreen/hud/farm_scene.h"
#include "mainscreen/main_layer.h"
#include "model/economy/side_features.h"
#include "model/economy/videos.h"

namespace {

// The time-skip offer stands this far above the screen's middle and bobs this far up and down.
constexpr float kTimeSkipOfferAboveCentre = 444.0f;
// Both figures are in design units and are multiplied by the layout's scale before use. At a scale
// of 0.5 the offer swings 20 below and 20 above its resting place.
constexpr float kTimeSkipBob = 40.0f;
constexpr float kTimeSkipBobSeconds = 0.5f;
constexpr float kTimeSkipCollectDelay = 0.1f;
// A video shortens the extraction by four hours.

}  // namespace

void MainLayer::UpdateRuruzivuraTickets(double seconds) { model_->UpdateRuruzivuraTickets(seconds); }

void MainLayer::OnRuruzivuraFull() {
    if (!scene_.RuruzivuraPoster) return;
    // The remainder runs from 0 to one less than the number of posters, and the 1 added makes the
    // posters count from 1. A remainder of 0 gives poster 1.
    const int poster = engine::Random::Next() % hud::kRuruzivuraPosters + 1;
    Manager().SpriteSetTexture(scene_.RuruzivuraPoster, hud::RuruzivuraPosterName(poster));
}

void MainLayer::OnRuruzivuraWatchAd() {
    // The model books the video and answers whether a zombox is due. The gold counter and the
    // sound follow in either case.
    if (model_->PayRuruzivuraVideo()) DropZombox();
    OnGoldChanged(true);
    PlaySound("collect_gold");
}

void MainLayer::OnVideoForZomboxWatchAd() { model_->UseVideoForZomboxTicket(); }

// --- The time-skip offer -------------------------------------------------------------------------------------

bool MainLayer::HasTimeSkipWithVideoAd(bool evenIfEmpty) const {
    // An offer that is not open is refused first. For an open one, evenIfEmpty leaves the sum of
    // viruses out of the question; otherwise an offer worth nothing counts as none.
    if (!model_->IsTimeSkipOfferOpen()) return false;
    return evenIfEmpty || !timeSkipViruses_.IsZero();
}

void MainLayer::UpdateTimeSkipWithVideoAdViruses() {
    // The sum is rebuilt from zero at each call, so calling again never counts a plot twice. Plots
    // without zombies add nothing.
    timeSkipViruses_ = engine::BigNumber(0);
    for (const auto& plot : zombiePlots_) {
        if (plot && plot->GetNumberOfZombies() > 0)
            timeSkipViruses_ +=
                plot->GetVirusProductionPerSec() * engine::BigNumber(economy::kTimeSkipProductionSeconds);
    }
    // The sum is already complete here, so HasTimeSkipWithVideoAd can rely on it even when the HUD
    // has no label.
    if (!hud_.HUDTimeSkipValueLabel) return;
    hud_.HUDTimeSkipValueLabel->SetString(FormatBigNumberTextShortWithPostfix(timeSkipViruses_, false, true));
    hud::CentreTimeSkipValue(GetLayout(), hud_);
}

void MainLayer::SlideInTimeSkipOffer() {
    const hud::Layout L = GetLayout();
    // With a height of 1000 and a scale of 0.5 the offer comes to rest at 500 + 222 = 722.
    ShowHUDElement(hud_.HUDTimeSkip, L.H / 2 + kTimeSkipOfferAboveCentre * L.s, true, false);
}

void MainLayer::SetNextTimeSkipWithVideoAdTime(bool soon) { model_->SetNextTimeSkipWithVideoAdTime(soon); }

void MainLayer::UpdateTimeSkipOffer() {
    engine::Node* offer = hud_.HUDTimeSkip;
    // The offer slides in only over the bare farm. One that begins during another mode or under a
    // dialog is caught up by a later call, through the visibility check further down.
    const bool farmInView = GetGameMode() == GameMode::Normal && !IsOverlayVisible();
    const TimeSkipOfferChange change = model_->UpdateTimeSkipOffer();
    if (change == TimeSkipOfferChange::Began) {
        UpdateTimeSkipWithVideoAdViruses();
        if (farmInView && HasTimeSkipWithVideoAd(false)) SlideInTimeSkipOffer();
    } else if (change == TimeSkipOfferChange::Ended) {
        // Clearing the sum keeps a finished offer's viruses from passing for the next offer's. The
        // return keeps the bobbing from starting on an element that is on its way out.
        timeSkipViruses_ = engine::BigNumber(0);
        HideHUDElement(offer);
        return;
    }
    if (state_.timers.TimeSkipWithVideoAdStartTime > 0.0) {
        // A farm without production when the offer began may have some now.
        if (timeSkipViruses_.IsZero()) UpdateTimeSkipWithVideoAdViruses();
        if (farmInView && HasTimeSkipWithVideoAd(false) && offer && !offer->IsVisible()) SlideInTimeSkipOffer();
    }
    // Waiting until no action runs lets the slide end first, so that the position read below is
    // the resting place. It also keeps a second bob from being started over the first. The last
    // move returns to that place, so the offer does not drift; one round takes 1.5 seconds.
    if (offer && offer->IsVisible() && offer->GetNumberOfRunningActions() == 0) {
        const float bob = kTimeSkipBob * GetLayout().s;
        const engine::Vec2 at = offer->GetPosition();
        offer->Run(engine::RepeatForever(engine::Sequence(
            engine::MoveTo(kTimeSkipBobSeconds, at - engine::Vec2{0, bob}),
            engine::MoveTo(kTimeSkipBobSeconds, at + engine::Vec2{0, bob}), engine::MoveTo(kTimeSkipBobSeconds, at))));
    }
}

// True means the touch was used and a video asked for. When no video can be shown the touch counts
// as not taken.
bool MainLayer::OnTimeSkipTouched(engine::Vec2 point) {
    const engine::Sprite* dial = hud_.HUDTimeSkipDial;
    if (!hud_.HUDTimeSkip || !hud_.HUDTimeSkip->IsVisible() || !dial ||
        !Manager().IsPointInSprite(point, dial, true, true) || !Manager().CanShowVideoAd())
        return false;
    PlaySound("tap_select");
    RequestMainVideo(VideoPurpose::TimeSkip);
    return true;
}

// --- The main screen's own videos ----------------------------------------------------------------------------

void MainLayer::RequestMainVideo(VideoPurpose purpose) {
    if (!Manager().CanShowVideoAd()) return;
    // The purpose is noted before the video opens, so that the reports of its end find what it was
    // for.
    mainVideo_.Request(purpose);
    Manager().ShowVideoAd();
}

// Completion is only recorded here. The reward is paid in OnVideoAdDidHide, once the video has
// left the screen.
void MainLayer::OnVideoAdVideoCompleted(bool skipped) { mainVideo_.OnCompleted(skipped); }

void MainLayer::OnVideoAdDidHide() {
    // A skipped video pays nothing and leaves the request for a report that may still come.
    const VideoPurpose purpose = mainVideo_.TakeReward();
    if (purpose == VideoPurpose::None) return;
    // Whatever is neither None nor the extraction is paid as a time skip, so a new purpose needs
    // its own branch here.
    if (purpose == VideoPurpose::CellsExtraction)
        PayCellsExtractorVideo();
    else
        PayTimeSkipVideo();
}

void MainLayer::PayTimeSkipVideo() {
    model_->PayTimeSkipVideo();
    for (const auto& plot : zombiePlots_)
        if (plot) plot->OnTimeSkip(static_cast<float>(economy::kTimeSkipProductionSeconds));
    HideHUDElement(hud_.HUDTimeSkip);
    // The plots' new stacks fly to the counter one by one.
    timeSkipCollectTimer_ = kTimeSkipCollectDelay;
    PlaySound("timeskip");
}

void MainLayer::PayCellsExtractorVideo() {
    model_->PayCellsExtractorVideo();
    // The skipped time goes through the ordinary extraction update as one large step.
    UpdateCellsExtraction(economy::kCellsExtractorVideoSkip);
    PlaySound("cellextractor_speedup");
}
