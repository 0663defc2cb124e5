#pragma once

#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "base/callback.h"

/// Code at a fixed point of the framework, a join point, issues an advice; every registered aspect that
/// implements the join point's listener interface receives it.
namespace Quorin::AopParadigm {

using AdviceArgs = std::vector<std::any>;

/// Listener interfaces inherit this virtually. Their simple name is the join point's id.
class IAopJoinPoint : public virtual Base::Object {};

class IAopAspect : public virtual Base::Object {
public:
    virtual std::string Id() const = 0;
    virtual void OnRegister() = 0;
};

/// Lets an aspect that listens to some join point see the advices of all of them.
class IAopJoinPointListener : public virtual Base::Object {
public:
    virtual void OnBeforeProcessAdvice(const std::string& joinPointId, const AdviceArgs& args,
                                       bool deferredProcess) = 0;
    virtual void OnAfterProcessAdvice(const std::string& joinPointId, const AdviceArgs& args,
                                      bool deferredProcess) = 0;
};

/// Delivers one advice to one aspect.
using AdviceHandler = Base::Callback<void(IAopJoinPoint& listener, const AdviceArgs& args)>;

class IAopJoinPointDefinition : public virtual Base::Object {
public:
    virtual std::string JoinPointId() const = 0;
    virtual AdviceHandler JoinPointHandler() = 0;
};

using JoinPointDefinitions = std::vector<std::shared_ptr<IAopJoinPointDefinition>>;
using Aspects = std::vector<std::shared_ptr<IAopAspect>>;

class JoinPointDefinition final : public IAopJoinPointDefinition {
public:
    JoinPointDefinition(std::string joinPointId, AdviceHandler joinPointHandler);

    static std::string GetJoinPointId(std::type_index joinPointType);
    static std::shared_ptr<JoinPointDefinition> CreateJoinPointDefenition(std::type_index joinPointType,
                                                                          AdviceHandler handler);

    template <class T>
    static std::string GetJoinPointId() {
        return GetJoinPointId(typeid(T));
    }

    template <class T>
    static std::shared_ptr<JoinPointDefinition> CreateJoinPointDefenition(AdviceHandler handler) {
        return CreateJoinPointDefenition(typeid(T), std::move(handler));
    }

    std::string JoinPointId() const override { return _joinPointId; }
    AdviceHandler JoinPointHandler() override { return _joinPointHandler; }

private:
    std::string _joinPointId;
    AdviceHandler _joinPointHandler;
};

/// A definition that passes over the aspects that are no `TJoinPoint`.
template <class TJoinPoint>
class JoinPointDefinitionOf : public IAopJoinPointDefinition {
public:
    std::string JoinPointId() const override { return JoinPointDefinition::GetJoinPointId<TJoinPoint>(); }
    AdviceHandler JoinPointHandler() override { return {this, &JoinPointDefinitionOf::invoke}; }

protected:
    virtual void invokeListener(TJoinPoint& listener, const AdviceArgs& args) = 0;

private:
    void invoke(IAopJoinPoint& listener, const AdviceArgs& args) {
        if (auto* typed = dynamic_cast<TJoinPoint*>(&listener)) {
            invokeListener(*typed, args);
        }
    }
};

}  // namespace Quorin::AopParadigm
