#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/kept_file.h"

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

/// Declares a key whose value a run only adds to, or every key that begins with `key` when `isPrefix`: a
/// count, whole or not, or a flag that is 1 once set. What a run made while the file could not be read
/// counts from the defaults, and is joined with what the file holds once it can be: the counts are added,
/// and a flag set in either stays set; every other value is the stored one. For the whole process, before
/// the first read.
void DeclareGrowing(std::string key, Growing::Kind kind, bool isPrefix = false);
/// Whether the file is there, but what this run holds was made without it, from the defaults, until a save
/// has taken up what it holds.
bool IsHeldBack();

}  // namespace Engine::Prefs
