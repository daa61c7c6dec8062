/*
 * Draws a sprite under a matrix its owner supplies and, when asked, with a shader program built
 * from files. The create functions turn the own transform on, after which Visit multiplies the
 * parent's transform by the matrix and walks the children itself. The shader path runs from
 * SetTexture2 through InitWithCustomShader to UseProgram, which hooks the sprite into the
 * program's uniform setup. Two maps keyed by uniform name carry the rest: one holds values, the
 * other the locations in the program, and both meet when the uniforms are set.
 */
#include "toolkit/my_sprite.h"

#include "engine/files.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace {

std::optional<std::string> ReadShader(const std::string& file) {
    std::optional<std::string> text = engine::Files::Get().ReadText(file);
    if (!text) engine::Log("shader file not found: %s", file.c_str());
    return text;
}

}  // namespace

// The flag starts out false, so a sprite made without these factories is placed as an ordinary
// node until SetUseMyTransform(true). Null passes through.
std::shared_ptr<MySprite> MySprite::Started(std::shared_ptr<MySprite> sprite) {
    if (sprite) sprite->useMyTransform_ = true;
    return sprite;
}

std::shared_ptr<MySprite> MySprite::create() { return Started(Make<MySprite>()); }

std::shared_ptr<MySprite> MySprite::create(const std::string& pictureName) {
    auto sprite = Make<MySprite>();
    if (sprite) sprite->SetPicture(pictureName);
    return Started(std::move(sprite));
}

std::shared_ptr<MySprite> MySprite::createWithSpriteFrame(engine::SpriteFramePtr frame) {
    if (!frame) return nullptr;
    auto sprite = Make<MySprite>();
    if (sprite) sprite->SetFrame(std::move(frame));
    return Started(std::move(sprite));
}

std::shared_ptr<MySprite> MySprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(engine::SpriteFrameCache::Get().Find(name));
}

// --- Transform --------------------------------------------------------------------------------------------

engine::Affine MySprite::MatrixAsAffine() const {
    // The affine takes the two columns first and the translation last: an identity matrix with 5
    // and 7 in column 3 becomes {1, 0, 0, 1, 5, 7}.
    const Matrix44& m = myMatrix_;
    return {m[0][0], m[1][0], m[0][1], m[1][1], m[0][3], m[1][3]};
}

engine::Affine MySprite::GetNodeToParentAffine() const { return useMyTransform_ ? myAffine_ : NodeToParentTransform(); }

void MySprite::Visit(engine::Renderer& renderer, const engine::Affine& parentTransform) {
    if (!useMyTransform_) {
        engine::Sprite::Visit(renderer, parentTransform);
        return;
    }
    if (!IsVisible()) return;
    SortChildrenIfNeeded();
    const engine::Affine world = parentTransform * MatrixAsAffine();
    const auto& children = GetChildren();
    std::size_t i = 0;
    // Relies on the sort above: children at -2 and -1 go before the sprite, and the second loop
    // resumes at the same index for those at 0 and up.
    for (; i < children.size() && children[i]->GetLocalZOrder() < 0; ++i) children[i]->Visit(renderer, world);
    Draw(renderer, world);
    for (; i < children.size(); ++i) children[i]->Visit(renderer, world);
}

// --- Shader -----------------------------------------------------------------------------------------------

bool MySprite::SetTexture2(const std::string& file) {
    const std::string path = engine::Files::Get().FullPath(file);
    if (path.empty()) {
        engine::Files::Get().ReportMissing(file);
        return false;
    }
    texture2_ = engine::TextureCache::Get().Load(path, 1.0f);
    SetBlendMode(engine::BlendMode::Normal);
    return texture2_ != nullptr;
}

bool MySprite::InitWithCustomShader(const std::string& fragmentFile) {
    const std::optional<std::string> fragment = ReadShader(fragmentFile);
    if (!fragment) return false;
    return UseProgram(engine::ShaderProgram::Create(engine::ShaderProgram::DefaultVertexSource(), *fragment));
}

bool MySprite::InitWithCustomShader(const std::string& fragmentFile, const std::string& vertexFile) {
    const std::optional<std::string> fragment = ReadShader(fragmentFile);
    const std::optional<std::string> vertex = ReadShader(vertexFile);
    if (!fragment || !vertex) return false;
    return UseProgram(engine::ShaderProgram::Create(*vertex, *fragment));
}

bool MySprite::UseProgram(const std::shared_ptr<engine::ShaderProgram>& program) {
    // A shader that does not build leaves the ordinary drawing in place.
    if (!program) return false;
    SetShaderProgram(program, texture2_);
    BuildCustomUniforms();
    // The callback given to the program holds the sprite weakly; a shared pointer would keep the
    // sprite alive for as long as the callback exists.
    const std::weak_ptr<engine::Node> self = weak_from_this();
    program->SetUniformSetup([self](const engine::ShaderProgram& drawing) {
        if (const auto sprite = self.lock()) static_cast<MySprite&>(*sprite).OnCustomShaderDraw(drawing);
    });
    customShader_ = true;
    return true;
}

// Both inserts leave an existing entry alone, so SetCustomUniformValue(name, 2) followed by
// AddCustomUniform(name, 5) keeps 2. Without a program the location is a placeholder 0 until
// BuildCustomUniforms runs.
void MySprite::AddCustomUniform(const std::string& name, float value) {
    uniformValues_.try_emplace(name, value);
    const engine::ShaderProgram* program = GetShaderProgram().get();
    uniformLocations_.try_emplace(name, program ? program->Uniform(name.c_str()) : 0);
}

// A value alone is not sent: SetCustomUniforms walks the locations, and those entries come from
// AddCustomUniform.
void MySprite::SetCustomUniformValue(const std::string& name, float value) { uniformValues_[name] = value; }

float MySprite::GetCustomUniformValue(const std::string& name) const {
    const auto it = uniformValues_.find(name);
    return it == uniformValues_.end() ? 0.0f : it->second;
}

void MySprite::BuildCustomUniforms() {
    const engine::ShaderProgram* program = GetShaderProgram().get();
    if (!program) return;
    for (auto& [name, location] : uniformLocations_) location = program->Uniform(name.c_str());
}

void MySprite::SetCustomUniforms(const engine::ShaderProgram& program) {
    for (const auto& [name, location] : uniformLocations_) {
        // A name without a value is given 0, which is kept.
        program.SetFloat(location, uniformValues_.try_emplace(name, 0.0f).first->second);
    }
}
