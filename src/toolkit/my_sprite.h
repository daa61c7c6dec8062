// A sprite that its owner places with a transform of its own, and that can draw with a shader read from files,
// with named float uniforms and an optional second texture handed to the shader as u_texture2.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/renderer.h"
#include "engine/sprite.h"
#include "toolkit/matrix44.h"

// A texture already made in GL, taken over by the engine's texture (initWithGLTexture).
using TextureProxy = engine::Texture;

class MySprite : public engine::Sprite {
public:
    // Each turns the own transform on.
    static std::shared_ptr<MySprite> create();
    static std::shared_ptr<MySprite> create(const std::string& pictureName);
    // Null without a frame.
    static std::shared_ptr<MySprite> createWithSpriteFrame(engine::SpriteFramePtr frame);
    static std::shared_ptr<MySprite> createWithSpriteFrameName(const std::string& name);

    // The own transforms; the matrix acts on column vectors, its 2D part (rows and columns 0, 1, translation in
    // column 3) places the sprite while the own transform is on.
    void SetMyTransform(const engine::Affine& transform) { myAffine_ = transform; }
    void SetMyTransform(const Matrix44& matrix) { myMatrix_ = matrix; }
    void SetUseMyTransform(bool on) { useMyTransform_ = on; }
    bool IsUsingMyTransform() const { return useMyTransform_; }
    // The own affine transform while the own transform is on, else the node's own.
    engine::Affine GetNodeToParentAffine() const;

    // A whole picture file that the shader samples over the quad; call before InitWithCustomShader. The sprite
    // holds it.
    bool SetTexture2(const std::string& file);
    const engine::TexturePtr& GetTexture2() const { return texture2_; }
    // Builds the program from the engine's vertex shader (or a file's) and a fragment file. On a failure the
    // sprite keeps drawing as an ordinary sprite and the result is false.
    bool InitWithCustomShader(const std::string& fragmentFile);
    bool InitWithCustomShader(const std::string& fragmentFile, const std::string& vertexFile);
    bool IsCustomShaderOn() const { return customShader_; }

    // A name already there keeps its value.
    void AddCustomUniform(const std::string& name, float value);
    void SetCustomUniformValue(const std::string& name, float value);
    float GetCustomUniformValue(const std::string& name) const;
    // Looks up where the program keeps each uniform.
    virtual void BuildCustomUniforms();
    // Sets each uniform to its value.
    virtual void SetCustomUniforms(const engine::ShaderProgram& program);
    // The renderer is about to draw the sprite with its own program: the uniforms get their values.
    void OnCustomShaderDraw(const engine::ShaderProgram& program) { SetCustomUniforms(program); }

    void Visit(engine::Renderer& renderer, const engine::Affine& parentTransform) override;

private:
    static std::shared_ptr<MySprite> Started(std::shared_ptr<MySprite> sprite);
    bool UseProgram(const std::shared_ptr<engine::ShaderProgram>& program);
    engine::Affine MatrixAsAffine() const;

    engine::Affine myAffine_{0, 0, 0, 0, 0, 0};
    Matrix44 myMatrix_ = Matrix44::IDENTITY;
    bool useMyTransform_ = false;
    bool customShader_ = false;
    engine::TexturePtr texture2_;
    std::map<std::string, float> uniformValues_;
    std::map<std::string, int> uniformLocations_;
};
