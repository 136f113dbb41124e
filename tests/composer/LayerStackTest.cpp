/*
 * Builds layer stacks from equations and folders on disk and checks the layers, the classes found
 * in them and the relations between them. Most tests make folders and links first, then call Load,
 * which runs the equation through the project singleton and keeps the console output for
 * comparison. A link in a layer's folder that names another layer adds a derivative layer, whose
 * binding and conditions come from its bases. The last test runs whole builds in one process.
 */
#include "composer/LayerStack.h"

#include "composer/Config.h"
#include "composer/TransformedModule.h"
#include "composer/VudParseProject.h"
#include "tests/composer/BuildFixture.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

namespace {

template <class Texts>
std::vector<std::string> AsStrings(const Texts& texts)
{
    return std::vector<std::string>(texts.begin(), texts.end());
}

class LayerStackTest : public BuildFixture {
protected:
    /// Makes the folder of every layer that begins a line.
    LayerStack& Load(const std::string& equation, const std::string& option = "-noline")
    {
        m_Folder.Write("p.equation", equation);
        std::istringstream lines(equation);
        // Without a space, find returns npos and substr takes the whole line. A line such as
        // "compose static" just makes a folder that no layer uses.
        for (std::string line; std::getline(lines, line);)
            m_Folder.MakeFolder(line.substr(0, line.find(' ')));

        // Tests load more than once, so the singletons are dropped before the new options are
        // read.
        Application::Reset();
        CommandLine commandLine{option, "-o=out"};
        Config::GetInstance()->Init(commandLine.Count(), commandLine.Values());
        VudParseProject& project = *VudParseProject::GetInstance();
        m_Messages = OutputOf([&] { EXPECT_TRUE(project.AddPath("p.equation")); });
        // The stack belongs to the project singleton, so finish with it before the next Load
        // resets the application.
        return project.GetLayerStack();
    }

    /// A link in the folder `from`, named after the layer `other`, to the new folder `to`.
    void Derive(const std::string& from, const std::string& other, const std::string& to) const
    {
        m_Folder.Link(from + "/" + other, m_Folder.MakeFolder(to));
    }

    static std::vector<std::string> LayerNames(const LayerStack& stack)
    {
        std::vector<std::string> names;
        const Layer* below = nullptr;
        for (const Layer* layer : stack) {
            names.emplace_back(layer->GetLayerName().c_str());
            // Besides collecting names, the walk checks that the links between neighbours agree
            // with the order of iteration, starting from null below the first layer.
            EXPECT_EQ(layer->GetPrevLayer(), below);
            EXPECT_TRUE(!below || below->GetNextLayer() == layer);
            below = layer;
        }
        return names;
    }

    std::string m_Messages;
};

TEST_F(LayerStackTest, DerivativesStandBehindTheirBases)
{
    Derive("A", "B", "AB");
    // A/B and B/A mean the same derivative, named in equation order, so this link competes with
    // the one above and loses.
    Derive("B", "A", "second_link_is_ignored");
    Derive("AB", "C", "ABC");
    Derive("AB", "A", "own_base");
    Derive("C", "C", "self");
    // The link may sit in the upper layer's folder too; the name is still A/D.
    Derive("D", "A", "AD");
    // No layer has this name, so the link adds nothing and gives no message.
    Derive("D", "Absent", "unused");
    const LayerStack& stack = Load("A\nB\nC\nD");

    EXPECT_THAT(LayerNames(stack), ElementsAre("A", "B", "A/B", "C", "A/B/C", "D", "A/D"));
    EXPECT_EQ(stack.FindLayer("A/B")->GetDir().c_str(), m_Folder.Path("AB"));
    EXPECT_EQ(m_Messages,
              m_Folder.Path("B/A") + " : warning: ignoring a second link to the derivative layer A/B, which leads to " +
                  m_Folder.Path("second_link_is_ignored") + ": its folder is " + m_Folder.Path("AB") +
                  ", where the first link leads\n"
                  "vesk : warning: the link A of layer A/B names a layer that it derives from, so its folder " +
                  m_Folder.Path("own_base") +
                  " is left out: a link names another layer\n"
                  "vesk : warning: the link C of layer C names the layer itself, so its folder " +
                  m_Folder.Path("self") + " is left out: a link names another layer\n");
    // Names compare part by part in equation order: B comes before D, which gives -1. In the next
    // line B comes after A, which gives 1 although layer B stands below A/D in the stack. A name
    // that begins the other one compares as equal.
    EXPECT_EQ(stack.CompareLayerNames("A/B/C", "A/D"), -1);
    EXPECT_EQ(stack.CompareLayerNames("B", "A/D"), 1);
    EXPECT_EQ(stack.CompareLayerNames("A/B", "A/B/C"), 0);
}

TEST_F(LayerStackTest, DerivativeTakesItsBindingFromItsBases)
{
    struct Case {
        const char* equation;
        const char* unit;
        bool isStatic, link;
        const char* messages;
    };
    // A base in the unit "base" gives way to the other's unit, equal units stay, and different
    // ones are joined with a dot. Two static bases give a static derivative; a static and a
    // non-static one are an error, after which the derivative has the unit u and is not static.
    const Case cases[] = {
        {"A\nB", "base", false, false, ""},
        {"A\nB dynamiclink", "B", false, true, ""},
        {"A bindingunit u\nB bindingunit u", "u", false, false, ""},
        {"A bindingunit u1\nB bindingunit u2", "u1.u2", false, false,
         "vesk : warning: creating new binding unit: u1.u2\n"},
        {"A bindingunit u1\nB bindingunit u2\nC bindingunit u3", "u1.u2", false, false,
         "vesk : warning: creating new binding unit: u1.u2\nvesk : warning: creating new binding unit: u1.u2.u3\n"},
        {"compose static\nA\nB", "base", true, false, ""},
        {"compose static\nA\nB bindingunit u", "u", false, false,
         "vesk : error: cannot compose derivatives of static and non-static modules: B\n"},
    };
    Derive("A", "B", "AB");
    Derive("B", "A", "AB"); // a second way to the same derivative repeats no message
    Derive("AB", "C", "ABC");
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.equation);
        // Each case starts without these files. In the first round there may be none, which remove
        // reports by returning false rather than by throwing.
        std::filesystem::remove("A/B.link");
        std::filesystem::remove("B/A.link");
        const Layer& derivative = *Load(expected.equation).FindLayer("A/B");
        EXPECT_STREQ(derivative.GetBindingName(), expected.unit);
        EXPECT_EQ(derivative.IsStatic(), expected.isStatic);
        EXPECT_EQ(derivative.LinkDynamic(), expected.link);
        EXPECT_EQ(m_Messages, expected.messages);
    }
}

TEST_F(LayerStackTest, DerivativeHasTheConditionsOfItsBasesInStackOrder)
{
    // The chain is linked from the top layer down, CD, then BCD, then ABCD, while the conditions
    // are expected from the bottom up. B has no condition and leaves no gap in the list.
    Derive("D", "C", "CD");
    Derive("CD", "B", "BCD");
    Derive("BCD", "A", "ABCD");
    const LayerStack& stack = Load("A Zip\nB\nC Log\nD Auth");

    Array<Str> names;
    stack.FindLayer("A/B/C/D")->GetDynamicIfConfigNames(names);
    EXPECT_THAT(AsStrings(names), ElementsAre("Zip", "Log", "Auth"));
    EXPECT_FALSE(stack.FindLayer("B")->DynamicIfConfig());
}

TEST_F(LayerStackTest, LinkFindsALayerThroughItsImportPrefix)
{
    m_Folder.Write("outer.equation", "import inner as j");
    m_Folder.Write("inner.equation", "m\nn");
    m_Folder.MakeFolder("k/j/n");
    // The link sits in the folder of k.j.m and says j.n; with the prefix "k." of that layer it
    // finds k.j.n.
    Derive("k/j/m", "j.n", "both");
    EXPECT_THAT(LayerNames(Load("import outer as k")), ElementsAre("k.j.m", "k.j.n", "k.j.m/k.j.n"));
}

TEST_F(LayerStackTest, FolderIsALayerOnlyOnce)
{
    const std::string folder = m_Folder.MakeFolder("A");
    m_Folder.Link("Alias", folder);
    // A relative target starts from the folder that holds the link, so this one leads back to A
    // itself and must not become a derivative of A and B.
    m_Folder.Link("B/A", "../A");
    m_Folder.Link("k/x/A", "../../A");
    // Imported under k, this line means the folder k/x/A, which is a link to A as well.
    m_Folder.Write("more.equation", "x/A");
    const LayerStack& stack = Load("A\nB\nA dynamicload\nAlias\n./A\nimport more as k");

    EXPECT_THAT(LayerNames(stack), ElementsAre("A", "B"));
    EXPECT_EQ(stack.GetEquation().GetLayers().size(), 2u);
    // The second listing of A asked for a dynamic load, but it was dropped together with its
    // flags.
    EXPECT_FALSE(stack.HasDynamicLayers());
    EXPECT_THAT(m_Messages, HasSubstr("vesk : warning: layer A is listed twice; its folder " + folder +
                                      " is composed once\n"
                                      "vesk : warning: layers A and Alias name one folder, " +
                                      folder +
                                      ": it is composed once, as layer A\n"
                                      "vesk : warning: layers A and ./A name one folder, " +
                                      folder +
                                      ": it is composed once, as layer A\n"
                                      "vesk : warning: layers A and k.x/A name one folder, " +
                                      folder + ": it is composed once, as layer A\n"));
}

TEST_F(LayerStackTest, LayersOfABindingUnitShareItsDecoratorAndFolder)
{
    // The unit names of F and G are paths that lead upwards; the folder names below show each of
    // their dots and backslashes replaced by an underscore, which keeps the output inside out.
    LayerStack& stack = Load("A\nB dynamiclink bindingunit Net\nC\nD dynamiclink bindingunit Net\nE dynamicload\n"
                             "F dynamiclink bindingunit ..\nG dynamiclink bindingunit ..\\..",
                             "-linkdir");
    // Layers 1 and 3 share the unit Net, and the one that comes first in the stack counts as
    // topmost.
    EXPECT_EQ(stack.GetTopmostLayerOfBindingUnit(stack[3]->GetDecorator()), stack[1]);
    EXPECT_EQ(stack[0]->GetDecorator(), stack[2]->GetDecorator());
    EXPECT_NE(stack[0]->GetDecorator(), stack[4]->GetDecorator());

    // A layer that is linked dynamically gets a folder for its unit; E is merely loaded and stays
    // in out.
    const char* folders[] = {"out", "out/Net", "out", "out/Net", "out", "out/__", "out/_____"};
    for (int i = 0; i < stack.GetSize(); ++i)
        EXPECT_EQ(stack[i]->GetOutDir().c_str(), m_Folder.Path(folders[i]));
}

TEST_F(LayerStackTest, OnlyModuleFilesMakeClasses)
{
    // A header with a .c or .C file of the same name makes no class, nor does a file in a
    // subfolder, a link to a file or a name without an extension. Twice has two candidates, of
    // which the .ah file is taken and the .h file reported.
    for (const char* name : {"Plain.h", "Upper.H", "Lower.CPP", "Pair.h", "Pair.c", "Case.h", "Case.C", "Jak.jak",
                             "Twice.ah", "Twice.h", "sub/Below.h", "notes.txt", "h"})
        m_Folder.Write(std::string("A/") + name, "");
    m_Folder.Link("A/Linked.h", "Plain.h");

    std::vector<Str> names;
    for (const TransformedModule* composedClass : Load("A").GetClasses())
        names.push_back(composedClass->GetName());
    EXPECT_THAT(AsStrings(names), UnorderedElementsAre("Plain", "Upper", "Jak", "Twice"));
    EXPECT_THAT(m_Messages, HasSubstr("Twice.h : warning: ignoring a second module"));
}

TEST_F(LayerStackTest, RegistryKnowsClassesByNameAndBehindAC)
{
    for (const char* name : {"A/Account.h", "A/Shop.h", "A/Counter.h"})
        m_Folder.Write(name, "");
    LayerStack& stack = Load("A");
    stack.AddGeneratedModules({"PlCreate"});
    // An invalid class stays out of the file list further down, which is why Counter is missing
    // there.
    stack.GetModule("Counter")->SetInvalid();

    // The class itself does not count as another one, with or without a leading C. Case matters,
    // and a lone "C" leaves no name to look up.
    for (const char* word : {"Shop", "CShop", "account", "int", "C", ""})
        EXPECT_FALSE(stack.IsOtherModuleName(word, "Shop")) << word;
    // Has to come before the next loop, because asking about PlCreate there records the reference
    // that is expected afterwards.
    EXPECT_FALSE(stack.HasGeneratedClassReference("PlCreate"));
    for (const char* word : {"Account", "CAccount", "PlCreate"})
        EXPECT_TRUE(stack.IsOtherModuleName(word, "Shop")) << word;
    EXPECT_TRUE(stack.HasGeneratedClassReference("PlCreate"));

    StringArray files;
    // Unknown names such as Config pass through unchanged, and CAccount is listed under its class
    // name Account.
    stack.GetFileNamesFromModuleNames({"Config", "Counter", "CAccount", "PlCreate", "Shop"}, files);
    EXPECT_THAT(AsStrings(files), ElementsAre("Config", "Account", "PlCreate", "Shop"));
}

TEST_F(LayerStackTest, DependenciesComeFromTheFilesOfTheLastRun)
{
    for (const char* name : {"L/A.h", "L/B.h", "L/C.h", "L/D.h"})
        m_Folder.Write(name, "");
    m_Folder.Write("out/vesk.log.xml", "<log>\n</log>\n");
    // A line without a prefix is a declaration dependency. The carriage return, the blank line and
    // the impl line without a name must do no harm.
    m_Folder.Write("out/A.dep", "B\r\n\nimpl:\nimpl:D\n");
    // No class is called vector, so that entry is dropped, and the last line counts without a line
    // break.
    m_Folder.Write("out/B.dep", "decl:vector\ndecl:C");
    m_Folder.Write("out/C.dep", "decl:B\n");
    const LayerStack& stack = Load("L");
    const auto named = [&](const char* name) { return stack.GetModule(name); };

    Set<TransformedModule*> included;
    // C is reached through B, so the set is followed further than A's own file. D is an
    // implementation dependency and stays out.
    named("A")->GetDependencies().GetDeclDependencies(included);
    EXPECT_THAT(std::vector(included.begin(), included.end()), UnorderedElementsAre(named("B"), named("C")));

    Set<TransformedModule*> depending;
    // With false, only B counts, which names C itself; with true, A is found as well, through B.
    stack.GetDependingFiles("C", depending, false);
    EXPECT_THAT(std::vector(depending.begin(), depending.end()), ElementsAre(named("B")));
    depending.RemoveAll();
    stack.GetDependingFiles("C", depending, true);
    EXPECT_TRUE(depending.Contains(named("A")));

    // A leads into the circle without being part of it, so the message starts at B.
    EXPECT_EQ(OutputOf([&] { named("A")->GetDependencies().UpdateIndirectDeclDependencies(); }),
              m_Folder.Path("L/B.h") +
                  " : error: the headers of classes include each other in a circle, which no compiler takes: B, which "
                  "includes C, which includes B\n");
}

TEST_F(LayerStackTest, BuildsInOneProcessKnowNothingOfEachOther)
{
    m_Folder.Write("p.equation", "A");
    const auto build = [&](const char* option, const char* module) {
        m_Folder.Write("A/Shop.h", module);
        CommandLine commandLine{option, "-o=out", "p.equation"};
        int exitCode = -1;
        // There is no reset between the runs, so each one has to do without the options, classes
        // and errors of the last.
        OutputOf([&] { exitCode = Application::GetInstance()->Run(commandLine.Count(), commandLine.Values()); });
        return exitCode;
    };
    EXPECT_EQ(build("-noline", "class Shop { int a; };"), 0);
    // The file is called Shop but declares another class, which makes this build fail; the next
    // must still succeed.
    EXPECT_EQ(build("-noline", "class Other { };"), 1);
    EXPECT_EQ(build("-gpp", "class Shop { int b; };"), 0);
    // The #line directives show that -noline from the earlier builds is no longer in force.
    EXPECT_THAT(m_Folder.Read("out/Shop.h"), testing::AllOf(HasSubstr("int b;"), HasSubstr("#line")));
    EXPECT_THAT(m_Folder.Read("out/vesk.log.xml"), testing::Not(HasSubstr("Other")));
}

} // namespace
