// squishlab: the game. Runs headless for scripted runs and checks; the
// window arrives with the renderer. Everything here is argument handling:
// the game itself lives in the engine and the scenes.
#include "app/run_options.h"

int main(int argc, char** argv) {
    return sl::app::run(argc, argv);
}
