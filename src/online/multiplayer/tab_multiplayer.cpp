/*
 * Runs a leaderboard tab in two stages: a fetch of scores, then a pass over profile pictures.
 * Setup and a Facebook login start the fetch, and update polls it through fetchState_ until
 * SetupLeaderboard can build the rows. Pictures load one after another, with
 * FetchNextUserProfilePicture, a hook for the derived tab, called to move on. fetchIndex_ marks
 * the row in hand, pictureBeingLoaded_ the sprite waiting for a texture, and pass_ tells a current
 * answer from one that outlived its rows.
 */
#include "online/multiplayer/tab_multiplayer.h"

#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "engine/files.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "model/game_model.h"
#include "online/facebook_manager.h"
#include "online/mp_server.h"
#include "online/multiplayer/multiplayer_layer.h"
#include "online/multiplayer/profile_picture.h"

namespace {

constexpr const char* kTopScores = "TopScores";
constexpr int kWarSeasonTop = 100;
constexpr int kPictureSize = 100;
constexpr float kHourglassScale = 0.7f;
constexpr float kHourglassTurn = 180.0f;  // degrees a second
constexpr float kPictureInset = 8.0f;
constexpr float kMaxOutDistance = 140.0f;
constexpr float kScrollSpeed = 740.0f;

bool IsFacebookFetching() {
    const FacebookManager* facebook = FacebookManager::Get();
    return facebook->fetchingMeDetails || facebook->fetchingFriends;
}

bool HasFriends() { return !FacebookManager::Get()->GetFriends().empty(); }

void RemoveNode(engine::Node* node) {
    if (node) node->RemoveFromParent();
}

}  // namespace

bool TabMultiplayer::initWithParams(int tabId) {
    if (!Tab::initWithParams(tabId)) return false;
    kind_ = kNoLeaderboard;
    // -1 means that no picture pass is running, and it keeps update from starting one.
    fetchIndex_ = -1;
    rows_ = {};
    pictureBeingLoaded_.reset();
    return true;
}

float TabMultiplayer::GetLayerMaxOutDist() { return kMaxOutDistance * S(); }
float TabMultiplayer::GetLayerScrollSpeed() { return kScrollSpeed * S(); }

MultiplayerLayer* TabMultiplayer::GetMultiplayerLayer() const {
    MenuScene* scene = Manager().GetMenuScene();
    return scene ? dynamic_cast<MultiplayerLayer*>(scene->GetMenuLayer(MENU_MULTIPLAYER)) : nullptr;
}

// Model and Farm need the multiplayer window to exist. Code that may run without it takes the
// pointer from GetMultiplayerLayer and tests it, as PictureArrived does.
GameModel& TabMultiplayer::Model() const { return GetMultiplayerLayer()->Model(); }
FarmScreen& TabMultiplayer::Farm() const { return GetMultiplayerLayer()->Farm(); }

// --- The window's hooks -------------------------------------------------------------------------------------

void TabMultiplayer::Setup() {
    hourglass_ = nullptr;  // the last release removed it
    friendsPicturesRefreshed_ = warPicturesRefreshed_ = false;
    InitLeaderboardSetup();
}

void TabMultiplayer::Release() {
    {
        const Social& social = Model().State().social;
        // The model's refresh request is cleared only when this tab has marked its pictures as
        // refreshed. Otherwise the request stays for a later visit.
        if (friendsPicturesRefreshed_ && social.UpdateFBFriendsProfilePicturesCache)
            Model().ClearUpdateFBFriendsProfilePicturesCache();
        if (warPicturesRefreshed_ && social.UpdateFBWarProfilePicturesCache)
            Model().ClearUpdateFBWarProfilePicturesCache();
    }
    leaderboardBuilt_ = false;
    RemoveNode(hourglass_);
    hourglass_ = nullptr;
    for (Row& row : rows_) {
        // The background stands for the whole row: without it the other nodes are not looked at.
        // RemoveNode accepts the null ones of a partly filled row.
        if (row.background) {
            for (engine::Node* node :
                 {static_cast<engine::Node*>(row.background), static_cast<engine::Node*>(row.frame),
                  static_cast<engine::Node*>(row.caption), static_cast<engine::Node*>(row.rank),
                  static_cast<engine::Node*>(row.name), static_cast<engine::Node*>(row.score)})
                RemoveNode(node);
        }
        // Outside the check above, because a picture sprite is made on its own and can exist in a
        // slot without a background.
        RemoveRowPicture(row);
        row = Row{};
    }
    EndPicturePass();
}

void TabMultiplayer::FBUserLogIn() {
    if (kind_ != kNoLeaderboard) InitLeaderboardSetup();
}

void TabMultiplayer::FBUserLogOut() {
    if (HasLeaderboard()) return;
    for (Row& row : rows_) RemoveRowPicture(row);
}

// --- The leaderboard fetch ----------------------------------------------------------------------------------

void TabMultiplayer::ShowHourglassForFetch() {
    ShowHourglass(GetHourglassPosition(), GetHourglassParent(), kZHourglass, false);
}

void TabMultiplayer::InitLeaderboardSetup() {
    if (!HasLeaderboard()) return;
    HideLeaderboard();
    // Lets update drive the fetch again, since it calls AdvanceFetch only while the board is not
    // built.
    leaderboardBuilt_ = false;
    // The earliest step still pending decides the starting state: session, score, Facebook, then
    // the scores themselves. A running session must end before the score is submitted.
    if (Model().Server().IsMPProcessInProgress(MPRequest::Session)) {
        fetchState_ = kWaitingForSession;
        ShowHourglassForFetch();
    } else if (Model().Server().MPUpdateScore(nullptr, kTopScores)) {
        fetchState_ = kWaitingForScore;
        ShowHourglassForFetch();
    } else if (IsFacebookFetching()) {
        fetchState_ = kWaitingForFacebook;
        ShowHourglassForFetch();
    } else if (kind_ == kFriendsLeaderboard && HasFriends()) {
        fetchState_ = kWaitingForScores;
        ShowHourglassForFetch();
        Model().Server().MPGetFriendsScores(nullptr);
    } else if (kind_ == kWarLeaderboard) {
        fetchState_ = kWaitingForScores;
        ShowHourglassForFetch();
        Model().Server().MPGetWarSeasonScores(nullptr, kWarSeasonTop);
    }
    // With no branch taken, as for a friends board without friends, fetchState_ keeps its value.
    // If that is kFetchDone the board is built at once; a wait from an earlier start is left to
    // update.
    if (fetchState_ == kFetchDone) {
        HideHourglass();
        SetupLeaderboard();
    }
}

// One step of the fetch; true when the rows can be built.
bool TabMultiplayer::AdvanceFetch() {
    const FacebookManager* facebook = FacebookManager::Get();
    // Sets the state before sending, so the next update polls the request that belongs to this
    // kind of board.
    const auto askForScores = [&] {
        fetchState_ = kWaitingForScores;
        ShowHourglassForFetch();
        if (kind_ == kWarLeaderboard)
            Model().Server().MPGetWarSeasonScores(nullptr, kWarSeasonTop);
        else
            Model().Server().MPGetFriendsScores(nullptr);
    };
    switch (fetchState_) {
        case kWaitingForSession:
            if (!Model().Server().IsMPProcessInProgress(MPRequest::Session)) {
                fetchState_ = kWaitingForScore;
                ShowHourglassForFetch();
                // The result is not needed here: if no submission starts, the next update finds no
                // score request running and moves on. A war board that starts in this state goes
                // 1, 2, 4, 0, with 3 after 2 if the player's details are still coming.
                Model().Server().MPUpdateScore(nullptr, kTopScores);
            }
            break;
        case kWaitingForScore:
            if (Model().Server().IsMPProcessInProgress(MPRequest::Score)) break;
            // In this order: the player's own details, the war's board, the friends still coming, the friends.
            if (facebook->fetchingMeDetails) {  // NOLINT(bugprone-branch-clone)
                fetchState_ = kWaitingForFacebook;
                ShowHourglassForFetch();
            } else if (kind_ == kWarLeaderboard) {  // NOLINT(bugprone-branch-clone)
                askForScores();
            } else if (facebook->fetchingFriends) {
                fetchState_ = kWaitingForFacebook;
                ShowHourglassForFetch();
            } else if (HasFriends()) {
                askForScores();
            } else {
                // Without friends there are no scores to ask for, so the rows can be built right
                // away.
                fetchState_ = kFetchDone;
            }
            break;
        // A war board stays here only until the next update, whatever Facebook is doing. A friends
        // board waits for both the details and the friends, because only then is it known whether
        // there is anyone to ask about.
        case kWaitingForFacebook:
            if (kind_ == kWarLeaderboard)
                askForScores();
            else if (!IsFacebookFetching())
                HasFriends() ? askForScores() : void(fetchState_ = kFetchDone);
            break;
        case kWaitingForScores: {
            const MPRequest request = kind_ == kWarLeaderboard ? MPRequest::WarSeasonScores : MPRequest::FriendsScores;
            // Only the end of the request counts, not its outcome, so SetupLeaderboard has to cope
            // with scores that did not come.
            if (!Model().Server().IsMPProcessInProgress(request)) fetchState_ = kFetchDone;
            break;
        }
        case kFetchDone:
            break;
    }
    return fetchState_ == kFetchDone;
}

void TabMultiplayer::update(float dt) {
    Tab::update(dt);
    // Scaled by dt to keep the speed independent of the frame rate: a frame of 1/60 second turns
    // it by 3 degrees.
    if (hourglass_ && hourglass_->IsVisible()) hourglass_->SetRotation(hourglass_->GetRotation() + kHourglassTurn * dt);
    // SetupLeaderboard sets leaderboardBuilt_ in the base, so an override must call the base
    // version or the rows are built again on every update.
    if (HasLeaderboard() && !leaderboardBuilt_ && AdvanceFetch()) {
        HideHourglass();
        SetupLeaderboard();
    }
    // Starts or resumes the pass when a row is marked but no sprite is waiting. While one is
    // waiting, its answer moves the pass on.
    if (fetchIndex_ != -1 && !pictureBeingLoaded_) StartFetchingUserProfilePictures();
}

void TabMultiplayer::SetupLeaderboard() {
    leaderboardBuilt_ = true;
    // A refill ends the pass of the rows before it.
    EndPicturePass();
    // Must go with the end of the pass: with an old index and no sprite waiting, update would
    // start fetching for rows that are gone.
    fetchIndex_ = -1;
    for (Row& row : rows_) RemoveRowPicture(row);
}

void TabMultiplayer::ShowHourglass(engine::Vec2 position, engine::Node* parent, int z, bool resetRotation) {
    // Parent and z count only when the sprite is made. Later calls move and show the same sprite
    // under its first parent.
    if (!hourglass_) {
        auto sprite = Manager().SpriteCreate("icon_hourglass.png");
        sprite->SetScale(kHourglassScale);
        hourglass_ = (parent ? parent : GetLayerNode())->Add(std::move(sprite), z);
    }
    hourglass_->SetPosition(position);
    hourglass_->SetVisible(true);
    // The fetch passes false, so the hourglass turns on smoothly from one waiting state to the
    // next.
    if (resetRotation) hourglass_->SetRotation(0.0f);
}

void TabMultiplayer::HideHourglass() {
    if (hourglass_) hourglass_->SetVisible(false);
}

// --- Pictures -----------------------------------------------------------------------------------------------

void TabMultiplayer::EndPicturePass() {
    // Each load carries the number it started with. One begun in pass 4 finds 5 here when it ends,
    // and its texture is dropped.
    ++pass_;
    pictureBeingLoaded_.reset();
}

void TabMultiplayer::RemoveRowPicture(Row& row) {
    if (!row.picture) return;
    row.picture->RemoveFromParent();
    row.picture.reset();
}

void TabMultiplayer::LoadPictureFile(const std::string& path) {
    // The callback holds no ownership of the tab. The weak pointer must be tested first, because
    // reading pass_ needs a living tab.
    const std::weak_ptr<engine::Node> alive = Self();
    engine::TextureCache::Get().LoadAsync(path, [this, alive, pass = pass_](const engine::TexturePtr& texture) {
        if (alive.expired() || pass != pass_) return;  // the rows were refilled or released meanwhile
        OnImageAsyncLoaded(texture);
    });
}

// A baked portrait is at hand at once: it is placed as a load that just finished.
void TabMultiplayer::LoadRowPicture(int row, const std::string& picture) {
    if (row < 0 || row >= kMaxRows) return;
    Row& slot = rows_[row];
    if (!slot.picture) {
        slot.picture = engine::Node::Make<engine::Sprite>();
        if (slot.frame) slot.picture->SetPosition(slot.frame->GetPosition());
    }
    slot.picture->SetPicture(picture);
    pictureBeingLoaded_ = slot.picture;
    // Runs before this call returns, so an override that answers with another baked portrait nests
    // one call deeper for each row.
    PictureArrived();
}

void TabMultiplayer::OnImageAsyncLoaded(const std::shared_ptr<engine::Texture>& texture) {
    // Without a texture the sprite is left as it is, and PictureArrived still moves the pass on.
    if (texture && pictureBeingLoaded_) pictureBeingLoaded_->SetTexture(texture);
    PictureArrived();
}

void TabMultiplayer::PictureArrived() {
    const MultiplayerLayer* window = GetMultiplayerLayer();
    // In a hidden window the pass stops here with the sprite still in hand, so update does not
    // restart it.
    if (!window || !window->IsVisible() || !pictureBeingLoaded_) return;
    engine::Sprite& picture = *pictureBeingLoaded_;
    // Zero width means no texture came. Skipping it keeps an empty sprite off the page and avoids
    // dividing by zero below.
    if (picture.GetContentSize().width > 0.0f) {
        if (!picture.GetParent()) GetUserProfilePictureParentNode()->AddChild(pictureBeingLoaded_, kZPicture);
        // The frame of row 0 gives the size for every row's picture.
        const engine::Sprite* frame = rows_[0].frame;
        const float width = picture.GetContentSize().width;
        // The inset is taken from the whole width, not from each side. With S() at 1, a frame 88
        // wide and a picture 100 wide, the scale is (88 - 8) / 100 = 0.8.
        if (frame) picture.SetScale((frame->GetContentSize().width - kPictureInset * S()) / width);
    }
    // Comes last because it may put another sprite into pictureBeingLoaded_.
    FetchNextUserProfilePicture();
}

void TabMultiplayer::OnFailedToFetchFBProfilePicture(const std::string&) {
    pictureBeingLoaded_.reset();
    // The index is checked because it picks the row to clear; outside a pass there is no row to
    // clear and nothing to continue.
    if (fetchIndex_ < 0 || fetchIndex_ >= kMaxRows) return;
    RemoveRowPicture(rows_[fetchIndex_]);
    FetchNextUserProfilePicture();
}

void TabMultiplayer::CreateFBUserProfilePicture(const std::string& socialId, bool refresh) {
    if (fetchIndex_ < 0 || fetchIndex_ >= kMaxRows) return;
    Row& row = rows_[fetchIndex_];
    if (!row.picture) {
        row.picture = engine::Node::Make<engine::Sprite>();
        if (row.frame) row.picture->SetPosition(row.frame->GetPosition());
    }
    // Set before the fetch, because a refused id fails inside that call and the failure handler
    // clears this pointer.
    pictureBeingLoaded_ = row.picture;
    FetchFBProfilePicture(socialId, kPictureSize, refresh);
}

void TabMultiplayer::FetchFBProfilePicture(const std::string& socialId, int size, bool refresh) {
    // An id from outside that could leave its file name is a failed picture: nothing is read, fetched or written.
    if (!profile_picture::IsValidSocialId(socialId)) {
        OnFailedToFetchFBProfilePicture(socialId);
        return;
    }
    // A refresh goes past the cached file and downloads the picture again.
    if (!refresh && profile_picture::IsCached(socialId)) {
        LoadPictureFile(profile_picture::FilePath(socialId));
        return;
    }
    const std::weak_ptr<engine::Node> alive = Self();
    profile_picture::Download(socialId, size, [this, alive, pass = pass_, socialId](const std::string& path) {
        if (alive.expired() || pass != pass_) return;  // kept in its file, but shown nowhere
        OnFBProfilePictureResponse(socialId, path);
    });
}

// An empty path is the sign of a failed download. It drops the row's picture and moves on, while a
// real path still needs its texture loaded.
void TabMultiplayer::OnFBProfilePictureResponse(const std::string& socialId, const std::string& path) {
    if (path.empty())
        OnFailedToFetchFBProfilePicture(socialId);
    else
        LoadPictureFile(path);
}
