/*
 * Answers lookups for the menu from constant tables: a zombie's name, and the point of its lab
 * picture where its feet stand. A caller gives an index within one family, and the same index
 * picks both the name and the anchor, so the tables of a family must keep one order. Functions
 * that read a table test the index first and answer an empty name or a default anchor when it is
 * out of range. Nothing is stored or changed, so the calls need no set-up and no order.
 */
#include "menu/menu_queries.h"

#include <array>

#include "model/state/collection.h"

namespace menu {

namespace {

// The position is the zombie's index, so a name may be respelled but not moved: entry 11, "Milla",
// goes with 0.35 in kRegularAnchorX. A list longer than kRegularZombies does not compile, but a
// shorter one does and leaves null pointers at the end, which must not be turned into a
// std::string.
constexpr std::array<const char*, kRegularZombies> kRegularNames{"Jayjay",
                                                                 "Farmer Freddy",
                                                                 "Idle Miner",
                                                                 "Mechanic Jason",
                                                                 "Mommy",
                                                                 "Deaddy",
                                                                 "Mr. Walker",
                                                                 "Tumor Tommy",
                                                                 "Zombimary",
                                                                 "Zombisitter",
                                                                 "Chickenheart",
                                                                 "Milla",
                                                                 "Granny",
                                                                 "Piroshka",
                                                                 "Angry Chuck",
                                                                 "Bandage Bob",
                                                                 "Newkid da Rapper",
                                                                 "Molly",
                                                                 "Zanta Klauz",
                                                                 "Vera Braindead",
                                                                 "Scherriff",
                                                                 "Firestarter",
                                                                 "Chainsaw Max",
                                                                 "Officer Olly",
                                                                 "Woodcutter Coby",
                                                                 "Mad Marx",
                                                                 "Black Bart",
                                                                 "Gustav Orangebeard",
                                                                 "Astro Zed",
                                                                 "Sir DeadKnight",
                                                                 "Alejandro",
                                                                 "Julia and Teddy",
                                                                 "Builder Joe",
                                                                 "Askuwheteau",
                                                                 "Wormeye Billy",
                                                                 "Monsieur Chef",
                                                                 "Picazza",
                                                                 "Bashful Bert",
                                                                 "Pippi",
                                                                 "Bandito Banderas",
                                                                 "Zourinho",
                                                                 "Private Ryan",
                                                                 "Butcher Barry",
                                                                 "Fisherman Franz",
                                                                 "Gravedigger"};
// Read row by row, so "Zombi Bunny" is index 4 and pairs with 0.53 in kAnimalAnchorX.
constexpr std::array<const char*, kAnimalZombies> kAnimalNames{"Crocky Deadee",     "Bullzomb",    "Wolfzee",
                                                               "Bigeye Strigiform", "Zombi Bunny", "Hungry Jaws",
                                                               "Koolsnail",         "Ground Zog",  "Herr Zhino"};
constexpr std::array<const char*, kEpicZombies> kEpicNames{"Minotaur", "Unicorn", "Baba Yaga", "Dracula",
                                                           "Little Red Cap"};

// Where each figure's feet stand in its lab picture, as a fraction of the picture's width.
constexpr std::array<float, kRegularZombies> kRegularAnchorX{
    0.56f, 0.62f, 0.62f, 0.57f, 0.46f, 0.52f, 0.51f, 0.5f,  0.44f, 0.45f, 0.48f, 0.35f, 0.68f, 0.53f, 0.58f,
    0.46f, 0.4f,  0.43f, 0.56f, 0.4f,  0.52f, 0.53f, 0.62f, 0.53f, 0.46f, 0.43f, 0.48f, 0.52f, 0.42f, 0.48f,
    0.45f, 0.38f, 0.52f, 0.56f, 0.5f,  0.45f, 0.49f, 0.51f, 0.46f, 0.62f, 0.54f, 0.51f, 0.69f, 0.51f, 0.45f};
// An entry left out would compile as 0, which puts the anchor on the picture's left edge.
constexpr std::array<float, kAnimalZombies> kAnimalAnchorX{0.57f, 0.47f, 0.67f, 0.51f, 0.53f,
                                                           0.68f, 0.45f, 0.44f, 0.41f};
constexpr std::array<float, kEpicZombies> kEpicAnchorX{0.53f, 0.5f, 0.58f, 0.5f, 0.52f};
// The horizontal middle of the picture, the answer for an index without an entry of its own.
constexpr float kCentreAnchor = 0.5f;

// std::array's operator[] does not check its index, so this test has to come before each read of
// the regular tables.
bool IsRegular(int zombie) { return zombie >= 0 && zombie < kRegularZombies; }

}  // namespace

// The index counts within the family: 0 is "Jayjay" for Regular, "Crocky Deadee" for Animal and
// "Minotaur" for Epic. A negative index, or one at or past the family's count, gives an empty
// string.
std::string GetZombieName(ZombieKind kind, int index) {
    switch (kind) {
        case ZombieKind::Regular:
            return IsRegular(index) ? kRegularNames[index] : "";
        case ZombieKind::Animal:
            return index >= 0 && index < kAnimalZombies ? kAnimalNames[index] : "";
        case ZombieKind::Epic:
            return index >= 0 && index < kEpicZombies ? kEpicNames[index] : "";
    }
    // Reached when the kind was cast from a number that is none of the three families.
    return {};
}

float GetZombieAnchorXInLab(int zombie) { return IsRegular(zombie) ? kRegularAnchorX[zombie] : kCentreAnchor; }

// Zero is the bottom edge of the picture. The cases are indices into the regular tables, so they
// have to follow if kRegularNames is reordered: 28 is "Astro Zed", 31 "Julia and Teddy" and 43
// "Fisherman Franz". No range test is needed, as any other number takes the default.
float GetZombieAnchorYInLab(int zombie) {
    switch (zombie) {
        case 28:
            return 0.03f;
        case 31:
            return 0.06f;
        case 43:
            return 0.05f;
        default:
            return 0.0f;
    }
}

// Regular matches neither test and gets the centre, even for an index with an anchor in
// kRegularAnchorX; that family has to go through GetZombieAnchorXInLab.
float GetNonRegularZombieAnchorXInLab(ZombieKind kind, int index) {
    if (kind == ZombieKind::Animal && index >= 0 && index < kAnimalZombies) return kAnimalAnchorX[index];
    if (kind == ZombieKind::Epic && index >= 0 && index < kEpicZombies) return kEpicAnchorX[index];
    return kCentreAnchor;
}

}  // namespace menu
