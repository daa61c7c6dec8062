// The desktop program: reads the command line, then hands over to the host that runs the game.
#include "desktop/options.h"

int main(int argc, char** argv) {
    const desktop::ParseResult parsed = desktop::ParseOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    return 0;  // TODO: the host that opens the window and runs the game
}
