#include "framework_ext/host/plugins_hub.h"

#include <algorithm>

#include "base/text.h"
#include "base/type.h"

namespace Modules::Quorin {

namespace {

std::type_index ClassOf(const IAppHostPlugin& plugin) {
    return typeid(plugin);
}

}  // namespace

class AppHostPluginsHub::Chunk final : public IAppHostPluginsHubChunk {
public:
    explicit Chunk(AppHostLayer layer) : _layer(layer) {}

    AppHostLayer Layer() const override { return _layer; }
    int Count() const override { return static_cast<int>(_plugins.size()); }
    std::vector<PluginPointer> Plugins() const override { return _plugins; }

    PluginPointer Get(std::type_index type) const override {
        const auto found = std::ranges::find_if(
            _plugins, [&](const PluginPointer& plugin) { return ClassOf(*plugin) == type; });
        return found == _plugins.end() ? nullptr : *found;
    }

    void Add(const PluginPointer& plugin) { _plugins.push_back(plugin); }
    void Remove(const PluginPointer& plugin) { std::erase(_plugins, plugin); }

private:
    AppHostLayer _layer;
    std::vector<PluginPointer> _plugins;
};

void AppHostPluginsHub::AddPlugin(const PluginPointer& plugin) {
    if (!plugin) {
        return;
    }
    if (ContainsPlugin(ClassOf(*plugin))) {
        throw Base::InvalidOperationError(
            Base::Format("Failed to add plugin of type '{0}' because it already exists.",
                         Base::Type::Of(*plugin).FullName()));
    }
    ChunkFor(plugin->Layer()).Add(plugin);
}

PluginPointer AppHostPluginsHub::GetPlugin(std::type_index type) const {
    for (const auto& chunk : _chunks) {
        if (PluginPointer plugin = chunk->Get(type)) {
            return plugin;
        }
    }
    return nullptr;
}

bool AppHostPluginsHub::ContainsPlugin(const PluginPointer& plugin) const {
    return plugin && GetPlugin(ClassOf(*plugin)) == plugin;
}

bool AppHostPluginsHub::RemovePlugin(const PluginPointer& plugin) {
    if (!ContainsPlugin(plugin)) {
        return false;
    }
    for (const auto& chunk : _chunks) {
        chunk->Remove(plugin);
    }
    std::erase_if(_chunks, [](const auto& chunk) { return chunk->Count() == 0; });
    return true;
}

std::vector<AppHostPluginsHub::ChunkPointer> AppHostPluginsHub::Chunks() const {
    return {_chunks.begin(), _chunks.end()};
}

AppHostPluginsHub::ChunkPointer AppHostPluginsHub::GetChunk(AppHostLayer layer) const {
    const auto found = std::ranges::find(_chunks, layer, &Chunk::Layer);
    return found == _chunks.end() ? nullptr : *found;
}

AppHostPluginsHub::Chunk& AppHostPluginsHub::ChunkFor(AppHostLayer layer) {
    const auto place = std::ranges::lower_bound(_chunks, layer, std::ranges::greater(), &Chunk::Layer);
    if (place != _chunks.end() && (*place)->Layer() == layer) {
        return **place;
    }
    return **_chunks.insert(place, std::make_shared<Chunk>(layer));
}

}  // namespace Modules::Quorin
