#pragma once

#include <exception>
#include <memory>
#include <vector>

#include "base/callback.h"
#include "framework_ext/host/app_host_layer.h"

namespace Modules::Quorin {

class IAppLifecycleHandler : public virtual Base::Object {
public:
    virtual void OnAppLaunch() = 0;
    virtual void OnAppResume() = 0;
    virtual void OnAppPause() = 0;
    virtual void OnAppQuit() = 0;
};

using LifecycleHandlerPointer = std::shared_ptr<IAppLifecycleHandler>;

/// A handler and its place among the others. Descriptors are told apart by identity.
class IAppLifecycleHandlerDescriptor : public virtual Base::Object {
public:
    virtual LifecycleHandlerPointer Handler() const = 0;
    virtual AppHostLayer Layer() const = 0;
    virtual int Order() const = 0;
};

using LifecycleDescriptorPointer = std::shared_ptr<IAppLifecycleHandlerDescriptor>;

class AppLifecycleHandlerDescriptor final : public IAppLifecycleHandlerDescriptor {
public:
    AppLifecycleHandlerDescriptor(LifecycleHandlerPointer handler, AppHostLayer layer, int order)
        : _handler(std::move(handler)), _layer(layer), _order(order) {}

    LifecycleHandlerPointer Handler() const override { return _handler; }
    AppHostLayer Layer() const override { return _layer; }
    int Order() const override { return _order; }

private:
    LifecycleHandlerPointer _handler;
    AppHostLayer _layer;
    int _order;
};

struct AppLifecycleHandlerDescriptorComparer {
    /// -1, 0 or 1: by descending layer, then by ascending order.
    static int Compare(const IAppLifecycleHandlerDescriptor& x, const IAppLifecycleHandlerDescriptor& y);
};

/// Changes made while the handlers are being called wait for the end of that pass, and no query sees them
/// before.
class IAppLifecycleDispatcher : public virtual Base::Object {
public:
    virtual int Count() const = 0;
    /// Ignores a second descriptor of the same handler.
    virtual void Add(LifecycleDescriptorPointer descriptor) = 0;
    virtual void Remove(const LifecycleDescriptorPointer& descriptor) = 0;
    virtual void Remove(const IAppLifecycleHandler& handler) = 0;
    virtual bool Contains(const LifecycleDescriptorPointer& descriptor) const = 0;
    virtual bool Contains(const IAppLifecycleHandler& handler) const = 0;
    /// Null for an unknown handler.
    virtual LifecycleDescriptorPointer TryGetDescriptor(const IAppLifecycleHandler& handler) const = 0;
};

class AppLifecycleDispatcher final : public IAppLifecycleDispatcher {
public:
    using Action = Base::Callback<void(IAppLifecycleHandler&)>;

    int Count() const override { return static_cast<int>(_descriptors.size()); }
    void Add(LifecycleDescriptorPointer descriptor) override;
    void Remove(const LifecycleDescriptorPointer& descriptor) override;
    void Remove(const IAppLifecycleHandler& handler) override;
    bool Contains(const LifecycleDescriptorPointer& descriptor) const override;
    bool Contains(const IAppLifecycleHandler& handler) const override;
    LifecycleDescriptorPointer TryGetDescriptor(const IAppLifecycleHandler& handler) const override;

    /// An exception leaves these two at once, and changes then wait for the end of the next whole pass.
    void EnumerateForward(const Action& action) { RunPass(Direction::Forward, action); }
    void EnumerateBackward(const Action& action) { RunPass(Direction::Backward, action); }

    /// Reaches every handler, and appends what they throw to `exceptions`.
    void EnumerateBackwardSafely(const Action& action, std::vector<std::exception_ptr>& exceptions);

private:
    enum class Direction { Forward, Backward };

    void RunPass(Direction direction, const Action& action);
    void SortIfNeeded();
    void FinishPass();

    std::vector<LifecycleDescriptorPointer> _descriptors;
    std::vector<LifecycleDescriptorPointer> _descriptorsToAdd;
    std::vector<LifecycleDescriptorPointer> _descriptorsToRemove;
    bool _isSorted = false;
    bool _isInProgress = false;
};

/// These return the descriptor that they made, also when the dispatcher ignores it.
namespace AppLifecycleDispatcherExtensions {

LifecycleDescriptorPointer Add(IAppLifecycleDispatcher& dispatcher, LifecycleHandlerPointer handler,
                               AppHostLayer layer = AppHostLayer::Application, int order = 0);
LifecycleDescriptorPointer Add(IAppLifecycleDispatcher& dispatcher, LifecycleHandlerPointer handler,
                               int order);

}  // namespace AppLifecycleDispatcherExtensions

}  // namespace Modules::Quorin
