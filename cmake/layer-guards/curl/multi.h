// Found instead of curl's header by the game and the desktop stand-ins (cmake/Layers.cmake).
#error "curl is private to the runtime's io back end: the game reaches the network through rt::UrlLoader"
