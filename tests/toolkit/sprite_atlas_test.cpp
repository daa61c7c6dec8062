/*
 * Checks that an atlas carries its sprites along: they keep an offset from its position, join
 * whatever parent Setup names, and go when the atlas goes. Each test starts with two pictures and
 * no parent. Size is measured over the pictures, not from the atlas's place.
 */
#include "toolkit/sprite_atlas.h"

#include <gtest/gtest.h>

#include "stage.h"

namespace toolkit_testing {
namespace {

engine::SpritePtr Picture(float width, float height) {
    auto sprite = engine::Node::Make<engine::Sprite>();
    sprite->SetContentSize({width, height});
    return sprite;
}

class SpriteAtlasTest : public Stage {
protected:
    void SetUp() override {
        Stage::SetUp();
        atlas = SpriteAtlas::create();
        // Together the two span x from -100 to 100. In y the first covers -20 to 20 and the second
        // -30 to 50, so the height is 80, not the sum of 120.
        atlas->AddSprite(Picture(100, 40), -50, 0);
        atlas->AddSprite(Picture(100, 80), 50, 10);
    }
    std::shared_ptr<SpriteAtlas> atlas;
};

TEST_F(SpriteAtlasTest, SpritesJoinTheParentOnlyOnceThereIsOne) {
    EXPECT_EQ(atlas->GetSprite(0)->GetParent(), nullptr);
    atlas->Setup(scene.get(), 7);
    EXPECT_EQ(atlas->GetSprite(0)->GetParent(), scene.get());
    EXPECT_EQ(atlas->GetSprite(1)->GetLocalZOrder(), 7);

    auto other = scene->Add(engine::Node::Make());
    // A second Setup moves the sprites from the old parent to the new one and gives them its
    // order.
    atlas->Setup(other, 2);
    EXPECT_EQ(atlas->GetSprite(0)->GetParent(), other);
    EXPECT_EQ(atlas->GetSprite(0)->GetLocalZOrder(), 2);
    // Once there is a parent, a sprite added later joins it at once.
    EXPECT_EQ(atlas->AddSprite(Picture(1, 1), 0, 0)->GetParent(), other);
}

TEST_F(SpriteAtlasTest, SpritesMoveWithTheAtlas) {
    atlas->SetPosition(1000, 500);
    // Called by hand because this test runs no frame.
    atlas->OnPositionUpdated();
    EXPECT_EQ(atlas->GetSprite(0)->GetPosition(), engine::Vec2(950, 500));
    EXPECT_EQ(atlas->GetSprite(1)->GetPosition(), engine::Vec2(1050, 510));
    // A new offset takes effect straight away: (1000 + 0, 500 - 20).
    atlas->SetSpriteRelativePosition(0, 0, -20);
    EXPECT_EQ(atlas->GetSprite(0)->GetPosition(), engine::Vec2(1000, 480));
    atlas->SetSpriteRelativePosition(5, 1, 1);  // out of range: nothing
    EXPECT_EQ(atlas->GetSpriteRelativePosition(5), engine::Vec2());
    EXPECT_EQ(atlas->GetSprite(-1), nullptr);
}

TEST_F(SpriteAtlasTest, SizeSpansThePicturesWhereverTheAtlasIs) {
    EXPECT_FLOAT_EQ(atlas->GetSizeX(), 200);
    EXPECT_FLOAT_EQ(atlas->GetSizeY(), 80);
    atlas->SetPosition(-3000, 7000);
    EXPECT_FLOAT_EQ(atlas->GetSizeX(), 200);
    atlas->ReleaseSprites();
    EXPECT_FLOAT_EQ(atlas->GetSizeX(), 0) << "an empty atlas has no size";
    EXPECT_FLOAT_EQ(atlas->GetSizeY(), 0);
}

TEST_F(SpriteAtlasTest, LettingGoOfTheAtlasLetsGoOfItsSprites) {
    // The sprites have no parent in this test, so the atlas alone keeps them alive.
    const std::weak_ptr<engine::Node> sprite = atlas->GetSprite(0)->Self();
    atlas = nullptr;
    EXPECT_TRUE(sprite.expired());
}

}  // namespace
}  // namespace toolkit_testing
