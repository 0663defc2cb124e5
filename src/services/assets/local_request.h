#pragma once

#include <chrono>
#include <thread>

#include "engine/net/web_request.h"

namespace Modules::General {

/// Requests a local file, and blocks until that is done.
inline std::shared_ptr<Engine::WebRequest> RequestAndWait(const std::string& url, int pollMilliseconds = 1) {
    const auto request = Engine::WebRequest::Get(url);
    while (!request->IsDone()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMilliseconds));
    }
    return request;
}

}  // namespace Modules::General
