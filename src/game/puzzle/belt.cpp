/*
 * Creates pieces as scene objects, lists them and gives them places along an arc. `_arcAngle`
 * carries the position from one piece to the next, so places have to be worked out in list order.
 * Adding a piece extends the arc by one step, while removing one starts again from index 0. The
 * burst stands apart: it moves the transforms by tweens and leaves the list and the arc alone.
 */
#include "game/puzzle/belt.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "game/core/game.h"
#include "game/core/util/help.h"
#include "game/puzzle/sphere_settings.h"
#include "presentation/tween/tweens.h"

namespace Kelvary {

using namespace QuorinTween;
using Engine::Ref;
using Engine::Vector3;

namespace {

constexpr int MAX_PIECES = 10000;
/// From this distance on, a piece counts as lying at the rim of a burst.
constexpr float BURST_RADIUS = 400;
constexpr float SHINE_INTERVAL = 0.4f;

}  // namespace

void Belt::Describe(Base::TypeBuilder<Belt>& type) {
    type.Field("Radius", &Belt::Radius).Field("Shift", &Belt::Shift);
}

Ref<Polygon> Belt::AddPolygon(const PolygonData& data, float maxScale,
                              const Ref<Engine::Transform>& sphereTransform, float parentScale) {
    const auto object = Engine::SceneObject::Create(fmt::format("Polygon{:03}", data.Idx), GetTransform());
    object->SetLayer(PIECES_LAYER);
    object->GetTransform().SetLocalPosition(Polygon::ZERO_POSITION);
    object->GetTransform().SetLocalScale(Vector3::One() * parentScale);
    const Ref<Polygon> polygon = object->AddComponent<Polygon>();
    polygon->Init(data, maxScale, sphereTransform);
    // The piece must be in the list before it is placed, since `PlaceOnArc` finds it and its
    // predecessor by index.
    Polygons.push_back(polygon);
    // The pieces before it keep their places.
    PlaceOnArc(Count() - 1);
    return polygon;
}

bool Belt::AddFromQueue(std::vector<PolygonData>& queue, int idx, float maxScale,
                        const Ref<Engine::Transform>& sphereTransform, float parentScale) {
    if (queue.empty() || Count() >= MAX_PIECES) {
        return false;
    }
    if (idx < 0) {
        // With a single entry no random number is drawn, which leaves the shared generator's
        // sequence as it was.
        idx = queue.size() == 1 ? 0 : Help::Random().Next(0, static_cast<int>(queue.size()));
    }
    // `at` throws for an index past the end, before anything has changed. The entry is passed by
    // reference, so it may leave the queue only after the piece has been made.
    AddPolygon(queue.at(idx), maxScale, sphereTransform, parentScale);
    queue.erase(queue.begin() + idx);
    return true;
}

void Belt::RemovePolygon(const Ref<Polygon>& polygon) {
    std::erase(Polygons, polygon);
    // Each place builds on the widths of the pieces before it, so the later ones have to close the
    // gap.
    Sort();
}

void Belt::Clear() {
    for (const Ref<Polygon>& polygon : Polygons) {
        if (polygon) {
            Engine::Destroy(polygon->Owner());
        }
    }
    Polygons.clear();
}

void Belt::Burst(const Vector3& center, const Base::Action& onPieceReturned) {
    const SphereSettings& settings = SphereSettings::Instance();
    for (const Ref<Polygon>& polygon : Polygons) {
        Engine::Transform& piece = polygon->CachedTransform();
        // Home is the position at the time of the call. A burst begun before the pieces are back
        // would take a point on their way for home.
        const Vector3 home = piece.Position();
        const Engine::Vector2 outwards = (home - center).XY();
        // Only x and y count, so the push keeps the piece's depth. A piece 200 away has a reach of
        // 0.5, and its return time lies midway between the two settings.
        const float reach = outwards.Magnitude() / BURST_RADIUS;
        const float distance = settings.polygonShiftOffset * settings.distanceKoeffCurve.Evaluate(reach);
        const Vector3 apex = home + Vector3::From(outwards.Normalized() * distance);
        const float returnSeconds = Engine::Math::Lerp(settings.a, settings.b, reach);
        RunTween(piece,
                 Sequence{EaseCurve(settings.polygonShiftCurve,
                                    PositionTo(apex, settings.polygonShiftDuration, Engine::Space::World)),
                          EaseCurve(settings.polygonReturnCurve,
                                    PositionTo(home, returnSeconds, Engine::Space::World)),
                          InvokeAction(onPieceReturned)});
    }
}

void Belt::Sort() {
    for (int index = 0; index < Count(); ++index) {
        PlaceOnArc(index);
    }
}

// On a screen much wider than the arc's radius the places are not numbers. Nothing is drawn from them.
void Belt::PlaceOnArc(int index) {
    Polygon& piece = *Polygons[index];
    const float halfWidth = Game::Instance()->ScreenCoords().width / 2;
    if (index == 0) {
        // The first piece goes to the positive end of x. With a half width of 250, a left width of
        // 40 and the default shift and radius, the sine undoes the arcsine and x becomes 250 - 40
        // - 0.1 = 209.9. Later angles get smaller, so the row runs towards negative x.
        _arcAngle = -std::asin((piece.LeftScaledWidth() + Shift - halfWidth) / Radius);
    } else if (_arcAngle) {
        *_arcAngle -=
            std::asin((Polygons[index - 1]->RightScaledWidth() + piece.LeftScaledWidth() + Shift) / Radius);
    } else {
        // An earlier piece found no room. This one is left unplaced until `Sort` starts over at
        // index 0.
        return;
    }
    const Vector3 place{std::sin(*_arcAngle) * Radius, std::cos(*_arcAngle) * Radius, -1};
    // Tests the edge at the negative end: x = -230 and a right width of 30 give 260.1, too much
    // for a half width of 250. The first piece is exempt.
    if (index > 0 && piece.RightScaledWidth() - place.x + Shift > halfWidth) {
        _arcAngle.reset();
        return;
    }
    piece.Position = place;
    // The delay grows with the index, so the fourth piece gets 1.2.
    piece.PlanShiningIfNeed(static_cast<float>(index) * SHINE_INTERVAL);
}

}  // namespace Kelvary
