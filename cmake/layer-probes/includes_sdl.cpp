// A game source that reaches past the runtime for SDL: it must not compile (cmake/Layers.cmake).
#include <SDL.h>

int probe() {
    return SDL_Init(0);
}
