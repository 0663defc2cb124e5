/*
 * Runs the fetch and show cycle over a list of ad positions. AddADPosition fills the list and
 * SortADPositionPriority orders it; FetchAd, ShowAd and OnAdCallBack do nothing until the sort has
 * found a position. FetchAd starts a routine that walks on from CurrentAdIndex, and the outcome
 * arrives through OnAdCallBack or as a timeout from UpdateADTimeOut. A failed fetch moves to the
 * next position, while a finished ad starts again from the first. Positions that have had a
 * message share the logic's one status record.
 */
#include "partner_sdk/ads/vantor_ad_logic.h"

#include "base/errors.h"
#include "engine/core/time.h"

using enum VNADStateEnum;

// Resets the cycle only: positions already added stay in the list, but need another sort before
// they are used.
void VantorADLogicBase::Init() {
    VNADStateEnum = VNADTimeOutStateEnum = adNone;
    CurrentAdIndex = 0;
    CurrentofTimeOut = 0;
    ADReady = TimeOut = IsFetching = HaveADPos = ADShow = false;
}

// An empty list ends here too, since index 0 is then already out of range.
VantorADPosition& VantorADLogicBase::CurrentPosition() const {
    if (CurrentAdIndex >= VantorADPositions.size()) {
        throw Base::ArgumentOutOfRangeError("CurrentAdIndex", "There is no position for this type of ad.");
    }
    return *VantorADPositions[CurrentAdIndex];
}

void VantorADLogicBase::AddADPosition(std::shared_ptr<VantorADPosition> position) {
    // The map takes its copy of the pointer first, because the next line moves it away. A repeated
    // id is still added to the list, but messages reach only the first position with that id.
    VantorAD.try_emplace(position->AdPositionId(), position);
    VantorADPositions.push_back(std::move(position));
}

void VantorADLogicBase::SortADPositionPriority() {
    // By exchange, not by a library sort: the order that it leaves among equals is the order of fetching.
    for (auto first = VantorADPositions.begin(); first != VantorADPositions.end(); ++first) {
        for (auto later = first; later != VantorADPositions.end(); ++later) {
            // Equal values are not swapped with each other, yet they can change order: a(2), b(2),
            // c(1) becomes c, b, a, because c trades places with a.
            if ((*later)->Sort() < (*first)->Sort()) {
                first->swap(*later);
            }
        }
    }
    HaveADPos = !VantorADPositions.empty();
}

void VantorADLogicBase::FetchAd() {
    if (HaveADPos && !IsFetching) {
        StartRoutine(WaitToFethchAd());
    }
}

// IsFetching stays true through the wait, so further FetchAd calls cannot start a second walk.
// With three positions and index 1, it tries 1 and 2, waits FetchAgainTime, then goes on from 0.
Engine::Routine VantorADLogicBase::WaitToFethchAd() {
    IsFetching = true;
    while (!TakeCurrentPosition()) {
        if (++CurrentAdIndex >= VantorADPositions.size()) {
            CurrentAdIndex = 0;
            co_await Engine::Seconds(FetchAgainTime());
        }
    }
    IsFetching = false;
}

/// Uses the ad that the position already holds, or fetches one; false when its interval forbids that.
bool VantorADLogicBase::TakeCurrentPosition() {
    VantorADPosition& position = CurrentPosition();
    // Checked before WaitToFetch, so that an ad already held does not use up the position's
    // permission to fetch.
    if (position.VNADStateEnum == adFetchSuccess) {
        VNADStateEnum = adFetchSuccess;
        return true;
    }
    if (!position.WaitToFetch()) {
        return false;
    }
    ResetTimeOut(true, adFetch);
    VNADStateEnum = adFetch;
    FethchAd(position);
    return true;
}

// Both the logic and its current position must be in the fetched state, so a second call fails
// once either has moved on.
bool VantorADLogicBase::ShowAd() {
    if (!HaveADPos || VNADStateEnum != adFetchSuccess || CurrentPosition().VNADStateEnum != adFetchSuccess) {
        return false;
    }
    ADReady = false;
    ADShow = true;
    // Or the previous ad's "watched" would count for this one too.
    VantorADState->IsComplete = false;
    ResetTimeOut(true, adShow);
    ShowAd(CurrentPosition());
    return true;
}

void VantorADLogicBase::isShowAd(bool isShow) {
    isShowAd(isShow, CurrentPosition());
}

void VantorADLogicBase::OnAdCallBack(const Base::Value& node) {
    if (!HaveADPos) {
        return;
    }
    VantorADState->SetAsJson(node);
    const auto named = VantorAD.find(VantorADState->AdPositionId);
    if (named == VantorAD.end()) {
        return;
    }
    // The position is updated before the comparison below, which reads its new state.
    named->second->AdStateUpdata(VantorADState);
    if (CurrentPosition().VNADStateEnum == VantorADState->VNADStateEnum) {
        React(VantorADState->VNADStateEnum);
    }
}

// States without a case, such as adFetch or adError, are recorded in the position but start
// nothing here.
void VantorADLogicBase::React(::VNADStateEnum state) {
    switch (state) {
        case adFetchSuccess:
            return AdFetchSuccess();
        case adFetchFail:
            return AdFetchFail();
        case adShowSuccess:
            return AdShowSuccess();
        case adShowFail:
            return AdShowFail();
        case adClose:
            return AdClose();
        case adClick:
            return AdClick();
        case adShowCmplete:
            return AdShowCmplete();
        default:
            return;
    }
}

void VantorADLogicBase::AdFetchSuccess() {
    VNADStateEnum = adFetchSuccess;
    ADReady = true;
    ResetTimeOut(false, adNone);
}

void VantorADLogicBase::AdFetchFail() {
    VNADStateEnum = adFetchFail;
    // Stops the old countdown before moving on, because the next fetch may start its own.
    ResetTimeOut(false, adNone);
    FethchNextAd();
}

void VantorADLogicBase::AdShowSuccess() {
    VNADStateEnum = adShowSuccess;
}

void VantorADLogicBase::AdShowFail() {
    VNADStateEnum = adShowFail;
    ADShow = false;
    AdFinsh(CurrentPosition());
    ResetTimeOut(false, adNone);
    FethchNextAd();
}

void VantorADLogicBase::AdClose() {
    AdFinsh(CurrentPosition());
}

// Reports the result before fetching again. The adFinsh state makes ShowAd refuse until another ad
// is fetched.
void VantorADLogicBase::AdFinsh(const VantorADPosition& position) {
    ResetTimeOut(false, adNone);
    ADShow = false;
    VNADStateEnum = adFinsh;
    OnAdFinshResult(position.ADComplete(), position.AdPositionId());
    FethchAgainAd();
}

// Wraps at the end: with three positions, index 2 is followed by 0.
void VantorADLogicBase::FethchNextAd() {
    if (++CurrentAdIndex >= VantorADPositions.size()) {
        CurrentAdIndex = 0;
    }
    FetchAd();
}

void VantorADLogicBase::FethchAgainAd() {
    CurrentAdIndex = 0;
    FetchAd();
}

// Sets the seconds only for a started fetch or show; when stopping, the old remainder stays but is
// not counted down.
void VantorADLogicBase::ResetTimeOut(bool value, ::VNADStateEnum timeOutState) {
    TimeOut = value;
    VNADTimeOutStateEnum = timeOutState;
    if (value && timeOutState == adShow) {
        CurrentofTimeOut = ShowTimeOut();
    } else if (value && timeOutState == adFetch) {
        CurrentofTimeOut = FetchTimeOut();
    }
}

void VantorADLogicBase::UpdateADTimeOut() {
    if (!TimeOut) {
        return;
    }
    CurrentofTimeOut -= Engine::Time::DeltaTime();
    // AdFetchFail clears TimeOut, so one expired countdown counts as one failure.
    if (CurrentofTimeOut <= 0 && VNADStateEnum == adFetch) {
        AdFetchFail();
    }
}

// From 0, an interval of 60 refuses a fetch 40 seconds after start-up but allows one at 200.
void VantorADLogicBase::ResetFetchTime() {
    for (const auto& position : VantorADPositions) {
        position->PreTime = 0;
    }
}
