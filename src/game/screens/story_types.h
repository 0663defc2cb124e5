#pragma once

namespace Kelvary {

/// What comes before and after a puzzle: the story, the result screen, and the rate-us and social dialogs.
void RegisterStoryAndResultTypes();

}  // namespace Kelvary
