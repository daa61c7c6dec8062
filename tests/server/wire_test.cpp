#include "server/wire.h"

#include <gtest/gtest.h>

#include <string>

namespace server {
namespace {

TEST(Wire, FormsAreDecodedAndARepeatedKeyIsNoticed) {
    const Form form = ParseForm("cmd=updatename&name=Tom+%26+Jerry%3D%25&empty=&bare");
    EXPECT_FALSE(form.repeated);
    EXPECT_EQ(*form.Find("name"), "Tom & Jerry=%");
    EXPECT_EQ(*form.Find("empty"), "");
    EXPECT_EQ(*form.Find("bare"), "");
    EXPECT_EQ(form.Find("missing"), nullptr);
    EXPECT_TRUE(ParseForm("userid=a&userid=b").repeated);
}

TEST(Wire, NumbersAreWholeDecimalIntegersInRange) {
    EXPECT_EQ(ParseInteger("42", 0, 100), 42);
    EXPECT_EQ(ParseInteger("-7", -10, 10), -7);
    EXPECT_EQ(ParseInteger("007", 0, 10), 7);
    for (const char* bad : {"", " 1", "1 ", "+1", "1e3", "0x10", "12abc", "101", "-11", "99999999999999999999"})
        EXPECT_FALSE(ParseInteger(bad, -10, 100)) << bad;
}

TEST(Wire, DatesAreUtcAndDaysStartAtMidnight) {
    EXPECT_EQ(FormatDate(0), "1970-01-01 00:00:00");
    EXPECT_EQ(FormatDate(1709683199), "2024-03-05 23:59:59");
    EXPECT_EQ(DayStart(1709683199), 1709596800);
    EXPECT_EQ(DayStart(1709596800), 1709596800);
    EXPECT_EQ(DayStart(-1), -86400);
    EXPECT_EQ(WholeSeconds(12.9), 12);
    EXPECT_EQ(WholeSeconds(-0.5), -1);
}

TEST(Wire, Sha1IsLowerCaseHex) {
    EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Sha1Hex(std::string(10000, 'x')).size(), 40u);  // no length limit
}

TEST(Wire, PlayerNamesAreCheckedInOrder) {
    struct Case {
        std::string name;
        NameProblem problem;
    };
    const Case cases[] = {
        {"", NameProblem::Empty},
        {"   ", NameProblem::Empty},
        {" Zed", NameProblem::None},
        {std::string(32, 'a'), NameProblem::None},
        {std::string(33, 'a'), NameProblem::Invalid},
        {"\xc3\xa9" + std::string(31, 'a'), NameProblem::None},  // 32 characters in 33 bytes
        {"\xc3\xa9" + std::string(32, 'a'), NameProblem::Invalid},
        {"Robert'); DROP TABLE players;--", NameProblem::None},
        {"a,b", NameProblem::Invalid},
        {"a&b", NameProblem::Invalid},
        {"a=b", NameProblem::Invalid},
        {"tab\there", NameProblem::Invalid},
        {"new\nline", NameProblem::Invalid},
        {"del\x7f", NameProblem::Invalid},
        {"c1\xc2\x85", NameProblem::Invalid},  // a control character of Latin-1
        {"bad\xff", NameProblem::Invalid},
        {"cut\xc3", NameProblem::Invalid},
        {"over\xc0\xaf", NameProblem::Invalid},  // an overlong "/"
    };
    for (const Case& c : cases) EXPECT_EQ(CheckPlayerName(c.name), c.problem) << c.name;
}

TEST(Wire, NameKeysFoldAsciiCaseOnly) {
    EXPECT_EQ(NameKey("MoldAcre"), "moldacre");
    EXPECT_NE(NameKey("\xc3\x89"), NameKey("\xc3\xa9"));  // É and é stay two names
}

TEST(Wire, RowTextsLoseTheirSeparators) {
    EXPECT_EQ(RowText("A,B&C=D\nE"), "A B C D E");
    EXPECT_EQ(RowText("pl\xc3\xa4in"), "pl\xc3\xa4in");
}

}  // namespace
}  // namespace server
