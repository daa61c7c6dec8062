// The main screen's part in online play: the server sessions, the war and Facebook.
#include "mainscreen/main_layer.h"

// TODO(online): MPStartSession with an empty callback and the start mode, once the screen holds its server client.
void MainLayer::MPStartNewSession() {}
