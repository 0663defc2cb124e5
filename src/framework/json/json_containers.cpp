#include "framework/json/json_containers.h"

#include "base/errors.h"
#include "base/text.h"

namespace Quorin::Json {

void JsonObject::AddRange(JsonNode& node) {
    // A copy: the source may be one of the nodes that are replaced.
    const Entries entries = node.ToObject().GetCollection();
    for (const auto& [key, child] : entries) {
        Set(key, child);
    }
}

void JsonObject::Clear() {
    _positions.clear();
    _collection.clear();
}

void JsonObject::Add(Key key, JsonNodePointer node) {
    if (_positions.contains(key)) {
        throw Base::ArgumentError("The JSON object already has the key \"" + key + "\".", "key");
    }
    Set(key, std::move(node));
}

void JsonObject::Set(Key key, JsonNodePointer node) {
    const auto [position, isNew] = _positions.try_emplace(key, _collection.size());
    if (isNew) {
        _collection.emplace_back(key, std::move(node));
    } else {
        _collection[position->second].second = std::move(node);
    }
}

JsonNodePointer JsonObject::Find(Key key) const {
    const auto position = _positions.find(key);
    return position == _positions.end() ? nullptr : _collection[position->second].second;
}

bool JsonObject::ParsePath(Key path, bool create, JsonNode*& parentNode, std::string& key) {
    std::vector<std::string> segments = Base::SplitAny(path, "/.");
    if (segments.empty()) {
        throw Base::FormatError("Invalid path");
    }
    key = segments.back();
    segments.pop_back();
    parentNode = this;
    for (const std::string& segment : segments) {
        if (create && !parentNode->OptObject(segment)) {
            parentNode->Set(segment, std::make_shared<JsonObject>());
        }
        parentNode = parentNode->OptObject(segment).get();
        if (!parentNode) {
            return false;
        }
    }
    return true;
}

void JsonObject::SetToPath(Key path, JsonScalar value) {
    JsonNode* parent = nullptr;
    std::string key;
    ParsePath(path, true, parent, key);
    parent->Set(key, std::move(value));
}

void JsonArray::AddRange(JsonNode& node) {
    // A copy: the source may be this array.
    const Elements elements = node.ToArray().GetCollection();
    _collection.insert(_collection.end(), elements.begin(), elements.end());
}

}  // namespace Quorin::Json
