// Passes the physics world's contact callbacks on to whoever runs the world.
#pragma once

#include <box2d/box2d.h>

#include "toolkit/b2_contact_handler.h"

// Hands the four contact callbacks of a Box2D world unchanged to a Box2DContactHandler, so the
// code that reacts to contacts need not derive from a Box2D class.
class B2ContactListener : public b2ContactListener {
public:
    explicit B2ContactListener(Box2DContactHandler& handler) : handler_(handler) {}

    void BeginContact(b2Contact* contact) override { handler_.OnBox2DBeginContact(contact); }
    void EndContact(b2Contact* contact) override { handler_.OnBox2DEndContact(contact); }
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override {
        handler_.OnBox2DPreSolve(contact, oldManifold);
    }
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override {
        handler_.OnBox2DPostSolve(contact, impulse);
    }

private:
    // Held by reference and not owned, so the handler must outlive this listener.
    Box2DContactHandler& handler_;
};
