#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "base/event.h"

// What a phone offers and a desktop does not. These keep what they are given for the run, show nothing,
// and send nothing off the machine.

namespace Engine {

namespace Notifications {

struct Channel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 0;
};

struct Notification {
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    Base::DateTime fireTime;
};

/// Replaces a channel of the same id.
void RegisterChannel(Channel channel);
const std::map<std::string, Channel>& Channels();

/// Its id, from 1 up.
int Schedule(Notification notification);
void Cancel(int id);
void CancelAll();
const std::map<int, Notification>& Scheduled();

}  // namespace Notifications

namespace AnalyticsSink {

using Parameters = std::vector<std::pair<std::string, std::string>>;

void CustomEvent(const std::string& name, const Parameters& parameters = {});

inline Base::StaticEvent<const std::string&, const Parameters&> Received;

}  // namespace AnalyticsSink

/// Answers in a later frame with the identifier, whether tracking is allowed, and an error text: here always
/// empty, false and empty.
void RequestAdvertisingIdentifier(
    Base::Callback<void(const std::string&, bool, const std::string&)> onAnswer);

}  // namespace Engine
