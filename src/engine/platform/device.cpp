/*
 * Keeps notification channels and scheduled notifications in one process-wide record that the
 * functions of their namespace share, passes analytics events to listeners, and asks an installed
 * source, if there is one, for the advertising identifier.
 */
#include "engine/platform/device.h"

#include "base/main_thread.h"

namespace Engine {

namespace Notifications {

namespace {

struct Center {
    std::map<std::string, Channel> channels;
    std::map<int, Notification> scheduled;
    int lastId = 0;
};

Base::Static<Center> center;

}  // namespace

void RegisterChannel(Channel channel) {
    Channel& registered = center->channels[channel.id];
    registered = std::move(channel);
}

const std::map<std::string, Channel>& Channels() {
    return center->channels;
}

int Schedule(Notification notification) {
    // The count goes up first and is never set back, so the first id is 1 and a cancelled id is
    // not used again.
    center->scheduled[++center->lastId] = std::move(notification);
    return center->lastId;
}

void Cancel(int id) {
    center->scheduled.erase(id);
}

void CancelAll() {
    center->scheduled.clear();
}

const std::map<int, Notification>& Scheduled() {
    return center->scheduled;
}

}  // namespace Notifications

void AnalyticsSink::CustomEvent(const std::string& name, const Parameters& parameters) {
    Received->Raise(name, parameters);
}

void RequestAdvertisingIdentifier(IAdvertisingIdentifierSource::Answer onAnswer) {
    if (IAdvertisingIdentifierSource* source = Base::Slot<IAdvertisingIdentifierSource>::Find()) {
        source->Request(std::move(onAnswer));
    } else {
        // Posted rather than called, so that the answer does not come inside this call.
        Base::MainThread::Post([onAnswer = std::move(onAnswer)] { onAnswer({}, false, {}); });
    }
}

}  // namespace Engine
