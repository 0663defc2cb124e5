/*
 * Declares the hooks through which aspects learn of app, seance and device geo events. An aspect
 * derives from the interfaces it wants and overrides their operations. A definition turns a stored
 * advice back into a call of the matching operation, and the free functions at the end start that
 * path. A new join point needs an interface, a definition, an entry in CreateDefinitions and an
 * advising function.
 */
#pragma once

#include "framework/aop/aop.h"

/// The foundation's join points: for each the interface that an aspect implements, its definition, and the
/// function that advises it.
namespace Quorin::Impl::AopParadigm::JoinPoints::Foundation {

using Quorin::AopParadigm::AdviceArgs;
using Quorin::AopParadigm::IAopJoinPoint;
using Quorin::AopParadigm::JoinPointDefinitionOf;
using Quorin::AopParadigm::JoinPointsFoundationAdvicesScope;

// The base is virtual, here and in the interfaces below, so that an aspect with several of them
// holds a single IAopJoinPoint. With separate copies, the dynamic_cast in ProcessFor would be
// ambiguous and give null, and the aspect would be passed over.
class IOnAppLaunchJP : public virtual IAopJoinPoint {
public:
    virtual void OnAppLaunch() = 0;
};

class IOnAppPauseJP : public virtual IAopJoinPoint {
public:
    virtual void OnAppPause() = 0;
};

class IOnAppResumeJP : public virtual IAopJoinPoint {
public:
    virtual void OnAppResume() = 0;
};

class IOnAppQuitJP : public virtual IAopJoinPoint {
public:
    virtual void OnAppQuit() = 0;
};

class IOnSeanceStartJP : public virtual IAopJoinPoint {
public:
    virtual void OnSeanceStart() = 0;
};

class IOnSeancePauseJP : public virtual IAopJoinPoint {
public:
    virtual void OnSeancePause() = 0;
};

class IOnSeanceResumeJP : public virtual IAopJoinPoint {
public:
    virtual void OnSeanceResume() = 0;
};

class IOnSeanceCompleteJP : public virtual IAopJoinPoint {
public:
    virtual void OnSeanceComplete() = 0;
};

// The one interface here whose operation takes arguments, which is why it has a definition of its
// own.
class IOnDeviceGeoRefreshJP : public virtual IAopJoinPoint {
public:
    virtual void OnDeviceGeoRefresh(const std::string& geo, bool changed, bool actual) = 0;
};

/// The definition of a join point without arguments.
template <class TJoinPoint, void (TJoinPoint::*Operation)()>
class PlainJoinPointDefinition final : public JoinPointDefinitionOf<TJoinPoint> {
    // The call goes through a pointer to a virtual member, so it reaches the aspect's override.
    // The arguments are ignored.
    void invokeListener(TJoinPoint& listener, const AdviceArgs&) override { (listener.*Operation)(); }
};

using OnAppLaunchJPD = PlainJoinPointDefinition<IOnAppLaunchJP, &IOnAppLaunchJP::OnAppLaunch>;
using OnAppPauseJPD = PlainJoinPointDefinition<IOnAppPauseJP, &IOnAppPauseJP::OnAppPause>;
using OnAppResumeJPD = PlainJoinPointDefinition<IOnAppResumeJP, &IOnAppResumeJP::OnAppResume>;
using OnAppQuitJPD = PlainJoinPointDefinition<IOnAppQuitJP, &IOnAppQuitJP::OnAppQuit>;
using OnSeanceStartJPD = PlainJoinPointDefinition<IOnSeanceStartJP, &IOnSeanceStartJP::OnSeanceStart>;
using OnSeancePauseJPD = PlainJoinPointDefinition<IOnSeancePauseJP, &IOnSeancePauseJP::OnSeancePause>;
using OnSeanceResumeJPD = PlainJoinPointDefinition<IOnSeanceResumeJP, &IOnSeanceResumeJP::OnSeanceResume>;
using OnSeanceCompleteJPD =
    PlainJoinPointDefinition<IOnSeanceCompleteJP, &IOnSeanceCompleteJP::OnSeanceComplete>;

// PlainJoinPointDefinition accepts only operations without parameters, so this class unpacks the
// list itself.
class OnDeviceGeoRefreshJPD final : public JoinPointDefinitionOf<IOnDeviceGeoRefreshJP> {
    void invokeListener(IOnDeviceGeoRefreshJP& listener, const AdviceArgs& args) override;
};

/// New definitions of all nine.
Quorin::AopParadigm::JoinPointDefinitions CreateDefinitions();

// Before the manager is initialized, these functions only queue the advice. Afterwards they return
// once the aspects that are not deferred have handled it.
void OnAppLaunch(JoinPointsFoundationAdvicesScope);
void OnAppPause(JoinPointsFoundationAdvicesScope);
void OnAppResume(JoinPointsFoundationAdvicesScope);
void OnAppQuit(JoinPointsFoundationAdvicesScope);
void OnSeanceStart(JoinPointsFoundationAdvicesScope);
void OnSeancePause(JoinPointsFoundationAdvicesScope);
void OnSeanceResume(JoinPointsFoundationAdvicesScope);
void OnSeanceComplete(JoinPointsFoundationAdvicesScope);
// The parameters are packed in this order, so a change here must also be made in
// OnDeviceGeoRefreshJPD::invokeListener, where the compiler cannot detect a mismatch.
void OnDeviceGeoRefresh(JoinPointsFoundationAdvicesScope, const std::string& geo, bool changed, bool actual);

}  // namespace Quorin::Impl::AopParadigm::JoinPoints::Foundation
