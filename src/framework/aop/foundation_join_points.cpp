/*
 * Supplies the definitions of the foundation's join points and the functions that advise them. An
 * advising function packs its arguments into a list and names the interface as a template
 * argument; the manager then finds the definition, which unpacks the list and calls the aspect.
 */
#include "framework/aop/foundation_join_points.h"

namespace Quorin::Impl::AopParadigm::JoinPoints::Foundation {

using Quorin::AopParadigm::AOP;

// The positions and exact types must match what the advising function packs: a string, then two
// bools. A `const char*` in the first place would make any_cast throw, and a list that is too
// short would make `at` throw.
void OnDeviceGeoRefreshJPD::invokeListener(IOnDeviceGeoRefreshJP& listener, const AdviceArgs& args) {
    listener.OnDeviceGeoRefresh(std::any_cast<std::string>(args.at(0)), std::any_cast<bool>(args.at(1)),
                                std::any_cast<bool>(args.at(2)));
}

// Handlers are found only among the definitions given to Initialize. An advice for an interface
// left out of them is logged as unsupported and dropped.
Quorin::AopParadigm::JoinPointDefinitions CreateDefinitions() {
    return {std::make_shared<OnAppLaunchJPD>(),       std::make_shared<OnAppPauseJPD>(),
            std::make_shared<OnAppResumeJPD>(),       std::make_shared<OnAppQuitJPD>(),
            std::make_shared<OnSeanceStartJPD>(),     std::make_shared<OnSeancePauseJPD>(),
            std::make_shared<OnSeanceResumeJPD>(),    std::make_shared<OnSeanceCompleteJPD>(),
            std::make_shared<OnDeviceGeoRefreshJPD>()};
}

void OnAppLaunch(JoinPointsFoundationAdvicesScope) {
    AOP::ProcessAdvice<IOnAppLaunchJP>({});
}

void OnAppPause(JoinPointsFoundationAdvicesScope) {
    AOP::ProcessAdvice<IOnAppPauseJP>({});
}

void OnAppResume(JoinPointsFoundationAdvicesScope) {
    AOP::ProcessAdvice<IOnAppResumeJP>({});
}

void OnAppQuit(JoinPointsFoundationAdvicesScope) {
    AOP::ProcessAdvice<IOnAppQuitJP>({});
}

void OnSeanceStart(JoinPointsFoundationAdvicesScope) {
    AOP::ProcessAdvice<IOnSeanceStartJP>({});
}

void OnSeancePause(JoinPointsFoundationAdvicesScope) {
    AOP::ProcessAdvice<IOnSeancePauseJP>({});
}

void OnSeanceResume(JoinPointsFoundationAdvicesScope) {
    AOP::ProcessAdvice<IOnSeanceResumeJP>({});
}

void OnSeanceComplete(JoinPointsFoundationAdvicesScope) {
    AOP::ProcessAdvice<IOnSeanceCompleteJP>({});
}

// The list holds its own copy of `geo`, so the advice can wait in a queue after the caller's
// string is gone.
void OnDeviceGeoRefresh(JoinPointsFoundationAdvicesScope, const std::string& geo, bool changed, bool actual) {
    AOP::ProcessAdvice<IOnDeviceGeoRefreshJP>({geo, changed, actual});
}

}  // namespace Quorin::Impl::AopParadigm::JoinPoints::Foundation
