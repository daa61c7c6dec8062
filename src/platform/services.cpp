#include "platform/services.h"

namespace platform {

ServiceSet& Services() {
    static ServiceSet services;
    return services;
}

void InstallServices(ServiceSet services) { Services() = std::move(services); }

}  // namespace platform
