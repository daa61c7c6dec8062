/*
 * Holds the game's one shared configuration object, created on first use.
 */
#include "app/app_config.h"

AppConfig* AppConfig::Get() {
    static AppConfig config;
    return &config;
}
