#pragma once

#include <string>
#include <vector>

#include "engine/core/application.h"

namespace Testing {

/// Notes the addresses that were opened and the texts that were copied.
struct FakeShell : Engine::IShell {
    void OpenUrl(const std::string& url) override { urls.push_back(url); }
    void SetClipboard(const std::string& text) override { copies.push_back(text); }

    std::vector<std::string> urls;
    std::vector<std::string> copies;
};

}  // namespace Testing
