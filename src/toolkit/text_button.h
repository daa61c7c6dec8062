// A text in a bitmap font that serves as a button: a fixed rectangle for hit tests, and a jitter that makes it
// jump about its home or turn this way and that at random intervals. Its label lives in the parent it is given;
// the owner tests touches with IsPointInside and reacts itself.
#pragma once

#include <memory>
#include <string>

#include "app/loading_scene.h"
#include "engine/label.h"

class TextButton : public engine::Node {
public:
    static constexpr int kNoUpdatePriority = -2147483647;

    static std::shared_ptr<TextButton> create() { return Make<TextButton>(); }

    virtual void Setup(engine::Node* parent, int drawingOrder, int priority, float x, float y, float width,
                       float height);
    virtual void Setup(engine::Node* parent, int drawingOrder, int priority, float x, float y, float width,
                       float height, const std::string& fontFile);
    // Stops the jitter and takes the label off screen.
    virtual void Cleanup();

    void SetTextAlign(EAlign alignment);
    EAlign GetTextAlign() const { return alignment_; }
    void SetText(const std::string& text);
    void SetColor(engine::Color3B colour);
    void SetOpacity(std::uint8_t opacity);
    void SetScale(float scale);
    void SetVisible(bool visible);
    bool IsVisible() const;
    // The home position.
    void SetPosition(engine::Vec2 position) override;
    engine::Vec2 GetHomePosition() const { return home_; }
    engine::Label* GetLabel() const { return label_.get(); }

    // Jumps to within jitter of home every so often.
    void SetupRandomPosition(float intervalMin, float intervalMax, float jitterX, float jitterY);
    // Turns to within jitter of the base every so often.
    void SetupRandomRotation(float intervalMin, float intervalMax, float rotationBase, float rotationJitter);

    // The rectangle at home, edges included; jitter, scale and turns are not taken into account.
    bool IsPointInside(engine::Vec2 point) const;

    void update(float dt) override;

private:
    void JitterPosition(float dt);
    void JitterRotation(float dt);

    engine::LabelPtr label_;
    engine::Vec2 home_;
    engine::Size size_;
    EAlign alignment_ = ALIGN_CENTER;
    float positionTimer_ = 0.0f;
    float positionIntervalMin_ = 0.0f, positionIntervalMax_ = 0.0f;
    float jitterX_ = 1.0f, jitterY_ = 1.0f;
    float rotationTimer_ = 0.0f;
    float rotationIntervalMin_ = 0.0f, rotationIntervalMax_ = 0.0f;
    float rotationBase_ = 0.0f;
    float rotationJitter_ = 1.0f;
};
