// Stand-ins for what the HUD asks of the plots and the tutorial until those are built.
#include "mainscreen/main_layer.h"

bool MainLayer::IsZombiePlotBought(int) const { return false; }                                // TODO(plots)
int MainLayer::GetZombiePlotZombieCount(int) const { return 0; }                               // TODO(plots)
engine::BigNumber MainLayer::GetShownVirusesPerSec() const { return {}; }                      // TODO(plots)
void MainLayer::UpdateSpawnPriceInfo(int) {}                                                   // TODO(plots)
bool MainLayer::HasPlotZombies(int plot) const { return GetZombiePlotZombieCount(plot) > 0; }  // TODO(plots)
bool MainLayer::IsSomeZombiePlotRIP() const { return false; }                                  // TODO(plots)
void MainLayer::OnSpawnEvent(int) {}                                                           // TODO(plots)
engine::Vec2 MainLayer::GetZombiePlotPosition(int plot) const { return GetLayout().ZombiePlotPosition(plot); }

void MainLayer::SetupTutorialStep(bool, bool) {}         // TODO(tutorial)
void MainLayer::ShowTutorialProgress() {}                // TODO(tutorial)
void MainLayer::ShowTutorialHand(engine::Vec2, bool) {}  // TODO(tutorial)
