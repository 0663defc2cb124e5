#pragma once

#include "framework/events/event_aggregator.h"

/// Messages for the framework's event aggregator.
namespace Modules::General::Abstraction {

/// The first consent dialog is ready to be shown.
struct PrivacyFirstGdprPopupReadyToShow : Quorin::Ioc::IEvent {};

/// The player's personal data was found to be deleted.
struct PrivacyPersonalDataDeletingDetected : Quorin::Ioc::IEvent {};

}  // namespace Modules::General::Abstraction
