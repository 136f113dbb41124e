#include "composer/Identifier.h"

#include <gtest/gtest.h>

TEST(Identifier, AnyNameBecomesAnIdentifier)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Base_2", "Base_2"},
        {"my-feature", "my_feature"},
        {"a.b/c d", "a_b_c_d"},
        {"2d", "_2d"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\xFF", "_"},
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
