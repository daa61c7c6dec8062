#include "server/store.h"

#include "server/store_postgres.h"
#include "server/store_sqlite.h"

namespace server {
namespace {

constexpr std::int64_t kAmazonOs = 2;
constexpr std::int64_t kGooglePlayOs = 3;
constexpr std::string_view kSchemes[] = {"postgresql://", "postgres://"};

bool IsDatabaseAddress(std::string_view db) {
    for (const std::string_view scheme : kSchemes)
        if (db.substr(0, scheme.size()) == scheme) return true;
    return false;
}

}  // namespace

Camp CampOf(std::int64_t os) { return os == kAmazonOs || os == kGooglePlayOs ? Camp::Android : Camp::Ios; }

std::unique_ptr<Store> OpenStore(const std::string& db) {
    if (IsDatabaseAddress(db)) return std::make_unique<PostgresStore>(db);
    return std::make_unique<SqliteStore>(db);
}

std::string StoreLabel(const std::string& db) {
    if (!IsDatabaseAddress(db)) return db;
    // postgresql://user:password@host/...: the password is cut out. A password given as a parameter is too.
    std::string label = db;
    const std::size_t hostStart = label.find("://") + 3;
    const std::size_t authorityEnd = std::min(label.find_first_of("/?", hostStart), label.size());
    std::size_t at = label.rfind('@', authorityEnd);
    if (at < hostStart) at = std::string::npos;
    const std::size_t colon = label.find(':', hostStart);
    if (at != std::string::npos && colon != std::string::npos && colon < at) label.replace(colon, at - colon, ":***");
    for (std::size_t found = label.find("password="); found != std::string::npos;
         found = label.find("password=", found + 1)) {
        const std::size_t end = std::min(label.find('&', found), label.size());
        label.replace(found, end - found, "password=***");
    }
    return label;
}

}  // namespace server
