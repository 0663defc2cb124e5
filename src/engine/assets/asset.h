#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "base/object.h"

namespace Base {
template <class T>
class TypeBuilder;
}

namespace Engine {

/// Base of whatever `Resources` loads and `std::shared_ptr` shares: meshes, materials, clips, settings.
/// Code may also construct one.
class Asset : public virtual Base::Object {
public:
    /// The file's name without folder and extension, unless set.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /// Called when the name and the authored fields have been read. May throw to refuse them.
    virtual void HandleLoad() {}

private:
    std::string _name;
};

/// The contents of a ".txt" file.
class TextAsset : public Asset {
public:
    std::string text;
};

/// A broken asset; the message names the file, the object and the field.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
