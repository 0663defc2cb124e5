/*
 * Keeps plug-ins in chunks, one for each layer in use, sorted from the highest layer to the
 * lowest. Adding searches all chunks for the class, then finds or inserts the chunk of the
 * plug-in's layer; removing finds the plug-in first and drops a chunk that it has emptied. Chunks
 * are handed out as shared pointers to const, so their holders see later changes but can't make
 * any through them.
 */
#include "framework_ext/host/plugins_hub.h"

#include <algorithm>

#include "base/text.h"
#include "base/type.h"

namespace Modules::Quorin {

namespace {

std::type_index ClassOf(const IAppHostPlugin& plugin) {
    // On a reference to a polymorphic object, typeid gives the class of the object itself. A
    // plug-in is therefore not found under the name of its base class.
    return typeid(plugin);
}

}  // namespace

class AppHostPluginsHub::Chunk final : public IAppHostPluginsHubChunk {
public:
    explicit Chunk(AppHostLayer layer) : _layer(layer) {}

    AppHostLayer Layer() const override { return _layer; }
    int Count() const override { return static_cast<int>(_plugins.size()); }
    // Returns a copy, which the caller can walk while plug-ins are added or removed.
    std::vector<PluginPointer> Plugins() const override { return _plugins; }

    PluginPointer Get(std::type_index type) const override {
        const auto found = Find(type);
        return found == _plugins.end() ? nullptr : *found;
    }

    void Add(const PluginPointer& plugin) { _plugins.push_back(plugin); }

    /// This very instance.
    bool Remove(const PluginPointer& plugin) { return std::erase(_plugins, plugin) != 0; }

    /// The first plug-in of exactly this class.
    bool Remove(std::type_index type) {
        const auto found = Find(type);
        if (found == _plugins.end()) {
            return false;
        }
        _plugins.erase(found);
        return true;
    }

    template <class T>
    bool Remove() {
        return Remove(typeid(T));
    }

    void Clear() { _plugins.clear(); }

private:
    std::vector<PluginPointer>::const_iterator Find(std::type_index type) const {
        return std::ranges::find_if(_plugins,
                                    [&](const PluginPointer& plugin) { return ClassOf(*plugin) == type; });
    }

    AppHostLayer _layer;
    std::vector<PluginPointer> _plugins;
};

void AppHostPluginsHub::AddPlugin(const PluginPointer& plugin) {
    if (!plugin) {
        return;
    }
    // The search covers every layer, so a second instance is refused even if it reports another
    // layer.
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
    // The hub holds one plug-in per class at most, so comparing that one is enough; another
    // instance of the class gives false.
    return plugin && GetPlugin(ClassOf(*plugin)) == plugin;
}

bool AppHostPluginsHub::RemovePlugin(std::type_index type) {
    const PluginPointer plugin = GetPlugin(type);
    // The chunk is found by what Layer() returns now, so a plug-in must keep reporting the layer
    // it was added with; otherwise it isn't found and stays.
    return plugin && RemoveFromChunk(plugin->Layer(), [&](Chunk& chunk) { return chunk.Remove(type); });
}

bool AppHostPluginsHub::RemovePlugin(const PluginPointer& plugin) {
    return ContainsPlugin(plugin) &&
           RemoveFromChunk(plugin->Layer(), [&](Chunk& chunk) { return chunk.Remove(plugin); });
}

bool AppHostPluginsHub::RemoveFromChunk(AppHostLayer layer, const Base::Callback<bool(Chunk&)>& remove) {
    const auto found = std::ranges::find(_chunks, layer, &Chunk::Layer);
    if (found == _chunks.end() || !remove(**found)) {
        return false;
    }
    if ((*found)->Count() == 0) {
        _chunks.erase(found);
    }
    return true;
}

void AppHostPluginsHub::Clear() {
    // A chunk handed out before is left empty too: the host walks the chunks that it took at its start, one
    // layer after another over several frames, and must run none of a cleared hub's plug-ins from there, nor
    // keep them alive.
    for (const auto& chunk : _chunks) {
        chunk->Clear();
    }
    _chunks.clear();
}

std::vector<AppHostPluginsHub::ChunkPointer> AppHostPluginsHub::Chunks() const {
    return {_chunks.begin(), _chunks.end()};
}

AppHostPluginsHub::ChunkPointer AppHostPluginsHub::GetChunk(AppHostLayer layer) const {
    const auto found = std::ranges::find(_chunks, layer, &Chunk::Layer);
    return found == _chunks.end() ? nullptr : *found;
}

AppHostPluginsHub::Chunk& AppHostPluginsHub::ChunkFor(AppHostLayer layer) {
    // Relies on the descending order and keeps it. With layers 100, 10 and 0, a request for 90
    // stops at 10 and inserts before it, giving 100, 90, 10, 0; a request for 10 stops at the same
    // place and returns that chunk.
    const auto place = std::ranges::lower_bound(_chunks, layer, std::ranges::greater(), &Chunk::Layer);
    if (place != _chunks.end() && (*place)->Layer() == layer) {
        return **place;
    }
    return **_chunks.insert(place, std::make_shared<Chunk>(layer));
}

}  // namespace Modules::Quorin
