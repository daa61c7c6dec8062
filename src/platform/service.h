// Where the game finds a phone service: the program installs one implementation of each at start, and until
// then (or in a test that installs none) a stand-in answers that the service has nothing to give.
#pragma once

#include <memory>
#include <utility>

namespace platform {

// `Interface` names its stand-in: `using Absent = SomeClass;`, a class that answers every call sensibly.
template <class Interface>
class Service {
public:
    static Interface& Get() {
        if (Interface* installed = Slot().get()) return *installed;
        static typename Interface::Absent absent;
        return absent;
    }
    // Replaces the implementation; null puts the stand-in back.
    static void Install(std::unique_ptr<Interface> implementation) { Slot() = std::move(implementation); }
    static bool IsInstalled() { return Slot() != nullptr; }

private:
    static std::unique_ptr<Interface>& Slot() {
        static std::unique_ptr<Interface> slot;
        return slot;
    }
};

}  // namespace platform
