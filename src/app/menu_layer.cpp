/*
 * Gives a screen its touch handling and its optional swiped pages. A touch is offered first to the
 * tagged children, then to the page on show, and last to the swipe. The SwipePages member works
 * out where the pages stand, and FollowSwipe copies that to the container node, so it has to
 * follow whatever moves the swipe. Page changes come back through the two callbacks set in init.
 */
#include "app/menu_layer.h"

#include "app/app_config.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/online_hooks.h"
#include "engine/clipping.h"
#include "engine/director.h"

bool MenuLayer::init() {
    if (!CommonLayer::init()) return false;
    moved_ = signInRequested_ = false;
    swipe_.SetPageWidth(engine::Director::Get().GetDesignSize().width);
    swipe_.SetCallbacks({[this] { OnPageChanged(false); }, [this] { OnPageScrollEnded(); }});
    auto container = engine::Node::Make();
    container->SetAnchorPoint({0.0f, 0.0f});
    pageContainer_ = Add(std::move(container), GetSwipePagesZOrder());
    return true;
}

void MenuLayer::OnShow() {
    CommonLayer::OnShow();
    if (swipe_.IsEnabled()) ScheduleUpdate();
    // The scroll-ended flag is cleared nowhere else, so it stays set from the first finished
    // scroll until the layer is shown again.
    moved_ = pageChanged_ = pageScrollEnded_ = false;
    swipe_.Reset();
    FollowSwipe();
}

void MenuLayer::OnHide() {
    CommonLayer::OnHide();
    // Unless SetClearSwipePagesOnHide(false) was called, the pages are gone after a hide and must
    // be added again for the next show.
    if (clearPagesOnHide_) pageContainer_->RemoveAllChildren();
}

void MenuLayer::OnPageChanged(bool) {
    pageChanged_ = true;
    UpdatePageChangedInfo();
}

void MenuLayer::OnPageScrollEnded() {
    pageChanged_ = false;
    pageScrollEnded_ = true;
}

void MenuLayer::EnableSwipePages(int pages, float pageWidth, float originX) {
    swipe_.Enable(pages, pageWidth, originX);
    UpdatePageChangedInfo();
}

void MenuLayer::SetSwipePages(int pages) {
    swipe_.SetPageCount(pages);
    UpdatePageChangedInfo();
}

void MenuLayer::SetSwipeCurrentPage(int page, bool animated) {
    swipe_.SetCurrentPage(page, animated);
    FollowSwipe();
}

void MenuLayer::AddChildToSwipePagesLayer(engine::NodePtr node, int z, int page) {
    // Taken before the move, which leaves node empty; the container then keeps the page alive for
    // the call below.
    auto* layer = dynamic_cast<MenuLayer*>(node.get());
    pageContainer_->AddChild(std::move(node), z);
    if (layer) layer->OnAddedToSwipePagesLayer(page);
}

void MenuLayer::OnKeyPressed(int keyCode) {
    if (keyCode == kBackKeyCode) OnBack();
}

bool MenuLayer::HandleTouchForChildren(const engine::Touch& touch) { return HandleTouchForChildren(touch, this); }

bool MenuLayer::HandleTouchForChildren(const engine::Touch& touch, engine::Node* parent) {
    const GameManager& manager = Manager();
    // Copied: a callback may add or remove children.
    const auto children = parent->GetChildren();  // NOLINT(performance-unnecessary-copy-initialization)
    for (const auto& child : children) {
        // A clipping node is searched but is never itself the thing tapped, whatever its tag.
        if (dynamic_cast<engine::ClippingRectNode*>(child.get())) {
            if (HandleTouchForChildren(touch, child.get())) return true;
            continue;
        }
        if (!child->IsVisible() || child->GetTag() == engine::kNoTag) continue;
        // The first match in child order wins, so of two overlapping buttons the one earlier in
        // the list gets the tap.
        if (manager.IsPointInNode(touch.GetLocation(), child.get(), true, nullptr)) {
            MenuCallback(child.get());
            return true;
        }
    }
    return false;
}

bool MenuLayer::onTouchBegan(const engine::Touch& touch) {
    // While one finger swipes, a second one is refused.
    if (!IsVisible() || swipe_.IsSwiping()) return false;
    if (HandleTouchForChildren(touch)) return true;
    // The page on show may want the touch itself.
    for (const auto& child : pageContainer_->GetChildren()) {
        auto* page = dynamic_cast<MenuLayer*>(child.get());
        // A true answer claims the touch without starting a swipe. The base version answers true,
        // so a page lets swipes through to this layer by overriding it to return false.
        if (page && page->indexAsPage_ == swipe_.GetCurrentPage() && page->HandleTouchesForSwipePages(touch))
            return true;
    }
    moved_ = false;
    if (!HandleTouchesForSwipePages(touch)) return false;
    if (swipe_.GetPageCount() < 1 || !swipe_.IsEnabled() || !IsTouchInSwipeRegion(touch)) return false;
    swipe_.BeginSwipe(touch.id);
    return true;
}

void MenuLayer::onTouchMoved(const engine::Touch& touch) {
    if (!IsVisible()) return;
    moved_ = true;
    if (swipe_.IsSwipingTouch(touch.id)) {
        // The whole distance from where the touch began, not the step since the last move.
        swipe_.Drag(touch.GetLocation().x - touch.GetStartLocation().x);
        FollowSwipe();
    }
    CommonLayer::onTouchMoved(touch);
}

void MenuLayer::onTouchEnded(const engine::Touch& touch) {
    if (!IsVisible() || !swipe_.IsSwipingTouch(touch.id)) return;
    const engine::Vec2 delta = touch.GetLocation() - touch.GetStartLocation();
    // When Release reports no swipe, the touch is passed on as a tap.
    if (!swipe_.Release(delta, engine::Director::Get().GetDesignSize().width))
        HandleOnTouchEndedWithoutPagesSwipe(touch);
}

void MenuLayer::onTouchCancelled(const engine::Touch& touch) {
    // A cancelled touch finishes the swipe as a lifted finger does; otherwise the swipe would go
    // on holding it and onTouchBegan would refuse new touches.
    if (IsVisible()) onTouchEnded(touch);
}

void MenuLayer::update(float dt) {
    CommonLayer::update(dt);
    if (swipe_.IsEnabled()) {
        swipe_.Update(dt);
        FollowSwipe();
    }
    if (!signInRequested_) return;
    OnlineHooks& online = Manager().Online();
    if (AppConfig::Get()->getEnableSocialGaming() && online.AreGameServicesAvailable()) online.SignInToGameServices();
    // Cleared whether or not the sign-in could be started, so one request makes one attempt.
    signInRequested_ = false;
}
