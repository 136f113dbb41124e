/*
 * Writes small equation files into a temporary folder, loads them and compares the resulting
 * layers, or the console output of a failed load, with what is expected. Single layer lines are
 * parsed without a file. The import tests follow nested files, whose layers end up in one flat
 * list in the order of the import lines, with aliases or paths as prefixes of their names.
 */
#include "composer/EquationFile.h"

#include "tests/composer/BuildFixture.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// "name unit", then the flags and the condition that are set.
std::string Describe(const LayerConfig& entry)
{
    // Builds for example "x u.1 load if c1", so that one string comparison covers the name, unit,
    // flags and condition of an entry.
    Str text = entry.m_LayerName + " " + entry.GetBindingUnitName();
    text << (entry.m_bStatic ? " static" : "") << (entry.m_bLoadDynamic ? " load" : "")
         << (entry.m_bLinkDynamic ? " link" : "") << (entry.m_DynamicIfConfig.IsEmpty() ? "" : " if ")
         << entry.m_DynamicIfConfig;
    return text.c_str();
}

class EquationFileTest : public BuildFixture {
protected:
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> entries;
        for (const auto& entry : m_Equation.GetLayers())
            entries.push_back(Describe(*entry));
        return entries;
    }

    static std::string ErrorOf(const char* path)
    {
        // Loads into a new object each time, so nothing from an earlier failed load can affect the
        // next message.
        return OutputOf([path] { EXPECT_FALSE(EquationFile().LoadFile(path)); });
    }

    EquationFile m_Equation;
};

TEST(LayerConfig, ParsesALayerLine)
{
    // Slashes turn into dots in layer and unit names. A load without a named unit takes the
    // layer's own name as its unit, and dynamiclink implies a load. A bindingunit with no word
    // behind it is read as a condition, and of several spare words the first is the condition. A
    // comment sign counts at the start of a word, so a//b stays whole.
    const std::pair<const char*, const char*> cases[] = {
        {"a/b", "a.b base"},
        {"a/b\tdynamicload", "a.b a.b load"},
        {"x dynamiclink //note dynamicload", "x x load link"},
        {"x bindingunit u/1 c1 c2 ;note", "x u.1 load if c1"},
        {"x bindingunit dynamiclink", "x dynamiclink load"},
        {"x bindingunit", "x base if bindingunit"},
        {"x a//b #dynamicload", "x base if a//b"},
    };
    for (const auto& [line, entry] : cases)
        EXPECT_EQ(Describe(LayerConfig(line)), entry);
}

TEST_F(EquationFileTest, ComposeStaticHoldsForTheRestOfItsOwnFile)
{
    // Layer a stands before the switch and d in another file, so neither is static, and c is not
    // because it is loaded dynamically. The alias "." adds no prefix, and an import without a path
    // is an ordinary layer named import.
    m_Folder.Write("main.equation", "a\r\n# note\ncompose static\nb\nc dynamicload\nimport more as .\nimport");
    m_Folder.Write("more.equation", "d");
    ASSERT_TRUE(m_Equation.LoadFile("main"));
    EXPECT_THAT(Entries(), ElementsAre("a base", "b base static", "c c load", "d base", "import base static"));
    EXPECT_TRUE(m_Equation.HasDynamicLayer());
}

TEST_F(EquationFileTest, ImportsNestAndPrefixTheirLayers)
{
    // An import path starts from the folder of the file that holds it, so "inner" in lib/outer
    // means lib/inner. The aliases k and j add up to k.j.n, while an import without an alias uses
    // its path as the prefix, as in lib/inner.n.
    m_Folder.Write("main.equation", "import lib/outer as k ; a comment\nimport lib/inner dynamicload\nlast");
    m_Folder.Write("lib/outer.equation", "import inner as j #\nMetaLevelProgram.MOP.Info");
    m_Folder.Write("lib/inner.equation", "n dynamicload");
    m_Folder.Write("front.equation", "one Log\nMetaLevelProgram.MOP.RuntimeAdapt");
    EXPECT_EQ(OutputOf([this] { ASSERT_TRUE(m_Equation.LoadFile("main")); }),
              m_Folder.Path("main.equation") +
                  "(2) : warning: ignoring the words behind the import of lib/inner from 'dynamicload' on: an "
                  "import line holds the path, and 'as' and an alias\n");
    // Prepended layers go in front of those already loaded, which moves k.j.n to index 2.
    ASSERT_TRUE(m_Equation.Prepend("main.equation", "front as ."));

    // Two layers bound at run time that their files name alike take their whole names as their units.
    EXPECT_THAT(Entries(),
                ElementsAre("one base if Log", "MetaLevelProgram.MOP.RuntimeAdapt base", "k.j.n k.j.n load",
                            "k.MetaLevelProgram.MOP.Info base", "lib/inner.n lib.inner.n load", "last base"));
    // The stored prefix comes from the outer import alone, so it is "k." and not "k.j.".
    EXPECT_STREQ(m_Equation.GetLayers()[2]->m_ImportPrefix, "k.");
    // Info was imported under k, so its full name no longer matches; RuntimeAdapt came in under
    // "." and kept its plain name.
    EXPECT_FALSE(m_Equation.HasMopInfo());
    EXPECT_TRUE(m_Equation.HasRuntimeAdapt());
    EXPECT_TRUE(m_Equation.HasLayer("k.j.n"));
    EXPECT_FALSE(m_Equation.HasLayer("n"));
}

TEST_F(EquationFileTest, BadImportsAreErrorsThatNameTheFile)
{
    m_Folder.Write("missing.equation", "import sub/nested");
    m_Folder.Write("sub/nested.equation",
                   "# the line and the plain path of the import are named\n\nimport ./../sub/../nowhere");
    EXPECT_EQ(ErrorOf("missing"), m_Folder.Path("sub/nested.equation") + "(3) : error: failed to load equation file '" +
                                      m_Folder.Path("nowhere.equation") + "': it does not exist\n");
    // A folder missing on the way is named, not hidden by the ".." behind it.
    m_Folder.Write("through.equation", "import gone/../sub/nested");
    EXPECT_EQ(ErrorOf("through"), m_Folder.Path("through.equation") + "(1) : error: failed to load equation file '" +
                                      m_Folder.Path("gone/../sub/nested.equation") + "': the folder '" +
                                      m_Folder.Path("gone") + "' does not exist\n");

    m_Folder.Write("a.equation", "import sub/b");
    // The path back leads out of sub, so the cycle is found only if both spellings of a.equation
    // are reduced to one.
    m_Folder.Write("sub/b.equation", "import ../a");
    EXPECT_THAT(ErrorOf("a"), HasSubstr("error: import cycle: equation file '" + m_Folder.Path("a.equation")));

    // Each file imports the next one twice, so reading doubles at every level and would come to
    // 2^61 - 1 files in all. There is no cycle here, so the limit on the number of files has to
    // end it.
    for (int i = 0; i < 60; ++i) {
        const std::string next = "import e" + std::to_string(i + 1) + "\n";
        m_Folder.Write("e" + std::to_string(i) + ".equation", next + next);
    }
    m_Folder.Write("e60.equation", "leaf");
    EXPECT_THAT(ErrorOf("e0"),
                HasSubstr("e0.equation : error: too many imports: an equation reads at most 1000 files"));
}

} // namespace
