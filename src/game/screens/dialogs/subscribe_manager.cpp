/*
 * Opens social pages and keeps, in the preferences, which kinds of link are used up.
 * SetInactiveLink stores the mark and GenerateSubscribeLinks filters by it.
 */
#include "game/screens/dialogs/subscribe_manager.h"

#include "engine/core/application.h"
#include "engine/scene/describe.h"
#include "services/custom_prefs.h"

namespace {

std::string OpenedKey(const SubscribeLink& link) {
    // The key holds the link's kind and not its address: a Like link gives
    // "prefix_open_link_Like". Renaming an enumerator would therefore lose the marks already
    // stored.
    return SubscribeManager::PREFIX_OPEN_LINK + Base::EnumName(link.subscribeType);
}

}  // namespace

void SubscribeLink::Describe(Base::TypeBuilder<SubscribeLink>& type) {
    type.Field("subscribeType", &SubscribeLink::subscribeType)
        .Field("applicationLink", &SubscribeLink::applicationLink)
        .Field("internetLink", &SubscribeLink::internetLink);
}

void SubscribeManager::Describe(Base::TypeBuilder<SubscribeManager>& type) {
    type.Field("links", &SubscribeManager::links);
}

void SubscribeManager::Subscribe(SubscribeType subscribeType, const std::string& url,
                                 SubscribeCallback callback) {
    SubscribeLink link;
    link.subscribeType = subscribeType;
    Engine::Application::OpenUrl(url);
    // The link carries just the kind, and it is a local, so a callback must copy it to keep it.
    callback(true, link);
}

void SubscribeManager::SetInactiveLink(const SubscribeLink& link) {
    CustomPrefs::SetBool(OpenedKey(link), true);
    GenerateSubscribeLinks();
}

void SubscribeManager::GenerateSubscribeLinks() {
    // Starts from the full list each time, so links itself stays whole.
    availableLinks = links;
    std::erase_if(availableLinks,
                  [](const SubscribeLink& link) { return CustomPrefs::GetBool(OpenedKey(link)); });
}
