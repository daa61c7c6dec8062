// The desktop's rewarded videos: the four ad networks of the phone, each serving the same intermission cartoon
// and reporting it in its own network's way. Nothing is loaded from anywhere; a network "loads" a video on a
// later frame, unless the setting says there are none to be had.
#pragma once

#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/desktop/frame_queue.h"
#include "platform/desktop/intermission.h"

namespace platform::desktop {

// What happens to every video: it plays (and the player may skip it), it is skipped at once, or the networks
// have none to give. The test harness sets this for its runs.
enum class VideoAnswer { Complete, Skip, None };

// The one cartoon on screen, shared by the four networks.
class IntermissionPlayer {
public:
    explicit IntermissionPlayer(VideoAnswer answer) : answer_(answer) {}
    VideoAnswer GetAnswer() const { return answer_; }
    void SetAnswer(VideoAnswer answer) { answer_ = answer; }
    bool HasVideos() const { return answer_ != VideoAnswer::None; }
    bool IsPlaying() const { return playing_ != nullptr; }
    Intermission* GetPlaying() const { return playing_.get(); }

    // Starts the cartoon over the running scene. `started` is told on the next frame, `finished` once at the
    // end, with whether it ran to the end. False (and nothing told) when one is already on screen.
    bool Play(std::function<void()> started, std::function<void(bool completed)> finished);

private:
    VideoAnswer answer_;
    std::shared_ptr<Intermission> playing_;
};

// The video ad's name in every network: only rewarded videos exist on the desktop.
inline constexpr const char* kVideoAdName = "VideoAd";
// The one placement the desktop's Unity Ads network serves.
inline constexpr const char* kUnityAdsPlacement = "rewardedVideo";

class DesktopAdMob final : public AdMobModule {
public:
    explicit DesktopAdMob(std::shared_ptr<IntermissionPlayer> player) : player_(std::move(player)) {}
    void Init() override;
    void SetListener(AdMobListener* listener) override { listener_ = listener; }
    bool IsAvailable(const std::string& name) override;
    void Cache(const std::string& name) override;
    void Show(const std::string& name) override;
    void Hide(const std::string&) override {}
    int GetBannerHeight(const std::string&) override { return 0; }

private:
    std::shared_ptr<IntermissionPlayer> player_;
    AdMobListener* listener_ = nullptr;
    bool loaded_ = false;
    FrameQueue queue_;
};

class DesktopAdColony final : public AdColonyModule {
public:
    explicit DesktopAdColony(std::shared_ptr<IntermissionPlayer> player) : player_(std::move(player)) {}
    void Init() override { Load(); }
    void SetListener(AdColonyListener* listener) override { listener_ = listener; }
    int GetStatus(const std::string& name) override;
    void Show(const std::string& name) override;

private:
    void Load();
    std::shared_ptr<IntermissionPlayer> player_;
    AdColonyListener* listener_ = nullptr;
    bool loaded_ = false;
    FrameQueue queue_;
};

class DesktopChartboost final : public ChartboostModule {
public:
    explicit DesktopChartboost(std::shared_ptr<IntermissionPlayer> player) : player_(std::move(player)) {}
    void Init() override {}
    void SetListener(ChartboostListener* listener) override { listener_ = listener; }
    bool IsAvailable(const std::string& location) override;
    void Cache(const std::string& location) override;
    void Show(const std::string& location) override;

private:
    std::shared_ptr<IntermissionPlayer> player_;
    ChartboostListener* listener_ = nullptr;
    bool cached_ = false;
    FrameQueue queue_;
};

class DesktopUnityAds final : public UnityAdsModule {
public:
    explicit DesktopUnityAds(std::shared_ptr<IntermissionPlayer> player) : player_(std::move(player)) {}
    void Init() override { Load(); }
    void SetListener(UnityAdsListener* listener) override { listener_ = listener; }
    bool IsReady(const std::string& placement) override;
    void Show(const std::string& placement) override;

private:
    void Load();
    std::shared_ptr<IntermissionPlayer> player_;
    UnityAdsListener* listener_ = nullptr;
    bool ready_ = false;
    FrameQueue queue_;
};

}  // namespace platform::desktop
