// Keeps the game whole whatever a network does with a rewarded video: the game is paused once per video,
// always let go again, and paid at most once. The networks' reports pass through it on their way to the game
// manager's hooks.
//
// A network may report a video's start twice, its close twice, or its reward after the close (which then
// comes with a close of its own, and pays: the layers that wait for a video pay at a close that follows an
// unskipped completion). It may close a video without any completion report, which then counts as skipped,
// or never close a video it started: after kGiveUpSeconds on screen the video counts as closed, unpaid.
#pragma once

class VideoOutcome {
public:
    // The longest a video may stay on screen before the game takes it as closed.
    static constexpr float kGiveUpSeconds = 60.0f;

    enum class Pass {
        Report,
        Drop,
        // Report a completion with no reward first: the layers must not pay on an older video's report.
        ReportUnpaidFirst,
    };

    // A video came on screen.
    Pass Shown();
    // A completion report: always passed on, since the layers keep the last one.
    void Completed(bool notRewarded);
    // A video closed. Dropped when the video it would close has already paid.
    Pass Hidden();
    // Time on screen; true once when the video has stayed too long and must be closed now, unpaid.
    bool Tick(float dt);

    bool IsOnScreen() const { return onScreen_; }

private:
    bool onScreen_ = false;
    bool notRewarded_ = true;
    bool completedSinceShown_ = false;
    bool paid_ = false;
    float onScreenFor_ = 0.0f;
};
