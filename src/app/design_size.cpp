// The framework manager's older design sizes, kept for games laid out on them. W and H are the view's frame; the
// base side is 1536 on a desktop and 768 on a phone (this game's device flags are never set).
#include "app/game_app.h"
#include "app/game_manager_base.h"
#include "engine/director.h"

namespace {

constexpr float kPhoneSide = 768.0f;
constexpr float kDesktopSide = 1536.0f;
constexpr float kDesktopPortraitSide = 1024.0f;
constexpr float kDesktopPortraitNativeSide = 2048.0f;
constexpr float kUserInterfaceAspect = 4.0f / 3.0f;

}  // namespace

// Read afresh on each call, so the results below follow a changed frame. They divide by its sides,
// so neither may be zero.
engine::Size GameManagerBase::FrameSize() const { return engine::Director::Get().GetDesignSize(); }

float GameManagerBase::DesignBaseSize() const { return IsDesktopOS() ? kDesktopSide : kPhoneSide; }

// Does not look at the orientation itself; the methods below ask IsLandscape first.
bool GameManagerBase::IsDesktopPortrait() const { return IsDesktopOS() && GameApp::kDesktopPortrait; }

// Frame units per design unit, taken along the side that the design fixes: a landscape frame of
// 1920 x 1080 gives 1080 / 768 = 1.40625.
float GameManagerBase::DeprecatedGetSizeScaleFactorIPad() const {
    const engine::Size f = FrameSize();
    if (IsLandscape()) return f.height / kPhoneSide;
    return IsDesktopPortrait() ? f.height / kDesktopPortraitSide : f.width / kPhoneSide;
}

float GameManagerBase::DeprecatedGetSizeScaleFactorIPadNative() const {
    const engine::Size f = FrameSize();
    if (IsLandscape()) return f.height / DesignBaseSize();
    return IsDesktopPortrait() ? f.height / kDesktopPortraitNativeSide : f.width / DesignBaseSize();
}

float GameManagerBase::DeprecatedGetSizeScaleFactorNative() const {
    // On Apple the native design size is the frame itself, so the scale is 1.
    if (IsApple()) return 1.0f;
    const engine::Size f = FrameSize();
    return (IsLandscape() ? f.height : f.width) / (IsDesktopOS() ? kDesktopSide : kPhoneSide);
}

float GameManagerBase::DeprecatedGetDesignScreenHeightIPad() const {
    const engine::Size f = FrameSize();
    if (IsLandscape()) return kPhoneSide;
    // A portrait phone keeps the width at 768 and takes the height from the frame: 1080 x 1920
    // gives 768 * 1920 / 1080, about 1365.3.
    return IsDesktopPortrait() ? kDesktopPortraitSide : kPhoneSide * f.height / f.width;
}

// Height and width are derived from each other: in portrait the height asks for the width, in
// landscape the width asks for the height. Both must test the orientation alike, or the two would
// call each other without end. The Native pair below works the same way.
float GameManagerBase::DeprecatedGetDesignScreenHeightIPadNative() const {
    const engine::Size f = FrameSize();
    if (IsLandscape()) return DesignBaseSize();
    // On a portrait desktop 1536 * 4 / 3 = 2048, the side that the matching scale factor divides
    // by.
    return DeprecatedGetDesignScreenWidthIPadNative() *
           (IsDesktopPortrait() ? kUserInterfaceAspect : f.height / f.width);
}

float GameManagerBase::DeprecatedGetDesignScreenHeightNative() const {
    const engine::Size f = FrameSize();
    if (!IsLandscape()) return DeprecatedGetDesignScreenWidthNative() * f.height / f.width;
    if (IsApple()) return f.height;
    return IsDesktopOS() ? kDesktopSide : kPhoneSide;
}

float GameManagerBase::DeprecatedGetDesignScreenWidthIPad() const {
    const engine::Size f = FrameSize();
    // For 1920 x 1080 this gives about 1365.3, and times the scale of 1.40625 it is the frame's
    // 1920 again.
    return IsLandscape() ? DeprecatedGetDesignScreenHeightIPad() * f.width / f.height : kPhoneSide;
}

float GameManagerBase::DeprecatedGetDesignScreenWidthIPadNative() const {
    const engine::Size f = FrameSize();
    return IsLandscape() ? DeprecatedGetDesignScreenHeightIPadNative() * f.width / f.height : DesignBaseSize();
}

float GameManagerBase::DeprecatedGetDesignScreenWidthNative() const {
    const engine::Size f = FrameSize();
    if (IsLandscape()) return DeprecatedGetDesignScreenHeightNative() * f.width / f.height;
    if (IsApple()) return f.width;
    return IsDesktopOS() ? kDesktopSide : kPhoneSide;
}

// The scale, width and height switch on the same mode and must stay in step, or the design size
// times the scale no longer fits the frame. Any other mode counts as native.
float GameManagerBase::DeprecatedGetSizeScaleFactor() const {
    switch (designSizeMode_) {
        case kDesignSizeIPadNative:
            return DeprecatedGetSizeScaleFactorIPadNative();
        case kDesignSizeIPad:
            return DeprecatedGetSizeScaleFactorIPad();
        default:
            return DeprecatedGetSizeScaleFactorNative();
    }
}

float GameManagerBase::DeprecatedGetDesignScreenWidth() const {
    switch (designSizeMode_) {
        case kDesignSizeIPadNative:
            return DeprecatedGetDesignScreenWidthIPadNative();
        case kDesignSizeIPad:
            return DeprecatedGetDesignScreenWidthIPad();
        default:
            return DeprecatedGetDesignScreenWidthNative();
    }
}

float GameManagerBase::DeprecatedGetDesignScreenHeight() const {
    switch (designSizeMode_) {
        case kDesignSizeIPadNative:
            return DeprecatedGetDesignScreenHeightIPadNative();
        case kDesignSizeIPad:
            return DeprecatedGetDesignScreenHeightIPad();
        default:
            return DeprecatedGetDesignScreenHeightNative();
    }
}

// The margin before a centred 4:3 area, measured along the width in landscape and along the height
// in portrait. A design of 1366 x 768 gives (1366 - 1024) / 2 = 171. A frame squarer than 4:3
// gives a negative margin: 960 x 768 gives -32.
float GameManagerBase::DeprecatedGetUserInterfaceStartX() const {
    const float width = DeprecatedGetDesignScreenWidth(), height = DeprecatedGetDesignScreenHeight();
    return IsLandscape() ? (width - kUserInterfaceAspect * height) / 2.0f
                         : (height - kUserInterfaceAspect * width) / 2.0f;
}

float GameManagerBase::DeprecatedGetUserInterfaceEndX() const {
    // The far margin equals the near one: 1366 - 171 = 1195, which leaves 1024 between start and
    // end.
    const float start = DeprecatedGetUserInterfaceStartX();
    return (IsLandscape() ? DeprecatedGetDesignScreenWidth() : DeprecatedGetDesignScreenHeight()) - start;
}
