#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/value.h"

/// Collects one row for the partner's data warehouse. Each setter replaces one member of the row.
class IVantorBigQueryEventBuilder {
public:
    using Builder = IVantorBigQueryEventBuilder;

    virtual ~IVantorBigQueryEventBuilder() = default;

    Builder& SetNetwork(int network) { return Set("wifi", network); }
    Builder& SetTime(std::int64_t timestamp) { return Set("rts", timestamp); }
    Builder& SetTimeZoneOffset(int offsetMs) { return Set("rtzo", offsetMs); }
    Builder& SetSessionId(int sessionId) { return Set("usid", sessionId); }
    Builder& SetOnDemand(bool forced) { return Set("oDE", !forced); }
    Builder& SetGroupId(const std::string& groupId) { return Set("gid", groupId); }
    Builder& SetEventId(const std::string& eventId) { return Set("eid", eventId); }
    Builder& SetElapsedTime(std::int64_t timestamp) { return Set("res", timestamp); }
    Builder& SetP1(const std::string& p1) { return Set("p1", p1); }
    Builder& SetP2(const std::string& p2) { return Set("p2", p2); }
    Builder& SetP3(std::int64_t p3) { return Set("p3", p3); }
    Builder& SetP4(std::int64_t p4) { return Set("p4", p4); }
    Builder& SetP5(const std::string& p5) { return Set("p5", p5); }
    Builder& SetCustomData(const std::string& data) { return Set("data", data); }

    /// Stamps the row and sends it. True even when the tracker is disabled.
    virtual bool Add(int eventID) = 0;

protected:
    virtual Builder& Set(std::string_view member, Base::Value value) = 0;
};

/// Sends warehouse rows as the partner's custom events. A blank id or row is an `ArgumentNullError`.
class VantorBigQueryTracker {
public:
    static constexpr char Tag[] = "BigQueryTracker";

    virtual ~VantorBigQueryTracker() = default;

    virtual int SessionId() const { return _sessionId; }
    virtual void SetSessionId(int sessionId) { _sessionId = sessionId; }
    virtual bool IsDisabled() const { return _isDisabled; }
    virtual void SetIsDisabled(bool isDisabled) { _isDisabled = isDisabled; }
    virtual bool EnableAllGroups() const { return _enableAllGroups; }
    virtual void SetEnableAllGroups(bool enableAll) { _enableAllGroups = enableAll; }
    virtual bool ReportOnDemand() const { return _reportOnDemand; }
    virtual void SetReportOnDemand(bool onDemand) { _reportOnDemand = onDemand; }

    virtual void SetActiveGroups(const std::vector<std::string>& groups);
    virtual void AddActiveGroup(const std::string& group) { ActiveGroupIds.insert(group); }
    virtual void ClearActiveGroups() { ActiveGroupIds.clear(); }

    /// The builder must not outlive the tracker. It is made whether or not its group is active.
    virtual std::unique_ptr<IVantorBigQueryEventBuilder> CreateBuilder(const std::string& groupId,
                                                                       const std::string& eventId,
                                                                       bool forceActive);
    /// Stamps the time, the zone and the session.
    virtual void ConfigureBuilder(IVantorBigQueryEventBuilder& builder);
    virtual void AddEvent(int eventID, const std::string& data);
    virtual bool IsGroupActive(const std::string& groupId) const;

    static std::int64_t UtcNowMilliseconds();
    static Base::TimeSpan TimeZoneOffset();

    /// "group-event" of the last builder made.
    std::string EventID;

private:
    std::set<std::string> ActiveGroupIds;
    int _sessionId = -1;
    bool _isDisabled = false;
    bool _enableAllGroups = false;
    bool _reportOnDemand = false;
};

class VantorBigQueryEventBuilder : public IVantorBigQueryEventBuilder {
public:
    explicit VantorBigQueryEventBuilder(VantorBigQueryTracker& tracker) : _tracker(tracker) {}

    bool Add(int eventID) override;

private:
    Builder& Set(std::string_view member, Base::Value value) override;

    VantorBigQueryTracker& _tracker;
    Base::Value Data = Base::Value::Object();
};
