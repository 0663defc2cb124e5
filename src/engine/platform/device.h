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

/// Installed through `Base::Slot` by a platform that has an advertising identifier.
class IAdvertisingIdentifierSource {
public:
    using Answer =
        Base::Callback<void(const std::string& identifier, bool isTrackingEnabled, const std::string& error)>;

    virtual ~IAdvertisingIdentifierSource() = default;

    /// Answers at once or later, on the main thread.
    virtual void Request(Answer answer) = 0;
};

/// Without a source it answers in a later frame: no identifier, and no tracking.
void RequestAdvertisingIdentifier(IAdvertisingIdentifierSource::Answer onAnswer);

}  // namespace Engine
