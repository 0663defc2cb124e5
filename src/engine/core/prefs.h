#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The stored preferences: one integer, float or text under each key. A write can be read at once, and
/// reaches the disk at `Save`, at a pause and at quit. A value of another kind reads as the default. The
/// file, "preferences.json", has a twin that holds the same last save, and either brings back the other. A
/// value in the file that its section cannot hold, such as a later version may write, is left out and logged
/// once, and each save writes it back as it was, until its key is set or deleted.
namespace Engine::Prefs {

std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, std::int32_t value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

/// The file, for messages.
std::string FilePath();

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

/// Replaces both copies, one after the other, if anything changed. A failure is logged, and leaves whole
/// copies.
bool Save();

}  // namespace Engine::Prefs
