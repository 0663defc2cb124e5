/*
 * Reads commands from standard input line by line, has the driver carry out each on the running
 * game and prints its answer, flushed at once for a waiting reader.
 */
#include <unistd.h>

#include <iostream>

#include "app/driver.h"
#include "app/game_process.h"
#include "desktop/host/process.h"

namespace {

void Drive(App::GameProcess& game) {
    App::Driver driver(game.GetRuntime(), game.GetWindow());
    Desktop::LineReader input(STDIN_FILENO);
    for (std::string line; !driver.HasQuit() && !Desktop::WasAskedToStop() && input.Next(line);) {
        std::cout << driver.Execute(line) << std::endl;
    }
}

}  // namespace

int main(int argumentCount, char** arguments) {
    return App::Run(App::Program::Driver, argumentCount, arguments, Drive);
}
