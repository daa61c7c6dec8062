/*
 * Lays out the parts that the locked mini-game notices have in common, adding them to the notice
 * that is passed in. Positions are measured from the window's centre, and nothing is kept here
 * between calls: a notice calls both functions again at each showing.
 */
#include "minigames/locked_notice.h"

#include "app/dialog_builders.h"
#include "app/overlay_layer.h"
#include "engine/label.h"
#include "engine/sprite.h"

namespace minigames {
namespace {

constexpr float kTextWidth = 740.0f;
constexpr float kHeadlineY = 340.0f;
constexpr float kHeadlineScale = 0.6f;
constexpr float kCongratulationsScale = 0.8f;
constexpr float kBelowScale = 0.6f;
constexpr float kBandY = -400.0f;
// Half of kTextWidth, so the band's ends line up with the edges of the text column.
constexpr float kBandHalfWidth = 370.0f;
constexpr float kBandTextScale = 0.7f;
constexpr engine::Color3B kBandColour{0, 62, 109};

}  // namespace

void AddNoticeTexts(OverlayLayer& notice, const NoticeTexts& texts, bool finished) {
    // The one-word congratulation is set larger than the sentence it replaces.
    const float headlineScale = finished ? kCongratulationsScale : kHeadlineScale;
    notice.AddForShow(
        ui::BodyText(finished ? "CONGRATULATIONS!" : texts.locked, ui::At(0.0f, kHeadlineY), headlineScale, kTextWidth),
        kNoticeZText);
    notice.AddForShow(ui::BodyText(finished ? texts.finishedBelow : texts.lockedBelow, ui::At(0.0f, texts.belowY),
                                   kBelowScale, kTextWidth),
                      kNoticeZText);
}

void AddCollectedBand(OverlayLayer& notice, const std::string& icon, float iconScale, int count) {
    engine::Sprite* band = notice.AddForShow(ui::Picture("label.png", ui::At(0.0f, kBandY)), kNoticeZPicture);
    band->SetColor(kBandColour);
    engine::Label* collected = notice.AddForShow(
        ui::Text("You collected:", ui::At(-kBandHalfWidth, kBandY), kBandTextScale, ui::kOutlinedFont), kNoticeZText);
    // Anchored at its left edge, so the text grows inwards from the band's left end.
    collected->SetAnchorPoint({0.0f, 0.5f});
    engine::Sprite* picture =
        notice.AddForShow(ui::Picture(icon, ui::At(kBandHalfWidth, kBandY), iconScale), kNoticeZPicture);
    // Anchored at its right edge, so the icon ends at the band's right end whatever its width.
    picture->SetAnchorPoint({1.0f, 0.5f});
    // The count stands right of the icon, a gap apart.
    const engine::Vec2 countRight =
        ui::At(kBandHalfWidth - ui::kIconGap, kBandY) - engine::Vec2{picture->GetContentSize().width * iconScale, 0.0f};
    // The content size leaves out the scale, hence the factor above: an icon 100 wide at 0.8 moves
    // the count 80 to the left, besides the gap. Anchored at its right edge, a longer count grows
    // away from the icon.
    engine::Label* number =
        notice.AddForShow(ui::Text(std::to_string(count), countRight, kBandTextScale, ui::kOutlinedFont), kNoticeZText);
    number->SetAnchorPoint({1.0f, 0.5f});
}

}  // namespace minigames
