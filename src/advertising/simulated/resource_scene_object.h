#pragma once

#include <string>

#include "engine/assets/resources.h"

namespace Modules::Advertising {

/// A template, or its root's component `T`, that is loaded when it is first needed.
template <class T>
class ResourceAsset {
public:
    explicit ResourceAsset(std::string path) : _path(std::move(path)) {}

    /// Empty when there is no such template.
    const Engine::Ref<T>& Value() {
        if (!_asset) {
            _asset = Engine::Resources::LoadTemplate<T>(_path);
        }
        return _asset;
    }

private:
    std::string _path;
    Engine::Ref<T> _asset;
};

/// One live copy of a template, made again whenever the last has gone with its scene.
template <class T>
class ResourceSceneObject : public ResourceAsset<Engine::SceneObject> {
public:
    using ResourceAsset::ResourceAsset;

    Engine::Ref<T> Instance() {
        Instantiate();
        return _instance->template GetComponent<T>();
    }

    void Instantiate() {
        if (!_instance) {
            _instance = Engine::Instantiate(Value());
        }
    }

private:
    Engine::Ref<Engine::SceneObject> _instance;
};

}  // namespace Modules::Advertising
