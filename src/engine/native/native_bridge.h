#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "base/object.h"

namespace Engine {

class NativeObject;

/// What crosses the bridge; `std::monostate` is null, or no result.
using NativeValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                                 std::vector<std::string>, std::shared_ptr<NativeObject>>;
using NativeArguments = std::vector<NativeValue>;

/// An object or a class on the platform's side, reached by names. A class's methods and fields are its
/// static ones. Both defaults throw `Base::NotSupportedError`.
class NativeObject : public virtual Base::Object {
public:
    virtual NativeValue Call(const std::string& method, const NativeArguments& arguments);
    virtual NativeValue GetField(const std::string& field);
};

/// Implements a native interface on the game's side. The platform may `Call` it on any thread.
class NativeProxy : public NativeObject {
public:
    explicit NativeProxy(std::string interfaceName) : _interfaceName(std::move(interfaceName)) {}

    const std::string& InterfaceName() const { return _interfaceName; }

private:
    std::string _interfaceName;
};

/// The native classes of this run. The host registers them, or stand-ins for them, before the first scene.
namespace NativeBridge {

void RegisterClass(const std::string& name, std::shared_ptr<NativeObject> nativeClass);

/// Null when the platform has no such class.
std::shared_ptr<NativeObject> FindClass(const std::string& name);

/// Lets a thread other than the main one use the bridge for as long as it exists.
class ThreadAttachment {
public:
    ThreadAttachment();
    ThreadAttachment(const ThreadAttachment&) = delete;
    ThreadAttachment& operator=(const ThreadAttachment&) = delete;
    ~ThreadAttachment();

    static bool IsCurrentThreadAttached();
};

}  // namespace NativeBridge

}  // namespace Engine
