#pragma once

#include <memory>

#include "engine/math/vector.h"

namespace Kelvary {

class ArtworkData;

namespace Serialization {
class ArtworkStateData;
}

/// What the scene "Gameplay" is opened with. It travels as a `std::shared_ptr<Data>`.
struct Data {
    std::shared_ptr<Kelvary::ArtworkData> ArtworkData;
    /// The attempt's own state. The gameplay replaces it with a fresh one, which is never saved.
    std::shared_ptr<Serialization::ArtworkStateData> ArtworkStateData;
    /// In degrees; only x and y count. Zero asks for a random start.
    Engine::Vector3 tutorialStartRotation;
    /// A replay of a finished artwork, which does not count as a new completion.
    bool isRestarted = false;
};

}  // namespace Kelvary
