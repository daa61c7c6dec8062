// Pages side by side that the player drags sideways one at a time: a drag follows the finger (a third of a
// page past either end at most), a release flings, and the pages glide onto the nearest resting place.
//
// Pure motion: the owner moves its page container to X() after every call and hears of page changes and
// ended scrolls through the callbacks.
#pragma once

#include <functional>
#include <optional>

#include "engine/geometry.h"

class SwipePages {
public:
    // A release after less than this is a tap, not a fling.
    static constexpr float kFlingDistance = 32.0f;
    // Design units per second per second by which a fling slows down.
    static constexpr float kFlingDecay = 500.0f;

    struct Callbacks {
        std::function<void()> onPageChanged;
        std::function<void()> onScrollEnded;
    };

    void SetCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }

    // Turns the pages on: `pages` of `pageWidth`, the container at `originX` when page 1 is shown.
    void Enable(int pages, float pageWidth, float originX);
    bool IsEnabled() const { return enabled_; }
    void SetPageCount(int pages) { pages_ = pages; }
    int GetPageCount() const { return pages_; }
    // Page 1 is the first. Animated, the container starts a third of a page to the right and glides in.
    void SetCurrentPage(int page, bool animated);
    int GetCurrentPage() const { return current_; }
    void SetPageWidth(float width) { width_ = width; }

    // Back to page 1 at rest, with no touch held.
    void Reset();

    // Starts a swipe with the touch that began at `start`.
    void BeginSwipe(int touchId);
    bool IsSwiping() const { return swipingTouch_.has_value(); }
    bool IsSwipingTouch(int touchId) const { return swipingTouch_ == touchId; }
    // The swiping touch moved; `dx` is how far it is from where it started.
    void Drag(float dx);
    // The swiping touch ended `delta` from where it started; `windowWidth` scales the fling. False when the
    // touch was a tap rather than a fling.
    bool Release(engine::Vec2 delta, float windowWidth);
    void Update(float dt);

    float X() const { return x_; }
    float GetFlingSpeed() const { return speed_; }

private:
    struct Shown {
        int page;
        float offset;  // from the container's x to the page's centre
    };
    // The page under the centre line at container position x; nothing when none is.
    std::optional<Shown> ShownAt(float x) const;
    // The page whose centre lies on the centre line's page span [origin, origin + width).
    std::optional<int> PageInSpan(float x) const;
    float CentreLine() const { return origin_ + width_ / 2.0f; }
    bool CrossedCentreLine(float oldCentre, float newCentre) const;
    // A page's centre lies exactly on the centre line: nothing needs to move.
    bool SomePageRests() const;
    void ShowPage(int page);
    void Notify(const std::function<void()>& callback) const {
        if (callback) callback();
    }

    Callbacks callbacks_;
    bool enabled_ = false;
    int pages_ = 1;
    int current_ = 1;
    float width_ = 2048.0f;
    float origin_ = 0.0f;
    float x_ = 0.0f;
    std::optional<int> swipingTouch_;
    float xAtBegin_ = 0.0f;
    float speed_ = 0.0f;
    int pageAtBegin_ = 1;
    bool dragged_ = false;
    float heldTime_ = 0.0f;
    float stillTime_ = 0.0f;
};
