/*
 * Checks labels drawn from a bitmap font or a TrueType face, and the text field built on top of
 * them. Sizes follow from the tiny font, whose lowercase letters advance 5, whose space advances 3
 * and whose lines are 10 high. Layout and render counters show when work is really done, and the
 * drawing tests read pixels back from an offscreen frame. Keyboard focus is shared by the fields
 * of the process, so tests that attach a field also let it go. Tests that need real glyphs of the
 * system face are skipped where it is not installed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/dump.h"
#include "engine/label.h"
#include "engine/text_field.h"
#include "render_fixture.h"
#include "text_test_font.h"

namespace engine {
namespace {

const std::string kTinyFont = test::kFontFolder + "/tiny.fnt";
constexpr const char* kSystemFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool HaveSystemFace() { return std::filesystem::exists(kSystemFace); }

TEST(BitmapLabel, ItsSizeIsValidOnceTheTextIsSet) {
    const LabelPtr label = Label::CreateWithBMFont("ab ab ", kTinyFont);
    ASSERT_NE(label, nullptr);
    // Four letters of 5 and two spaces of 3 make 26, so the trailing space counts towards the
    // width.
    EXPECT_EQ(label->GetContentSize(), Size(26, 10));
    EXPECT_EQ(label->GetAnchorPoint(), Vec2(0.5f, 0.5f));
    label->SetString("a\nb");
    // The size is right straight after SetString, with no visit or draw in between: the wider line
    // is 5, and two lines of 10 make 20.
    EXPECT_EQ(label->GetContentSize(), Size(5, 20));
    EXPECT_EQ(label->GetString(), "a\nb");
}

TEST(BitmapLabel, TheWrapWidthIsInTheLabelsOwnUnits) {
    // "aa bb" would need 10 + 3 + 10 = 23, more than 13, so each word gets its own line.
    const LabelPtr label = Label::CreateWithBMFont("aa bb cc", kTinyFont, 13, TextAlign::Center);
    label->SetScale(0.5f);
    // The scale of 0.5 changes neither the wrapping nor the reported size, since both are in units
    // from before scaling.
    EXPECT_EQ(label->GetContentSize(), Size(10, 30));
    label->SetLineSpacing(-4);
    // Spacing applies between lines only: three lines have two gaps, so 30 - 2 * 4 = 22.
    EXPECT_EQ(label->GetContentSize(), Size(10, 22));
    // A box wraps at its own width.
    label->SetDimensions(40, 0);
    // The text needs 36 and fits one line of 40, although the label was made with a wrap width of
    // 13: the box width takes its place. The size reports the box's 40 and not the text's 36,
    // while a height of 0 leaves the height to the text.
    EXPECT_EQ(label->GetContentSize(), Size(40, 10));
}

// Only a change of text or layout lays the text out again; the same value again, or a colour, costs nothing.
TEST(BitmapLabel, LaysOutOnlyWhatChanged) {
    // The steps run in order on this one label, so what counts as the same value depends on the
    // steps before it. A new step that changes the width, spacing or box must not come before the
    // step that expects the old value.
    const LabelPtr label = Label::CreateWithBMFont("ab", kTinyFont);
    const struct {
        const char* what;
        std::function<void(Label&)> change;
        int layouts;
    } steps[] = {
        {"same text", [](Label& l) { l.SetString("ab"); }, 0},
        {"new text", [](Label& l) { l.SetString("abc"); }, 1},
        {"colour and opacity",
         [](Label& l) {
             l.SetColor({255, 0, 0}), l.SetOpacity(128);
         },
         0},
        {"same width", [](Label& l) { l.SetMaxLineWidth(0); }, 0},
        {"new width", [](Label& l) { l.SetMaxLineWidth(100); }, 1},
        {"same alignment", [](Label& l) { l.SetAlignment(TextAlign::Left); }, 0},
        {"new alignment", [](Label& l) { l.SetAlignment(TextAlign::Right); }, 1},
        {"same spacing", [](Label& l) { l.SetLineSpacing(0); }, 0},
        {"same box", [](Label& l) { l.SetDimensions(0, 0); }, 0},
        {"new box", [](Label& l) { l.SetDimensions(50, 20); }, 1},
    };
    for (const auto& step : steps) {
        // Creating the label has already laid it out, so only the difference made by this step is
        // compared.
        const int before = label->GetLayoutCount();
        step.change(*label);
        EXPECT_EQ(label->GetLayoutCount() - before, step.layouts) << step.what;
    }
}

TEST(BitmapLabel, AMissingFontGivesAnEmptyLabel) {
    // A label whose font cannot be loaded is still a real object: it measures 0 x 0 but keeps its
    // text, so callers may go on setting and reading it.
    const LabelPtr label = Label::CreateWithBMFont("HOLD", "no_such_font.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetContentSize(), Size(0, 0));
    EXPECT_EQ(label->GetString(), "HOLD");
    label->SetString("GO");
    EXPECT_EQ(label->GetString(), "GO");
}

TEST(BitmapLabel, IsListedWithItsTextInTheDump) {
    const NodePtr root = Node::Make();
    root->Add(Label::CreateWithBMFont("ab", kTinyFont))->SetPosition(20, 20);
    root->Add(Label::CreateWithBMFont("", kTinyFont));
    const TextFieldPtr field = TextField::Create("<type your name here>", "no_face.ttf", 40);
    root->Add(field);
    // Attached on purpose, so that the cursor is showing while the dump is taken and the test can
    // tell that it is not listed.
    field->Attach();
    const std::vector<DumpEntry> entries = DumpVisible(*root);
    field->Detach();
    // Three nodes were added but two entries come back, because the label with no text is left
    // out.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].kind, DumpKind::Label);
    EXPECT_EQ(entries[0].text, "ab");
    // The label is anchored at its centre, so a 10 x 10 label at (20, 20) has its lower left
    // corner at 20 - 5 = 15 on both axes.
    EXPECT_EQ(entries[0].box, Rect(15, 15, 10, 10));
    EXPECT_EQ(entries[1].text, "<type your name here>") << "the field's own label, and no cursor";
}

using LabelDrawing = testing::OffscreenFrame;

TEST_F(LabelDrawing, GlyphsLandInTheirPlaceTintedAsOneBatch) {
    // The tiny font's page is white, so each glyph shows as its rectangle in the label's colour.
    const LabelPtr label = Label::CreateWithBMFont("ab", kTinyFont);
    label->SetColor({255, 0, 0});
    label->SetPosition(20, 20);  // the 10 x 10 label spans 15..25 on both axes
    Begin();
    label->Visit(*renderer_, Affine::Identity());
    const Image frame = End();
    EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 1);
    // Both glyphs come from the same page, so their two quads go out in a single draw call.
    EXPECT_EQ(renderer_->LastFrameStats().quads, 2);
    const Color4B red{255, 0, 0, 255}, black{0, 0, 0, 255};
    // The y axis points up. The "a" fills 15 to 21 in height and the "b" 15 to 23, so a sample at
    // y=22 misses the first and hits the second. In width they meet at x=20.
    EXPECT_EQ(At(frame, 17, 17), red) << "a: 6 high from the bottom";
    EXPECT_EQ(At(frame, 17, 22), black) << "above the a";
    EXPECT_EQ(At(frame, 22, 22), red) << "b: 8 high";
    EXPECT_EQ(At(frame, 26, 17), black) << "past the text";
}

TEST_F(LabelDrawing, TheCursorShowsOnlyWhileTheFieldIsAttached) {
    // Without a face the field is empty and 0 wide, so its cursor bar stands just left of its position.
    const TextFieldPtr field = TextField::Create("", "no_face.ttf", 20);
    field->SetTextColor({0, 255, 0});
    field->SetPosition(32, 32);
    // Each call draws a fresh frame and returns one pixel at (28, 32), 4 to the left of the
    // field's position, where the cursor bar falls. Black means that no cursor was drawn.
    const auto cursorPixel = [&] {
        Begin();
        field->Visit(*renderer_, Affine::Identity());
        return At(End(), 28, 32);
    };
    EXPECT_EQ(cursorPixel(), (Color4B{0, 0, 0, 255}));
    field->Attach();
    EXPECT_EQ(cursorPixel(), (Color4B{0, 255, 0, 255}));
    // Being attached is not enough: switching the cursor off hides it while the field still has
    // the keyboard.
    field->SetCursorEnabled(false);
    EXPECT_EQ(cursorPixel(), (Color4B{0, 0, 0, 255}));
    field->Detach();
}

// Skipping in SetUp keeps the test body from running, so tests on this fixture may use the system
// face without checking for it.
class TrueTypeLabel : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveSystemFace()) GTEST_SKIP() << "no DejaVu Sans Bold on this system";
    }
};

TEST_F(TrueTypeLabel, RendersOnlyWhenTheTextFontOrWrapChanges) {
    const LabelPtr label = Label::CreateWithTTF("Ann", kSystemFace, 40);
    ASSERT_TRUE(label->IsTrueType());
    EXPECT_EQ(label->GetRenderCount(), 1);
    const Size size = label->GetContentSize();
    EXPECT_GT(size.width, 40);
    EXPECT_GT(size.height, 40);

    label->SetString("Ann");
    label->SetColor({0, 62, 109});
    label->SetVerticalAlignment(VerticalAlign::Center);
    label->SetDimensions(0, 120);
    // Colour, vertical alignment and the height of the box are applied without rendering the text
    // anew. The box width stays 0, so the wrapping is unchanged too.
    EXPECT_EQ(label->GetRenderCount(), 1);
    // With a box width of 0 the width still comes from the text, while the height is now the box's
    // 120.
    EXPECT_EQ(label->GetContentSize(), Size(size.width, 120));

    label->SetString("Ann Bee");
    EXPECT_EQ(label->GetRenderCount(), 2);
    EXPECT_GT(label->GetContentSize().width, size.width);
}

// Falls back to a face that does not exist, so tests about text, events and focus also run on
// systems without the real one. Such tests must not depend on measured sizes.
std::string FieldFace() { return HaveSystemFace() ? kSystemFace : "no_face.ttf"; }

TEST(TextField, KeepsThirtyTwoCharactersAndTellsWhatHappened) {
    const TextFieldPtr field = TextField::Create("<type your name here>", FieldFace(), 40);
    ASSERT_NE(field, nullptr);
    // The limit counts characters and not bytes: an accented letter takes two bytes in UTF-8 but
    // uses one of the 32 places.
    field->SetMaxLength(32);
    std::vector<TextField::Event> events;
    field->SetEventCallback([&](TextField&, TextField::Event e) { events.push_back(e); });

    field->Attach();
    EXPECT_EQ(TextField::Focused(), field.get());
    EXPECT_TRUE(field->InsertText(std::string(31, 'z')));
    // Only one place is left after 31 letters, so the first of the two goes in and the second is
    // dropped. InsertText answers true as soon as some of the text was taken.
    EXPECT_TRUE(field->InsertText("\u00e9\u00e9"));
    EXPECT_FALSE(field->InsertText("q"));
    EXPECT_EQ(field->GetString(), std::string(31, 'z') + "\u00e9");
    EXPECT_FALSE(field->InsertText("\x1b"));
    EXPECT_TRUE(field->DeleteBackward());
    field->Detach();
    EXPECT_EQ(TextField::Focused(), nullptr);

    using E = TextField::Event;
    // Only the two insertions that added something are told; the refused ones leave no event.
    EXPECT_EQ(events, (std::vector<E>{E::Attach, E::Insert, E::Insert, E::Delete, E::Detach}));
}

TEST(TextField, LeavesOutWhatItsFaceCannotDraw) {
    if (!HaveSystemFace()) GTEST_SKIP() << "no DejaVu Sans Bold on this system";
    const TextFieldPtr field = TextField::Create("", kSystemFace, 40);
    // A zombie emoji and a kanji have no picture in the face: typed, they would be kept as empty boxes.
    EXPECT_TRUE(field->InsertText("Z\u00f6mbi \U0001F9DF\u65e5K"));
    EXPECT_EQ(field->GetString(), "Z\u00f6mbi K");
    // With nothing left to insert once the undrawable character is dropped, the answer is false
    // and the text stays as it was.
    EXPECT_FALSE(field->InsertText("\U0001F9DF"));
}

TEST(TextField, OneFieldTakesTheKeyboardAtATime) {
    TextFieldPtr first = TextField::Create("first", FieldFace(), 40);
    const TextFieldPtr second = TextField::Create("second", FieldFace(), 40);
    first->Attach();
    // Attaching the second field detaches the first without an explicit call.
    second->Attach();
    EXPECT_FALSE(first->IsAttached());
    EXPECT_TRUE(second->IsAttached());

    std::string done;
    // The callback records whether the field is still attached, which shows that Submit detaches
    // it before calling back. The text is what was typed; the placeholder "second" is not part of
    // it.
    second->SetDoneCallback([&](TextField& f) { done = f.GetString() + (f.IsAttached() ? " attached" : " closed"); });
    second->InsertText("Ann");
    second->Submit();
    EXPECT_EQ(done, "Ann closed");

    first->Attach();
    const TextField* gone = first.get();
    // Destroying a field that has the keyboard must clear the focus, or Focused would point at
    // freed memory. The old address is kept only for comparing and is not read through.
    first.reset();
    EXPECT_NE(TextField::Focused(), gone);
    EXPECT_EQ(TextField::Focused(), nullptr);
}

TEST_F(TrueTypeLabel, AFieldShowsItsPlaceholderOnlyWhileEmpty) {
    const TextFieldPtr field = TextField::Create("<type your name here>", kSystemFace, 40);
    const float placeholderWidth = field->GetContentSize().width;
    EXPECT_GT(placeholderWidth, 200);
    field->InsertText("Al");
    EXPECT_LT(field->GetContentSize().width, placeholderWidth);
    field->SetString("");
    // Emptying the text brings the placeholder back, so the width returns to exactly what it was.
    EXPECT_EQ(field->GetContentSize().width, placeholderWidth);
}

}  // namespace
}  // namespace engine
