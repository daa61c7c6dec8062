/*
 * Creates the HUD's nodes over the farm and stores a pointer to each in HudNodes, which later code
 * uses to show, move and relabel them. BuildHud runs one builder per area, and most place a main
 * picture from the screen edges and hang the rest from its position. Offers and reward popups sit
 * in a group node of their own, so one visibility switch covers the whole group, while hints and
 * badges are hidden node by node. Some steps read nodes made by earlier ones, so the order in
 * BuildHud matters. Taps on the plot buttons leave through HudCallbacks.
 */
#include <string>

#include "engine/actions.h"
#include "engine/ease.h"
#include "mainscreen/hud/hud_nodes.h"
#include "mainscreen/hud/node_builder.h"
#include "toolkit/my_menu_item.h"

namespace hud {
namespace {

using engine::Color3B;
using engine::Vec2;

// The turn is relative, so it repeats without a jump and keeps any angle the node already had. At
// 0.75 seconds per turn the node moves 480 degrees a second.
void Spin(engine::Node* node, float secondsPerTurn) {
    node->Run(engine::RepeatForever(engine::RotateBy(secondsPerTurn, 360.0f)));
}

// Each row is placed from B, the background's anchor point near its top left corner, so x offsets
// run right and negative y offsets run down the panel. Changing that anchor shifts the picture
// under its rows, not the rows themselves.
void BuildStatsPanel(Builder& b, HudNodes& h) {
    const Layout& L = b.L;
    h.HUDStatsBackground = b.Picture("hud_stats_background.png", {L.dX, L.H - 34 * L.s}, kZHud);
    h.HUDStatsBackground->SetAnchorPoint({0.014f, 1.0f});
    const Vec2 B = h.HUDStatsBackground->GetPosition();
    const int z = kZHud + 1;

    h.HUDVirusIcon = b.Picture("hud_stats_icon_virus.png", L.Offset(B, 52, -24), z);
    h.HUDAddVirusesButton = b.Picture("hud_icon_add.png", L.Offset(B, 346, -42), z, HUD_TAG_ADD_VIRUSES);

    h.HUDVirusesPerSecTime = b.Picture("hud_stats_virusespersec_time.png", L.Offset(B, 40, -122), z);
    h.HUDTimeSkipPointerSmall = b.Picture("hud_timeskip_pointer.png", h.HUDVirusesPerSecTime->GetPosition(), z + 1);
    h.HUDTimeSkipPointerSmall->SetScale(0.7f);
    // The pointer turns about its anchor, so this puts the pivot low on the hand, at 19% of its
    // height, and that point on the centre of the clock picture.
    h.HUDTimeSkipPointerSmall->SetAnchorPoint({0.5f, 0.19f});
    Spin(h.HUDTimeSkipPointerSmall, 0.75f);
    h.HUDVirusesPerSecIcon =
        b.Picture("hud_stats_icon_virus.png", L.Offset(h.HUDVirusesPerSecTime->GetPosition(), 26, -20), z + 1);
    h.HUDVirusesPerSecIcon->SetScale(0.4f);
    // The x comes from the panel and the y from the clock picture, which keeps the arrow level
    // with its row.
    h.HUDVirusesPerSecArrow =
        b.Hidden(b.Picture("hud_icon_arrow_up.png", {B.x + 324 * L.s, h.HUDVirusesPerSecTime->GetPosition().y}, z));
    h.HUDVirusesPerSecArrow->SetColor(kRateUpColor);
    // Pulses between normal size and 1.3 times it, one beat every 0.6 seconds. The action is
    // started here although the arrow is still hidden.
    h.HUDVirusesPerSecArrow->Run(
        engine::RepeatForever(engine::Sequence(engine::ScaleTo(0.3f, 1.3f), engine::ScaleTo(0.3f, 1.0f))));

    h.HUDGoldIcon = b.Picture("hud_stats_icon_gold.png", L.Offset(B, 46, -202), z);
    h.HUDHeadsIcon = b.Picture("hud_stats_icon_head.png", L.Offset(B, 44, -282), z);
    h.HUDHeadsInfoButton = b.Picture("hud_icon_questionmark.png", L.Offset(B, 274, -284), z, HUD_TAG_HEADS_INFO);
    h.HUDCellsIcon = b.Picture("icon_cells.png", L.Offset(B, 36, -360), z);
    h.HUDCellsIcon->SetAnchorPoint({0.39f, 0.5f});
    h.HUDCellsInfoButton = b.Picture("hud_icon_questionmark.png", L.Offset(B, 256, -362), z, HUD_TAG_CELLS_INFO);
    h.HUDFedLevelIcon = b.Picture("hud_stats_icon_fedlevel.png", L.Offset(B, 46, -438), z);
    h.HUDFedLevelIcon->SetAnchorPoint({0.39f, 0.5f});
    h.HUDFedLevelInfoButton = b.Picture("hud_icon_questionmark.png", L.Offset(B, 268, -440), z, HUD_TAG_FED_LEVEL_INFO);
    // The counters after the pictures: nothing overlaps, and the panel draws in few batches.
    h.HUDVirusesLabel = b.Text("0", kOutlinedFont, L.Offset(B, 210, -42), z, 0.6f);
    h.HUDVirusesPerSecLabel = b.Text("0/s", kOutlinedFont, L.Offset(B, 200, -124), z, kVirusesPerSecScale);
    h.HUDGoldLabel = b.Text("0", kOutlinedFont, L.Offset(B, 146, -204), z, 0.6f);
    h.HUDHeadsLabel = b.Text("0", kOutlinedFont, L.Offset(B, 162, -284), z, 0.6f);
    h.HUDCellsLabel = b.Text("0", kOutlinedFont, L.Offset(B, 150, -362), z, 0.6f);
    h.HUDFedLevelLabel = b.Text("100%", kOutlinedFont, L.Offset(B, 170, -440), z, 0.6f);
}

// The dark strip and the coloured bar cover the same rectangle, with the bar one depth higher.
// Both are anchored at the top left, so narrowing the bar shows progress from the left and
// uncovers the strip on the right.
void BuildLevelBar(Builder& b, HudNodes& h) {
    const Layout& L = b.L;
    const float width = L.W - 2 * L.dX;
    h.HUDTopStrip = b.Box(width, 10 * L.s, {L.dX, L.H}, kZHud, Color3B::Black(), 204);
    h.HUDTopStrip->SetAnchorPoint({0.0f, 1.0f});
    h.HUDPlayerLevelBar = b.Box(width, 10 * L.s, {L.dX, L.H}, kZHud + 1, {234, 68, 220});
    h.HUDPlayerLevelBar->SetAnchorPoint({0.0f, 1.0f});
    h.HUDPlayerLevel = b.Picture("hud_playerlevel.png", {L.dX + 490 * L.s, L.H - 10 * L.s}, kZHud);
    h.HUDPlayerLevel->SetOpacity(204);
    h.HUDPlayerLevel->SetAnchorPoint({0.5f, 1.0f});
    const Vec2 star = L.Offset(h.HUDPlayerLevel->GetPosition(), 0, -32);
    h.HUDPlayerLevelStar = b.Picture("player_level_star.png", star, kZHud + 1);
    // Star and number share one point: the star starts there and runs right, the number ends there
    // and runs left. A longer level number therefore grows away from the star and needs no new
    // layout.
    h.HUDPlayerLevelStar->SetAnchorPoint({0.0f, 0.5f});
    h.HUDPlayerLevelLabel = b.Text("999", kOutlinedFont, star, kZHud + 1, 0.7f);
    h.HUDPlayerLevelLabel->SetAnchorPoint({1.0f, 0.5f});
}

// A "!" badge in a square at the top right of a button; hidden until there is news.
void BuildBadge(Builder& b, engine::Node* button, engine::Sprite*& square, engine::Label*& label) {
    // The references write straight into HudNodes, so every button passes its own pair of fields.
    // The button must already be in place, since its position is read once here and the badge
    // takes its spot from it.
    square = b.Hidden(b.Picture("hud_icon_square.png", b.L.Offset(button->GetPosition(), 60, 60), kZHud + 1));
    square->SetScale(0.8f);
    label = b.Hidden(b.Text("!", kFont, square->GetPosition(), kZHud + 2));
}

// Positions form a chain: the multiplayer button hangs 208 below the menu button, its war icons
// hang from it, and the rank texts hang from the bubble. Moving an early link in this code moves
// all that follow it, but the positions are read only while building.
void BuildCornerButtons(Builder& b, HudNodes& h) {
    const Layout& L = b.L;
    h.HUDCloseButton = b.Picture("ui_close.png", {140 * L.s + L.dX, 130 * L.s}, kZHud, HUD_TAG_CLOSE);
    h.HUDMenuButton = b.Picture(
        "hud_menu.png", {L.W - kButtonFromEdge * L.s - L.dX, L.H - kButtonFromEdge * L.s - L.dY}, kZHud, HUD_TAG_MENU);
    BuildBadge(b, h.HUDMenuButton, h.HUDMenuWarnSquare, h.HUDMenuWarnLabel);

    const Vec2 M = h.HUDMenuButton->GetPosition();
    h.HUDMultiplayerButton = b.Picture("hud_friends.png", {M.x, M.y - 208 * L.s}, kZHud, HUD_TAG_MULTIPLAYER);
    h.HUDMultiplayerButton->SetAnchorPoint({0.5f, 0.52f});
    BuildBadge(b, h.HUDMultiplayerButton, h.HUDMultiplayerWarnSquare, h.HUDMultiplayerWarnLabel);
    const Vec2 F = h.HUDMultiplayerButton->GetPosition();
    h.HUDWarPointsIcon = b.Picture("icon_war_point.png", L.Offset(F, -74, -84), kZHud + 1);
    h.HUDWarPointsIcon->SetScale(0.5f);
    h.HUDWarPointsLabel =
        b.Text("8.239K", kFont, {F.x + 18 * L.s, h.HUDWarPointsIcon->GetPosition().y}, kZHud + 1, 0.5f);
    h.HUDNoInternetIcon = b.Hidden(b.Picture("icon_no_internet_connection.png", L.Offset(F, -70, 70), kZHud + 1));

    h.HUDWarRankBubble = b.Hidden(b.Picture("hud_war_rank_bubble.png", L.Offset(F, -40, 20), kZHud + 1));
    // The anchor lies on the bottom edge, 79% of the way across, so scaling the bubble grows it up
    // from that point. The rank texts are offset up and to the left of it to land inside.
    h.HUDWarRankBubble->SetAnchorPoint({0.79f, 0.0f});
    h.HUDWarRankBubble->SetColor({204, 0, 140});
    const Vec2 bubble = h.HUDWarRankBubble->GetPosition();
    h.HUDWarRankTitleLabel = b.Hidden(b.Text("RANK", kFont, L.Offset(bubble, -150, 100), kZHud + 2, 0.5f));
    h.HUDWarRankLabel =
        b.Hidden(b.Text("759", kFont, L.Offset(h.HUDWarRankTitleLabel->GetPosition(), 0, -44), kZHud + 2, 0.6f));
    const Vec2 change = L.Offset(bubble, -30, 80);
    h.HUDWarRankChangeLabel = b.Hidden(b.Text("+210", kFont, change, kZHud + 2, 0.6f));
    h.HUDWarRankChangeLabel->SetColor(kRateUpColor);
    // The change text begins at the point where its arrow ends, so the pair stays joined whatever
    // the length of the number.
    h.HUDWarRankChangeLabel->SetAnchorPoint({0.0f, 0.5f});
    h.HUDWarRankChangeArrow = b.Hidden(b.Picture("hud_icon_arrow_up.png", change, kZHud + 2));
    h.HUDWarRankChangeArrow->SetColor(kRateUpColor);
    h.HUDWarRankChangeArrow->SetAnchorPoint({1.0f, 0.5f});
}

void BuildModeButtons(Builder& b, HudNodes& h) {
    const Layout& L = b.L;
    // The width of one button column. The extract button's centre is half a column in from the
    // right edge and the spawn button's one and a half, so they stand 208 units apart; the two
    // buttons at the top right use the same columns.
    const float a = 208 * L.s;
    const float bottom = kButtonFromEdge * L.s + L.dY;
    h.HUDSacrificeButton = b.Picture("hud_sacrifice.png", {102 * L.s + L.dX, bottom}, kZHud, HUD_TAG_SACRIFICE);
    h.HUDSacrificeButton->SetAnchorPoint({0.46f, 0.42f});
    h.HUDSpawnButton = b.Picture("hud_spawn.png", {L.W - 1.5f * a - L.dX, bottom}, kZHud, HUD_TAG_SPAWN);
    h.HUDSpawnButton->SetAnchorPoint({0.53f, 0.48f});
    h.HUDExtractButton = b.Picture("hud_extract.png", {L.W - 0.5f * a - L.dX, bottom}, kZHud, HUD_TAG_EXTRACT);

    // Half way up the screen, raised by 30 on tall screens.
    const float raidY = L.H / 2 + (L.IsTallScreen() ? 30.0f : 0.0f);
    h.HUDNextCommandoAttack = b.Hidden(b.Picture("hud_next_commando_attack.png", {kButtonFromEdge * L.s + L.dX, raidY},
                                                 kZHud, HUD_TAG_NEXT_COMMANDO_ATTACK));
    h.HUDNextCommandoAttackLabel =
        b.Hidden(b.Text("8h 59m", kFont, L.Offset(h.HUDNextCommandoAttack->GetPosition(), 0, -72), kZHud + 2, 0.4f));
    BuildBadge(b, h.HUDExtractButton, h.HUDExtractWarnSquare, h.HUDExtractWarnLabel);

    h.HUDRankUpButton =
        b.Picture("hud_rankup.png", {L.W - 1.5f * a - L.dX, L.H - kButtonFromEdge * L.s}, kZHud, HUD_TAG_RANK_UP);
    h.HUDRankUpButton->SetAnchorPoint({0.5f, 0.55f});
    h.HUDInfectionMapButton = b.Picture("hud_infectionmap.png", {L.W - 0.5f * a - L.dX, L.H - kButtonFromEdge * L.s},
                                        kZHud, HUD_TAG_INFECTION_MAP);
}

// The offer's parts are children of one group node that starts invisible, so showing the group
// shows them all. Their positions are measured from the group's own origin, and the numbers 84 to
// 88 order them among themselves: glows, dial, pointer, value backing, value.
void BuildTimeSkipOffer(Builder& parent, engine::Node& layer, HudNodes& h) {
    const Layout& L = parent.L;
    auto group = engine::Node::Make();
    group->SetPosition(L.C(368, 444));
    group->SetVisible(false);
    // The group is moved into the layer here, so from now on it is reached through the pointer
    // that Add returns.
    h.HUDTimeSkip = layer.Add(std::move(group), kZHud);

    // A second builder that adds to the group, while the one passed in adds to the layer.
    Builder b(*h.HUDTimeSkip, L);
    h.HUDTimeSkipDial = b.Picture("hud_timeskip.png", {0, 0}, 85);
    // The pivot shared by the pointer and both glows, a little below the dial's centre.
    const Vec2 pointer{0, -8 * L.s};
    h.HUDTimeSkipPointer = b.Picture("hud_timeskip_pointer.png", pointer, 86);
    h.HUDTimeSkipPointer->SetAnchorPoint({0.5f, 0.19f});
    Spin(h.HUDTimeSkipPointer, 0.7f);
    h.HUDTimeSkipGlow = b.Picture(kGlow, pointer, 84);
    h.HUDTimeSkipGlow->SetScale(0.28f);
    Spin(h.HUDTimeSkipGlow, 4.0f);
    h.HUDTimeSkipGlow2 = b.Picture(kGlow, pointer, 84);
    h.HUDTimeSkipGlow2->SetScale(0.25f);
    h.HUDTimeSkipGlow2->SetRotation(22.5f);
    // The same speed as the first glow, so the 22.5 degrees between them stay constant as they
    // turn.
    Spin(h.HUDTimeSkipGlow2, 4.0f);
    h.HUDTimeSkipVideoIcon = b.Picture("btn_icon_videoad.png", {54 * L.s, 60 * L.s}, 86);
    h.HUDTimeSkipVideoIcon->SetScale(0.7f);
    h.HUDTimeSkipValueBack = b.Box(200 * L.s, 44 * L.s, L.Offset(pointer, 0, -40), 87, Color3B::Black(), 200);
    h.HUDTimeSkipValueLabel = b.Text("3.26aa", kFont, h.HUDTimeSkipValueBack->GetPosition(), 88, 0.5f);
    h.HUDTimeSkipValueLabel->SetAnchorPoint({0.0f, 0.5f});
    h.HUDTimeSkipVirusIcon = b.Picture("hud_stats_icon_virus.png", h.HUDTimeSkipValueBack->GetPosition(), 88);
    h.HUDTimeSkipVirusIcon->SetScale(0.5f);
    h.HUDTimeSkipVirusIcon->SetAnchorPoint({1.0f, 0.5f});
    // Jumps to 0.9 in no time, springs back to the resting 0.5 over 0.7 seconds and waits 1.5, a
    // round of 2.2 seconds. The end scale has to match the resting scale set above, or the icon
    // would settle at another size.
    h.HUDTimeSkipVirusIcon->Run(engine::RepeatForever(
        engine::Sequence(engine::ScaleTo(0.0f, 0.9f), engine::EaseElasticOut(engine::ScaleTo(0.7f, 0.5f), 0.3f),
                         engine::DelayTime(1.5f))));
    // Comes last because it measures the label, the icon and the backing, which must all exist
    // with their scales set.
    CentreTimeSkipValue(L, h);
}

// The title strip lies above the picture's centre and the status strip below it, with the message
// text in between. Depths rise from the box to the strips to the texts.
void BuildMessageBox(Builder& b, HudNodes& h) {
    const Layout& L = b.L;
    h.HUDMessage = b.Picture("hud_message.png", {L.W / 2, L.H - 200 * L.s}, kZMessage);
    const Vec2 M = h.HUDMessage->GetPosition();
    h.HUDMessageTitleBack = b.Picture("hud_message_text_bg.png", L.Offset(M, 0, 60), kZMessage + 1);
    h.HUDMessageTitleBack->SetColor({85, 68, 153});
    h.HUDMessageStatusBack = b.Picture("hud_message_text_bg.png", L.Offset(M, 0, -54), kZMessage + 1);
    h.HUDMessageStatusBack->SetColor({14, 8, 37});
    h.HUDMessageTitleLabel = b.Text("TITLE", kFont, h.HUDMessageTitleBack->GetPosition(), kZMessage + 2, 0.6f);

    constexpr float kTextScale = 0.45f;
    h.HUDMessageTextLabel = b.Text("message text", kFont, L.Offset(M, 0, 30), kZMessage + 2, kTextScale);
    h.HUDMessageTextLabel->SetAlignment(engine::TextAlign::Center);
    // The limit applies before the label is scaled, so the wanted 630 is divided by the text
    // scale: 630 / 0.45 is 1400, which shows as 630.
    h.HUDMessageTextLabel->SetMaxLineWidth(630 * L.s / kTextScale);
    // Anchored at the top, so extra lines grow downward and never push up into the title.
    h.HUDMessageTextLabel->SetAnchorPoint({0.5f, 1.0f});
    h.HUDMessageTextLabel->SetColor(Color3B::Black());
    h.HUDMessageStatusLabel = b.Text("status text like -50% production", kFont, h.HUDMessageStatusBack->GetPosition(),
                                     kZMessage + 2, kTextScale);
    h.HUDMessageStatusLabel->SetColor({152, 252, 39});
}

// These hints have no group node: every piece is hidden on its own, so whoever shows a hint must
// reveal each of its pieces and hide them again afterwards.
void BuildHints(Builder& b, HudNodes& h) {
    const Layout& L = b.L;
    h.ScreenDim = b.Hidden(b.Box(L.W, L.H, {0, 0}, kZScreenDim, {9, 6, 25}, 102));
    // With the corner anchor at the origin, a box of the screen's size covers the screen exactly.
    // Opacity 102 of 255 dims it by 40%.
    h.ScreenDim->SetAnchorPoint({0, 0});

    const Vec2 top{L.W / 2, L.H - 200 * L.s};
    h.HUDCollectBonusFrame = b.Hidden(b.Box(1000 * L.s, 90 * L.s, top, kZHud, kHintBackColor, kHintBackOpacity));
    // The bar starts 485 left of the centre and the frame 500, a margin of 15, the same as above
    // and below it (90 against 60 high). The left anchor set next keeps that end in place when the
    // bar shrinks.
    h.HUDCollectBonusBar = b.Hidden(
        b.Box(kCollectBonusBarWidth * L.s, 60 * L.s, {top.x - 485 * L.s, top.y}, kZHud + 1, {200, 0, 249}, 172));
    h.HUDCollectBonusBar->SetAnchorPoint({0.0f, 0.5f});
    h.HUDCollectBonusLabel = b.Hidden(b.Text("Collect quickly for X2 viruses!", kFont, top, kZHud + 2, 0.7f));

    const Vec2 centre{L.W / 2, L.H / 2};
    h.HUDCollectGlow = b.Hidden(b.Picture(kGlow, centre, kZHud));
    h.HUDCollectHintGlow = b.Hidden(b.Picture(kGlow, centre, kZHud));
    h.HUDCollectHintBack =
        b.Hidden(b.Box(800 * L.s, 90 * L.s, L.Offset(centre, 0, 200), kZHud + 1, kHintBackColor, kHintBackOpacity));
    h.HUDCollectHintLabel =
        b.Hidden(b.Text("Tap or swipe to collect!", kFont, h.HUDCollectHintBack->GetPosition(), kZHud + 2, 0.7f));
    h.HUDCollectAmountLabel = b.Hidden(b.Text("13.6aa", kFont, L.Offset(centre, 0, -32), kZHud + 1));
    h.HUDCollectAmountLabel->SetColor({15, 233, 197});
    h.HUDCollectVirusIcon = b.Hidden(b.Picture("icon_virus.png", centre, kZHud + 1));
    // Anchored at the bottom, the icon stands on the screen's centre, above the amount, which is
    // placed 32 below it.
    h.HUDCollectVirusIcon->SetAnchorPoint({0.5f, 0.0f});

    // The same place and size as the bonus frame, so the two cover each other if both are shown.
    h.HUDSacrificeHintBack = b.Hidden(b.Box(1000 * L.s, 90 * L.s, top, kZHud, kHintBackColor, kHintBackOpacity));
    h.HUDSacrificeHintLabel = b.Hidden(b.Text("Swipe to sacrifice your zombies!", kFont, top, kZHud + 2, 0.7f));
    h.HUDSacrificeHintLabel->SetColor({204, 231, 160});
}

// Where BuildRewardPopup stores what it makes. The members are references to the pointer fields of
// HudNodes, so one function can fill either popup's fields directly, and the object is needed only
// during the call.
struct RewardPopup {
    engine::Node*& group;
    engine::Sprite*& glow;
    engine::Sprite*& glow2;
    engine::Sprite*& icon;
    engine::Label*& label;
};

// Builds one popup as an invisible group at `at`, with two glows behind an icon and the label 70
// below it. The children are visible themselves, so switching the group is enough to show or hide
// the popup.
void BuildRewardPopup(engine::Node& layer, const Layout& L, Vec2 at, const char* iconName, Color3B glowColour,
                      float iconScale, const RewardPopup& out) {
    auto group = engine::Node::Make();
    group->SetPosition(at);
    group->SetVisible(false);
    out.group = layer.Add(std::move(group), kZHud);
    // Children go under the new group, so {0, 0} below means the group's centre and not the
    // screen's corner.
    Builder b(*out.group, L);
    out.glow = b.Picture(kGlow, {0, 0}, kZHud);
    out.glow->SetScale(0.5f);
    out.glow->SetColor(glowColour);
    out.glow2 = b.Picture(kGlow, {0, 0}, kZHud);
    out.glow2->SetScale(0.4f);
    out.glow2->SetRotation(22.5f);
    out.glow2->SetColor(glowColour);
    out.icon = b.Picture(iconName, {0, 0}, kZHud + 1);
    out.icon->SetScale(iconScale);
    out.label = b.Text("+0", kFont, {0, -70 * L.s}, kZHud + 1, 0.8f);
}

// The selector takes its height from the spawn button, so BuildModeButtons must have run before
// it; otherwise the pointer read here is not yet set.
void BuildSpawnMultiplier(Builder& b, HudNodes& h) {
    const Layout& L = b.L;
    h.HUDSpawnMultiplierBack = b.Hidden(b.Picture(
        "hud_spawn_mod_back.png", {L.W / 2 + 770 * L.s, h.HUDSpawnButton->GetPosition().y - 30 * L.s}, kZHud));
    const Vec2 K = h.HUDSpawnMultiplierBack->GetPosition();
    h.HUDSpawnMultiplierFront = b.Hidden(b.Picture("hud_spawn_mod_front.png", L.Offset(K, 0, 2), kZHud + 1));
    constexpr std::array<const char*, 4> kTexts{"x1", "x10", "x50", "Max"};
    // Four columns 94 apart and symmetric about the backing's centre. The two arrays run in
    // parallel, and a text's index is also its index in HUDSpawnMultiplierLabels, so the order of
    // the choices must stay the same in all three.
    constexpr std::array<float, 4> kOffsets{-141, -47, 47, 141};
    for (std::size_t i = 0; i < kTexts.size(); ++i)
        h.HUDSpawnMultiplierLabels[i] =
            b.Hidden(b.Text(kTexts[i], kFont, L.Offset(K, kOffsets[i], 0), kZHud + 2, 0.55f));
}

engine::Menu* AddHiddenMenu(engine::Node& layer) {
    auto menu = engine::Menu::Create();
    // With the menu at the origin, its buttons can be placed in the layer's own coordinates, as
    // the plot positions are.
    menu->SetPosition(0, 0);
    menu->SetVisible(false);
    return layer.Add(std::move(menu), kZHud);
}

// Every plot gets a level-up and a revive button on the same spot, 40 below the plot's position.
// They live in two separate menus, so either kind can be shown or hidden for all plots at once.
void BuildPlotButtons(engine::Node& layer, const Layout& L, const HudCallbacks& callbacks, HudNodes& h) {
    h.LevelUpMenu = AddHiddenMenu(layer);
    h.ReviveMenu = AddHiddenMenu(layer);
    // The lambdas hold their own copy of the callbacks, because the buttons go on calling them
    // long after this function has returned.
    const auto activated = [callbacks](engine::MenuItem* item) { callbacks.activated(item); };
    const auto pressed = [callbacks](engine::MenuItem* item) { callbacks.pressed(item); };
    const auto released = [callbacks](engine::MenuItem* item) { callbacks.released(item); };
    for (int i = 0; i < kPlotCount; ++i) {
        const Vec2 at = L.Offset(L.ZombiePlotPosition(i), 0, -40);

        auto levelUp = MyMenuItem::create(engine::Sprite::Create("btn_levelup_normal.png"),
                                          engine::Sprite::Create("btn_levelup_selected.png"),
                                          engine::Sprite::Create("btn_levelup_disabled.png"), activated);
        // The level-up button alone asks for repeated events while held, so one press can activate
        // it many times; it is also the only one that reports its release.
        levelUp->SetEnableRepeatedEventsOnTapAndHold(true);
        levelUp->CreateLabelBMFont("", kFont);
        levelUp->SetLabelScale(0.6f);
        levelUp->SetLabelDeltaPosition({20 * L.s, 4 * L.s});
        levelUp->SetLabelSelectedDeltaPosition({0, -8 * L.s});
        levelUp->SetOnPressedCallback(pressed);
        levelUp->SetOnReleasedCallback(released);
        levelUp->SetPosition(at);
        // The tag carries the plot number: plot 3 gets HUD_TAG_LEVEL_UP_FIRST + 3, and subtracting
        // the first tag gives the plot back. Both tag ranges need kPlotCount free values in a row.
        h.LevelUpButtons[i] = h.LevelUpMenu->Add(std::move(levelUp), 0, HUD_TAG_LEVEL_UP_FIRST + i);

        // The empty node stands in the place of the disabled picture, which this button does not
        // have.
        auto revive = MyMenuItem::create(engine::Sprite::Create("btn4_normal.png"),
                                         engine::Sprite::Create("btn4_selected.png"), engine::NodePtr{}, activated);
        revive->CreateLabelBMFont("Revive?", kOutlinedFont);
        revive->SetLabelScale(0.5f);
        revive->SetLabelDeltaPosition({0, 4 * L.s});
        revive->SetLabelSelectedDeltaPosition({0, -5 * L.s});
        revive->SetOnPressedCallback(pressed);
        revive->SetPosition(at);
        h.ReviveButtons[i] = h.ReviveMenu->Add(std::move(revive), 0, HUD_TAG_REVIVE_FIRST + i);
    }
}

}  // namespace

// The offer's value and its virus icon stand centred as a pair over their backing.
void CentreTimeSkipValue(const Layout& L, HudNodes& h) {
    // The label is anchored at its left edge and the icon at its right, so they are set at the two
    // ends of their joint width. With s = 1, a label 96 wide and an icon 40 wide, the total is 96
    // + 4 + 40 = 140: the label starts 70 left of the centre, the icon ends 70 right of it, and 4
    // stay free between them. Call this again whenever the value's text changes, since the widths
    // are measured now.
    const Vec2 back = h.HUDTimeSkipValueBack->GetPosition();
    const float labelWidth =
        h.HUDTimeSkipValueLabel->GetContentSize().width * h.HUDTimeSkipValueLabel->GetScaleX() + 4 * L.s;
    const float iconWidth = h.HUDTimeSkipVirusIcon->GetContentSize().width * h.HUDTimeSkipVirusIcon->GetScaleX();
    const float total = labelWidth + iconWidth;
    h.HUDTimeSkipValueLabel->SetPosition(back.x - total / 2, back.y);
    h.HUDTimeSkipVirusIcon->SetPosition(back.x + total / 2, back.y);
    // Only the width is replaced, so the backing keeps its height. The extra 20 leaves 10 on each
    // side of the pair, making 160 in the example above.
    engine::Rect rect = h.HUDTimeSkipValueBack->GetTextureRect();
    rect.size.width = total + 20 * L.s;
    h.HUDTimeSkipValueBack->SetTextureRect(rect);
}

// All plain builders share one Builder on the layer; the popups and the plot buttons take the
// layer itself because they add nodes of their own to it.
void BuildHud(engine::Node& layer, const Layout& L, const HudCallbacks& callbacks, HudNodes& h) {
    Builder b(layer, L);
    BuildStatsPanel(b, h);
    BuildLevelBar(b, h);
    BuildCornerButtons(b, h);
    BuildModeButtons(b, h);
    BuildTimeSkipOffer(b, layer, h);
    BuildMessageBox(b, h);
    BuildHints(b, h);
    // The braces fill RewardPopup in its member order. Both glows have the same type, so swapping
    // them would still compile and give each the other's scale and angle.
    BuildRewardPopup(
        layer, L, {L.W / 2, L.H / 2}, "icon_cells.png", {255, 141, 244}, 1.0f,
        {h.HUDCellsReward, h.HUDCellsRewardGlow, h.HUDCellsRewardGlow2, h.HUDCellsRewardIcon, h.HUDCellsRewardLabel});
    // 220 above the back plot.
    BuildRewardPopup(
        layer, L, L.Offset(L.ZombiePlotPosition(8), 0, 220), "hud_stats_icon_head.png", {106, 197, 25}, 1.1f,
        {h.HUDHeadsReward, h.HUDHeadsRewardGlow, h.HUDHeadsRewardGlow2, h.HUDHeadsRewardIcon, h.HUDHeadsRewardLabel});
    // Needs the spawn button from BuildModeButtons.
    BuildSpawnMultiplier(b, h);
    BuildPlotButtons(layer, L, callbacks, h);
}

}  // namespace hud
