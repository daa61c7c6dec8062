/*
 * Gives each zombie kind one row of joints, offsets and swings, read from a table that is built on
 * the first lookup. Building fills a slot for every kind with a plain row made from the
 * half-period lists, then lets the generated rows replace the kinds they name and marks those as
 * drawn. The public functions test the kind before they touch the table, because the helpers index
 * arrays unchecked. The first lookup has to come after this file's globals are set up, since the
 * generated rows sit in a vector filled at start-up.
 */
#include "farm/zombie_figures.h"

#include <cstddef>
#include <vector>

namespace {

// The rows worked out from the sheets at build time, one per drawn kind.
const std::vector<ZombieFigureRow> kDrawnRows{
#include "farm/zombie_figures.inc"
};

// The body's squash half-period in seconds, the same whether or not a kind is drawn yet.
constexpr std::array<float, kRegularZombies> kRegularBodyHalfPeriods{
    0.3f,  0.6f,  0.3f,  0.4f, 0.35f, 0.38f, 0.5f,  0.4f,  0.55f,  // 0-8
    0.35f, 0.3f,  0.4f,  0.7f, 0.6f,  0.35f, 0.55f, 0.35f, 0.3f,   // 9-17
    0.8f,  0.35f, 0.65f, 0.5f, 0.25f, 0.55f, 0.75f, 0.45f, 0.7f,   // 18-26
    0.55f, 0.8f,  0.45f, 0.3f, 0.4f,  0.75f, 0.26f, 0.32f, 0.7f,   // 27-35
    0.9f,  0.5f,  0.25f, 1.0f, 0.38f, 0.32f, 0.64f, 0.3f,  0.8f,   // 36-44
};
constexpr std::array<float, kAnimalZombies> kAnimalBodyHalfPeriods{0.4f, 0.25f, 0.35f, 0.55f, 0.4f,
                                                                   0.3f, 0.7f,  0.45f, 0.8f};
constexpr std::array<float, kEpicZombies> kEpicBodyHalfPeriods{0.33f, 0.66f, 0.4f, 0.9f, 0.5f};

// Kinds whose arms never swing: the first arm and the second, or the second alone.
struct StillArms {
    ZombieType type;
    int index;
    bool firstArmToo;
};
constexpr std::array kStillArms{
    StillArms{ZombieType::Regular, 20, true},  StillArms{ZombieType::Regular, 22, true},
    StillArms{ZombieType::Regular, 25, true},  StillArms{ZombieType::Epic, 2, true},
    StillArms{ZombieType::Regular, 30, false}, StillArms{ZombieType::Animal, 7, false},
};

constexpr engine::Vec2 kAbsent{-1.0f, -1.0f};

// The index goes unchecked into the list, so the caller passes only a kind that IsZombieKind
// accepts. The last return serves a type value outside the enum.
float BodyHalfPeriod(ZombieType type, int index) {
    switch (type) {
        case ZombieType::Regular:
            return kRegularBodyHalfPeriods[static_cast<std::size_t>(index)];
        case ZombieType::Animal:
            return kAnimalBodyHalfPeriods[static_cast<std::size_t>(index)];
        case ZombieType::Epic:
            return kEpicBodyHalfPeriods[static_cast<std::size_t>(index)];
    }
    return 0.0f;
}

// A figure of the usual build: shoulders about 85 high, eyes a little left of and above the neck, a head that
// nods at half the body's pace and arms that swing with the body.
ZombieFigureRow PlainRow(ZombieType type, int index) {
    const float b = BodyHalfPeriod(type, index);
    ZombieFigureRow row{};
    row.type = static_cast<int>(type);
    row.index = index;
    row.bodyAnchorX = 0.5f;
    row.bodyHalfPeriod = b;
    row.headAnchor = {0.46f, 0.16f};
    row.arm1Anchor = {0.88f, 0.8f};
    row.arm2Anchor = {0.95f, 0.45f};
    row.bodyDecoAnchor = kAbsent;
    row.eyes = {-10.0f, 52.0f};
    row.arm1 = {28.0f, 86.0f};
    row.arm2 = {-14.0f, 88.0f};
    // A kind with b = 0.3 nods for 0.6 seconds each way; its second arm takes 0.6 as well and its
    // first arm 0.3.
    row.headSwing = {-3.0f, 3.0f, 2.0f * b};
    row.arm1Swing = {4.0f, -2.0f, b};
    row.arm2Swing = {3.0f, -1.0f, 2.0f * b};
    for (const StillArms& still : kStillArms) {
        if (still.type != type || still.index != index) continue;
        // An empty swing has half-period 0, which means a still part. Regular 30 loses only the
        // second arm's swing, Regular 20 both.
        row.arm2Swing = {};
        if (still.firstArmToo) row.arm1Swing = {};
    }
    return row;
}

// Kinds lie type after type: Animal 7 is at 45 + 7 = 52 and Epic 2 at 45 + 9 + 2 = 56.
std::size_t Slot(ZombieType type, int index) {
    std::size_t slot = 0;
    for (int t = 0; t < static_cast<int>(type); ++t) slot += static_cast<std::size_t>(economy::ZombieKinds(t));
    return slot + static_cast<std::size_t>(index);
}

constexpr std::size_t kKindCount = kRegularZombies + kAnimalZombies + kEpicZombies;

struct Table {
    std::array<ZombieFigureRow, kKindCount> rows;
    std::array<bool, kKindCount> drawn{};
};

const Table& TheTable() {
    static const Table table = [] {
        Table t;
        // Every slot must be written here, because the rows have no initialiser and their plain
        // numbers would otherwise be indeterminate.
        for (int type = 0; type < economy::kZombieTypes; ++type) {
            for (int index = 0; index < economy::ZombieKinds(type); ++index) {
                const auto kind = static_cast<ZombieType>(type);
                t.rows[Slot(kind, index)] = PlainRow(kind, index);
            }
        }
        // Runs after the plain rows so that a drawn row wins; of two rows for one kind the later
        // stays.
        for (const ZombieFigureRow& row : kDrawnRows) {
            const auto kind = static_cast<ZombieType>(row.type);
            // A row of an unknown kind is skipped, as its slot would belong to another kind or lie
            // outside the table.
            if (!IsZombieKind(kind, row.index)) continue;
            t.rows[Slot(kind, row.index)] = row;
            t.drawn[Slot(kind, row.index)] = true;
        }
        return t;
    }();
    return table;
}

}  // namespace

bool IsZombieKind(ZombieType type, int index) { return economy::IsZombieKind(static_cast<int>(type), index); }

std::string ZombieFileBaseName(ZombieType type, int index) {
    static constexpr std::array<const char*, 3> kPrefixes{"zombie", "animal_zombie", "epic_zombie"};
    if (!IsZombieKind(type, index)) return {};
    const int number = index + 1;
    // Index 8 gives "09" and index 9 gives "10".
    return kPrefixes[static_cast<std::size_t>(type)] + std::string(number < 10 ? "0" : "") + std::to_string(number);
}

const ZombieFigureRow& ZombieFigureOf(ZombieType type, int index) {
    // Static because callers receive a reference to it.
    static const ZombieFigureRow kStill{-1, -1, 0.5f, 0.0f, kAbsent, kAbsent, kAbsent, kAbsent, {},
                                        {}, {}, {},   {},   {},      {},      {},      {}};
    return IsZombieKind(type, index) ? TheTable().rows[Slot(type, index)] : kStill;
}

bool IsZombieFigureDrawn(ZombieType type, int index) {
    return IsZombieKind(type, index) && TheTable().drawn[Slot(type, index)];
}

// Built afresh without the table, so a drawn kind also gets its plain row here.
ZombieFigureRow PlainZombieFigure(ZombieType type, int index) {
    return IsZombieKind(type, index) ? PlainRow(type, index) : ZombieFigureOf(type, index);
}
