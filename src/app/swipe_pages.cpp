/*
 * Moves a row of pages by one number, x_, and works out from it which page is shown. Page k has
 * its centre at x_ + width_ / 2 + (k - 1) * width_, and rests when that equals CentreLine().
 * BeginSwipe, Drag and Release follow one touch; Update then carries the fling and settles the
 * pages, but only counts time while a touch is held.
 */
#include "app/swipe_pages.h"

#include <algorithm>
#include <cmath>

// Leaves x_ where it was; SetCurrentPage or Reset moves it to the new origin.
void SwipePages::Enable(int pages, float pageWidth, float originX) {
    pages_ = pages;
    enabled_ = true;
    current_ = 1;
    width_ = pageWidth;
    origin_ = originX;
}

// The callback runs before x_ changes, so X() still gives the old position inside it. With width
// 300 and origin 0, page 3 rests at -600; animated it starts at -500 and glides left.
void SwipePages::SetCurrentPage(int page, bool animated) {
    current_ = page;
    Notify(callbacks_.onPageChanged);
    x_ = page >= 2 ? origin_ - (page - 1) * width_ : origin_;
    if (animated) x_ += width_ / 3.0f;
}

void SwipePages::Reset() {
    swipingTouch_.reset();
    speed_ = 0.0f;
    dragged_ = false;
    current_ = 1;
    x_ = origin_;
}

// Page 1 has no right limit, so it stays shown however far right the container is. With width 300,
// origin 0 and x = -200, page 1 has its centre at -50 and fails, while page 2 has it at 250 and is
// shown, with offset 450.
std::optional<SwipePages::Shown> SwipePages::ShownAt(float x) const {
    std::optional<Shown> shown;
    for (int k = 1; k <= pages_; ++k) {
        const float offset = width_ / 2.0f + (k - 1) * width_;
        const float centre = x + offset;
        const bool qualifies = k == 1 ? centre >= origin_ : centre >= origin_ && centre < origin_ + width_;
        if (qualifies) shown = Shown{k, offset};
    }
    return shown;
}

std::optional<int> SwipePages::PageInSpan(float x) const {
    for (int k = 1; k <= pages_; ++k) {
        const float centre = x + width_ / 2.0f + (k - 1) * width_;
        if (centre >= origin_ && centre < origin_ + width_) return k;
    }
    return std::nullopt;
}

bool SwipePages::CrossedCentreLine(float oldCentre, float newCentre) const {
    const float line = CentreLine();
    return (oldCentre > line && newCentre <= line) || (oldCentre <= line && newCentre >= line);
}

// The comparison is exact, which is why Update snaps x_ to the resting place instead of stopping
// close to it.
bool SwipePages::SomePageRests() const {
    for (int k = 1; k <= pages_; ++k)
        if (x_ + width_ / 2.0f + (k - 1) * width_ == CentreLine()) return true;
    return false;
}

void SwipePages::ShowPage(int page) {
    if (page == current_) return;
    current_ = page;
    Notify(callbacks_.onPageChanged);
}

void SwipePages::BeginSwipe(int touchId) {
    swipingTouch_ = touchId;
    dragged_ = false;
    heldTime_ = stillTime_ = 0.0f;
    xAtBegin_ = x_;
    // When no centre lies in the span, the page of the previous swipe stays.
    if (const auto page = PageInSpan(x_)) pageAtBegin_ = *page;
}

void SwipePages::Drag(float dx) {
    dragged_ = true;
    stillTime_ = 0.0f;
    // A gesture drags one page at most; the rest of it no longer moves the pages.
    if (std::abs(dx) > width_) {
        dx = std::copysign(width_, dx);
        swipingTouch_.reset();
    }
    // With width 300, origin 0 and 3 pages, x_ may go from -700 to 100.
    const float most = origin_ + width_ / 3.0f;
    const float least = origin_ - (width_ / 3.0f + (pages_ - 1) * width_);
    // The distance is added to where the swipe began, not to x_, so repeated calls do not add up.
    float target = xAtBegin_ + dx;
    if (target > most || target < least) {
        target = std::clamp(target, least, most);
        swipingTouch_.reset();
    }
    const float oldX = x_;
    x_ = target;
    const auto shown = ShownAt(x_);
    if (!shown) return;
    if (CrossedCentreLine(oldX + shown->offset, x_ + shown->offset)) Notify(callbacks_.onScrollEnded);
    ShowPage(shown->page);
}

bool SwipePages::Release(engine::Vec2 delta, float windowWidth) {
    const bool fling = dragged_ && delta.Length() >= kFlingDistance;
    if (fling) {
        float speed = 0.0f;
        // With width 300, a window of 800 and delta.x of -400, the speed is 300 + 500 = 800. Held
        // for 0.5 s and still for the last 0.1 s, it drops to 640, and the sign makes it -640.
        if (heldTime_ + stillTime_ > 0.0f && windowWidth > 0.0f) {
            speed = width_ + std::abs(delta.x) / windowWidth * 1000.0f;
            // A finger that rested before lifting throws less.
            if (stillTime_ > 0.0f && heldTime_ > 0.0f) speed *= 1.0f - stillTime_ / heldTime_;
        }
        speed_ = delta.x > 0.0f ? speed : delta.x < 0.0f ? -speed : 0.0f;
    }
    swipingTouch_.reset();
    dragged_ = false;
    return fling;
}

void SwipePages::Update(float dt) {
    if (swipingTouch_) {
        heldTime_ += dt;
        stillTime_ += dt;
        return;
    }
    if (pages_ < 1) return;
    const auto found = ShownAt(x_);
    // With no page under the line, the current page is the one to settle.
    const Shown shown = found ? *found : Shown{current_, width_ / 2.0f + (current_ - 1) * width_};
    const float line = CentreLine();
    const float centre = x_ + shown.offset;

    if (speed_ != 0.0f) {
        const float newX = x_ + speed_ * dt;
        const float newCentre = newX + shown.offset;
        const bool rightward = speed_ > 0.0f;
        const float slowed = std::max(0.0f, std::abs(speed_) - kFlingDecay * dt);
        // Below a page a second the fling ends, and settling goes on at that pace from the next
        // update.
        speed_ = slowed < width_ ? 0.0f : std::copysign(slowed, speed_);
        const bool leftPageOfStart = shown.page != pageAtBegin_;
        // A fling stops at the centre line of the first or last page, or of the page next to where it began.
        const bool stops = rightward ? (shown.page == 1 || leftPageOfStart) && newCentre > line
                                     : (shown.page == pages_ || leftPageOfStart) && newCentre < line;
        if (stops) {
            speed_ = 0.0f;
            Notify(callbacks_.onScrollEnded);
        }
        x_ = newX;
        if (CrossedCentreLine(centre, newCentre)) Notify(callbacks_.onScrollEnded);
    } else if (!SomePageRests()) {
        // Settling: glide at a page a second towards the shown page's resting place.
        const float rest = origin_ - (shown.offset - width_ / 2.0f);
        if (centre > line) {
            x_ -= width_ * dt;
            if (x_ + shown.offset < line) {
                x_ = rest;
                Notify(callbacks_.onScrollEnded);
            }
        } else {
            x_ += width_ * dt;
            if (x_ + shown.offset > line) {
                x_ = rest;
                Notify(callbacks_.onScrollEnded);
            }
        }
    }
    ShowPage(shown.page);
}
