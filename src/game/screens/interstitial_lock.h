#pragma once

#include <string>

namespace Kelvary {

/// Keeps interstitials away from a dialog. Without an advertising manager these do nothing.
void LockInterstitials(const std::string& reason);
void UnlockInterstitials(const std::string& reason);

}  // namespace Kelvary
