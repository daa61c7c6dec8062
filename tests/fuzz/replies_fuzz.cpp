// Every reply of the game server, read from hostile bytes: each parser must give defaults, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "online/mp_replies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    mp::IsErrorReply(reply);
    mp::IsOkReply(reply);
    for (std::string_view record : mp::Split(reply, ','))
        if (const auto field = mp::ReadField(record); field && field->key.size() + field->value.size() >= record.size())
            std::abort();  // the "=" between them is part of the record
    mp::ReadInt(reply);
    mp::ReadInt64(reply);
    mp::ParseSessionReply(reply);
    mp::ParseScoreReply(reply);
    mp::ParseDateReply(reply);
    mp::ParseFriendsScores(reply);
    mp::ParseWarSeasonScores(reply);
    mp::ParseCampScores(reply);
    mp::ParseWarUserRank(reply);
    mp::ParseNameReply(reply);
    return 0;
}
