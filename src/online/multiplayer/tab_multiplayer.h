// The base of the multiplayer window's tabs: the window's hooks (set up, release, logins, avatar changes, the end
// of an outside task), the leaderboard fetch that first submits the score and then asks for the friends' or the
// season's scores while an hourglass turns, the node slots of up to 101 rows, and their profile pictures.
//
// Pictures load one at a time in a pass over the rows. Refilling or releasing the rows ends the pass: a load of an
// earlier pass that finishes later shows nothing.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "menu/tab.h"

namespace engine {
class Label;
class Sprite;
class Texture;
}  // namespace engine

class FarmScreen;
class GameModel;
class MultiplayerLayer;

class TabMultiplayer : public Tab {
public:
    enum LeaderboardKind { kNoLeaderboard = 0, kFriendsLeaderboard = 1, kWarLeaderboard = 2 };
    enum FetchState {
        kFetchDone = 0,
        kWaitingForSession = 1,
        kWaitingForScore = 2,
        kWaitingForFacebook = 3,
        kWaitingForScores = 4,
    };
    static constexpr int kMaxRows = 101;
    static constexpr int kZHourglass = 98;
    static constexpr int kZPicture = 96;

    bool initWithParams(int tabId) override;
    void update(float dt) override;
    float GetLayerMaxOutDist() override;
    float GetLayerScrollSpeed() override;

    // The window's hooks.
    virtual void Setup();
    virtual void Release();
    virtual void OnExternalTaskEnd() {}
    virtual int GetTabSelected() const { return -1; }
    virtual void FBUserLogIn();
    virtual void FBUserLogOut();
    virtual void OnMPServerUpdateAvatar() {}

    // The leaderboard's hooks.
    virtual void SetupLeaderboard();
    virtual void HideLeaderboard() {}
    virtual int GetLeaderboardMaxItems() const { return 1; }
    virtual bool HasLeaderboard() const { return kind_ != kNoLeaderboard; }
    virtual engine::Vec2 GetHourglassPosition() const { return {}; }
    virtual engine::Node* GetHourglassParent() { return nullptr; }

    // The pictures' hooks.
    virtual void StartFetchingUserProfilePictures() {}
    virtual void FetchNextUserProfilePicture() {}
    virtual void OnImageAsyncLoaded(const std::shared_ptr<engine::Texture>& texture);
    virtual void OnFailedToFetchFBProfilePicture(const std::string& socialId);
    // A picture that is not a Facebook one could not be had; no tab asks for one.
    virtual void OnFailedToFetchProfilePicture(const std::string& picture) {}
    virtual engine::Node* GetUserProfilePictureParentNode() { return GetLayerNode(); }

    void InitLeaderboardSetup();
    void ShowHourglass(engine::Vec2 position, engine::Node* parent, int z, bool resetRotation);
    void HideHourglass();
    // The row at the fetch index gets the Facebook picture of that player.
    void CreateFBUserProfilePicture(const std::string& socialId, bool refresh);
    void FetchFBProfilePicture(const std::string& socialId, int size, bool refresh);
    // The download's answer for the row being fetched: the file the picture was kept in, or empty.
    void OnFBProfilePictureResponse(const std::string& socialId, const std::string& path);
    MultiplayerLayer* GetMultiplayerLayer() const;
    // What the window was handed when it was made: the game's model and the farm's face.
    GameModel& Model() const;
    FarmScreen& Farm() const;

    int GetLeaderboardKind() const { return kind_; }
    int GetFetchState() const { return fetchState_; }
    bool IsLeaderboardBuilt() const { return leaderboardBuilt_; }
    engine::Sprite* GetHourglass() const { return hourglass_; }

protected:
    struct Row {
        engine::Sprite* background = nullptr;
        engine::Sprite* frame = nullptr;
        std::shared_ptr<engine::Sprite> picture;  // held by the tab, shown once its texture came
        engine::Label* caption = nullptr;
        engine::Label* rank = nullptr;
        engine::Label* name = nullptr;
        engine::Label* score = nullptr;
    };

    void SetLeaderboardKind(LeaderboardKind kind) { kind_ = kind; }
    // Loads an asset picture into the row's picture sprite, as the current pass.
    void LoadRowPicture(int row, const std::string& picture);
    // The picture sprite that the next texture goes to, in the current pass.
    void SetPictureBeingLoaded(std::shared_ptr<engine::Sprite> sprite) { pictureBeingLoaded_ = std::move(sprite); }
    const std::shared_ptr<engine::Sprite>& GetPictureBeingLoaded() const { return pictureBeingLoaded_; }
    // Loads a file into the picture being loaded; the answer is dropped once the pass has ended.
    void LoadPictureFile(const std::string& path);
    // The picture being loaded has its texture (or none came): it goes into its row, and the pass goes on.
    void PictureArrived();
    // Ends the pass that is running: its loads show nothing.
    void EndPicturePass();
    void RemoveRowPicture(Row& row);

    std::array<Row, kMaxRows> rows_{};
    int fetchIndex_ = -1;
    bool friendsPicturesRefreshed_ = false;
    bool warPicturesRefreshed_ = false;

private:
    bool AdvanceFetch();
    void ShowHourglassForFetch();

    LeaderboardKind kind_ = kNoLeaderboard;
    FetchState fetchState_ = kFetchDone;
    bool leaderboardBuilt_ = false;
    engine::Sprite* hourglass_ = nullptr;
    std::shared_ptr<engine::Sprite> pictureBeingLoaded_;
    int pass_ = 0;
};
