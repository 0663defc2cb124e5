/*
 * Decides whether an ad may be shown at a named placement by running that placement's rules and
 * its optional last check. AdPlacementBuilder turns a model's rule names into copies of the rules
 * in AdAvailabilityParametersLib and merges in a parent if one is named. The finished spec goes
 * into AdPlacementsController, which answers queries by kind and name. Rules must therefore be in
 * the library, and parents in the controller, before a placement that names them is built.
 */
#include "advertising/placements.h"

#include <algorithm>

#include "base/errors.h"
#include "services/custom_debug.h"

namespace Modules::Advertising {

namespace {

using Abstraction::AdPlacementType::DefaultPlacement;

constexpr const char* MISSING_PLACEMENT = "Can't find {0} placement for {1}";

// Searches without inserting, so a query leaves no empty tables behind. The pointer leads into the
// map, where a later replacement of the same name changes the item in place.
template <class Item>
const Item* Find(const std::map<AdModule, std::map<std::string, Item>>& table, AdModule module,
                 const std::string& name) {
    const auto ofModule = table.find(module);
    if (ofModule == table.end()) {
        return nullptr;
    }
    const auto item = ofModule->second.find(name);
    return item == ofModule->second.end() ? nullptr : &item->second;
}

// A missing check counts as passed.
bool Passes(const AdPlacementCheck& checker, const std::string& placement) {
    return !checker || checker(placement);
}

// Keeps duplicates: a rule held by both child and parent is asked twice.
AdRules Joined(AdRules first, const AdRules& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

/// The second is asked even when the first fails.
AdPlacementCheck Both(AdPlacementCheck first, AdPlacementCheck second) {
    return [first, second](const std::string& placement) {
        const bool passesFirst = Passes(first, placement);
        // The second check stands left of `&&` because the operator would skip it on the right
        // once the first had failed.
        return Passes(second, placement) && passesFirst;
    };
}

}  // namespace

void AdAvailabilityParametersLib::Add(const AdAvailabilityParameter& rule) {
    // The `second` of the result is true for an insertion and false for a replacement.
    const bool isNew = _rules[rule.ParameterModule()].insert_or_assign(rule.ParameterName(), rule).second;
    if (!isNew) {
        CustomDebug::LogWarningFormat("Update {0} placement {1} availability",
                                      ToString(rule.ParameterModule()), rule.ParameterName());
    }
}

void AdAvailabilityParametersLib::Add(const AdRules& rules) {
    for (const AdAvailabilityParameter& rule : rules) {
        Add(rule);
    }
}

// The reference points at the library's own entry, so a caller that must keep the rule unchanged
// has to copy it.
const AdAvailabilityParameter& AdAvailabilityParametersLib::GetAdAvailabilityParameter(
    AdModule module, const std::string& name) const {
    const AdAvailabilityParameter* rule = Find(_rules, module, name);
    if (!rule) {
        throw Base::KeyNotFoundError(
            Base::Format("There is no {0} rule named \"{1}\".", ToString(module), name));
    }
    return *rule;
}

AdPlacementSpec::AdPlacementSpec(AdModule module, std::string name, AdRules rules, AdPlacementCheck checker)
    : _module(module), _name(std::move(name)), _rules(std::move(rules)), _checker(std::move(checker)) {
    // Priorities 10, 0, 5 are asked as 0, 5, 10. The sort is stable, so equal priorities keep
    // their given order, which puts a child's rules before its parent's.
    std::ranges::stable_sort(_rules, {}, &AdAvailabilityParameter::Priority);
}

// The kind comes from the parent, so a child cannot change it. Inherited rules and checks are
// later asked with the child's name, not the parent's.
AdPlacementSpec::AdPlacementSpec(std::string name, const AdPlacementSpec& parent, AdRules rules,
                                 AdPlacementCheck checker)
    : AdPlacementSpec(parent._module, std::move(name), Joined(std::move(rules), parent._rules),
                      Both(std::move(checker), parent._checker)) {}

bool AdPlacementSpec::IsAvailable() const {
    const auto passes = [this](const AdAvailabilityParameter& rule) { return rule.IsAvailable(_name); };
    // With no rules, all_of is true and the check alone decides; without a check either, the
    // placement is available.
    return std::ranges::all_of(_rules, passes) && Passes(_checker, _name);
}

void AdPlacementsController::AddPlacement(const AdPlacementSpec& spec) {
    _placements[spec.PlacementModule()].insert_or_assign(spec.PlacementName(), spec);
}

const AdPlacementSpec* AdPlacementsController::GetPlacement(AdModule module, const std::string& name) const {
    return Find(_placements, module, name);
}

bool AdPlacementsController::IsAdModuleByPlacementAvailable(AdModule module, const std::string& name) {
    // Only AddPlacement creates a kind's table, so this catches a kind for which nothing was
    // added.
    if (!_placements.contains(module)) {
        CustomDebug::LogErrorFormat(MISSING_PLACEMENT, ToString(module), name);
        return false;
    }
    if (const AdPlacementSpec* known = GetPlacement(module, name)) {
        return known->IsAvailable();
    }
    // Warns once per name, because the child stored below is found by the next query.
    if (module == AdModule::Interstitial) {
        CustomDebug::LogWarning(Base::Format(MISSING_PLACEMENT, ToString(module), name) +
                                ". Default placements configuration will be used");
    }
    const AdPlacementSpec* parent = GetPlacement(module, DefaultPlacement);
    if (!parent) {
        CustomDebug::LogErrorFormat(MISSING_PLACEMENT, ToString(module), DefaultPlacement);
        return false;
    }
    // The child copies the default placement as it is now; replacing the default later does not
    // reach it.
    const AdPlacementSpec child(name, *parent, {}, {});
    AddPlacement(child);
    return child.IsAvailable();
}

AdPlacementSpec AdPlacementBuilder::CreatePlacementSpec(const AdPlacementModel& model) const {
    const AdModule module = model.PlacementModule();
    AdRules rules;
    for (const std::string& key : model.AvailabilityParametersKeys()) {
        rules.push_back(_rules.GetAdAvailabilityParameter(module, key));
    }
    // Without a parent nothing is inherited, not even from the default placement, so the model has
    // to name "Default" itself if it wants that rule.
    if (model.ExistedPlacementName().empty()) {
        return {module, model.PlacementName(), std::move(rules), model.PlacementAvailabilityChecker()};
    }
    // The parent is looked up before the new placement is stored, so a model may name itself as
    // parent: "Default" based on "Default" with one more rule extends the existing placement.
    const AdPlacementSpec* parent = _placements.GetPlacement(module, model.ExistedPlacementName());
    if (!parent) {
        throw Base::ArgumentError(Base::Format("{0} placement with name {1} doesn't exist", ToString(module),
                                               model.ExistedPlacementName()));
    }
    return {model.PlacementName(), *parent, std::move(rules), model.PlacementAvailabilityChecker()};
}

}  // namespace Modules::Advertising
