#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "base/callback.h"
#include "base/task.h"
#include "framework_ext/host/app_host_layer.h"

namespace Modules::Quorin {

class IAppHost;
class IAppHostBuilder;

/// A unit of start-up work. All plug-ins of a layer are configured before the first of them runs.
class IAppHostPlugin : public virtual Base::Object {
public:
    virtual AppHostLayer Layer() const = 0;
    /// Called once, when the plug-in is added to a builder.
    virtual void Setup(IAppHostBuilder& builder) = 0;
    virtual Base::Task<> ConfigureAsync(IAppHost& host) = 0;
    virtual Base::Task<> RunAsync(IAppHost& host) = 0;
};

using PluginPointer = std::shared_ptr<IAppHostPlugin>;

/// The plug-ins of one layer, in the order they were added.
class IAppHostPluginsHubChunk : public virtual Base::Object {
public:
    virtual AppHostLayer Layer() const = 0;
    virtual int Count() const = 0;
    virtual PluginPointer Get(std::type_index type) const = 0;
    virtual std::vector<PluginPointer> Plugins() const = 0;

    template <class T>
    std::shared_ptr<T> Get() const {
        return std::dynamic_pointer_cast<T>(Get(typeid(T)));
    }
};

/// Holds at most one plug-in of each class. Classes are matched exactly, never by inheritance, and what is
/// not held is answered with null or false.
class AppHostPluginsHub {
public:
    using ChunkPointer = std::shared_ptr<const IAppHostPluginsHubChunk>;

    /// Ignores null, and throws for a class that is already held.
    void AddPlugin(const PluginPointer& plugin);

    PluginPointer GetPlugin(std::type_index type) const;
    bool ContainsPlugin(std::type_index type) const { return GetPlugin(type) != nullptr; }
    bool RemovePlugin(std::type_index type);

    /// These two mean this very instance.
    bool ContainsPlugin(const PluginPointer& plugin) const;
    bool RemovePlugin(const PluginPointer& plugin);

    template <class T>
    std::shared_ptr<T> GetPlugin() const {
        return std::dynamic_pointer_cast<T>(GetPlugin(typeid(T)));
    }

    template <class T>
    bool ContainsPlugin() const {
        return ContainsPlugin(typeid(T));
    }

    template <class T>
    bool RemovePlugin() {
        return RemovePlugin(typeid(T));
    }

    /// From the highest layer to the lowest; a layer without plug-ins has no chunk.
    std::vector<ChunkPointer> Chunks() const;
    ChunkPointer GetChunk(AppHostLayer layer) const;
    bool ContainsChunk(AppHostLayer layer) const { return GetChunk(layer) != nullptr; }

    void Clear();

private:
    class Chunk;

    Chunk& ChunkFor(AppHostLayer layer);
    /// Drops the chunk of the layer when the removal leaves it empty.
    bool RemoveFromChunk(AppHostLayer layer, const Base::Callback<bool(Chunk&)>& remove);

    std::vector<std::shared_ptr<Chunk>> _chunks;
};

}  // namespace Modules::Quorin
