#include "console/console.h"
#include "console/platform.h"
#include "game/game_loop.h"

#include <cstdio>
#include <iostream>
#include <new>

int main() {
    const pendu::platform::StandardScreen screen = pendu::platform::prepareStandardStreams();
    pendu::Console console(std::cin, std::cout, screen.kind, screen.nativeHandle);
    try {
        pendu::GameLoop(console);
    } catch (const std::bad_alloc&) {
        console.finish();
        std::fputs("pendu: mot trop long pour la memoire disponible\n", stderr);
        return 1;
    }
    console.finish();
    return 0;
}
