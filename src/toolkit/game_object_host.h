// What a game object asks of the game around it: whether the game is paused, a unique id, and someone to take
// it back when it is done. Unless another host is installed (a test's), the game manager answers, and hands
// finished objects to the main screen's pools.
#pragma once

class CollisionBox;
class GameObject;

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

    static GameObjectHost& Get();
    // The host stays the caller's; null restores the game manager.
    static void Install(GameObjectHost* host);

private:
    int nextUniqueId_ = 0;
};
