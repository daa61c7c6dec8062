// What a zombox holds, drawn from a scripted sequence of numbers: the normal zombox may repeat a part, the unique
// one prefers a locked zombie and never repeats; neither draws a zombie that cannot gain.
#include <gtest/gtest.h>

#include <vector>

#include "model/economy/zomboxes.h"
#include "model/state/collection.h"

namespace {

// The numbers a draw is given, in order; each is taken modulo the range asked for.
class Script {
public:
    explicit Script(std::vector<int> numbers) : numbers_(std::move(numbers)) {}
    int operator()(int range) {
        const int number = numbers_.at(next_ % numbers_.size());
        ++next_;
        return number % range;
    }
    std::size_t Taken() const { return next_; }

private:
    std::vector<int> numbers_;
    std::size_t next_ = 0;
};

// Every zombie at the top rank: nothing left to gain.
ZombieCollection AllAtTopRank() {
    ZombieCollection collection;
    collection.ZombieRank.fill(kTopZombieRank);
    return collection;
}

TEST(ZomboxDraw, TheUniqueZomboxGivesALockedZombieAPartItLacks) {
    ZombieCollection collection = AllAtTopRank();
    collection.ZombieRank[20] = kLockedZombie;
    collection.ZombiePartHead[20] = collection.ZombiePartBody[20] = collection.ZombiePartArm1[20] = true;
    // A locked daily-reward zombie is never drawn.
    collection.ZombieRank[40] = kLockedZombie;
    Script script({0, 0, 1, 2, 3});
    const economy::ZombiePartDraw drawn =
        economy::DrawZomboxPart(collection, true, [&script](int range) { return script(range); });
    EXPECT_EQ(drawn.zombie, 20);
    EXPECT_EQ(drawn.part, 3);
}

TEST(ZomboxDraw, DrawsSkipTheZombiesThatCannotGain) {
    struct Case {
        const char* what;
        bool unique;
        std::vector<int> script;  // zombie, part, zombie, part...
        int zombie;
        int part;
    };
    const Case cases[] = {
        // Zombie 3 is at the top rank and 40 a locked daily-reward zombie; 7 may be given a part it holds.
        {"normal repeats a part", false, {3, 0, 40, 1, 7, 0}, 7, 0},
        // With no locked zombie to prefer, the unique draw skips the part zombie 7 holds.
        {"unique never repeats", true, {7, 0, 7, 2}, 7, 2},
    };
    for (const Case& c : cases) {
        ZombieCollection collection = AllAtTopRank();
        collection.ZombieRank[7] = 2;
        collection.ZombiePartHead[7] = true;
        collection.ZombieRank[40] = kLockedZombie;
        Script script(c.script);
        const economy::ZombiePartDraw drawn =
            economy::DrawZomboxPart(collection, c.unique, [&script](int range) { return script(range); });
        EXPECT_EQ(drawn.zombie, c.zombie) << c.what;
        EXPECT_EQ(drawn.part, c.part) << c.what;
        EXPECT_EQ(script.Taken(), c.script.size()) << c.what;
    }
}

TEST(ZomboxDraw, NothingIsDrawnWhileNoZombieCanGain) {
    ZombieCollection collection = AllAtTopRank();
    for (int zombie = 36; zombie < kRegularZombies; ++zombie) collection.ZombieRank[zombie] = kLockedZombie;
    EXPECT_FALSE(economy::CanGainFromAnyZombox(collection));
    for (bool unique : {false, true}) {
        const economy::ZombiePartDraw drawn = economy::DrawZomboxPart(collection, unique, [](int) { return 0; });
        EXPECT_EQ(drawn.zombie, -1);
        EXPECT_EQ(drawn.part, -1);
    }
}

}  // namespace
