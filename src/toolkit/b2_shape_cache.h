// Body definitions drawn in a shape editor and exported as a property list, kept by name and added as
// fixtures to physics bodies.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/geometry.h"

// One cached body definition: its fixtures, in file order, and the anchor of its sprite.
class ShapeObject {
public:
    struct Fixture {
        std::unique_ptr<b2Shape> shape;
        b2FixtureDef definition;  // points at `shape`
    };

    void AddFixture(std::unique_ptr<b2Shape> shape, const b2FixtureDef& definition);
    const std::vector<Fixture>& GetFixtures() const { return fixtures_; }

    // Relative to the sprite's size, as the file gives it.
    engine::Vec2 anchorPoint;

private:
    std::vector<Fixture> fixtures_;
};

class B2ShapeCache {
public:
    // The process's cache, made on first use.
    static B2ShapeCache& Get();

    // Adds the bodies of a file on the search paths, replacing bodies of the same names. The file's points per
    // metre apply to the bodies read from it. A file without a positive ratio loads nothing.
    void AddShapesWithFile(const std::string& fileName);
    // Creates the named body's fixtures on `body`, first to last; an unknown name adds nothing.
    void AddFixturesToBody(b2Body* body, const std::string& name) const;
    // (0, 0) for an unknown name.
    engine::Vec2 AnchorPointForShape(const std::string& name) const;
    const ShapeObject* FindShape(const std::string& name) const;

    // The ptm_ratio of the last file loaded.
    float GetPtmRatio() const { return ptmRatio_; }
    // Users multiply it into the points per metre.
    float GetRatioFactor() const { return ratioFactor_; }

private:
    std::map<std::string, ShapeObject> bodies_;
    float ptmRatio_ = 0.0f;
    float ratioFactor_ = 1.0f;
};
