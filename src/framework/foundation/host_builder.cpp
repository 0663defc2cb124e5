#include "framework/foundation/host_builder.h"

#include <algorithm>

#include "base/errors.h"
#include "engine/core/log.h"
#include "framework/aop/foundation_join_points.h"
#include "framework/foundation/quorin_foundation.h"
#include "framework/helpers/validation.h"
#include "framework/storage/storages_manager.h"

namespace Quorin {

namespace {

template <class T>
void Append(std::vector<T>& list, const std::vector<T>& more) {
    list.insert(list.end(), more.begin(), more.end());
}

}  // namespace

QuorinHostBuilder::QuorinHostBuilder() {
    QuorinFoundation::Instance().RunStage1();
}

IQuorinHostBuilder& QuorinHostBuilder::AddPlugin(std::shared_ptr<IQuorinPlugin> plugin) {
    if (!plugin) {
        throw Base::ArgumentNullError("plugin");
    }
    if (std::ranges::find(*_plugins, plugin) != _plugins->end()) {
        throw Base::InvalidOperationError("Plugin '" + plugin->Name() + "' is already registered");
    }
    _plugins->push_back(std::move(plugin));
    return *this;
}

IQuorinHostBuilder& QuorinHostBuilder::Include(const Step& action) {
    action(*this);
    return *this;
}

IQuorinHostBuilder& QuorinHostBuilder::Include(const Predicate& predicate, const Step& action) {
    return predicate(*this) ? Include(action) : *this;
}

IQuorinHostBuilder& QuorinHostBuilder::AddAopJoinPoints(
    const AopParadigm::JoinPointDefinitions& definitions) {
    for (const auto& definition : definitions) {
        if (_joinPointIds.insert(definition->JoinPointId()).second) {
            _joinPoints.push_back(definition);
        }
    }
    return *this;
}

IQuorinHostBuilder& QuorinHostBuilder::AddAopLockedJoinPoints(
    const AopParadigm::JoinPointDefinitions& definitions) {
    Append(_lockedJoinPoints, definitions);
    return *this;
}

IQuorinHostBuilder& QuorinHostBuilder::AddAopAspects(const AopParadigm::Aspects& aspects) {
    Append(_aspects, aspects);
    return *this;
}

IQuorinHostBuilder& QuorinHostBuilder::AddStorages(const IO::Storages::StorageList& storages) {
    Append(_storages, storages);
    return *this;
}

IQuorinHostBuilder& QuorinHostBuilder::AddStorageFileDefinitions(
    const IO::Storages::FileDefinitionList& definitions) {
    Append(_fileDefs, definitions);
    return *this;
}

void QuorinHostBuilder::BuildAndRun() {
    AddAopLockedJoinPoints(Impl::AopParadigm::JoinPoints::Foundation::CreateDefinitions());
    CollectDeclarations();
    RegisterStorages();
    AopParadigm::AopManager::Instance().Initialize(_joinPoints, _lockedJoinPoints, _aspects);
    Validate();

    Engine::Log::Info(">>>>> VN QuorinFoundation.Instance.RunStage2();");
    QuorinFoundation::Instance().RunStage2();
    // By index: a plug-in may add another while it configures itself.
    for (std::size_t i = 0; i < _plugins->size(); ++i) {
        (*_plugins)[i]->Configure();
    }
    Engine::Log::Info(">>>>> VN ctx.RunNext()");
    std::make_shared<HostRunningContext>(_plugins)->RunNext();
}

void QuorinHostBuilder::CollectDeclarations() {
    Engine::Log::Info(">>>>> VN foreach (var plugin in _plugins)");
    for (std::size_t i = 0; i < _plugins->size(); ++i) {
        IQuorinPlugin* const plugin = (*_plugins)[i].get();
        if (auto* declarator = dynamic_cast<IAopJoinPointsDeclarator*>(plugin)) {
            Append(_joinPoints, declarator->GetAopJoinPoints());
            AddAopLockedJoinPoints(declarator->GetAopLockedJoinPoints());
        }
        if (auto* declarator = dynamic_cast<IStorageDeclarator*>(plugin)) {
            AddStorages(declarator->GetStorages());
            AddStorageFileDefinitions(declarator->GetStorageFileDefinitions());
        }
    }
    Engine::Log::Info(">>>>> VN foreach (var plugin in _plugins) End");
}

void QuorinHostBuilder::RegisterStorages() const {
    auto& manager = IO::StorageFiles::StoragesManager::Instance();
    for (const auto& storage : _storages) {
        manager.RegisterStorage(storage, false);
    }
    for (const auto& definition : _fileDefs) {
        manager.RegisterFileDefinition(definition, false);
    }
}

void QuorinHostBuilder::Validate() const {
    Validation::ValidationContext context;
    for (const auto& plugin : *_plugins) {
        if (auto* validatable = dynamic_cast<Validation::IValidatable*>(plugin.get())) {
            validatable->Validate(context);
        }
    }
    PrintToEngineLog(context);
    if (context.ValidationResult() == Validation::ValidationResult::FatalError) {
        throw Validation::ValidationException();
    }
}

void HostRunningContext::RunNext() {
    if (_completed) {
        return;
    }
    // The plug-in may let go of this context during the call.
    const auto self = shared_from_this();
    if (_nextIndex < _plugins->size()) {
        const std::shared_ptr<IQuorinPlugin> plugin = (*_plugins)[_nextIndex++];
        plugin->Run(self);
        return;
    }
    _completed = true;
    // Plug-ins that keep their context would otherwise keep themselves alive.
    const auto finished = std::exchange(_plugins, nullptr);
    QuorinFoundation::Instance().RunStage3();
}

}  // namespace Quorin
