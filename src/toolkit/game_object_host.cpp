/*
 * Answers Get() with the installed host or, when none is installed, with an adapter that passes
 * each request to the game manager. Install() only swaps the pointer that Get() reads, so a change
 * shows at the next Get().
 */
#include "toolkit/game_object_host.h"

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/game_scene.h"

namespace {

// In play the game manager answers, and the main screen's pools take finished objects back.
class GameManagerHost final : public GameObjectHost {
public:
    bool IsGamePaused() const override { return Manager().IsGamePaused(); }
    void MoveToTrash(GameObject& object) override { Manager().MoveToTrash(&object); }
    void AddCollisionBox(CollisionBox& box) override { Manager().AddCollisionBox(&box); }
    int GenGameObjectUniqueId() override { return Manager().GenGameObjectUniqueId(); }
    b2World* GetPhysicsWorld() const override { return Manager().GetBox2DWorld(); }
    GameLayer* GetGameLayer(int tag) const override {
        GameScene* scene = Manager().GetGameScene();
        return scene ? scene->GetGameLayer(tag) : nullptr;
    }
    float GetDesktopHorizontalOffset() const override { return Manager().GetDesktopPortraitScreenDeltaPosition(); }
};

GameObjectHost*& InstalledHost() {
    // Static inside the function, so the pointer is null before its first use, whatever order
    // other statics are built in.
    static GameObjectHost* host = nullptr;
    return host;
}

}  // namespace

GameObjectHost& GameObjectHost::Get() {
    static GameManagerHost manager;
    GameObjectHost* host = InstalledHost();
    return host ? *host : manager;
}

void GameObjectHost::Install(GameObjectHost* host) { InstalledHost() = host; }
