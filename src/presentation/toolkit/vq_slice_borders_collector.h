#pragma once

#include <string>

#include "presentation/legacy/serializable_dictionary.h"
#include "presentation/toolkit/vq_sprite_collection.h"
#include "services/scriptable_singleton.h"

/// The borders of all sliced sprites, keyed "<collection>+<sprite>".
class vqSliceBordersCollector : public ScriptableSingleton<vqSliceBordersCollector> {
public:
    using NameToBorderPair = Presentation::SerializablePair<std::string, vqSliceBorders>;
    using NameToBorderDictionary =
        Presentation::SerializableDictionary<std::string, vqSliceBorders, NameToBorderPair>;

    static void Describe(Base::TypeBuilder<vqSliceBordersCollector>& type) {
        type.Field("borders", &vqSliceBordersCollector::borders);
    }

    /// A sprite that is not listed is cut through its middle.
    vqSliceBorders GetBordersForID(const std::string& key) const {
        return borders.TryGetValue(key).value_or(vqSliceBorders());
    }

    NameToBorderDictionary borders;
};
