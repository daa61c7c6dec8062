// The server's data in a PostgreSQL database that any number of servers share: players, seasons, entries, and the
// ranking kept as counts of ranked players by score bucket and by score, changed in the same transaction as the
// score, so that a rank is a sum of the buckets above, of the scores above within the own bucket, and a count of
// the equal scores reached earlier. Connections are pooled, and requests run
// side by side; every value is a bound parameter.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/store.h"

namespace server {

class PostgresStore final : public Store {
public:
    // `address` is a libpq connection address (postgresql://...). The tables are made when missing.
    explicit PostgresStore(std::string address);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    std::unique_ptr<Transaction> Begin(Access access) override;

    class Connection;

private:
    class Work;

    std::unique_ptr<Connection> Take();
    void Give(std::unique_ptr<Connection> connection);

    const std::string address_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<Connection>> idle_;
    int open_ = 0;  // connections made and not closed, idle or in use
};

// A camp's total is kept in this many rows, by player, so that scores written at once rarely wait for one row (a
// row stays locked until its transaction is on disk).
constexpr std::int64_t kCampStripes = 256;

// The bucket of ranked players that a war score above 0 counts in, and the first score above that bucket. Buckets
// are exact below 256 and then split each power of two in 128, so a bucket holds a narrow band of scores.
std::int64_t ScoreBucket(std::int64_t score);
std::int64_t ScoreBucketEnd(std::int64_t score);

}  // namespace server
