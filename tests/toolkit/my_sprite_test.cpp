/*
 * Tests a sprite that can be placed by its own matrix in place of the node's position, and drawn
 * with its own fragment shader and named uniforms. The first tests need no drawing; the later ones
 * use an offscreen frame and read pixels back. A shader that is missing or doesn't build must
 * leave the sprite on the ordinary program.
 */
#include "toolkit/my_sprite.h"

#include <gtest/gtest.h>

#include "engine/render_fixture.h"

namespace toolkit_testing {
namespace {

const std::string kAmountShader = MOLDACRE_TEST_DATA "/toolkit/amount.fsh";

TEST(MySprite, EveryCreationUsesTheOwnTransform) {
    EXPECT_TRUE(MySprite::create()->IsUsingMyTransform());
    EXPECT_TRUE(MySprite::create("absent.png")->IsUsingMyTransform());
    EXPECT_EQ(MySprite::createWithSpriteFrame(nullptr), nullptr);
    auto sprite = MySprite::create();
    sprite->SetMyTransform(engine::Affine::Translation(5, 6));
    sprite->SetPosition(100, 100);
    // The own transform replaces the position and isn't added to it, or this would be 105.
    // Switching it off brings the position back.
    EXPECT_EQ(sprite->GetNodeToParentAffine().tx, 5);
    sprite->SetUseMyTransform(false);
    EXPECT_EQ(sprite->GetNodeToParentAffine().tx, 100);
}

TEST(MySprite, AUniformKeepsItsFirstValueUntilItIsSet) {
    auto sprite = MySprite::create();
    sprite->AddCustomUniform("u_amount", 0.25f);
    // Adding a name again changes nothing; only SetCustomUniformValue replaces a value.
    sprite->AddCustomUniform("u_amount", 0.75f);
    EXPECT_FLOAT_EQ(sprite->GetCustomUniformValue("u_amount"), 0.25f);
    sprite->SetCustomUniformValue("u_amount", 0.75f);
    EXPECT_FLOAT_EQ(sprite->GetCustomUniformValue("u_amount"), 0.75f);
}

TEST(MySprite, AMissingShaderLeavesTheOrdinaryDrawing) {
    auto sprite = MySprite::create();
    EXPECT_FALSE(sprite->InitWithCustomShader(MOLDACRE_TEST_DATA "/toolkit/absent.fsh"));
    EXPECT_FALSE(sprite->IsCustomShaderOn());
    EXPECT_EQ(sprite->GetShaderProgram(), nullptr);
    EXPECT_FALSE(sprite->SetTexture2("absent.png"));
}

class MySpriteDrawing : public engine::testing::OffscreenFrame {};

TEST_F(MySpriteDrawing, DrawsWithItsShaderAndUniformsWhereItsMatrixPutsIt) {
    auto sprite = MySprite::create();
    sprite->SetTexture(Solid({255, 255, 255, 255}, 16, 16));
    sprite->AddCustomUniform("u_amount", 0.5f);
    ASSERT_TRUE(sprite->InitWithCustomShader(kAmountShader));
    EXPECT_TRUE(sprite->IsCustomShaderOn());
    sprite->SetPosition(0, 0);  // the engine's own placement is not used
    Matrix44 matrix = Matrix44::IDENTITY;
    // The translation sits in the last column, so this moves the sprite by 20 on each axis.
    matrix[0][3] = 20;
    matrix[1][3] = 20;
    sprite->SetMyTransform(matrix);

    Begin();
    sprite->Visit(*renderer_, engine::Affine::Identity());
    const engine::Image image = End();
    // Half of 255 is 127.5, so the tolerance allows for rounding either way.
    EXPECT_NEAR(At(image, 28, 28).r, 128, 2);
    EXPECT_EQ(At(image, 28, 28).g, 0);
    EXPECT_EQ(At(image, 10, 10).r, 0) << "nothing where the node's own position would put it";

    // A new value takes effect at the next draw, without setting up the shader again.
    sprite->SetCustomUniformValue("u_amount", 1.0f);
    Begin();
    sprite->Visit(*renderer_, engine::Affine::Identity());
    EXPECT_EQ(At(End(), 28, 28).r, 255);
}

TEST_F(MySpriteDrawing, AShaderThatDoesNotBuildLeavesTheOrdinaryProgram) {
    auto sprite = MySprite::create();
    EXPECT_FALSE(sprite->InitWithCustomShader(MOLDACRE_TEST_DATA "/toolkit/broken.fsh"));
    EXPECT_FALSE(sprite->IsCustomShaderOn());
    EXPECT_EQ(sprite->GetShaderProgram(), nullptr);
}

}  // namespace
}  // namespace toolkit_testing
