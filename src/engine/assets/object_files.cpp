/*
 * Turns a JSON file into a tree of inert scene objects. The file is parsed, then each object's
 * "template" member is replaced by the contents of the file it names, with the object's own
 * members laid over them, so that building works on one plain description. Building creates the
 * objects and components and keeps pointers into that description; a last pass fills in the
 * component fields through them. The description must therefore stay alive and unchanged until
 * that pass ends. Errors met while expanding or building come out as one `AssetError` that starts
 * with the file.
 */
#include "engine/assets/object_files.h"

#include <algorithm>

#include "base/errors.h"
#include "base/files.h"
#include "base/type.h"
#include "engine/assets/field_reader.h"
#include "engine/assets/resources.h"
#include "engine/scene/world.h"

namespace Engine {

namespace {

using Base::Value;

/// Of children and templates together; a template that includes itself ends here.
constexpr int DEEPEST_NESTING = 48;

void Overlay(Value& base, const Value& changes);

/// Lays one list over another, pairing their items by the member `key`.
void OverlayList(Value& base, const Value& changes, std::string_view key) {
    // The base had no such list, so the changes start from an empty one.
    if (base.IsNull()) {
        base = Value::Array();
    }
    std::vector<Value>& items = base.Items();
    for (const Value& change : changes.Items()) {
        // With the children Head and Arm in the template, changes for Arm and Hat leave Head
        // alone, alter Arm in place and append Hat. The first match takes the change, so a second
        // entry with an equal key lands in the same item instead of adding another.
        const auto same =
            std::ranges::find_if(items, [&](const Value& item) { return item[key] == change[key]; });
        if (change["remove"].BoolOr(false)) {
            if (same == items.end()) {
                throw AssetError("there is no \"" + change[key].TextOr() + "\" to remove");
            }
            items.erase(same);
        } else if (same == items.end()) {
            items.push_back(change);
        } else {
            Overlay(*same, change);
        }
    }
}

void Overlay(Value& base, const Value& changes) {
    // An entry with a "type" is a component, whose fields may happen to be called "children" or
    // "rect". Its members are replaced whole, without the merging that objects get.
    const bool isComponent = changes.Has("type");
    for (const auto& [name, change] : changes.Members()) {
        Value* const old = base.Find(name);
        if (!isComponent && (name == "components" || name == "children")) {
            OverlayList(old ? *old : base.Set(name, {}), change, name == "children" ? "name" : "type");
        } else if (!isComponent && name == "rect" && old && old->IsObject() && change.IsObject()) {
            // A change to "size" alone keeps the template's anchors. When either side is the
            // string "fill", the change replaces the whole rectangle instead.
            Overlay(*old, change);
        } else {
            base.Set(name, change);
        }
    }
}

/// Replaces every "template" member by what it names.
void Expand(Value& object, int depth) {
    // The outermost object has depth 0, so 48 still passes and 49 throws.
    if (depth > DEEPEST_NESTING) {
        throw AssetError("objects nest too deeply; does a template include itself?");
    }
    // Children go first: one with its own template then already has a name, given or taken from
    // that template's file, by which `OverlayList` can pair it with a child of this object's
    // template.
    if (Value* children = object.Find("children")) {
        for (Value& child : children->Items()) {
            Expand(child, depth + 1);
        }
    }
    if (!object.Has("template")) {
        return;
    }
    const std::string path = object["template"].AsString();
    const std::string file = Resources::FindFile(path + ".json");
    if (file.empty()) {
        throw AssetError(object["name"].TextOr() + ": there is no template \"" + path + "\"");
    }
    Value base = ReadDocument(file);
    Expand(base, depth + 1);
    if (!base.Has("name")) {
        base.Set("name", Base::Path::Stem(file));
    }
    // Left in, this member would be copied into `base` and later refused by `RefuseUnknownKeys`.
    object.Remove("template");
    Overlay(base, object);
    object = std::move(base);
}

void ReadRect(const Value& description, RectTransform& rect) {
    if (description.IsString() && description.AsString() == "fill") {
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        return;
    }
    // The order of this table, not that of the file, is the order of the calls. "anchor" sets both
    // corners first, so an "anchorMin" beside it overrides just the one; the offsets come last,
    // after anchors, pivot and size.
    static constexpr struct {
        const char* key;
        void (RectTransform::*set)(const Vector2&);
    } SETTERS[] = {
        {"anchor", &RectTransform::SetAnchorMin},    {"anchor", &RectTransform::SetAnchorMax},
        {"anchorMin", &RectTransform::SetAnchorMin}, {"anchorMax", &RectTransform::SetAnchorMax},
        {"pivot", &RectTransform::SetPivot},         {"size", &RectTransform::SetSizeDelta},
        {"offsetMin", &RectTransform::SetOffsetMin}, {"offsetMax", &RectTransform::SetOffsetMax},
    };
    for (const auto& member : description.Members()) {
        if (std::ranges::none_of(SETTERS, [&](const auto& setter) { return member.name == setter.key; })) {
            throw AssetError("a rectangle has no key \"" + member.name + "\"");
        }
    }
    for (const auto& [key, set] : SETTERS) {
        if (description.Has(key)) {
            (rect.*set)(ReadVector2(description[key]));
        }
    }
}

// Runs on expanded descriptions, which is why "template" is not in the list. A misspelt key fails
// here instead of being silently ignored.
void RefuseUnknownKeys(const Value& description) {
    static constexpr std::string_view KEYS[] = {"name",  "active", "layer",      "position", "rotation",
                                                "scale", "rect",   "components", "children"};
    for (const auto& member : description.Members()) {
        if (std::ranges::find(KEYS, member.name) == std::end(KEYS)) {
            throw AssetError("an object has no key \"" + member.name + "\"");
        }
    }
}

void ReadPlacement(const Value& description, SceneObject& object) {
    Transform& transform = object.GetTransform();
    const Vector3 position = description.Has("position") ? ReadVector3(description["position"]) : Vector3();
    transform.SetLocalPosition(position);
    if (const Value* rotation = description.Find("rotation")) {
        transform.SetLocalEulerAngles(ReadVector3(*rotation));
    }
    if (const Value* scale = description.Find("scale")) {
        // The number 2 scales by 2 on all three axes. In a vector, a z that is left out counts as
        // 1, not as the 0 used for positions, so that depth is not flattened.
        transform.SetLocalScale(scale->IsNumber() ? Vector3::One() * scale->AsFloat()
                                                  : ReadVector3(*scale, 1));
    }
    if (const Value* rectDescription = description.Find("rect")) {
        const Ref<RectTransform> rect = object.AddComponent<RectTransform>();
        rect->SetAnchoredPosition(position.XY());
        ReadRect(*rectDescription, *rect);
    }
}

/// Builds in two passes, so that a field can refer to any object or component of the file.
class ObjectReader {
public:
    void Build(const Value& description, SceneObject& object);
    void ReadFields();

    /// The object that the work has reached, for an error message.
    Ref<SceneObject> current;

private:
    void AddComponent(const Value& description, SceneObject& object);

    // The pointers lead into the description given to `Build`, which must outlive `ReadFields`.
    // Parents stand before their children.
    std::vector<std::pair<Ref<Component>, const Value*>> _components;
};

// The order matters. `current` comes first, so that an error names this object. The layer is set
// before the children are built, since a child without a "layer" takes its parent's: under a
// parent on layer 3 it gets 3. Components precede children because the recursion moves `current`
// on.
void ObjectReader::Build(const Value& description, SceneObject& object) {
    current = object;
    RefuseUnknownKeys(description);
    object.SetActive(!description.Has("active") || description["active"].AsBool());
    const int parentLayer = object.Parent() ? object.Parent()->Layer() : 0;
    object.SetLayer(description.Has("layer") ? description["layer"].AsInt() : parentLayer);
    ReadPlacement(description, object);
    if (const Value* components = description.Find("components")) {
        for (const Value& component : components->Items()) {
            AddComponent(component, object);
        }
    }
    if (const Value* children = description.Find("children")) {
        for (const Value& child : children->Items()) {
            Build(child, World::Current().CreateInert(child["name"].TextOr("Object"), &object));
        }
    }
}

void ObjectReader::AddComponent(const Value& description, SceneObject& object) {
    const Ref<Component> component = object.AddComponent(FindAuthoredType(description["type"].TextOr()));
    // "type" and "enabled" are used up in this method, so `ReadComponentFields` passes over them.
    component->SetEnabled(!description.Has("enabled") || description["enabled"].AsBool());
    _components.emplace_back(component, &description);
}

void ObjectReader::ReadFields() {
    for (const auto& [component, description] : _components) {
        // Building left `current` at the last object built, so it has to follow the components
        // again here.
        current = component->Owner();
        ReadComponentFields(*description, *component);
    }
}

}  // namespace

Value ReadDocument(const std::string& file) {
    try {
        Value document =
            Base::ParseJson(Base::TextOf(Base::Files::ReadBytes(file)), Base::JsonComments::Allow);
        if (!document.IsObject()) {
            throw Base::FormatError("an asset is one JSON object");
        }
        return document;
    } catch (const Base::Error& error) {
        throw AssetError(file + ": " + error.what());
    }
}

void ReadObjects(const Value& document, const std::string& file, Ref<SceneObject>& root) {
    ObjectReader reader;
    try {
        Value description = document;
        Expand(description, 0);
        // The name is taken from `document`, not from the expanded description: a nameless
        // boss.json built on the template "enemy" gives a root called "boss".
        root = World::Current().CreateInert(document["name"].TextOr(Base::Path::Stem(file)));
        reader.Build(description, *root);
        reader.ReadFields();
    } catch (const std::exception& error) {
        // Worked out before the destruction, while the object still has a path. It is empty if
        // expanding failed, as no object had been reached.
        const std::string place = reader.current ? reader.current->Path() + ": " : "";
        DestroyNow(root);
        throw AssetError(file + ": " + place + error.what());
    }
}

Ref<SceneObject> ReadScene(const std::string& name) {
    const std::string file = Resources::FindFile("scenes/" + name + ".json");
    if (file.empty()) {
        throw AssetError("There is no scene \"" + name + "\".");
    }
    Ref<SceneObject> root;
    ReadObjects(ReadDocument(file), file, root);
    return root;
}

}  // namespace Engine
