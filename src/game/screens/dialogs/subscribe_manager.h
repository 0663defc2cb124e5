#pragma once

#include <string>
#include <vector>

#include "services/singleton_behaviour.h"

enum class SubscribeType { None = 0, Subscribe = 1, Like = 2 };

struct SubscribeLink {
    static void Describe(Base::TypeBuilder<SubscribeLink>& type);

    SubscribeType subscribeType = SubscribeType::None;
    std::string applicationLink;
    std::string internetLink;
};

/// Opens the game's social pages, and remembers which kinds of link have been used up.
class SubscribeManager : public SingletonBehaviour<SubscribeManager> {
public:
    static constexpr const char* PREFIX_OPEN_LINK = "prefix_open_link_";

    using SubscribeCallback = Base::Callback<void(bool isSuccess, const SubscribeLink& link)>;

    static void Describe(Base::TypeBuilder<SubscribeManager>& type);

    /// Calls back at once, and always with success: the browser tells nothing.
    void Subscribe(SubscribeType subscribeType, const std::string& url, SubscribeCallback callback);
    /// Uses up every link of that one's kind.
    void SetInactiveLink(const SubscribeLink& link);
    void GenerateSubscribeLinks();

    /// These two are as of the last `GenerateSubscribeLinks`.
    bool IsAvailable() const { return !availableLinks.empty(); }
    const std::vector<SubscribeLink>& AvailableLinks() const { return availableLinks; }

    std::vector<SubscribeLink> links;

private:
    std::vector<SubscribeLink> availableLinks;
};

/// Marks an object of a scene as belonging to the social links.
class SubscribeUIItem : public Engine::Component {};
