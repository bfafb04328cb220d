// Found instead of SDL's header by the game and the desktop stand-ins (cmake/Layers.cmake).
#error "SDL is private to the runtime's back ends: the game reaches the window, input and sound through rt::"
