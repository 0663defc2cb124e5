#include "engine/core/unfinished_save.h"

#include "base/document_limits.h"
#include "base/errors.h"
#include "base/files.h"
#include "engine/core/log.h"

namespace Engine {

namespace {

namespace Files = Base::Files;

/// Whether the copy holds a save that this version made with what the copies held, one too large to be a
/// save being none. A save that an earlier version marked as made alone lacks what they held, and this copy.
bool IsOwnSave(const std::string& path) {
    try {
        bool isAlone = false;
        return Files::Exists(path) &&
               static_cast<std::uintmax_t>(Files::Size(path)) <= Base::MAX_DOCUMENT_BYTES &&
               Files::GenerationOf(path, Files::ReadBytes(path), &isAlone) && !isAlone;
    } catch (const Base::IoError&) {
        // What cannot be read is the kept file's to say.
        return false;
    }
}

/// Why it stays, if it cannot be removed.
std::optional<std::string> Remove(const std::string& temp) {
    try {
        Files::Delete(temp);
    } catch (const Base::IoError& error) {
        return error.what();
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> TakeUnfinishedSave(const KeptFile& file, const std::string& temp,
                                              const KeptFile::Check& check) {
    if (!Files::Exists(temp)) {
        return std::nullopt;
    }
    const std::string& current = file.Path();
    std::string why;
    std::string text;
    try {
        // No save is that large, and its bytes read whole would fill the memory before any check.
        if (static_cast<std::uintmax_t>(Files::Size(temp)) > Base::MAX_DOCUMENT_BYTES) {
            why = "it is larger than " + std::to_string(Base::MAX_DOCUMENT_BYTES) + " bytes";
        } else {
            text = Base::TextOf(Files::ReadBytes(temp));
        }
    } catch (const Base::IoError& error) {
        // The file is read with it, and nothing is joined into it until it can be read.
        Log::Warning(temp + " cannot be read, and stays where it is (" + error.what() + "); " + current +
                     " waits for it.");
        return file.ReadBeside(temp);
    }
    if (why.empty()) {
        try {
            check(text);
        } catch (const std::exception& error) {
            why = error.what();
        }
    }
    // This version removes such a copy once its own save is whole, so a file that carries a save's number is
    // newer, whatever the clock says.
    if (why.empty() && IsOwnSave(current)) {
        why = "it is older than " + current + ", which this version saved";
    }
    if (!why.empty()) {
        const std::optional<std::string> stays = Remove(temp);
        Log::Warning(temp + ", a save that was never finished, is not used (" + why + "), and " +
                     (stays ? "stays, as it cannot be removed (" + *stays + ")" : "is removed") + "; " +
                     current + " is used.");
        return std::nullopt;
    }
    const bool hadCurrent = Files::Exists(current);
    std::optional<std::string> taken = file.ReadBeside(temp);
    if (Files::Exists(temp)) {
        Log::Warning(temp + " holds the last save, which a stop kept from its place, and stays until every " +
                     "copy of " + current + " can be read to take it.");
    } else {
        Log::Warning(temp + " holds the last save, which a stop kept from its place, and takes it; " +
                     current + (hadCurrent ? " held an older one." : " was missing."));
    }
    return taken;
}

}  // namespace Engine
