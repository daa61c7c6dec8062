// Amounts that outgrow 64 bits (viruses in hundredths, heads in whole heads) as short texts: 1.23K, 45.6M, 1aa.
//
// Digits are cut off, never rounded (999,999.99 reads 999K). The postfix of a power of one thousand repeats
// one letter (aa, bb, ... ZZ, aaa ... SSS); from 10^306 on there is none.
#pragma once

#include <string>

#include "engine/big_number.h"

// At most four digits and the postfix. `multiplyBy100` is for whole counts; `noDecimalsBelowThousand`
// shows amounts below 1,000 without decimals and those below 1 as "0".
std::string FormatBigNumberTextShortWithPostfix(const engine::BigNumber& value, bool multiplyBy100,
                                                bool noDecimalsBelowThousand);
// The postfix for a count of three-digit groups: 2 "K", 3 "M", 6 "aa" ... 102 "SSS"; empty outside 0..102.
std::string GetPostfixAsText(int groups);
// Every digit, grouped with commas: 1,234.56.
std::string FormatBigNumberTextSimple(const engine::BigNumber& value, bool noDecimals);
// A head and three decimals for millions and more, with the group count for the caller's postfix.
std::string FormatBigNumberTextWithPostfix(const engine::BigNumber& value, int& groups, bool noDecimals);
