#include "framework/helpers/engine_helpers.h"

#include "base/errors.h"
#include "base/type.h"
#include "engine/core/log.h"

namespace Quorin::Helpers {

void TemplateHelper::AppendTo(const ObjectRef& parent, const ObjectRef& object, bool setLayer) {
    Engine::Transform& transform = object->GetTransform();
    transform.SetParent(parent->GetTransform());
    if (setLayer) {
        object->SetLayer(parent->Layer());
    }
    transform.SetLocalScale({1, 1, 1});
    transform.SetLocalPosition({0, 0, 0});
}

TemplateHelper::ObjectRef TemplateHelper::Instantiate(const ObjectRef& original, const ObjectRef& parent,
                                                      bool setLayer) {
    if (!original) {
        return {};
    }
    const ObjectRef copy = Engine::Instantiate(original);
    AppendTo(parent, copy, setLayer);
    return copy;
}

TemplateHelper::ObjectRef TemplateHelper::LoadTemplate(const std::string& path, const ObjectRef& parent,
                                                       bool setLayer) {
    const ObjectRef original = Engine::Resources::LoadTemplate(path);
    if (!original && Engine::Resources::LoadAsset(path)) {
        throw Base::InvalidCastError("The asset " + path + " is not a template.");
    }
    return Instantiate(original, parent, setLayer);
}

void SettingsAssetHelper::Detail::ReportLoad(std::type_index type, const std::string& path, bool isFound) {
    const std::string& name = Base::Type::Of(type).FullName();
    if (!isFound) {
        throw Base::FileNotFoundError(name + " not found at " + path);
    }
    Engine::Log::Info("An instance of " + name + " was loaded.");
}

}  // namespace Quorin::Helpers
