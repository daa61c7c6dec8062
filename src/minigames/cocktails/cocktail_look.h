// How the bar draws its recipes, ingredients and extras: names, plates, glasses and the pick-up icons.
#pragma once

#include <array>
#include <string_view>

#include "engine/geometry.h"

namespace cocktails {

// Agrees with the sign of plateX in the table: the two left recipes are negative, the three right
// ones positive.
enum class Shelf { Left, Right };

// The texts are views of string literals, so a look can be copied freely and owns nothing. A row
// built from a temporary string would leave its views dangling.
struct RecipeLook {
    std::string_view name;
    std::string_view plateNormal, plateSelected, plateDisabled;
    std::string_view picture;  // the glass on the shelf and the finished cocktail
    float plateX;              // from the screen's middle, in design units
    // The point of the plate that lies on its position, as a share of the picture's size.
    engine::Vec2 plateAnchor;
    Shelf shelf;
    // The height is 0 in all five rows, so a glass stands on its foot. The x share makes up for
    // lopsided pictures: 0.38 puts the point 38% across instead of at the middle.
    engine::Vec2 pictureAnchor;
};

// The row's index is the recipe number that GetRecipeLook takes, so changing the order changes
// which recipe gets which look.
inline constexpr std::array<RecipeLook, 5> kRecipeLooks{{
    {"Bloody Baron",
     "ui_bc_bloodybaron_label_normal.png",
     "ui_bc_bloodybaron_label_selected.png",
     "ui_bc_bloodybaron_label_disabled.png",
     "ui_bc_bloodybaron.png",
     -654.0f,
     {0.52f, 0.87f},
     Shelf::Left,
     {0.38f, 0.0f}},
    {"Deadbite",
     "ui_bc_deadbite_label_normal.png",
     "ui_bc_deadbite_label_selected.png",
     "ui_bc_deadbite_label_disabled.png",
     "ui_bc_deadbite.png",
     -384.0f,
     {0.53f, 0.83f},
     Shelf::Left,
     {0.59f, 0.0f}},
    {"Zombie on the Beach",
     "ui_bc_zombieonthebeach_label_normal.png",
     "ui_bc_zombieonthebeach_label_selected.png",
     "ui_bc_zombieonthebeach_label_disabled.png",
     "ui_bc_zombieonthebeach.png",
     376.0f,
     {0.52f, 0.88f},
     Shelf::Right,
     {0.5f, 0.0f}},
    {"Brain Bomb",
     "ui_bc_brainbomb_label_normal.png",
     "ui_bc_brainbomb_label_selected.png",
     "ui_bc_brainbomb_label_disabled.png",
     "ui_bc_brainbomb.png",
     636.0f,
     {0.52f, 0.87f},
     Shelf::Right,
     {0.37f, 0.0f}},
    {"Corpse Reviver",
     "ui_bc_corpsereviver_label_normal.png",
     "ui_bc_corpsereviver_label_selected.png",
     "ui_bc_corpsereviver_label_disabled.png",
     "ui_bc_corpsereviver.png",
     896.0f,
     {0.52f, 0.88f},
     Shelf::Right,
     {0.52f, 0.0f}},
}};

struct ItemLook {
    std::string_view name;
    std::string_view picture;
    std::string_view icon;  // the "+1" pick-up's
    // The picture's middle unless a row says otherwise; of the nine items just the ice does.
    engine::Vec2 anchor{0.5f, 0.5f};
};

// Six rows to match the layer's six ingredient columns; the extras below match its three.
inline constexpr std::array<ItemLook, 6> kIngredientLooks{{
    {"water", "ui_bc_water.png", "icon_ingredient_water.png"},
    {"blood", "ui_bc_blood.png", "icon_ingredient_blood.png"},
    {"brain", "ui_bc_brain.png", "icon_ingredient_brain.png"},
    {"eyes", "ui_bc_eye.png", "icon_ingredient_eye.png"},
    {"flesh", "ui_bc_flesh.png", "icon_ingredient_flesh.png"},
    {"worms", "ui_bc_worms.png", "icon_ingredient_worms.png"},
}};

inline constexpr std::array<ItemLook, 3> kExtraLooks{{
    {"ice", "ui_bc_ice.png", "icon_ingredient_ice.png", {0.43f, 0.5f}},
    {"lemon", "ui_bc_lemon.png", "icon_ingredient_lemon.png"},
    {"pepper", "ui_bc_pepper.png", "icon_ingredient_pepper.png"},
}};

// The look of a recipe; nullptr outside the five.
inline const RecipeLook* GetRecipeLook(int recipe) {
    // The range is checked before the cast, because -1, the layer's value before a recipe is
    // shown, would turn into a huge index. So -1 and 5 give nullptr, and 4 gives the last row.
    return recipe >= 0 && recipe < static_cast<int>(kRecipeLooks.size())
               ? &kRecipeLooks[static_cast<std::size_t>(recipe)]
               : nullptr;
}

}  // namespace cocktails
