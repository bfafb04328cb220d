// The desktop runner of Pizza Chef: reads the development flags and runs the game (RunnerOptions, Runner).

#define SDL_MAIN_HANDLED
#include "Runner.h"
#include "RunnerOptions.h"

#include <SDL.h>

#include <exception>
#include <iostream>

// Exits with 2 for a refused command line, 0 for help, 1 after an exception, and otherwise with
// the runner's own code.
int main(int argc, char** argv) {
    // Required before SDL is initialised, since SDL_MAIN_HANDLED keeps SDL from supplying its own
    // main.
    SDL_SetMainReady();
    std::vector<std::string> args(argv + 1, argv + argc);
    pizza::RunnerOptions::Parsed parsed = pizza::RunnerOptions::parse(args);
    switch (parsed.outcome) {
    case pizza::RunnerOptions::Parsed::Outcome::Help:
        std::cout << pizza::RunnerOptions::usage();
        return 0;
    case pizza::RunnerOptions::Parsed::Outcome::Error:
        std::cerr << "pizza-chef: " << parsed.error << "\n" << pizza::RunnerOptions::usage();
        return 2;
    case pizza::RunnerOptions::Parsed::Outcome::Run:
        break;
    }
    int code = 1;
    try {
        // The runner lives inside the try block, so it is destroyed before SDL_Quit, even when run
        // throws.
        pizza::Runner runner(std::move(parsed.options));
        code = runner.run();
        runner.leaveArtToTheSystem();
    } catch (const std::exception& e) {
        std::cerr << "pizza-chef: " << e.what() << "\n";
    }
    SDL_Quit();
    return code;
}
