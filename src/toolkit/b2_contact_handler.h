// The receiving end of the physics world's contact callbacks: the framework manager, which owns the world.
// Kept apart from the listener so that the manager's header needs no physics header.
#pragma once

class b2Contact;
struct b2Manifold;
struct b2ContactImpulse;

class Box2DContactHandler {
public:
    virtual ~Box2DContactHandler() = default;
    virtual void OnBox2DBeginContact(b2Contact* contact) {}
    virtual void OnBox2DEndContact(b2Contact* contact) {}
    virtual void OnBox2DPreSolve(b2Contact* contact, const b2Manifold* oldManifold) {}
    virtual void OnBox2DPostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {}
};
