// What a game object asks of the game around it: whether the game is paused, a unique id, someone to take it
// back when it is done, and the physics world and game scene it may use. Unless another host is installed (a test's),
// the game manager answers, and hands finished objects to the main screen's pools.
#pragma once

class CollisionBox;
class GameLayer;
class GameObject;
class b2World;

class GameObjectHost {
public:
    virtual ~GameObjectHost() = default;

    // A host of one's own starts from these answers: never paused, nothing taken back, ids from a counter.
    virtual bool IsGamePaused() const { return false; }
    // Takes back an object whose time is up; the object is kept alive during the call.
    virtual void MoveToTrash(GameObject& object) {}
    // A debug box made for an object that shows its collision shapes.
    virtual void AddCollisionBox(CollisionBox& box) {}
    // 0, 1, 2...; -1 is the id of an object that has none yet.
    virtual int GenGameObjectUniqueId() { return nextUniqueId_++; }
    // Where physics sprites get their bodies; none until one is made.
    virtual b2World* GetPhysicsWorld() const { return nullptr; }
    // The game scene's layer of that tag; none without a game scene.
    virtual GameLayer* GetGameLayer(int tag) const { return nullptr; }
    // How far the picture stands in from the window's left (a portrait game on a desktop).
    virtual float GetDesktopHorizontalOffset() const { return 0.0f; }

    static GameObjectHost& Get();
    // The host stays the caller's; null restores the game manager.
    static void Install(GameObjectHost* host);

private:
    int nextUniqueId_ = 0;
};
