#include "toolkit/b2_shape_cache.h"

#include <cmath>
#include <string_view>

#include "engine/log.h"
#include "toolkit/my_dictionary.h"
#include "toolkit/plist_value.h"

namespace {

constexpr std::string_view kPolygon = "POLYGON";
constexpr std::string_view kCircle = "CIRCLE";

b2Vec2 PointFromString(const std::string& text) {
    engine::Vec2 point;
    MyDictionary::vec2FromString(text, point);
    return {point.x, point.y};
}

b2FixtureDef ReadFixtureDefinition(const PlistValue& fixture) {
    b2FixtureDef definition;
    definition.filter.categoryBits = static_cast<uint16>(fixture["filter_categoryBits"].AsInt());
    definition.filter.maskBits = static_cast<uint16>(fixture["filter_maskBits"].AsInt());
    definition.filter.groupIndex = static_cast<int16>(fixture["filter_groupIndex"].AsInt());
    definition.friction = fixture["friction"].AsFloat();
    definition.density = fixture["density"].AsFloat();
    definition.restitution = fixture["restitution"].AsFloat();
    definition.isSensor = fixture["isSensor"].AsBool();
    return definition;
}

// The physics library stops the program on a polygon it cannot hull, so its own test runs first: points are
// welded within half a slop, gift-wrapped from the rightmost, and the hull needs three corners and an area
// (here with a margin, so that rounding cannot tip a sliver over).
bool IsValidPolygon(const std::vector<b2Vec2>& points) {
    std::vector<b2Vec2> welded;
    for (const b2Vec2& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        bool unique = true;
        for (const b2Vec2& q : welded)
            if (b2DistanceSquared(p, q) < (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop)) unique = false;
        if (unique) welded.push_back(p);
    }
    const int n = static_cast<int>(welded.size());
    if (n < 3) return false;

    int i0 = 0;
    for (int i = 1; i < n; ++i) {
        const float x = welded[i].x;
        if (x > welded[i0].x || (x == welded[i0].x && welded[i].y < welded[i0].y)) i0 = i;
    }
    std::vector<b2Vec2> hull;
    for (int ih = i0;;) {
        hull.push_back(welded[ih]);
        if (static_cast<int>(hull.size()) > n) return false;
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            const b2Vec2 r = welded[ie] - hull.back();
            const b2Vec2 v = welded[j] - hull.back();
            const float c = b2Cross(r, v);
            if (c < 0.0f || (c == 0.0f && v.LengthSquared() > r.LengthSquared())) ie = j;
        }
        ih = ie;
        if (ie == i0) break;
    }
    if (hull.size() < 3) return false;

    float area = 0.0f;
    for (std::size_t i = 1; i + 1 < hull.size(); ++i) area += 0.5f * b2Cross(hull[i] - hull[0], hull[i + 1] - hull[0]);
    return area > 2.0f * b2_epsilon;
}

void ReadPolygons(const PlistValue& fixture, const b2FixtureDef& definition, float ptmRatio, const std::string& body,
                  ShapeObject& shape) {
    for (const PlistValue& polygon : fixture["polygons"].Items()) {
        std::vector<b2Vec2> points;
        for (const PlistValue& point : polygon.Items()) {
            if (points.size() == b2_maxPolygonVertices) break;
            const b2Vec2 p = PointFromString(point.AsString());
            points.push_back({p.x / ptmRatio, p.y / ptmRatio});
        }
        if (!IsValidPolygon(points)) {
            engine::Log("shape %s: a polygon of %d points is not a valid shape", body.c_str(),
                        static_cast<int>(points.size()));
            continue;
        }
        auto polygonShape = std::make_unique<b2PolygonShape>();
        polygonShape->Set(points.data(), static_cast<int32>(points.size()));
        shape.AddFixture(std::move(polygonShape), definition);
    }
}

void ReadCircle(const PlistValue& fixture, const b2FixtureDef& definition, float ptmRatio, ShapeObject& shape) {
    const PlistValue& circle = fixture["circle"];
    auto circleShape = std::make_unique<b2CircleShape>();
    circleShape->m_radius = circle["radius"].AsFloat() / ptmRatio;
    const b2Vec2 position = PointFromString(circle["position"].AsString());
    circleShape->m_p = {position.x / ptmRatio, position.y / ptmRatio};
    shape.AddFixture(std::move(circleShape), definition);
}

}  // namespace

void ShapeObject::AddFixture(std::unique_ptr<b2Shape> shape, const b2FixtureDef& definition) {
    Fixture& fixture = fixtures_.emplace_back(Fixture{std::move(shape), definition});
    fixture.definition.shape = fixture.shape.get();
    fixture.definition.userData = {};
}

B2ShapeCache& B2ShapeCache::Get() {
    static B2ShapeCache cache;
    return cache;
}

void B2ShapeCache::AddShapesWithFile(const std::string& fileName) {
    const PlistValue root = PlistValue::FromFile(fileName);
    const PlistValue& metadata = root["metadata"];
    if (!metadata.IsDict()) return;
    const float ptmRatio = metadata["ptm_ratio"].AsFloat();
    if (!(ptmRatio > 0.0f)) {
        engine::Log("%s: ptm_ratio must be above 0", fileName.c_str());
        return;
    }
    ptmRatio_ = ptmRatio;

    const PlistValue& bodies = root["bodies"];
    for (std::size_t i = 0; i < bodies.Keys().size(); ++i) {
        const std::string& name = bodies.Keys()[i];
        const PlistValue& body = bodies.Items()[i];
        ShapeObject shape;
        const b2Vec2 anchor = PointFromString(body["anchorpoint"].AsString());
        shape.anchorPoint = {anchor.x, anchor.y};
        for (const PlistValue& fixture : body["fixtures"].Items()) {
            const b2FixtureDef definition = ReadFixtureDefinition(fixture);
            const std::string& type = fixture["fixture_type"].AsString();
            if (type == kPolygon) {
                ReadPolygons(fixture, definition, ptmRatio_, name, shape);
            } else if (type == kCircle) {
                ReadCircle(fixture, definition, ptmRatio_, shape);
            }
        }
        bodies_.insert_or_assign(name, std::move(shape));
    }
}

void B2ShapeCache::AddFixturesToBody(b2Body* body, const std::string& name) const {
    const ShapeObject* shape = FindShape(name);
    if (!body || !shape) return;
    for (const ShapeObject::Fixture& fixture : shape->GetFixtures()) body->CreateFixture(&fixture.definition);
}

engine::Vec2 B2ShapeCache::AnchorPointForShape(const std::string& name) const {
    const ShapeObject* shape = FindShape(name);
    return shape ? shape->anchorPoint : engine::Vec2{};
}

const ShapeObject* B2ShapeCache::FindShape(const std::string& name) const {
    const auto at = bodies_.find(name);
    return at == bodies_.end() ? nullptr : &at->second;
}
