#pragma once

/// Lets the presentation toolkit reach the game's cameras, sounds, pictures and button gate, for this run.
void InstallPresentationHost();
