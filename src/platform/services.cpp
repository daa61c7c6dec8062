/*
 * Keeps the one set of installed phone services and measures the time between date texts through
 * its device, answering zero seconds when there is none.
 */
#include "platform/services.h"

namespace platform {

namespace {
constexpr double kSecondsPerDay = 86400.0;
}  // namespace

ServiceSet& Services() {
    static ServiceSet services;
    return services;
}

void InstallServices(ServiceSet services) { Services() = std::move(services); }

double SecondsBetweenDates(const std::string& a, const std::string& b) {
    const Device* device = Services().device.get();
    if (a.empty() || b.empty() || !device) return 0.0;
    return device->getGetTimeIntervalBetweenDates(a, b);
}

int DaysBetweenDateTimes(const std::string& a, const std::string& b) {
    const std::size_t blankA = a.find(' '), blankB = b.find(' ');
    if (blankA == std::string::npos || blankB == std::string::npos) return -1;
    // Both times become midnight, so only the dates count: 23:59 to 00:01 spans a day, not two
    // minutes.
    const double seconds = SecondsBetweenDates(a.substr(0, blankA) + " 00:00:00", b.substr(0, blankB) + " 00:00:00");
    return seconds < 0 ? -1 : static_cast<int>(seconds / kSecondsPerDay);
}

}  // namespace platform
