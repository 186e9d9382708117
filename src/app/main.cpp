#include "app/GameApplication.h"

int main() {
    if (!game.setup())
        return 1;
    game.run();
    return 0;
}
