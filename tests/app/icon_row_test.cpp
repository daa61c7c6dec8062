// The "amount and icon" row that prices, counts and rewards share: the two parts keep the gap between them and
// stand centred together, whichever way each is anchored.
#include <gtest/gtest.h>

#include "app/dialog_builders.h"
#include "engine/node.h"

namespace {

struct Anchors {
    float left;
    float right;
};

// The drawn left edge of a node placed on the row.
float LeftEdge(const engine::Node& node) {
    return node.GetPosition().x - node.GetAnchorPoint().x * node.GetContentSize().width * node.GetScaleX();
}

TEST(IconRow, TwoPartsStandCentredAGapApartWhateverTheirAnchors) {
    for (Anchors anchors : {Anchors{0.0f, 1.0f}, Anchors{1.0f, 0.0f}, Anchors{0.5f, 0.5f}}) {
        engine::Node amount;
        amount.SetContentSize({100.0f, 40.0f});
        amount.SetScale(0.5f);
        amount.SetAnchorPoint({anchors.left, 0.5f});
        engine::Node icon;
        icon.SetContentSize({30.0f, 30.0f});
        icon.SetAnchorPoint({anchors.right, 0.5f});
        ui::LayRow(amount, icon, 200.0f, ui::kIconGap);
        // 50 drawn + 10 gap + 30 = 90 wide, from 155 to 245.
        EXPECT_FLOAT_EQ(LeftEdge(amount), 155.0f);
        EXPECT_FLOAT_EQ(LeftEdge(icon), 155.0f + 50.0f + ui::kIconGap);
        EXPECT_FLOAT_EQ(LeftEdge(icon) + 30.0f, 245.0f);
    }
}

}  // namespace
