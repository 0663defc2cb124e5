/*
 * Turns entity tags from the quoted form of HTTP headers into the form that a response holds and
 * back, and reads or sets the headers of clients and responses. Both directions split a tag with
 * PartsOf, then add the weak mark and quotes as their form needs.
 */
#include "device_services/http/http.h"

#include "base/text.h"

namespace Http {

namespace {

constexpr const char* IF_NONE_MATCH = "If-None-Match";
constexpr std::string_view WEAK = "W/";

/// Whether the tag is weak, and its text without the mark and quotes.
std::pair<bool, std::string> PartsOf(std::string_view eTag) {
    // The mark is looked for before the quotes come off: W/"a" is weak with the text a, while
    // "W/a" begins with a quote and so is strong with the text W/a.
    const bool isWeak = eTag.starts_with(WEAK);
    return {isWeak, Base::Trim(isWeak ? eTag.substr(WEAK.size()) : eTag, "\"")};
}

// Splitting first keeps quotes from doubling: W/6b and W/"6b" both become W/"6b".
std::string EntityTag(std::string_view eTag) {
    const auto [isWeak, opaque] = PartsOf(eTag);
    return (isWeak ? std::string(WEAK) : "") + '"' + opaque + '"';
}

}  // namespace

OptionalText IHttpResponse::ETag() const {
    return GetHeader(*this, "ETag");
}

OptionalText Detail::ValueOf(const TextMap& map, std::string_view key) {
    const std::string* value = map.Find(key);
    return value ? OptionalText(*value) : std::nullopt;
}

std::string Detail::StoredETag(std::string_view header) {
    const auto [isWeak, opaque] = PartsOf(header);
    if (!isWeak && opaque.starts_with(WEAK)) {
        // Without its quotes, a strong tag whose text begins like a weak one would be read back as weak.
        return '"' + opaque + '"';
    }
    return (isWeak ? std::string(WEAK) : "") + opaque;
}

OptionalText GetHeader(IHttpClient& client, std::string_view key) {
    return Detail::ValueOf(client.Headers(), key);
}

void SetHeader(IHttpClient& client, std::string key, std::string value) {
    client.Headers().Set(std::move(key), std::move(value));
}

void SetBasicAuthorizationToken(IHttpClient& client, const std::string& token) {
    SetHeader(client, "Authorization", "Basic " + token);
}

// Scans in the map's order, so of two names that differ only in case the first one met wins.
OptionalText GetHeader(const IHttpResponse& response, std::string_view key) {
    for (const auto& [name, value] : response.Headers()) {
        if (Base::EqualsIgnoringCase(name, key)) {
            return value;
        }
    }
    return std::nullopt;
}

std::shared_ptr<IHttpGetRequest> IfNonMatch(std::shared_ptr<IHttpGetRequest> request,
                                            const OptionalText& eTag) {
    return SetHeader(std::move(request), IF_NONE_MATCH, EntityTag(eTag.value_or("")));
}

std::shared_ptr<IHttpDownloadFileRequest> IfNonMatch(std::shared_ptr<IHttpDownloadFileRequest> request,
                                                     const OptionalText& eTag) {
    if (!eTag) {
        // With no value SetHeader leaves the request alone, so a header already set under this
        // name stays.
        return SetHeader(std::move(request), IF_NONE_MATCH, std::nullopt);
    }
    return SetHeader(std::move(request), IF_NONE_MATCH, EntityTag(*eTag));
}

}  // namespace Http
