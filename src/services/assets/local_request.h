#pragma once

#include "engine/net/web_request.h"

namespace Modules::General {

/// Reads one of the game's own local files inside the call.
inline std::shared_ptr<Engine::WebRequest> RequestAndWait(const std::string& url) {
    return Engine::WebRequest::GetNow(url);
}

}  // namespace Modules::General
