/*
 * Turns short command lines into settings through the configuration singleton and checks its
 * fields, getters and settings text.
 */
#include "composer/Config.h"

#include "tests/composer/BuildFixture.h"

using testing::HasSubstr;

namespace {

class ConfigTest : public BuildFixture {
protected:
    static const Config& Parse(CommandLine commandLine)
    {
        // A test parses several command lines in a row, so each parse starts from a new singleton.
        Config::Reset();
        EXPECT_TRUE(Config::GetInstance()->Init(commandLine.Count(), commandLine.Values()));
        return *Config::GetInstance();
    }
};

TEST_F(ConfigTest, EquationIsTheFirstArgumentBehindTheLastOption)
{
    EXPECT_STREQ(Parse({"-noline", "a"}).m_pEquationPath, "a");
    // The "a" in front of the option is passed over, as is the "c" behind the first match; with no
    // word behind the last option the path is null.
    EXPECT_STREQ(Parse({"a", "-o", "b", "c"}).m_pEquationPath, "b");
    EXPECT_EQ(Parse({"a", "-noline"}).m_pEquationPath, nullptr);
}

TEST_F(ConfigTest, LastValueOfAnOptionCounts)
{
    // The first equals sign ends the name, so the value may hold another.
    EXPECT_STREQ(Parse({"-o=first", "-o=a=b"}).GetOutDir(), "a=b");
    EXPECT_STREQ(Parse({"-o=first", "-o="}).GetOutDir(), "");
    EXPECT_STREQ(Parse({"-s=undefined"}).GetSourceDir(), "undefined");
    EXPECT_STREQ(Parse({"-eq"}).GetSourceDir(), "");
    EXPECT_STREQ(Parse({"-eq"}).GetNameSpace(), "");
    EXPECT_STREQ(Parse({"-namespace=shop"}).GetNameSpace(), "shop");
}

TEST_F(ConfigTest, FlagWithAValueStaysAsItIs)
{
    // A value keeps a flag from being switched, so -noline=1 leaves it off. An empty value counts
    // as none, so -eqonly= switches it on.
    const Config& config = Parse({"-noline=1", "-gpp=0", "-eqonly="});
    EXPECT_FALSE(config.m_bNoLine);
    EXPECT_TRUE(config.m_bGpp);
    EXPECT_TRUE(config.m_bEqOnly);
    EXPECT_FALSE(config.m_bEq);
}

TEST_F(ConfigTest, SettingsShowTheThreeStatesOfAText)
{
    EXPECT_THAT(Parse({"-s", "-o=out"}).GetSettings().c_str(),
                HasSubstr("-eqonly:\tfalse (only compose equation files)\n"
                          "-namespace:\tundefined (create namespace, defaults to equation)\n"
                          "-s:\tactive, value = NULL (source directory)\n"
                          "-o:\tout (output directory)"));
}

} // namespace
