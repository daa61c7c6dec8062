// What a plot shows: its pictures, colours, distances and the timing of its effects.
#pragma once

#include <array>
#include <string>

#include "engine/geometry.h"

namespace zombie_plot_look {

inline constexpr const char* kPicturePlot = "plot.png";
inline constexpr const char* kPictureForSale = "plot_next.png";
inline constexpr const char* kPictureExtract = "plot_extract.png";
inline constexpr const char* kPictureVirus = "icon_virus.png";
inline constexpr const char* kPictureVirusDisabled = "icon_virus_disabled.png";
inline constexpr const char* kPictureRIP = "plot_rip.png";
inline constexpr const char* kPictureBar = "empty_texture.png";
inline constexpr const char* kPictureWarPoint = "icon_war_point.png";
inline constexpr const char* kPictureGlow = "fx_readytocollect.png";
inline constexpr const char* kPictureHalfSphere = "fx_half_sphere.png";
inline constexpr const char* kPictureLight = "fx_light.png";
inline constexpr const char* kFont = "font_outlined.fnt";

inline constexpr engine::Color3B kWhite{255, 255, 255};
inline constexpr engine::Color3B kBlack{0, 0, 0};
inline constexpr engine::Color3B kLockedGrey{75, 75, 75};
inline constexpr engine::Color3B kRed{255, 0, 0};
inline constexpr engine::Color3B kProgressYellow{255, 228, 0};
inline constexpr engine::Color3B kLevelUpPink{255, 29, 185};
inline constexpr engine::Color3B kHealthGood{15, 233, 15};
inline constexpr engine::Color3B kHealthHalf{255, 228, 0};
inline constexpr engine::Color3B kHealthLow{233, 15, 15};
inline constexpr engine::Color3B kGlowGold{255, 199, 85};
inline constexpr engine::Color3B kCellsPink{255, 60, 242};
inline constexpr engine::Color3B kCocktailGreen{167, 248, 82};
inline constexpr engine::Color3B kReviveLight{255, 255, 200};
// The colours of the plot's particle bursts.
inline constexpr engine::Color3B kBurstRevive{255, 255, 200};
inline constexpr engine::Color3B kBurstCells{255, 91, 244};
inline constexpr engine::Color3B kBurstCocktail{167, 248, 82};
inline constexpr engine::Color3B kBurstTimeSkip{15, 233, 197};
inline constexpr engine::Color3B kSparkExtraction{145, 0, 255};

// Node layout, in design units before the scale-unit factor.
inline constexpr int kZPlot = 1;
inline constexpr int kZBarBack = 55;
inline constexpr int kZBarFill = 56;
inline constexpr int kZLabels = 57;
// The plots' texts lie in a layer of their own over all the plots' icons, so that the farm draws them in one
// batch of the font's page.
inline constexpr int kZTexts = 58;
inline constexpr int kZEffects = 23;
inline constexpr float kVirusIconBelowPlot = 66.0f;
inline constexpr float kPriceAbovePlot = 30.0f;
inline constexpr float kProgressBelowPlot = 50.0f;
inline constexpr float kBarWidth = 132.0f;
inline constexpr float kBarHeight = 26.0f;
inline constexpr float kBarFillWidth = 122.0f;
inline constexpr float kBarFillHeight = 18.0f;
inline constexpr float kBarHalfWidth = 61.0f;
inline constexpr float kStackBelowBar = 32.0f;
inline constexpr float kStackBelowLevelUp = 12.0f;
inline constexpr float kStackRightOfExtract = 20.0f;
inline constexpr float kLevelUpAbovePlot = 52.0f;
inline constexpr float kLevelUpBarWidth = 225.0f;
inline constexpr float kLevelUpBarHeight = 20.0f;
inline constexpr float kLevelUpBarInset = 6.0f;
inline constexpr float kLevelUpBarAbove = 26.0f;
inline constexpr float kExtractBelowPlot = 60.0f;
inline constexpr float kCellsIconLeftOfExtract = 86.0f;
inline constexpr float kHealthAbovePlot = 40.0f;
inline constexpr float kHealthIconAbove = 10.0f;
inline constexpr float kWarPointsAbovePlot = 100.0f;
inline constexpr float kFirstGlowScale = 0.18f;
inline constexpr float kSecondGlowScale = 0.16f;
inline constexpr float kSecondGlowRotation = 22.5f;
inline constexpr float kFigureBelowPlot = 10.0f;
inline constexpr float kLabelScale = 0.55f;
inline constexpr float kLabelPopScale = 0.75f;
inline constexpr float kBonusLabelAbovePlot = 150.0f;
inline constexpr float kCollectBonusAbovePlot = 160.0f;
inline constexpr float kSpawnCountAboveStack = 20.0f;

// Particles rise from the plot's height to this far above it.
inline constexpr float kParticleRise = 250.0f;
inline constexpr float kParticleInterval = 0.1f;
inline constexpr float kExtractionSparkInterval = 0.4f;

// Health bar states.
inline constexpr int kHealthFadingIn = 0;
inline constexpr int kHealthFadingOut = 1;
inline constexpr int kHealthShown = 2;
inline constexpr int kHealthHidden = 3;
inline constexpr float kHealthBarShowTime = 2.0f;

// Sacrifice and raids: blood and flesh thrown from a little above the plot.
inline constexpr float kBloodAbovePlot = 80.0f;
inline constexpr int kSacrificeBloodDrops = 21;
inline constexpr float kSacrificeFirstAngle = 70.0f;
inline constexpr float kSacrificeAngleStep = 2.0f;
inline constexpr float kSacrificeBloodSpeed = 1.5f;
inline constexpr std::array kFleshAngles{70.0f, 75.0f, 80.0f, 90.0f, 95.0f, 100.0f};
inline constexpr float kFleshScale = 2.0f;
inline constexpr int kRaidBloodDrops = 9;
inline constexpr float kRaidFirstAngle = 70.0f;
inline constexpr float kRaidAngleStep = 5.0f;
inline constexpr float kRaidBloodSpeed = 1.0f;
inline constexpr int kSacrificeScore = 5;
inline constexpr float kPetFeedTime = 3.0f;
inline constexpr int kDanceChancePercent = 24;
// A killed plot starts over for three hours of the farm's production.
inline constexpr int kStartOverProductionSeconds = 10800;

// The icon of a zombie kind: "icon_zombie01.png" for regular index 0, "icon_epic_zombie12.png" for epic index 11.
inline std::string ZombieIconName(int type, int index) {
    static constexpr std::array<const char*, 3> kPrefixes{"icon_zombie", "icon_animal_zombie", "icon_epic_zombie"};
    const char* prefix = kPrefixes[type >= 0 && type < 3 ? type : 0];
    const int number = index + 1;
    return std::string(prefix) + (index < 9 ? "0" : "") + std::to_string(number) + ".png";
}

}  // namespace zombie_plot_look
