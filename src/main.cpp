#include "console/console.h"
#include "console/platform.h"
#include "game/game_loop.h"

#include <cstdio>
#include <new>

int main() {
    const pendu::platform::StandardStreams standard = pendu::platform::openStandardStreams();
    pendu::Console console(standard.in, standard.out, standard.screen);
    try {
        pendu::GameLoop(console);
    } catch (const std::bad_alloc&) {
        console.finish();
        std::fputs("pendu: le mot est trop long pour la memoire disponible\n", stderr);
        return 1;
    }
    console.finish();
    return 0;
}
