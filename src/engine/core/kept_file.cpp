#include "engine/core/kept_file.h"

#include "base/errors.h"
#include "base/files.h"
#include "engine/core/log.h"

namespace Engine {

namespace {

namespace Files = Base::Files;

std::string BackupOf(const std::string& path) {
    const std::string extension = Base::Path::Extension(path);
    return path.substr(0, path.size() - extension.size()) + "_bak" + extension;
}

/// What one copy holds: its text when it is whole, why not when it is damaged, and neither when it is
/// missing.
struct Copy {
    std::optional<std::string> text;
    std::string damage;
};

}  // namespace

KeptFile::KeptFile(std::string path, Check check)
    : _path(std::move(path)), _backupPath(BackupOf(_path)), _check(std::move(check)) {}

KeptFile::KeptFile(std::string path, std::string backupPath, Check check)
    : _path(std::move(path)), _backupPath(std::move(backupPath)), _check(std::move(check)) {}

bool KeptFile::Exists() const {
    return Files::Exists(_path) || Files::Exists(_backupPath);
}

std::optional<std::string> KeptFile::Read() const {
    const auto look = [&](const std::string& path) -> Copy {
        if (!Files::Exists(path)) {
            return {};
        }
        try {
            std::string text = Base::TextOf(Files::ReadBytes(path));
            std::string damage = Damage(text);
            return damage.empty() ? Copy{std::move(text), {}} : Copy{{}, std::move(damage)};
        } catch (const Base::IoError& error) {
            return {{}, error.what()};
        }
    };
    const Copy file = look(_path);
    const Copy twin = look(_backupPath);
    if (file.text) {
        const bool isTwinInTheWay =
            !twin.damage.empty() && !SetAside(_backupPath, twin.damage, "; " + _path + " is used");
        if (twin.text != file.text && !isTwinInTheWay) {
            Repair(_backupPath, *file.text);
        }
        return file.text;
    }
    if (twin.text) {
        if (file.damage.empty()) {
            Log::Warning(_path + " is missing, and its copy " + _backupPath + " is used instead.");
            Repair(_path, *twin.text);
        } else if (SetAside(_path, file.damage, "; its copy " + _backupPath + " is used instead")) {
            Repair(_path, *twin.text);
        }
        return twin.text;
    }
    if (!file.damage.empty() || !twin.damage.empty()) {
        // Nothing good is left, so the loss is an error. The damaged bytes are kept for whoever can mend
        // them.
        for (const auto& [path, copy] : {std::pair{&_path, &file}, std::pair{&_backupPath, &twin}}) {
            if (!copy->damage.empty()) {
                try {
                    Log::Error(*path + " is damaged (" + copy->damage + "), and was set aside as " +
                               Files::SetAside(*path) + "; no good copy is left.");
                } catch (const Base::IoError& error) {
                    Log::Error(*path + " is damaged (" + copy->damage +
                               "), no good copy is left, and it cannot be set aside: " + error.what());
                }
            }
        }
    }
    return std::nullopt;
}

void KeptFile::Write(Base::ByteView contents) const {
    for (const std::string* copy : {&_path, &_backupPath}) {
        if (Files::Exists(*copy)) {
            std::string damage;
            try {
                damage = Damage(Base::TextOf(Files::ReadBytes(*copy)));
            } catch (const Base::IoError& error) {
                damage = error.what();
            }
            if (!damage.empty()) {
                // Throws when it cannot: the damaged bytes must not be written over.
                const std::string target = Files::SetAside(*copy);
                Log::Warning(*copy + " is damaged (" + damage + "), and was set aside as " + target +
                             " before the new save.");
            }
        }
        Files::WriteAtomically(*copy, contents);
    }
}

void KeptFile::Delete() const {
    Files::Delete(_path);
    Files::Delete(_backupPath);
}

std::string KeptFile::Damage(const std::string& text) const {
    try {
        _check(text);
        return {};
    } catch (const std::exception& error) {
        const std::string why = error.what();
        return why.empty() ? "unreadable" : why;
    }
}

bool KeptFile::SetAside(const std::string& copy, const std::string& why, const std::string& what) const {
    try {
        const std::string target = Files::SetAside(copy);
        Log::Warning(copy + " is damaged (" + why + "), and was set aside as " + target + what + ".");
        return true;
    } catch (const Base::IoError& error) {
        Log::Warning(copy + " is damaged (" + why + "), and cannot be set aside (" + error.what() + ")" +
                     what + ".");
        return false;
    }
}

void KeptFile::Repair(const std::string& copy, const std::string& text) const {
    try {
        Files::WriteAtomically(copy, text);
    } catch (const Base::IoError& error) {
        Log::Warning(copy + " could not be written anew, and stays as it is: " + std::string(error.what()));
    }
}

}  // namespace Engine
