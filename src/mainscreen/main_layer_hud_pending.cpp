// Stand-ins for what the HUD asks of the plots and the tutorial until those are built.
#include "mainscreen/main_layer.h"

void MainLayer::SetupTutorialStep(bool, bool) {}         // TODO(tutorial)
void MainLayer::ShowTutorialProgress() {}                // TODO(tutorial)
void MainLayer::ShowTutorialHand(engine::Vec2, bool) {}  // TODO(tutorial)
