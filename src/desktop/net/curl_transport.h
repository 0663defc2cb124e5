#pragma once

namespace Desktop {

/// Gives the engine's web requests HTTP and verified HTTPS, for this run.
void InstallWeb();

}  // namespace Desktop
