/*
 * Turns touches into button presses. A menu claims a touch that begins on one of its items, and
 * until that touch ends or is cancelled, or the menu leaves the stage, it keeps the touch's id and
 * a weak pointer to the item now pressed. Moves shift the press through Track; the end tracks once
 * more, releases, then activates. Items with pictures own them as children and show one at a time,
 * chosen from the enabled and pressed flags.
 */
#include "engine/menu.h"

#include "engine/director.h"
#include "engine/dump.h"

namespace engine {

namespace {
constexpr int kNoTouch = -1;
constexpr Vec2 kCentre{0.5f, 0.5f};
}  // namespace

// --- MenuItem ---------------------------------------------------------------------------------------------

std::shared_ptr<MenuItem> MenuItem::Create(Callback callback) {
    auto item = Make<MenuItem>();
    if (item) item->SetCallback(std::move(callback));
    return item;
}

MenuItem::MenuItem() { SetAnchorPoint(kCentre); }

void MenuItem::Activate() {
    if (!enabled_ || !callback_) return;
    // A copy: the callback may replace itself, or close the dialog that owns this item.
    const Callback callback = callback_;
    // Holds the item until the callback returns, even if the callback drops its last other owner.
    const std::shared_ptr<Node> keep = weak_from_this().lock();
    callback(this);
}

bool MenuItem::Describe(DumpEntry& entry) const {
    entry.kind = DumpKind::Button;
    entry.enabled = enabled_;
    return true;
}

// --- MenuItemSprite ---------------------------------------------------------------------------------------

std::shared_ptr<MenuItemSprite> MenuItemSprite::Create(NodePtr normal, NodePtr selected, NodePtr disabled,
                                                       Callback callback) {
    return MakeWithImages<MenuItemSprite>(std::move(normal), std::move(selected), std::move(disabled),
                                          std::move(callback));
}

// The slot is one of the three image members. It is emptied first, and AddChild returns null for a
// picture that already has a parent, so a refused picture leaves the slot empty rather than
// pointing at the old one.
void MenuItemSprite::ReplaceImage(Node*& slot, NodePtr image) {
    if (slot) RemoveChild(slot);
    slot = nullptr;
    if (image) {
        image->SetAnchorPoint({0.0f, 0.0f});
        image->SetPosition(0.0f, 0.0f);
        slot = AddChild(std::move(image));
    }
    // The new picture may not be the one to show now, so visibility is worked out again.
    ShowImages();
}

void MenuItemSprite::SetNormalImage(NodePtr image) {
    ReplaceImage(normal_, std::move(image));
    // Only the normal picture sets the size; without one the size, and the touch rectangle with
    // it, falls to zero.
    SetContentSize(normal_ ? normal_->GetContentSize() : Size{});
}

void MenuItemSprite::SetSelectedImage(NodePtr image) { ReplaceImage(selected_, std::move(image)); }

void MenuItemSprite::SetDisabledImage(NodePtr image) { ReplaceImage(disabled_, std::move(image)); }

// A missing picture falls back to the normal one: a disabled item with no disabled picture shows
// normal, even if it is still marked as pressed.
Node* MenuItemSprite::ShownImage() const {
    if (!IsEnabled() && disabled_) return disabled_;
    if (IsEnabled() && IsSelected() && selected_) return selected_;
    return normal_;
}

void MenuItemSprite::ShowImages() {
    Node* shown = ShownImage();
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image) image->SetVisible(image == shown);
    }
}

void MenuItemSprite::SetEnabled(bool enabled) {
    MenuItem::SetEnabled(enabled);
    ShowImages();
}

void MenuItemSprite::Selected() {
    MenuItem::Selected();
    ShowImages();
}

void MenuItemSprite::Unselected() {
    MenuItem::Unselected();
    ShowImages();
}

bool MenuItemSprite::Describe(DumpEntry& entry) const {
    MenuItem::Describe(entry);
    if (const Node* shown = ShownImage()) {
        // A separate entry takes the picture's description, so that only its image reaches the
        // button's entry and the button's kind stays.
        DumpEntry image;
        if (shown->Describe(image)) entry.image = image.image;
    }
    return true;
}

bool MenuItemSprite::FoldsChildIntoEntry(const Node& child) const {
    return &child == normal_ || &child == selected_ || &child == disabled_;
}

// --- Menu -------------------------------------------------------------------------------------------------

std::shared_ptr<Menu> Menu::Create(std::vector<std::shared_ptr<MenuItem>> items) {
    auto menu = Make<Menu>();
    if (!menu) return nullptr;
    for (auto& item : items) menu->AddChild(std::move(item));
    return menu;
}

bool Menu::init() {
    listener_ = TouchListener::Create();
    listener_->SetSwallowTouches(true);
    listener_->onTouchBegan = [this](const Touch& t) { return OnTouchBegan(t); };
    listener_->onTouchMoved = [this](const Touch& t) { OnTouchMoved(t); };
    listener_->onTouchEnded = [this](const Touch& t) { OnTouchEnded(t); };
    listener_->onTouchCancelled = [this](const Touch& t) { OnTouchCancelled(t); };
    // Bound to this menu, which takes the listener with it when it dies.
    Director::Get().GetTouchDispatcher().AddListener(listener_, this);
    return true;
}

void Menu::onExit() {
    // Frees the touch id as well as the item; with the old id kept, a menu that came back would
    // refuse new touches.
    Release();
    Node::onExit();
}

MenuItem* Menu::ItemAt(Vec2 world) const {
    const auto& children = GetChildren();
    // Topmost first: the last drawn.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->IsVisible() || !item->IsEnabled()) continue;
        // The point is taken into the item's own space, so the item's scale and rotation count.
        if (item->GetTouchRect().Contains(item->ConvertToNodeSpace(world))) return item;
    }
    return nullptr;
}

bool Menu::OnTouchBegan(const Touch& touch) {
    // One touch at a time: while touch 3 is held, touch 4 is refused, even on another item.
    if (!enabled_ || touchId_ != kNoTouch || !IsVisibleOnScreen()) return false;
    MenuItem* item = ItemAt(touch.location);
    if (!item) return false;
    touchId_ = touch.id;
    pressed_ = item->weak_from_this();
    item->Selected();
    return true;
}

void Menu::Track(Vec2 world) {
    // An item destroyed since the last move locks to null and counts as no press.
    const std::shared_ptr<Node> before = pressed_.lock();
    auto* was = static_cast<MenuItem*>(before.get());
    // ItemAt passes over disabled items, so one disabled while pressed loses the press at the next
    // move.
    MenuItem* now = IsVisibleOnScreen() ? ItemAt(world) : nullptr;
    if (now == was) return;
    if (was) was->Unselected();
    pressed_.reset();
    if (now) {
        pressed_ = now->weak_from_this();
        now->Selected();
    }
}

void Menu::Release() {
    if (const std::shared_ptr<Node> item = pressed_.lock()) static_cast<MenuItem*>(item.get())->Unselected();
    pressed_.reset();
    touchId_ = kNoTouch;
}

void Menu::OnTouchMoved(const Touch& touch) {
    if (touch.id == touchId_) Track(touch.location);
}

void Menu::OnTouchEnded(const Touch& touch) {
    if (touch.id != touchId_) return;
    // The menu and the item may both go in the callback (a dialog that closes).
    const std::shared_ptr<Node> keepMenu = weak_from_this().lock();
    // The finger may lift away from where it last moved; this settles the press at the final
    // point, and off every item nothing fires.
    Track(touch.location);
    // Taken before Release clears the weak pointer. Releasing ahead of Activate means the callback
    // finds the item unpressed and the menu free for a new touch.
    const std::shared_ptr<Node> item = pressed_.lock();
    Release();
    if (item) static_cast<MenuItem*>(item.get())->Activate();
}

void Menu::OnTouchCancelled(const Touch& touch) {
    if (touch.id == touchId_) Release();
}

}  // namespace engine
