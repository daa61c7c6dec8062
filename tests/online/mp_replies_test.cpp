// The server's replies read as plain values: the grammar, the failure words, the numbers, and damaged replies.
#include <gtest/gtest.h>

#include <string>

#include "model/state/hash_string.h"
#include "online/mp_form.h"
#include "online/mp_replies.h"

namespace {

// Feeds literal reply texts to the parsers and compares the plain values that come out, with no
// client, server or clock involved. Numbers, records and fields are checked first, then the
// parsers for whole replies that face the same spoilt input. The recurring rule is that a value
// which can't be read becomes none or a default, while a reply with the wrong opening word is
// refused as a whole. The last two tests go the other way and check how a request body is encoded
// and signed.
TEST(MPReplies, NumbersAreReadFromTheStartAndThoseWithoutDigitsOrOutOfRangeAreNone) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // One sign is allowed and at least one digit must follow, so "+-5" is none. Trailing text is
    // ignored, as "12abc" gives 12. 2147483648 is one past the 32-bit maximum and gives none
    // instead of wrapping round or stopping at the limit.
    const Case cases[] = {
        {"42", 42},
        {"  -7", -7},
        {"+5", 5},
        {"12abc", 12},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(mp::ReadInt(c.text), c.value) << c.text;
    EXPECT_EQ(mp::ReadInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(mp::ReadInt64("9223372036854775808"), std::nullopt);
}

TEST(MPReplies, RecordsAndFieldsAreCutAsTheServerJoinsThem) {
    // Empty pieces are kept: "a,b," gives three and an empty text gives one. Callers therefore
    // have to expect blank records.
    EXPECT_EQ(mp::Split("a,b,", ','), (std::vector<std::string_view>{"a", "b", ""}));
    EXPECT_EQ(mp::Split("", ','), (std::vector<std::string_view>{""}));
    // The cut is at the first "=" only, so a value may contain further ones.
    const auto field = mp::ReadField("d=2024-03-05 00:00:00=x");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->key, "d");
    EXPECT_EQ(field->value, "2024-03-05 00:00:00=x");
    EXPECT_FALSE(mp::ReadField("novalue"));
    EXPECT_FALSE(mp::ReadField(""));
}

// The failure word and the status words count only at the start of a reply, never inside a player's name.
TEST(MPReplies, FailureAndConfirmationWordsCountOnlyAtTheStart) {
    EXPECT_TRUE(mp::IsErrorReply("ERROR"));
    EXPECT_TRUE(mp::IsErrorReply(""));
    EXPECT_FALSE(mp::IsErrorReply("n=TERROR&fb=&s=5&a=0&os=3"));
    EXPECT_TRUE(mp::IsOkReply("OK"));
    EXPECT_FALSE(mp::IsOkReply("<html>BOOK</html>"));

    // The first row's name contains ERROR, yet the reply is still read as two rows. A search
    // through the whole text would throw away the board because of one player's name.
    const auto rows = mp::ParseWarSeasonScores("n=TERROR&fb=&s=5&a=0&os=3,n=Ann&fb=&s=4&a=1&os=2&me=1");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 2u);
    EXPECT_FALSE(mp::ParseWarSeasonScores("ERROR"));
    // The rank is read as a leading number, so the word after it has no effect.
    EXPECT_EQ(mp::ParseWarUserRank("3 ERROR"), 3);
}

TEST(MPReplies, SessionReplies) {
    // The status is the first comma field, and the key=value fields after it fill the season. The
    // date keeps its inner space and colons because only commas separate fields.
    const auto fresh = mp::ParseSessionReply("OK_NEW_SEASON,s=4,c=Ab12,d=2024-03-12 00:00:00,tz=UTC,mep=7");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->status, mp::SessionStatus::NewSeason);
    EXPECT_EQ(fresh->season.season, 4);
    EXPECT_EQ(fresh->season.cookie, "Ab12");
    EXPECT_EQ(fresh->season.date, "2024-03-12 00:00:00");
    EXPECT_EQ(fresh->season.timeZone, "UTC");
    EXPECT_EQ(fresh->season.endedSeasonRank, 7);

    struct Case {
        const char* text;
        std::optional<mp::SessionStatus> status;
    };
    // The first field has to match a status word completely, so "OKAY" is refused although it
    // begins with OK. WARNING_UPDATE_GAME is a valid status without any fields, not a failure.
    const Case cases[] = {
        {"OK,s=1,c=x,d=2024-03-12 00:00:00,tz=UTC", mp::SessionStatus::Ok},
        {"OK_NEXT_SEASON,s=0,d=2024-03-12 00:00:00,tz=UTC", mp::SessionStatus::NextSeason},
        {"WARNING_UPDATE_GAME", mp::SessionStatus::UpdateGame},
        {"ERROR", std::nullopt},
        {"", std::nullopt},
        {"OKAY,s=1", std::nullopt},
        {"<html>502 Bad Gateway</html>", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto reply = mp::ParseSessionReply(c.text);
        EXPECT_EQ(reply ? std::optional(reply->status) : std::nullopt, c.status) << c.text;
    }

    // Reading stops at the first field without "="; a spoilt number is left out, the other fields stay.
    const auto spoilt = mp::ParseSessionReply("OK,s=abc,c=Zz9,mep=,tz=UTC,junk,d=never");
    // An ASSERT, because the lines below read through the optional and must not run when it is
    // empty.
    ASSERT_TRUE(spoilt);
    EXPECT_EQ(spoilt->season.season, std::nullopt);
    EXPECT_EQ(spoilt->season.endedSeasonRank, std::nullopt);
    EXPECT_EQ(spoilt->season.cookie, "Zz9");
    EXPECT_EQ(spoilt->season.timeZone, "UTC");
    // The d field stands after "junk", where reading has already stopped, so the date stays none
    // even though the field itself is well formed.
    EXPECT_EQ(spoilt->season.date, std::nullopt);
    // A final position of -1 is none: it leaves the one held alone.
    EXPECT_EQ(mp::ParseSessionReply("OK,mep=5,mep=-1")->season.endedSeasonRank, std::nullopt);
}

TEST(MPReplies, ScoreDateFriendsCampAndRankReplies) {
    EXPECT_EQ(mp::ParseScoreReply("OK")->status, mp::ScoreStatus::Stored);
    EXPECT_EQ(mp::ParseScoreReply("WARNING_UPDATE_GAME")->status, mp::ScoreStatus::UpdateGame);
    // A score reply can announce a new season, and it then carries the same season fields as a
    // session reply.
    const auto news = mp::ParseScoreReply("OK_NEW_SEASON,s=2,c=Q,d=2024-03-19 00:00:00,tz=UTC");
    EXPECT_EQ(news->status, mp::ScoreStatus::NewSeason);
    EXPECT_EQ(news->season.season, 2);
    EXPECT_FALSE(mp::ParseScoreReply("ERROR_SOMETHING"));

    const mp::DateReply date = mp::ParseDateReply("d=2024-03-05 13:20:00,tz=UTC");
    EXPECT_EQ(date.date, "2024-03-05 13:20:00");
    EXPECT_EQ(date.timeZone, "UTC");
    // A missing date gives an empty string, not a failure, so a caller has to test for the empty
    // text.
    EXPECT_EQ(mp::ParseDateReply("tz=UTC").date, "");

    // Unlike a session reply, this list is read to its end: the blank record, "junk" and fb2 with
    // no digits are skipped one by one, and fb3 after them still counts.
    EXPECT_EQ(mp::ParseFriendsScores("fb1=10,,junk,fb2=x,fb3=30"),
              (std::vector<std::pair<std::string, int>>{{"fb1", 10}, {"fb3", 30}}));

    // 5000000000 does not fit in 32 bits, so the totals need the wider integer.
    const mp::CampTotals camps = mp::ParseCampScores("ios=5000000000&android=7");
    EXPECT_EQ(camps.ios, 5000000000);
    EXPECT_EQ(camps.android, 7);
    // -1 marks a total that could not be read, which keeps it apart from a true total of 0. The
    // two sides are read independently.
    EXPECT_EQ(mp::ParseCampScores("ios=x&android=7").ios, -1);
    EXPECT_EQ(mp::ParseCampScores("ERROR").android, -1);

    EXPECT_EQ(mp::ParseWarUserRank("250"), 250);
    // Zero is returned as a number, so callers must not take it to mean that no rank was given.
    EXPECT_EQ(mp::ParseWarUserRank("0"), 0);
    EXPECT_EQ(mp::ParseWarUserRank("none"), std::nullopt);
    EXPECT_EQ(mp::ParseWarUserRank(""), std::nullopt);
}

TEST(MPReplies, WarSeasonRowsKeepTheirOrderAndTheOwnRowBelowTheTopCarriesItsPosition) {
    const auto rows = mp::ParseWarSeasonScores("n=Ann&fb=f1&s=90&a=3&os=2,n=Bob&fb=&s=x&a=1&os=0&me=1,mep=250&mes=12,");
    ASSERT_TRUE(rows);
    // The rows are indexed up to 3 below, so a wrong count has to end the test here.
    ASSERT_EQ(rows->size(), 4u);  // the trailing comma makes an empty last row
    EXPECT_EQ((*rows)[0].name, "Ann");
    EXPECT_EQ((*rows)[0].socialId, "f1");
    EXPECT_EQ((*rows)[0].score, 90);
    EXPECT_EQ((*rows)[0].avatarId, 3);
    EXPECT_EQ((*rows)[0].os, 2);
    EXPECT_EQ((*rows)[1].score, 0);  // no digits: the default stays
    EXPECT_TRUE((*rows)[1].me);
    // The own row below the top has its own keys: mep=250 becomes the position and mes=12 the
    // score. It brings no name or os, and os stays none.
    EXPECT_EQ((*rows)[2].position, 250);
    EXPECT_EQ((*rows)[2].score, 12);
    EXPECT_EQ((*rows)[2].os, std::nullopt);
    EXPECT_EQ((*rows)[3].name, "");
    // A position of -1 is none: the row is ranked where it stands.
    EXPECT_EQ(mp::ParseWarSeasonScores("n=Cy&mep=-1")->front().position, std::nullopt);
}

TEST(MPReplies, NameRepliesByTheirFirstWord) {
    struct Case {
        const char* text;
        MPUpdateNameResult result;
    };
    // WARNING_SAME_NAME counts as success because the server already holds that name. The bare
    // "ERROR" and the cut-off "O" fall to Failed, as does a page that merely contains OK in
    // "BOOKED".
    const Case cases[] = {
        {"OK", MPUpdateNameResult::Ok},
        {"WARNING_SAME_NAME", MPUpdateNameResult::Ok},
        {"ERROR_CANT_CHANGE_NAME", MPUpdateNameResult::CantChangeName},
        {"ERROR_NAME_ALREADY_IN_USE", MPUpdateNameResult::NameAlreadyInUse},
        {"ERROR_INVALID_NAME", MPUpdateNameResult::InvalidName},
        {"ERROR_NAME_EMPTY", MPUpdateNameResult::NameEmpty},
        {"ERROR", MPUpdateNameResult::Failed},
        {"O", MPUpdateNameResult::Failed},
        {"<p>BOOKED</p>", MPUpdateNameResult::Failed},
    };
    for (const Case& c : cases) EXPECT_EQ(mp::ParseNameReply(c.text), c.result) << c.text;
}

TEST(MPRequests, ValuesArePercentEncodedAndTheCodeCoversTheRawValuesAndTheSecret) {
    EXPECT_EQ(PercentEncode("Zed & Ann=1+2 100%"), "Zed%20%26%20Ann%3D1%2B2%20100%25");
    EXPECT_EQ(PercentEncode("a-b_c.d~9"), "a-b_c.d~9");
    EXPECT_EQ(PercentEncode("\xc3\xa9"), "%C3%A9");

    MPForm form("updatename");
    // Plain fields are sent but left out of the code, while Signed fields are also added to the
    // text that is hashed, in the order of the calls. Swapping two Signed calls would change the
    // code.
    form.Plain("game", "moldacre").Signed("userid", "u-1").Signed("name", "A&cmd=x");
    const std::string secret = "fifteen-chars!!";
    const std::string body = form.SignedWith(secret);
    // The hashed text is "u-1" followed by "A&cmd=x" with no separator, before encoding. In the
    // body the name's "&" becomes %26 and its "=" %3D, so it can't start a second cmd field.
    EXPECT_EQ(body,
              "cmd=updatename&game=moldacre&userid=u-1&name=A%26cmd%3Dx&code=" + HashString("u-1A&cmd=x", secret));
    EXPECT_EQ(body.find(secret), std::string::npos);
}

TEST(MPRequests, HashStringHashesTheWholeTextOfAnyLength) {
    // The two arguments are simply joined, so "ab" and "c" hash as "abc".
    EXPECT_EQ(HashString("ab", "c"), "a9993e364706816aba3e25717850c26c9cd0d89d");  // SHA-1 of "abc"
    const std::string longText(10000, 'x');
    // The texts differ only in their last character, after 10000 equal ones. A hash over a
    // shortened copy would give the same result for both.
    EXPECT_NE(HashString(longText, "a"), HashString(longText, "b"));
    EXPECT_NE(HashString(longText + "y", ""), HashString(longText + "z", ""));
    // SHA-1 yields 20 bytes, written as 40 hex digits whatever the input length.
    EXPECT_EQ(HashString(longText, "").size(), 40u);
}

}  // namespace
