// A game source that reaches past the runtime for curl: it must not compile (cmake/Layers.cmake).
#include <curl/curl.h>

int probe() {
    return curl_global_init(CURL_GLOBAL_DEFAULT);
}
