#pragma once

#include <set>

#include "framework/aop/join_point.h"
#include "framework/storage/storage.h"

namespace Quorin {

class IQuorinPlugin;
using PluginList = std::vector<std::shared_ptr<IQuorinPlugin>>;

class IHostRunningContext : public virtual Base::Object {
public:
    /// Hands over to the next plug-in, or launches the application after the last.
    virtual void RunNext() = 0;
};

/// A plug-in may also be an `IAopJoinPointsDeclarator`, an `IStorageDeclarator` or an `IValidatable`.
class IQuorinPlugin : public virtual Base::Object {
public:
    virtual std::string Name() const = 0;
    /// All plug-ins are configured before the first runs.
    virtual void Configure() = 0;
    /// The launch waits until this calls `RunNext`, now or later, on the main thread.
    virtual void Run(std::shared_ptr<IHostRunningContext> context) = 0;
};

class IAopJoinPointsDeclarator : public virtual Base::Object {
public:
    virtual AopParadigm::JoinPointDefinitions GetAopJoinPoints() = 0;
    virtual AopParadigm::JoinPointDefinitions GetAopLockedJoinPoints() = 0;
};

class IStorageDeclarator : public virtual Base::Object {
public:
    virtual IO::Storages::StorageList GetStorages() = 0;
    virtual IO::Storages::FileDefinitionList GetStorageFileDefinitions() = 0;
};

/// Collects what an application adds to the framework, and starts it.
class IQuorinHostBuilder : public virtual Base::Object {
public:
    using Step = Base::Callback<void(IQuorinHostBuilder&)>;
    using Predicate = Base::Callback<bool(IQuorinHostBuilder&)>;

    /// Throws for null, and for a plug-in that was added before.
    virtual IQuorinHostBuilder& AddPlugin(std::shared_ptr<IQuorinPlugin> plugin) = 0;
    virtual IQuorinHostBuilder& Include(const Step& action) = 0;
    virtual IQuorinHostBuilder& Include(const Predicate& predicate, const Step& action) = 0;
    /// Skips the ids that were added this way before.
    virtual IQuorinHostBuilder& AddAopJoinPoints(const AopParadigm::JoinPointDefinitions& definitions) = 0;
    virtual IQuorinHostBuilder& AddAopLockedJoinPoints(
        const AopParadigm::JoinPointDefinitions& definitions) = 0;
    virtual IQuorinHostBuilder& AddAopAspects(const AopParadigm::Aspects& aspects) = 0;
    virtual IQuorinHostBuilder& AddStorages(const IO::Storages::StorageList& storages) = 0;
    virtual IQuorinHostBuilder& AddStorageFileDefinitions(
        const IO::Storages::FileDefinitionList& definitions) = 0;

    /// Unless a plug-in holds it back, the launch and the first resume happen inside this call. Throws
    /// `ValidationException` when a plug-in reports a fatal error.
    virtual void BuildAndRun() = 0;
};

class QuorinHostBuilder : public IQuorinHostBuilder {
public:
    /// Starts the foundation's native side.
    QuorinHostBuilder();

    IQuorinHostBuilder& AddPlugin(std::shared_ptr<IQuorinPlugin> plugin) override;
    IQuorinHostBuilder& Include(const Step& action) override;
    IQuorinHostBuilder& Include(const Predicate& predicate, const Step& action) override;
    IQuorinHostBuilder& AddAopJoinPoints(const AopParadigm::JoinPointDefinitions& definitions) override;
    IQuorinHostBuilder& AddAopLockedJoinPoints(const AopParadigm::JoinPointDefinitions& definitions) override;
    IQuorinHostBuilder& AddAopAspects(const AopParadigm::Aspects& aspects) override;
    IQuorinHostBuilder& AddStorages(const IO::Storages::StorageList& storages) override;
    IQuorinHostBuilder& AddStorageFileDefinitions(
        const IO::Storages::FileDefinitionList& definitions) override;
    void BuildAndRun() override;

private:
    void CollectDeclarations();
    void RegisterStorages() const;
    void Validate() const;

    /// Shared with the running context, which also runs a plug-in added while the others run.
    std::shared_ptr<PluginList> _plugins = std::make_shared<PluginList>();
    AopParadigm::JoinPointDefinitions _lockedJoinPoints;
    AopParadigm::JoinPointDefinitions _joinPoints;
    std::set<std::string> _joinPointIds;
    AopParadigm::Aspects _aspects;
    IO::Storages::StorageList _storages;
    IO::Storages::FileDefinitionList _fileDefs;
};

/// Kept alive by the plug-in whose turn it is.
class HostRunningContext : public IHostRunningContext,
                           public std::enable_shared_from_this<HostRunningContext> {
public:
    /// Runs the builder's own list, as it is at each turn.
    explicit HostRunningContext(std::shared_ptr<const PluginList> plugins) : _plugins(std::move(plugins)) {}

    void RunNext() override;

private:
    std::shared_ptr<const PluginList> _plugins;
    std::size_t _nextIndex = 0;
    bool _completed = false;
};

}  // namespace Quorin
