// The zombies' food, the corn and the pet on the farm.
#pragma once

class Archive;

inline constexpr int kNoPet = -1;

struct Feeding {
    double ZombiesFedLevel = 0.0;  // 1 full, 0 starving; 1 from the first load on
    int Corn = 0;
    double CornProduceProgress = 0.0;  // seconds towards the next corn
    bool CornAllowed = false;
    // The pet shown on the farm, as the pet node last reported it.
    int PetType = kNoPet;
    int PetFedLevel = 0;
    int PetFeedProgress = 0;

    void Persist(Archive& archive);
};
