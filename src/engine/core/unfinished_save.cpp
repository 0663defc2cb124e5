#include "engine/core/unfinished_save.h"

#include "base/document_limits.h"
#include "base/errors.h"
#include "base/files.h"
#include "engine/core/log.h"

namespace Engine {

namespace {

namespace Files = Base::Files;

/// Whether the copy holds a save that this version made with what the copies held, one too large to be a
/// save being none. A save made alone, while they could not be read, lacks what they hold, and this copy too.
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
    std::string text;
    std::string why;
    try {
        // No save is that large, and its bytes read whole would fill the memory before any check.
        if (static_cast<std::uintmax_t>(Files::Size(temp)) > Base::MAX_DOCUMENT_BYTES) {
            why = "it is larger than " + std::to_string(Base::MAX_DOCUMENT_BYTES) + " bytes";
        } else {
            text = Base::TextOf(Files::ReadBytes(temp));
        }
    } catch (const Base::IoError& error) {
        Log::Warning(temp + " cannot be read, and stays where it is (" + error.what() + "); " + current +
                     " is used.");
        return std::nullopt;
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
    // What a run saved while the copies could not be read is progress since this save, which it lacks.
    const std::optional<std::string> alone = file.SaveMadeAlone();
    try {
        // Read first, so that a copy that cannot be read does not hold back the save that is newer than it.
        file.Read();
        // While no copy can be read, what the caller goes on with is made without them, and what a save of
        // it adds to them once they can be read again counts from nothing. This copy holds their progress
        // and more, and is no such save: it waits for a launch that can read them.
        if (file.IsHeldBack()) {
            Log::Warning(temp + " holds the last save, which a stop kept from its place, and stays, as " +
                         current + " cannot be read to take it.");
            return std::nullopt;
        }
        if (alone) {
            text = file.Join(text, *alone);
        }
        if (!file.Write(text)) {
            Log::Warning(temp + " holds the last save, which a stop kept from its place, and is used; it " +
                         "stays, as neither copy can be read to take its place.");
            return text;
        }
    } catch (const Base::IoError& error) {
        Log::Warning(temp + " holds the last save, which a stop kept from its place, and is used; it " +
                     "cannot take that place (" + error.what() + ").");
        return text;
    }
    Log::Warning(temp + " holds the last save, which a stop kept from its place, and takes it; " + current +
                 (hadCurrent ? " held an older one." : " was missing."));
    if (const std::optional<std::string> stays = Remove(temp)) {
        Log::Warning(temp + " stays, older than the save beside it: " + *stays);
    }
    return text;
}

}  // namespace Engine
