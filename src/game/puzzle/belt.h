#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/callback.h"
#include "game/puzzle/polygon.h"

namespace Kelvary {

/// Makes the loose pieces of an artwork and keeps the list of them. A sphere takes them from here.
class Belt : public Engine::Component {
public:
    /// The layer of every new piece. The world camera does not draw it.
    static constexpr int PIECES_LAYER = 9;

    static void Describe(Base::TypeBuilder<Belt>& type);

    int Count() const { return static_cast<int>(Polygons.size()); }

    Engine::Ref<Polygon> AddPolygon(const PolygonData& data, float maxScale,
                                    const Engine::Ref<Engine::Transform>& sphereTransform, float parentScale);
    /// Moves the queue's entry `idx`, or a random one for a negative index, to the belt. False when the
    /// queue is empty or the belt is full.
    bool AddFromQueue(std::vector<PolygonData>& queue, int idx, float maxScale,
                      const Engine::Ref<Engine::Transform>& sphereTransform, float parentScale);
    /// The piece's object stays.
    void RemovePolygon(const Engine::Ref<Polygon>& polygon);
    /// Destroys the pieces.
    void Clear();

    /// Throws every piece outwards from a point of the world and lets it fall back.
    void Burst(const Engine::Vector3& center, const Base::Action& onPieceReturned);

    /// Works out the pieces' places on the arc afresh.
    void Sort();

    /// In the order they were added.
    std::vector<Engine::Ref<Polygon>> Polygons;
    float Radius = 300;
    float Shift = 0.1f;

private:
    void PlaceOnArc(int index);

    /// Where the last piece on the arc lies, in radians; empty once the arc has no more room.
    std::optional<float> _arcAngle;
};

}  // namespace Kelvary
