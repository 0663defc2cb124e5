#pragma once

#include <string>

#include "engine/core/runtime.h"

namespace App {

/// Gives the engine the game's name, identifier and version.
void DescribeProduct(Engine::RuntimeOptions& options);

void RegisterTypes();

/// Stores a language as the player's choice, as if it had been picked in the game.
void ChooseLanguage(const std::string& code);

/// On an engine that has just started: installs the platform's services, runs every library's start-up hook
/// and loads the first scene. Throws when an asset that the game cannot do without is missing.
void StartGame();

}  // namespace App
