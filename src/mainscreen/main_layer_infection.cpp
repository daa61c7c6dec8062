// The world infection: the player's infectious cells spent on a continent.
#include "mainscreen/main_layer.h"
#include "model/economy/infection.h"

void MainLayer::InfectContinent(int continent) {
    const economy::InfectionResult result =
        economy::InfectContinent(state_.infection, state_.wallet.InfectiousCells, continent);
    model_->IncrementAchievement(ACHIEVEMENT_INFECT_WORLD, result.newlyInfected);
    AddScore(result.score, false);
}

std::uint64_t MainLayer::GetTotalPopulation(int continent) const { return economy::GetContinentPopulation(continent); }

std::uint64_t MainLayer::GetTotalPopulation() const { return economy::GetWorldPopulation(); }

std::uint64_t MainLayer::GetInfectedPopulation(int continent) const {
    const auto& infected = state_.infection.ContinentInfectedPopulation;
    return continent >= 0 && continent < static_cast<int>(infected.size()) ? infected[continent] : 0;
}

std::uint64_t MainLayer::GetInfectedPopulation() const { return economy::GetInfectedPopulation(state_.infection); }
