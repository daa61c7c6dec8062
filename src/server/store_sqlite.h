// The server's data in one SQLite file, which this server alone holds open. A request's write is committed to the
// file's log at once, and reaches the disk in a sync shared by every request that committed meanwhile, made outside
// the store's lock; the log is copied into the file on a thread of its own. So no request waits for a sync or a copy
// while others wait for it. The rankings live in memory, rebuilt from the file when first needed.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/ranking.h"
#include "server/store.h"

struct sqlite3;

namespace server {

class SqliteStore final : public Store {
public:
    // `path` ":memory:" keeps the data in memory only, for tests.
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::unique_ptr<Transaction> Begin(Access access) override;

    class Statement;
    class Cursor;

private:
    class Work;
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    // The whole file, held by one server at a time.
    struct FileLock {
        int fd = -1;
        ~FileLock();
    };

    void Open(const std::string& path, bool inMemory);
    void Execute(const char* sql);
    Statement& Prepared(std::size_t which);
    Ranking& RankingOf(std::int64_t season);
    std::uint64_t NoteCommitted();
    void WaitDurable(std::uint64_t commit);
    void CheckpointLoop();

    FileLock lock_;  // first in, last out: it outlives every connection to the file
    std::unique_ptr<sqlite3, DbCloser> db_;
    std::unique_ptr<sqlite3, DbCloser> checkpointDb_;
    std::vector<std::unique_ptr<Statement>> statements_;
    std::mutex mutex_;  // one transaction at a time uses the file and the rankings
    std::map<std::int64_t, Ranking> rankings_;
    std::int64_t lastReached_ = 0;  // the write order of the scores, which settles equal ones

    int logFd_ = -1;
    std::mutex syncMutex_;
    std::condition_variable syncDone_;
    std::condition_variable checkpointWake_;
    std::uint64_t committed_ = 0;  // commits counted in order
    std::uint64_t started_ = 0;    // the last commit that a sync has begun on
    std::uint64_t synced_ = 0;     // the last commit known to be on disk
    int syncing_ = 0;              // syncs running now
    bool stopping_ = false;
    std::thread checkpointer_;
};

}  // namespace server
