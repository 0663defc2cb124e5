/*
 * Runs the game in a window, handing its engine to the window loop.
 */
#include "app/game_process.h"
#include "desktop/host/window_loop.h"

int main(int argumentCount, char** arguments) {
    return App::Run(App::Program::Game, argumentCount, arguments, [](App::GameProcess& game) {
        Desktop::RunWindowLoop(game.GetWindow(), game.GetRuntime());
    });
}
