// Stand-ins for what the side features ask of the pools until those are built.
#include "mainscreen/main_layer.h"

void MainLayer::AcquireZombox(bool, const std::string&) {}  // TODO(pools)
