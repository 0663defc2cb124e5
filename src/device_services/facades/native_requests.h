#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <string>

#include "base/errors.h"
#include "framework/json/json_node.h"

namespace Quorin {

/// A question to the native side, which answers with a JSON object whose "requestId" names it.
class NativeRequest {
public:
    virtual ~NativeRequest() = default;

    int RequestId() const { return _requestId; }

protected:
    explicit NativeRequest(int requestId) : _requestId(requestId) {}

private:
    int _requestId;
};

/// The requests that still wait for their answers.
template <std::derived_from<NativeRequest> T>
class NativeRequestsDispatcher {
public:
    /// Null is ignored; an id that is pending already is an `ArgumentError`.
    void Add(const std::shared_ptr<T>& request) {
        if (request && !_requests.emplace(request->RequestId(), request).second) {
            throw Base::ArgumentError("Request " + std::to_string(request->RequestId()) +
                                      " is pending already.");
        }
    }

    bool Remove(int requestId) { return _requests.erase(requestId) > 0; }
    bool Remove(const std::shared_ptr<T>& request) { return request && Remove(request->RequestId()); }
    void Clear() { _requests.clear(); }

    /// Takes out the request that the message answers, and says whether there was one. `json` is set whenever
    /// the message parses.
    bool ParseJsonResponse(const std::string& message, Json::JsonNodePointer& json,
                           std::shared_ptr<T>& request) {
        json = nullptr;
        request = nullptr;
        int requestId = NO_ID;
        try {
            json = Json::JsonNode::ParseJsonString(message);
            requestId = json ? json->OptInt32("requestId", NO_ID) : NO_ID;
        } catch (const Base::Error&) {
            return false;
        }
        if (requestId < 0 || !_requests.contains(requestId)) {
            return false;
        }
        request = std::move(_requests.extract(requestId).mapped());
        return true;
    }

private:
    static constexpr int NO_ID = -1;

    std::map<int, std::shared_ptr<T>> _requests;
};

}  // namespace Quorin
