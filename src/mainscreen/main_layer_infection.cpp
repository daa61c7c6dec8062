// The world infection as the farm answers for it: the cells are spent by the model, the people are counted here.
#include "mainscreen/main_layer.h"
#include "model/economy/infection.h"

void MainLayer::InfectContinent(int continent) { model_->InfectContinent(continent); }

std::uint64_t MainLayer::GetTotalPopulation(int continent) const { return economy::GetContinentPopulation(continent); }

std::uint64_t MainLayer::GetTotalPopulation() const { return economy::GetWorldPopulation(); }

std::uint64_t MainLayer::GetInfectedPopulation(int continent) const {
    const auto& infected = state_.infection.ContinentInfectedPopulation;
    return continent >= 0 && continent < static_cast<int>(infected.size()) ? infected[continent] : 0;
}

std::uint64_t MainLayer::GetInfectedPopulation() const { return economy::GetInfectedPopulation(state_.infection); }
