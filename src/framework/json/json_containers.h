#pragma once

#include <unordered_map>
#include <vector>

#include "framework/json/json_node.h"

namespace Quorin::Json {

/// Nodes by key, in the order they were added.
class JsonObject final : public JsonNode {
public:
    using Entries = std::vector<std::pair<std::string, JsonNodePointer>>;
    using JsonNode::Add;
    using JsonNode::Set;

    const Entries& GetCollection() const { return _collection; }
    Entries::const_iterator begin() const { return _collection.begin(); }
    Entries::const_iterator end() const { return _collection.end(); }

    JsonNodeType NodeType() const override { return JsonNodeType::Object; }
    JsonObject& ToObject() override { return *this; }
    JsonObject* AsObject() override { return this; }
    void AddRange(JsonNode& node) override;
    void Clear() override;
    void Add(Key key, JsonNodePointer node) override;
    void Set(Key key, JsonNodePointer node) override;
    JsonNodePointer Find(Key key) const override;

    /// Follows a path, whose segments are separated by "/" or ".", to the object that holds its last one, the
    /// key. Where the way leads through something that is no object, `create` replaces that by one; without
    /// it the answer is false.
    bool ParsePath(Key path, bool create, JsonNode*& parentNode, std::string& key);

    bool OptBooleanFromPath(Key path, bool defaultValue) { return OptFromPath(path, defaultValue); }
    std::int32_t OptInt32FromPath(Key path, std::int32_t defaultValue) {
        return OptFromPath(path, defaultValue);
    }
    std::int64_t OptInt64FromPath(Key path, std::int64_t defaultValue) {
        return OptFromPath(path, defaultValue);
    }
    std::uint32_t OptUInt32FromPath(Key path, std::uint32_t defaultValue) {
        return OptFromPath(path, defaultValue);
    }
    std::uint64_t OptUInt64FromPath(Key path, std::uint64_t defaultValue) {
        return OptFromPath(path, defaultValue);
    }
    float OptSingleFromPath(Key path, float defaultValue) { return OptFromPath(path, defaultValue); }
    double OptDoubleFromPath(Key path, double defaultValue) { return OptFromPath(path, defaultValue); }
    JsonString OptStringFromPath(Key path, const JsonString& defaultValue) {
        return OptFromPath(path, defaultValue);
    }

    void SetBooleanToPath(Key path, bool value) { SetToPath(path, value); }
    void SetInt32ToPath(Key path, std::int32_t value) { SetToPath(path, value); }
    void SetInt64ToPath(Key path, std::int64_t value) { SetToPath(path, value); }
    void SetUInt32ToPath(Key path, std::uint32_t value) { SetToPath(path, value); }
    void SetUInt64ToPath(Key path, std::uint64_t value) { SetToPath(path, value); }
    void SetSingleToPath(Key path, float value) { SetToPath(path, value); }
    void SetDoubleToPath(Key path, double value) { SetToPath(path, value); }
    void SetStringToPath(Key path, const JsonString& value) { SetToPath(path, value); }

    /// The two families above, for code that is generic over the scalar types.
    template <class T>
    T OptFromPath(Key path, const T& defaultValue) {
        JsonNode* parent = nullptr;
        std::string key;
        return ParsePath(path, false, parent, key) ? parent->ToObject().Opt(key, defaultValue) : defaultValue;
    }

    void SetToPath(Key path, JsonScalar value);

private:
    Entries _collection;
    std::unordered_map<std::string, std::size_t> _positions;
};

class JsonArray final : public JsonNode {
public:
    using Elements = std::vector<JsonNodePointer>;
    using JsonNode::Add;

    Elements& GetCollection() { return _collection; }
    const Elements& GetCollection() const { return _collection; }
    Elements::const_iterator begin() const { return _collection.begin(); }
    Elements::const_iterator end() const { return _collection.end(); }

    JsonNodeType NodeType() const override { return JsonNodeType::Array; }
    JsonArray& ToArray() override { return *this; }
    void AddRange(JsonNode& node) override;
    void Clear() override { _collection.clear(); }
    void Add(JsonNodePointer node) override { _collection.push_back(std::move(node)); }

private:
    Elements _collection;
};

}  // namespace Quorin::Json
