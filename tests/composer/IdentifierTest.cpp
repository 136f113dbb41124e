/*
 * Checks two ways to turn a name into a C++ identifier: one replaces what does not fit and may map
 * two names to one, the other escapes it so that the name can be recovered.
 */
#include "composer/Identifier.h"

#include <gtest/gtest.h>

TEST(Identifier, AnyNameBecomesAnIdentifier)
{
    // A valid character that does not fit gives one underscore however many bytes it has, while
    // invalid bytes give one each. A digit or combining mark cannot come first, and reserved words
    // get an underscore at the end.
    const std::pair<const char*, const char*> cases[] = {
        {"Base_2", "Base_2"},
        {"my-feature", "my_feature"},
        {"a.b/c d", "a_b_c_d"},
        {"2d", "_2d"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\xFF", "_"},
        {"Base\xE2\x80\x93v2", "Base_v2"},
        {"Schicht\xE4", "Schicht_"},
        {"\xF8\x90\x80\x80", "____"},
        {"\u0301a", "_\u0301a"},
        {"\xC3\xA9\xC3", "\xC3\xA9_"},
        {"", "_"},
        {"default", "default_"},
        {"bitand", "bitand_"},
        {"constexpr", "constexpr_"},
        {"co_await", "co_await_"},
        {"std", "std_"},
        {"std2", "std2"},
    };
    for (const auto& [name, identifier] : cases)
        EXPECT_STREQ(MakeIdentifier(name), identifier);
}

TEST(Identifier, EscapedNameCanBeReadBack)
{
    // An underscore doubles and other bytes become an underscore and two hex digits, so "-" gives
    // _2D and a leading "2" gives _32.
    const std::pair<const char*, const char*> cases[] = {
        {"net-util", "net_2Dutil"},
        {"net_util", "net__util"},
        {"a.b", "a_2Eb"},
        {"2d", "_32d"},
        {"_2d", "__2d"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\u0301a", "_CC_81a"},
        {"Schicht\xE4", "Schicht_E4"},
        {"", ""},
    };
    for (const auto& [name, identifier] : cases)
        EXPECT_STREQ(EscapeToIdentifier(name), identifier);
}
