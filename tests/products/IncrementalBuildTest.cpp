/*
 * Runs vesk repeatedly on a product in a temporary folder and checks what a later run renews,
 * parses and prints after an edit. The fixture compares file times from before and after a run,
 * with a clock tick between them, and keeps the run's text; a clean run into a fresh folder shows
 * what the result should be. Steps within a test build on each other, as a run starts from the
 * output that the one before left. The last part makes seeded random edits instead and demands,
 * wherever the runs succeed, the files of a clean build.
 */
#include "tests/products/FolderSnapshot.h"
#include "tests/products/Product.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <set>

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

/// The product's own files: without the log, the hidden record and folders.
std::map<std::string, std::string> GeneratedFiles(const Product& product, const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& [name, content] : Snapshot(product, folder))
        if (name != "vesk.log.xml" && name[0] != '.' && content != "folder")
            files.emplace(name, content);
    return files;
}

/// A product whose runs can be asked what they did.
class IncrementalBuild : public testing::Test {
protected:
    // The classes form a chain: Item holds a Price by value, so its header needs Price's; Cart
    // only points to an Item, so its header does not need Item's; main.cpp includes Cart.h. Alone
    // neither uses a class nor is used by one.
    IncrementalBuild()
    {
        m_Product.Layer("Base")
            .Module("Price", "class Price { public: int Get(); };\nint Price::Get() { return 1; }")
            .Module("Item", "class Item { public: Price price; };")
            .Module("Cart", "class Cart { public: int Sum(); Item* item; };\nint Cart::Sum() { return 0; }")
            .Module("Alone", "class Alone {};")
            .File("main.cpp", "#include \"Cart.h\"\nint main() { return Cart().Sum(); }")
            .File("logo.ico", "logo");
    }

    /// Composes, and returns the names of the files that got a new time.
    std::set<std::string> Compose(const std::string& options = "")
    {
        // Pairs of name and time, so afterwards a file counts as renewed when its pair is new: it
        // was written again or did not exist before. A file that the run removed is not reported.
        const auto before = FileTimes();
        WaitForClockTick();
        const Outcome outcome = m_Product.Compose(options);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        m_Output = outcome.output;

        std::set<std::string> renewed;
        for (const auto& entry : FileTimes())
            if (before.count(entry) == 0)
                renewed.insert(entry.first);
        return renewed;
    }

    // Replaces the first occurrence of `from`, which must be in the file: otherwise find returns
    // npos and replace throws std::out_of_range. With `from` and `to` alike, the file is written
    // again with its old text, which gives it a new time and nothing else.
    void Edit(const std::string& name, const std::string& from, const std::string& to) const
    {
        std::string text = m_Product.Read(name);
        m_Product.Write(name, text.replace(text.find(from), from.size(), to));
    }

    /// What a clean run of the same layers writes into a fresh folder.
    std::map<std::string, std::string> CleanRun() const
    {
        fs::remove_all(m_Product.Path("clean"));
        EXPECT_EQ(m_Product.Shell("vesk -o=clean Shop.equation").exitCode, 0);
        return GeneratedFiles(m_Product, "clean");
    }

    Product m_Product;
    std::string m_Output;

private:
    std::set<std::pair<std::string, fs::file_time_type>> FileTimes() const
    {
        std::set<std::pair<std::string, fs::file_time_type>> times;
        // Before the first run there is no output folder, and the directory iterator in Snapshot
        // would throw on it.
        if (m_Product.Has("out"))
            for (const auto& [name, content] : GeneratedFiles(m_Product, "out"))
                times.emplace(name, fs::last_write_time(m_Product.Path("out/" + name)));
        return times;
    }

    /// Until then a file that is written again would not look newer.
    void WaitForClockTick() const
    {
        // Asks the file system instead of the system clock, as file times may be coarser: a
        // scratch file is written until its time differs from that of the first write.
        const auto now = [this] { return fs::last_write_time(m_Product.Write("tick", "x")); };
        for (const auto start = now(); now() == start;) {
        }
    }
};

TEST_F(IncrementalBuild, RunWithoutChangesParsesNothingAndLeavesMakeIdle)
{
    m_Product.Write("Makefile", "shop: $(wildcard out/*.h out/*.cpp)\n\t" VESK_COMPILER " out/*.cpp -o shop\n");
    Compose();
    ASSERT_EQ(m_Product.Shell("make").exitCode, 0);

    EXPECT_THAT(Compose(), IsEmpty());
    EXPECT_THAT(m_Output, AllOf(testing::StartsWith("parsing..\ntransforming..\n"),
                                testing::EndsWith("\n0 files (0 + 0 dependent)\n")));
    EXPECT_EQ(m_Product.Shell("make -q").exitCode, 0);
}

TEST_F(IncrementalBuild, EditRenewsWhatItChangesAndWhatIncludesThat)
{
    Compose();
    // `decl` marks a class that the header needs, as Item holds a Price by value, and `impl` one
    // that only the .cpp needs, as Cart merely points to an Item. Price uses no class and has no
    // such file.
    EXPECT_EQ(m_Product.Read("out/Item.dep"), "decl:Price\n");
    EXPECT_EQ(m_Product.Read("out/Cart.dep"), "impl:Item\n");
    EXPECT_FALSE(m_Product.Has("out/Price.dep"));

    Edit("Base/Price.h", "1", "1");
    EXPECT_THAT(Compose(), IsEmpty());
    EXPECT_THAT(m_Output, AllOf(HasSubstr("parsing..\nBase/Price (2 LOC)\ntransforming..\n"),
                                HasSubstr("Price.h : info: no changes found\n"),
                                HasSubstr("Price.cpp : info: no changes found\n")));

    Edit("Base/Price.h", "1", "2");
    EXPECT_THAT(Compose(), ElementsAre("Price.cpp"));

    // A new member changes Price.h, and the renewal follows the .dep files: Item depends on Price
    // and Cart on Item, so Cart.cpp gets a new time. Item.h keeps its time, since its text stays
    // the same. One class is parsed and two depend on it, hence 3 files (1 + 2 dependent).
    Edit("Base/Price.h", "};", "int cents; };");
    EXPECT_THAT(Compose(), ElementsAre("Cart.cpp", "Price.cpp", "Price.h", "main.cpp"));
    EXPECT_THAT(m_Output, AllOf(HasSubstr("touch-dep: " + m_Product.Path("out/Item") + " (Item)\n"),
                                HasSubstr("3 files (1 + 2 dependent)\n"), Not(HasSubstr("fail"))));
    EXPECT_THAT(Compose(), IsEmpty());

    // Cart is parsed again without a change of its own while a header that it depends on changes,
    // so its files must be renewed although their text comes out alike.
    Edit("Base/Price.h", "cents", "pence");
    Edit("Base/Cart.h", "0", "0");
    EXPECT_THAT(Compose(), ElementsAre("Cart.cpp", "Cart.h", "Price.cpp", "Price.h", "main.cpp"));

    // A header that the layer carries as it is may be included by any class, as nothing records which do.
    m_Product.Layer("Base").File("tax.h", "int Rate();").File("tax.cpp", "int Rate() { return 20; }");
    Edit("Base/Cart.h", "class Cart", "#include \"tax.h\"\nclass Cart");
    Compose();
    Edit("Base/tax.h", "int Rate();", "int Rate(); int Fee();");
    EXPECT_THAT(Compose(), ElementsAre("Cart.cpp", "Price.cpp", "main.cpp", "tax.cpp", "tax.h"));
}

TEST_F(IncrementalBuild, HeadersThatIncludeEachOtherFailFullAndIncrementalRuns)
{
    m_Product.Layer("Base")
        .Module("Left", "class Left { public: Right right; };")
        .Module("Right", "class Right { public: int Peek() { Left left; return 0; } };");
    // The first round writes the text back as it was and, with no output yet, is the full run; the
    // second turns the 0 into 1. In the other order Edit would not find "return 0" any more.
    for (const char* edit : {"0", "1"}) {
        SCOPED_TRACE(edit);
        Edit("Base/Right.h", "return 0", std::string("return ") + edit);
        const Outcome outcome = m_Product.Compose();
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_THAT(outcome.output, HasSubstr("/Base/Left.h : error: the headers of classes include each other in a "
                                              "circle, which no compiler takes: Left, which includes Right, which "
                                              "includes Left\n"));
    }
}

TEST_F(IncrementalBuild, IncludeCircleBrokenAtADeclarationStaysBrokenWhicheverSideChanges)
{
    // Right names Left only as the return type of a function defined outside the class, so a
    // forward declaration is enough there, while Left holds a Right and needs its header.
    m_Product.Layer("Base")
        .Module("Left", "class Left { public: Right right; int n = 1; };")
        .Module("Right", "class Right { public: Left Peek() const; };\nLeft Right::Peek() const { return {}; }");
    Compose();
    for (const char* name : {"Base/Right.h", "Base/Left.h"}) {
        SCOPED_TRACE(name);
        Edit(name, "public:", "public: int m;");
        Compose();
        EXPECT_EQ(GeneratedFiles(m_Product, "out"), CleanRun());
    }
    fs::remove(m_Product.Path("Base/main.cpp"));
    EXPECT_EQ(m_Product.Run(R"(printf("%d", Right().Peek().n);)"), "1");
}

TEST_F(IncrementalBuild, EditOfOneClassBreaksTheIncludeCirclesOfOthersAsACleanRunDoes)
{
    // Client names Server only in a function that it declares, so it declares Server forward where Server's header
    // includes Client's: where Server needs Client defined, or names it only in declarations too.
    m_Product.Layer("Base").Module("Client",
                                   "class Client { public: Server Make() const; int Id() const { return 7; } };\n"
                                   "Server Client::Make() const { return {}; }");
    // The versions differ in what Server's header needs: `declared` and `bothDeclared` only name
    // Client there, while `inlined` calls c.Id() within the class and needs Client defined. They
    // return Id's 7 plus 0, 1 or 2, so the printed number tells which version was built.
    const std::string declared = "class Server { public: int Serve(Client& c); };\n"
                                 "int Server::Serve(Client& c) { return c.Id(); }";
    const std::string inlined = "class Server { public: int Serve(Client& c) { return c.Id() + 1; } };";
    const std::string bothDeclared = "class Server { public: Client Back() const; int Serve(Client& c); };\n"
                                     "Client Server::Back() const { return {}; }\n"
                                     "int Server::Serve(Client& c) { return c.Id() + 2; }";
    const struct {
        const char* edit;
        std::string server;
        std::string edited;
        bool composesClient;
        const char* printed;
    } cases[] = {
        {"an include of Server would now close a circle", declared, inlined, true, "8"},
        {"an include of Server would close a circle no more", inlined, declared, true, "7"},
        {"Server's includes stay", inlined, inlined + " ", false, "8"},
        {"both name the other only in declarations", bothDeclared, bothDeclared + " ", false, "9"},
    };
    fs::remove(m_Product.Path("Base/main.cpp"));
    for (const auto& [edit, server, edited, composesClient, printed] : cases) {
        SCOPED_TRACE(edit);
        m_Product.Layer("Base").Module("Server", server);
        Compose();
        m_Product.Layer("Base").Module("Server", edited);
        // The run before only sets the stage; this one follows the edit, and its text is what
        // m_Output holds below.
        Compose();
        EXPECT_EQ(m_Output.find("Base/Client (") != std::string::npos, composesClient) << m_Output;
        EXPECT_EQ(GeneratedFiles(m_Product, "out"), CleanRun());
        EXPECT_EQ(m_Product.Run(R"(Client c; printf("%d", c.Make().Serve(c));)"), printed);
    }
}

TEST_F(IncrementalBuild, ClassIsComposedAlikeWhenOnlyItChanged)
{
    m_Product.Layer("Base")
        .Module("Box", "class Box { public: int size = 70; };")
        .Module("Named", "struct Named { int Label() const { return 5; } };")
        .Module("Gift", "class Gift : public Box, public Named { public: Gift(int n) : total(n + size) {}\n"
                        "int total; int Label() const { return super::Label() + 1; } };");
    m_Product.Layer("Wrap").Module(
        "Gift", "refines class Gift { public: Gift(int size) : paper(size) { paper += size; } int paper; };");
    Compose();
    Edit("Wrap/Gift.h", "int paper", "int paper");
    EXPECT_THAT(Compose(), IsEmpty()) << "the bases are parsed again, and say where `super` leads";
    fs::remove(m_Product.Path("Base/main.cpp"));
    // total is 3 + 70: the refinement's constructor parameter is also called size and must not
    // hide Box's member in the base constructor, which would give 6. paper is 3 + 3, and Label is
    // Named's 5 plus 1.
    EXPECT_EQ(m_Product.Run(R"(Gift gift(3); printf("%d %d %d", gift.total, gift.paper, gift.Label());)"), "73 6 6");

    // An edit of the bases alone decides anew where the derived class's `super` leads.
    Edit("Base/Named.h", "int Label() const { return 5; }", "");
    Edit("Base/Box.h", "int size = 70;", "int size = 70; int Label() const { return 8; }");
    EXPECT_THAT(Compose(), testing::Contains("Gift.h"));
    EXPECT_EQ(m_Product.Run(R"(printf("%d", Gift(3).Label());)"), "9");
}

TEST_F(IncrementalBuild, ParseErrorCostsNoFullRebuild)
{
    Compose();
    Edit("Base/Alone.h", "};", "void f() {");
    EXPECT_EQ(m_Product.Compose().exitCode, 1);
    // The second failing run starts from what the first one left, so the repair below is made
    // after more than one failure.
    EXPECT_EQ(m_Product.Compose().exitCode, 1);
    Edit("Base/Alone.h", "void f() {", "int a; };");
    EXPECT_THAT(Compose(), ElementsAre("Alone.h", "main.cpp"));
}

TEST_F(IncrementalBuild, DynamicProductIsParsedWholeButKeepsItsTimes)
{
    m_Product.AddEquationLine("veskit.runtime");
    m_Product.Layer("Tax", "dynamicload").Module("Alone", "refines class Alone { public: void Pay() {} };");
    Compose();
    EXPECT_THAT(Compose(), IsEmpty());
    // Price shows up as parsed without an edit, yet this is not the rebuild that a changed
    // equation causes, which would announce itself.
    EXPECT_THAT(m_Output, AllOf(HasSubstr("Base/Price ("), Not(HasSubstr("rebuilding"))));

    // The unit's factory method has the size of the role compiled in.
    Edit("Tax/Alone.h", "};", "int paid; };");
    EXPECT_THAT(Compose(), AllOf(testing::Contains("Tax.cpp"), Not(testing::Contains("Price.cpp"))));
}

TEST_F(IncrementalBuild, FullRebuildKeepsTheTimesOfFilesThatComeOutAlike)
{
    Compose();
    m_Product.Shell("echo '# a note' >> Shop.equation");
    EXPECT_THAT(Compose(), IsEmpty());
    EXPECT_THAT(m_Output, HasSubstr("rebuilding complete sources"));

    // Appended sources are renewed with any new header, as they may include it.
    m_Product.Layer("Base").Module("Extra", "class Extra {};");
    EXPECT_THAT(Compose(), ElementsAre("Extra.h", "main.cpp"));
    EXPECT_THAT(m_Output, HasSubstr("rebuilding complete sources"));
}

TEST_F(IncrementalBuild, ChangesOfToolOrEquationRebuildEverything)
{
    m_Product.AddEquationLine("import more as .");
    m_Product.Write("more.equation", "");
    m_Product.Write("bin/codetemplates/general/glue.templ", "one");
    ASSERT_EQ(m_Product.Shell("cp $(command -v vesk) bin && bin/vesk -o=out Shop").exitCode, 0);

    // touch sets a time in the past, so a time that merely differs must count as a change, not
    // just a newer one. A record that is gone or damaged is reported as if the equation had
    // changed.
    const std::pair<std::string, std::string> cases[] = {
        {"touch -t 200001010000 bin/vesk", "vesk"},
        {"printf two > bin/codetemplates/general/glue.templ", "vesk"},
        {"touch -t 200001010000 more.equation", "equation"},
        {"rm out/.vesk.record", "equation"},
        {"echo damage >> out/.vesk.record", "equation"},
    };
    for (const auto& [change, culprit] : cases) {
        SCOPED_TRACE(change);
        EXPECT_THAT(m_Product.Shell(change + " && bin/vesk -o=out Shop").output,
                    AllOf(testing::StartsWith(culprit + " changed after 1"), HasSubstr("\n4 files (4 + 0")));
        // Nothing may be left to do after the rebuild, which also puts the product in order for
        // the next case.
        EXPECT_THAT(m_Product.Shell("bin/vesk -o=out Shop").output, HasSubstr("\n0 files"));
    }
}

/// Edits a small product at random: its modules, other files, links, equation and options, and its output too.
class RandomEditor {
public:
    RandomEditor(const Product& product, unsigned seed) : m_Product(product), m_Random(seed)
    {
        for (const char* layer : {"Base", "L1", "L2", "L3", "Both1", "Both2"})
            product.MakeFolder(layer);
        for (const std::string& name : m_Classes)
            WriteModule("Base", name);
        WriteEquation();
    }

    /// Returns what it did.
    std::string Edit()
    {
        // A class of the lowest layer comes back soon: without it, the refinements of its layers fail every run.
        for (const std::string& name : m_Classes)
            if (!m_Product.Has("Base/" + name + ".h") && OneIn(4))
                return WriteModule("Base", name);
        const std::string folder = Pick({"Base", "Base", "L1", "L2", "L3", "Both1", "Both2"});
        const std::string name = Pick(m_Classes);
        const std::string other = folder + "/" + Pick({"a.txt", "b.cpp", "c.ico", "sub.equation"});
        // Draws of 8 to 15, half of them, write a module; the other edits get one in sixteen each.
        // Some change nothing, as the file to remove or damage may not exist.
        switch (m_Random() % 16) {
        case 0: return Remove(folder + "/" + name + ".h");
        case 1: return Remove(other);
        case 2: return m_Product.Write(other, Pick({"L3", "L2\n", "; note"}));
        // Makes a derivative of L1 and L2. No equation written here lists Both1 or Both2, so they
        // are composed only through this link.
        case 3: return m_Product.Write("L1/L2.link", Pick({"../Both1", "../Both2"}));
        case 4: return WriteEquation();
        case 5: return m_Options = Pick({"", "-noline", "-namespace", "-namespace=n", "-linkdir", "-eq", "-eqonly"});
        case 6: return Remove("out/" + name + Pick({".h", ".cpp", ".dep"}));
        case 7: return Damage("out/" + name + Pick({".h", ".cpp", ".dep"}));
        default: return WriteModule(folder, name);
        }
    }

    /// "-eqonly" builds nothing, so it serves for one run that is not compared.
    std::string TakeOptions() { return m_Options == "-eqonly" ? std::exchange(m_Options, "") : m_Options; }

private:
    std::string Pick(const std::vector<std::string>& choices) { return choices[m_Random() % choices.size()]; }
    bool OneIn(unsigned count) { return m_Random() % count == 0; }

    std::string Remove(const std::string& name) const
    {
        fs::remove(m_Product.Path(name));
        return "remove " + name;
    }

    std::string Damage(const std::string& name) const
    {
        // The length is given because the text holds a zero byte, at which the string would
        // otherwise end: 7 bytes that read like a line of a .dep file and 3 that do not.
        if (m_Product.Has(name))
            m_Product.Write(name, std::string("decl:A\n\xFF\0\xFE", 10));
        return "damage " + name;
    }

    std::string WriteEquation()
    {
        std::vector<std::string> layers = {"L1", "L2", "L3"};
        std::shuffle(layers.begin(), layers.end(), m_Random);
        std::string equation = "Base\n";
        for (const std::string& layer : layers)
            equation += OneIn(5) ? "" : layer + (OneIn(10) ? " dynamiclink\n" : "\n");
        m_Product.Write("Shop.equation", equation);
        return equation;
    }

    /// Many versions of a module have the same size, and all have the same old time.
    std::string WriteModule(const std::string& layer, const std::string& name)
    {
        const bool refines = layer != "Base";
        const bool isMixin = name == "Mix";
        const std::string body =
            (refines || (isMixin && OneIn(4)) ? "{ return super::f() + " : "{ return ") + Pick({"1; }", "2; }"});
        std::string text = (refines ? "refines class " : "class ") + name;
        text += !isMixin && !refines && OneIn(2) ? " : mixin Mix {\npublic:\n" : " {\npublic:\n";
        // Members and calls name only a class later in the alphabet, so A may hold a Z but Z never
        // an A, and they close no circle among themselves. The layer's name, as in mL1 and gL1,
        // keeps apart what several layers add to one class.
        if (const std::string used = Pick(m_Classes); used > name)
            text += used + Pick({" m", "* m"}) + layer + ";\n";
        if (const std::string used = Pick(m_Classes); used > name && OneIn(2))
            text += "int g" + layer + "() { return " + used + "::s() + (new " + used + "())->f(); }\n";
        text += refines ? "" : Pick({"static int s() { return 0; }\n", "int s() { return 0; }\n"});
        text += OneIn(2) ? "int f() " + body + "\n};\n" : "int f();\n};\nint " + name + "::f() " + body + "\n";

        const std::string path = m_Product.Write(layer + "/" + name + ".h", text);
        // As results 1 and 2 are equally long, a run that went by size and modification time alone
        // would take many an edited module for unchanged.
        fs::last_write_time(path, m_OldTime);
        return path + "\n" + text;
    }

    const Product& m_Product;
    std::mt19937 m_Random;
    std::string m_Options;
    const std::vector<std::string> m_Classes = {"A", "B", "Mix", "Z"};
    const fs::file_time_type m_OldTime = fs::file_time_type::clock::now() - std::chrono::hours(24);
};

class RandomEdits : public testing::TestWithParam<unsigned> {};

TEST_P(RandomEdits, LeaveWhatACleanBuildLeaves)
{
    const Product product;
    RandomEditor editor(product, GetParam());
    int incrementalRuns = 0;
    std::string edit = "none";
    // The first step runs the product as the constructor left it. The edit stands in the loop
    // header so that it is made after a `continue` as well.
    for (int step = 0; step < 120; ++step, edit = editor.Edit()) {
        const std::string options = editor.TakeOptions();
        const Outcome outcome = product.Compose(options);
        if (options == "-eqonly")
            continue;
        SCOPED_TRACE("step " + std::to_string(step) + ": " + edit + "\n" + outcome.output);
        fs::remove_all(product.Path("clean"));
        ASSERT_EQ(outcome.exitCode, product.Shell("vesk -o=clean " + options + " Shop.equation").exitCode);
        // Equal codes are not enough: two runs that both end with 2 fail here.
        ASSERT_LE(outcome.exitCode, 1);
        if (outcome.exitCode != 0)
            continue;
        ASSERT_EQ(GeneratedFiles(product, "out"), GeneratedFiles(product, "clean"));
        // A run without this word counts as incremental. If nearly all were full rebuilds, the
        // comparison above would only set one full build against another.
        incrementalRuns += outcome.output.find("rebuilding") == std::string::npos;
    }
    EXPECT_GT(incrementalRuns, 20) << "too few steps built incrementally";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEdits, testing::Values(1u, 2u, 3u));

} // namespace
