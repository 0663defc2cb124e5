#pragma once

namespace Desktop {

/// Stands in for the publishing partner's native SDK, without a network: logs the player in as a guest,
/// offers no ads, and shows the privacy pages itself. Its files are in "partner/" in the data folder: the
/// guest identity with a twin copy, and "cloud_log.jsonl" with one analytics record a line.
///
/// Call it once the engine runs and before the first scene: the plug-in looks for the SDK only once.
void InstallPartnerStandIn();

}  // namespace Desktop
