#pragma once

/// The state of an ad position or of a logic. The names are also those of the SDK's status messages.
enum class VNADStateEnum {
    adNone,
    adFetch,
    adFetchSuccess,
    adFetchFail,
    adShow,
    adShowSuccess,
    adShowFail,
    adClose,
    adClick,
    adShowCmplete,
    adError,
    adFinsh,
};

/// The type of an ad: by number in the configuration, by name in status messages.
enum class VNADPositionEnum { none, reward, banner, interstitial, native, later };
