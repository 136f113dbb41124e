/*
 * Lays out layer folders and links in a temporary folder, runs vesk on them and checks which
 * folders it took and what it reported. Layers refine Trace::Print to add a word behind those of
 * the layers below, so a printed line such as "base log net both" gives the composed folders in
 * order. A derivative is a folder for two layers together, reached by a link in one layer's folder
 * that bears the other's name, and its word follows the later of the two. Steps within a test
 * share one product and often rely on links that an earlier run left.
 */
#include "tests/products/FolderSnapshot.h"
#include "tests/products/Product.h"

#include <gmock/gmock.h>

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace {

constexpr const char* kBase = R"(class Trace { public: void Print() { printf("base"); } };)";
constexpr const char* kPrint = "Trace().Print();";

/// A refinement that prints its word behind those of the layers below.
std::string Says(const std::string& word)
{
    // The first raw string ends right behind the blank in printf(" and the second begins with the
    // closing quote, so the word log gives printf(" log"). The blank in front keeps the words
    // apart, and kBase, which comes first, has none.
    return R"(refines class Trace { public: void Print() { super::Print(); printf(" )" + word + R"("); } };)";
}

/// The layers Base, Log and Net, where the link file Log/Net.link holds the word.
void WriteLogAndNet(Product& product, const std::string& word)
{
    // The link file lies in the folder of Log and bears the name of Net, so it stands for the
    // derivative of the two. Its word is a path relative to Log: net means Log/net.
    product.Layer("Base").Module("Trace", kBase);
    product.Layer("Log").Module("Trace", Says("log")).File("Net.link", word);
    product.Layer("Net").Module("Trace", Says("net"));
}

struct LinkForm {
    // Becomes the last part of the test's name, so it may hold only what GoogleTest accepts there,
    // such as letters and digits.
    const char* name;
    const char* command;
};

class Derivative : public testing::TestWithParam<LinkForm> {};

TEST_P(Derivative, IsComposedOnlyWithBothFeatures)
{
    Product product;
    product.Layer("Base").Module("Trace", kBase);
    product.Layer("Log").Module("Trace", Says("log"));
    product.Write("Net/Trace.h", Says("net"));
    product.Write("Top/Trace.h", Says("top"));
    product.Write("Log/net/Trace.h", Says("both"));
    ASSERT_EQ(product.Shell(std::string("cd Log && ") + GetParam().command).exitCode, 0);
    // Taken after the command and before the first run, so it holds what the user made and nothing
    // that vesk adds.
    const auto sources = Snapshot(product, "Log");

    product.Write("Shop.equation", "Base\nLog\nNet\nTop");
    EXPECT_EQ(product.Run(kPrint), "base log net both top");
    const auto output = Snapshot(product, "out");
    EXPECT_THAT(product.Compose().output, AllOf(HasSubstr("\n0 files"), Not(HasSubstr("warning"))));
    EXPECT_TRUE(Snapshot(product, "out").at("Trace.h") == output.at("Trace.h"));
    // Snapshot records a symbolic link by its target, so this also fails if a link of the user is
    // led elsewhere or a link file is rewritten.
    EXPECT_THAT(Snapshot(product, "Log"), testing::IsSupersetOf(sources));
    // vesk writes the missing forms of the two it keeps, whatever the case of the extensions, and no more.
    const bool hasLinkFile = sources.count("Net.link") != 0 || sources.count("Net.LINK") != 0;
    for (const auto& [entry, content] : Snapshot(product, "Log"))
        EXPECT_TRUE(sources.count(entry) != 0 || entry == "Net" || (entry == "Net.link" && !hasLinkFile)) << entry;

    // The link and its folder are still there, but without Net in the equation the derivative
    // lacks one of its two layers.
    product.Write("Shop.equation", "Base\nLog\nTop");
    EXPECT_EQ(product.Run(kPrint), "base log top");
}

// In the last case an empty folder net stands beside the target "net x", so a link cut at the
// blank would lead to a folder that exists but holds no module, and the word both would be
// missing. The Windows form starts with a UTF-8 byte order mark and ends in a carriage return,
// neither of which belongs to the path.
INSTANTIATE_TEST_SUITE_P(
    Links, Derivative,
    testing::Values(LinkForm{"LinkFile", "echo ./net > Net.link"}, LinkForm{"RelativeLink", "ln -s net Net"},
                    LinkForm{"LinkFileFromWindows", R"(printf '\357\273\277net\r\n' > Net.link)"},
                    LinkForm{"AbsoluteLink", "ln -s \"$PWD/net\" Net"},
                    LinkForm{"Shortcut", "ln -s ../Log/net Net.lnk"},
                    LinkForm{"LinkFileInCapitals", "echo net > Net.LINK"},
                    LinkForm{"ShortcutInMixedCase", "ln -s ../Log/net Net.Lnk"},
                    LinkForm{"TargetWithABlank", "mv net 'net x' && mkdir net && ln -s 'net x' Net"}),
    [](const auto& info) { return info.param.name; });

TEST(LayerLookup, BrokenLinkFileStaysAsTheUserWroteIt)
{
    Product product;
    // The length is given for Mid.link because its text starts with a zero byte and would
    // otherwise be empty.
    product.Layer("Base")
        .Module("Trace", kBase)
        .File("Net.link", "../moved")
        .File("notes.lnk", "")
        .File("Mid.link", std::string("\0../Base", 8));
    // Net and Mid have no modules and so add no word, but they must be layers for the links of
    // their names to mean a derivative.
    product.Layer("Net");
    product.Layer("Mid");
    product.Write("Both/Trace.h", Says("both"));
    product.Link("Base/Gone", "../nowhere");
    product.Link("Base/Lost", product.Path("nowhere"));

    const Outcome outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 0);
    // Only a relative target gets this part of the message, so Base/Lost, whose link holds an
    // absolute path, is expected without it.
    const std::string relative =
        ", where no folder is, and its path is relative to the layer folder, so the derivative ";
    EXPECT_THAT(outcome.output,
                AllOf(HasSubstr("Base/Net.link : warning: cannot resolve link: it leads to " + product.Path("moved") +
                                relative + "Base/Net is left out\n"),
                      HasSubstr("notes.lnk : warning: cannot resolve link"),
                      HasSubstr("Base/Gone : warning: cannot resolve link: it leads to " + product.Path("nowhere") +
                                relative + "Base/Gone is left out\n"),
                      HasSubstr("Base/Lost : warning: cannot resolve link: it leads to " + product.Path("nowhere") +
                                ", where no folder is, so the derivative Base/Lost is left out\n"),
                      HasSubstr("Mid.link : warning: cannot resolve link, so the derivative Base/Mid is left out\n")));
    EXPECT_EQ(product.Read("Base/Net.link"), "../moved");
    EXPECT_FALSE(product.Has("Base/Mid"));
    // Nobody writes into a link file that is a pipe, so the run reads none.
    const Outcome piped = product.Shell("mkfifo Base/Pipe.link && timeout 60 vesk -o=out Shop; rm Base/Pipe.link");
    // Opening a pipe to read waits for a writer, so a run that tried would hang until timeout
    // ended it.
    EXPECT_THAT(piped.output, HasSubstr("Pipe.link : warning: cannot resolve link"));

    // The word stays, and an old symbolic link does not stand in for it: the derivative is missing, as the warning
    // says. Only a link file without a word is filled in from its symbolic link.
    product.Link("Base/Net", "../Both");
    EXPECT_THAT(product.Compose().output, HasSubstr("Net.link : warning: cannot resolve link"));
    EXPECT_EQ(product.Run(kPrint), "base");
    EXPECT_EQ(product.Read("Base/Net.link"), "../moved");
    // A blank and a line break count as no word, so the run takes the target of the symbolic link
    // Base/Net and writes it into the file. Above, a word that led nowhere was left as it stood.
    product.Write("Base/Net.link", " \n");
    EXPECT_EQ(product.Run(kPrint), "base both");
    EXPECT_EQ(product.Read("Base/Net.link"), "../Both") << "a link file without a word is filled in";

    product.Write("Other/Trace.h", Says("other"));
    // Now the two forms disagree, the file leading to Other and the symbolic link still to Both:
    // the file decides, and the symbolic link is named in a warning.
    product.Write("Base/Net.link", "../Other");
    EXPECT_THAT(product.Compose().output, HasSubstr("Base/Net : warning: ignoring a symbolic link"));
    EXPECT_THAT(product.Read("out/Trace.h"), HasSubstr("other"));
    product.Shell("rm Base/Net && ln -s ../gone Base/Net"); // left from before the folder moved
    // The overruled link leads nowhere now, but as the link file decides, it is reported as
    // ignored and not as one that cannot be resolved.
    EXPECT_THAT(product.Compose().output, AllOf(HasSubstr("Base/Net : warning: ignoring a symbolic link"),
                                                Not(HasSubstr("Net : warning: cannot resolve"))));
    EXPECT_THAT(product.Read("out/Trace.h"), HasSubstr("other"));

    product.Write("Base/Net.link", "../Other ../Both\n");
    EXPECT_THAT(product.Compose().output, HasSubstr("Net.link : warning: ignoring all but the first word of the link "
                                                    "file: it holds one word, the target folder's path"));
    EXPECT_THAT(product.Read("out/Trace.h"), AllOf(HasSubstr("other"), Not(HasSubstr("both"))));

    // Only a link file decides in place of the symbolic link: a folder of that name is none.
    ASSERT_EQ(product.Shell("rm Base/Net.link Base/Net && mkdir Base/Net.link && ln -s ../Both Base/Net").exitCode, 0);
    EXPECT_EQ(product.Run(kPrint), "base both");
    // Nor is a symbolic link of that name that leads to a file.
    ASSERT_EQ(product.Shell("rmdir Base/Net.link && echo ../Other > words && ln -s ../words Base/Net.link").exitCode,
              0);
    EXPECT_EQ(product.Run(kPrint), "base both");

    // A link that leads nowhere leaves the derivative out, as its warning says, though the symbolic link works.
    const char* const commands[] = {"rm Base/Net.link && ln -s ../gone Base/Net.link",
                                    "rm Base/Net.link && ln -s ../gone Base/Net.lnk"};
    // Base/Net still leads to Both, so only the broken link can keep the word both away. The
    // second command removes the link of the first, so .link and .lnk are each tried alone.
    for (const char* command : commands) {
        ASSERT_EQ(product.Shell(command).exitCode, 0);
        EXPECT_THAT(product.Compose().output, HasSubstr(" : warning: cannot resolve link: it leads to " +
                                                        product.Path("gone") + relative + "Base/Net is left out\n"));
        EXPECT_EQ(product.Run(kPrint), "base") << command;
    }
}

TEST(LayerLookup, CopiedTreeLeadsIntoTheCopy)
{
    Product product;
    WriteLogAndNet(product, "net");
    product.Write("Log/net/Trace.h", Says("original"));
    ASSERT_EQ(product.Compose().exitCode, 0); // makes the symbolic link Log/Net

    // With Log/net gone from the original, a link in the copy that still led there would be
    // broken.
    ASSERT_EQ(product.Shell("mkdir copy && cp -R Base Log Net Shop.equation copy && rm -r Log/net").exitCode, 0);
    product.Write("copy/Log/net/Trace.h", Says("copy"));
    // Without a word in the link file, the symbolic link that came along has to say where the
    // derivative lies, and only a relative one leads to copy/Log/net.
    product.Write("copy/Log/Net.link", "");
    const Outcome outcome = product.Shell("cd copy && vesk -o=out Shop.equation");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output, Not(HasSubstr("warning")));
    EXPECT_THAT(product.Read("copy/out/Trace.h"), HasSubstr("\" copy\""));
}

TEST(LayerLookup, SecondLinkToADerivativeThatLeadsElsewhereIsReported)
{
    Product product;
    WriteLogAndNet(product, "../first");
    product.Write("first/Trace.h", Says("first"));
    product.Write("second/Trace.h", Says("second"));

    // A derivative can be linked from either of its layers, so Net/Log.link means the same Log/Net
    // as Log/Net.link does. The second command clears Net of the link file and of the symbolic
    // link that a run added beside it.
    const std::pair<const char*, const char*> cases[] = {
        {"echo ../second > Net/Log.link", "Net/Log.link"},
        {"rm Net/Log* && ln -s ../second Log/Net.lnk", "Log/Net.lnk"},
    };
    for (const auto& [command, link] : cases) {
        SCOPED_TRACE(link);
        ASSERT_EQ(product.Shell(command).exitCode, 0);
        for (int run = 0; run < 2; ++run) { // the second with the symbolic links that the first made
            const Outcome outcome = product.Compose();
            EXPECT_EQ(outcome.exitCode, 0);
            EXPECT_THAT(outcome.output,
                        AllOf(HasSubstr(std::string(link) + " : warning: ignoring a second link to the derivative "
                                                            "layer Log/Net, which leads to "),
                              HasSubstr("/second: its folder is "), HasSubstr("/first, where the first link leads")));
            EXPECT_EQ(product.Run(kPrint), "base log net first");
        }
    }

    // Two links to one derivative are no reason for a warning as long as both lead to the same
    // folder.
    ASSERT_EQ(product.Shell("ln -sfn ../first Log/Net.lnk").exitCode, 0);
    EXPECT_THAT(product.Compose().output, Not(HasSubstr("warning")));
}

TEST(LayerLookup, FolderOfTwoDerivativesIsComposedAsTheFirstInEveryRun)
{
    Product product;
    product.Layer("Base").Module("Trace", kBase);
    product.Layer("A");
    product.Layer("B");
    product.Layer("L");
    product.Write("L/d/Trace.h", Says("shared"));
    // Whatever form each link takes, and with the forms that a run adds.
    for (const char* links : {"ln -s d L/A && echo d > L/B.link", "echo d > L/A.link && ln -s d L/B"}) {
        SCOPED_TRACE(links);
        // Also removes the forms that the runs of the round before added, as one of them could
        // otherwise decide in place of the link made here.
        ASSERT_EQ(product.Shell(std::string("rm -f L/A L/A.link L/B L/B.link && ") + links).exitCode, 0);
        for (int run = 0; run < 2; ++run) {
            const Outcome outcome = product.Compose();
            EXPECT_EQ(outcome.exitCode, 0);
            EXPECT_THAT(outcome.output, AllOf(HasSubstr("\nlayer A/L: "), Not(HasSubstr("layer B/L")),
                                              HasSubstr("warning: layers A/L and B/L name one folder, " +
                                                        product.Path("L/d") + ": it is composed once, as layer A/L")));
        }
    }
}

TEST(LayerLookup, NoLayerOrFileDropsOutUnnoticed)
{
    Product product;
    product.Write("Base/Trace.h", kBase);
    product.Write("Log/Trace.h", Says("log"));
    // The product's equation lists Log alone, so Base comes in only through this file, whose
    // extension in capitals has to be recognized.
    product.Write("Log/Core.EQUATION", "Base");
    product.Write("Shop.equation", "\xEF\xBB\xBFLog\r\n");
    EXPECT_EQ(product.Run(kPrint, "-eq"), "base log");

    product.Link("Log/Other.h", "../Base/Trace.h");
    product.Link("Log/Off.h", "/dev/null");
    // Reading this device never comes to an end, so the link must be sorted out before its content
    // is read.
    product.Link("Log/Zero.equation", "/dev/zero");
    product.Link("Log/Far", "../Base");
    // Far leads to a folder, so a run might write a link file for it, but that name is taken by a
    // link to a file that does not exist: writing through it would create far.txt.
    product.Link("Log/Far.link", "../far.txt");
    product.Link("Log/Base", "../Base/Trace.h");
    product.Link("Log/Base.lnk", "/dev/null");
    const std::string output = product.Compose("-eq").output;
    for (const char* link : {"Log/Other.h", "Log/Off.h", "Log/Zero.equation", "Log/Base", "Log/Base.lnk"})
        EXPECT_THAT(output, HasSubstr(std::string(link) + " : warning: ignoring a symbolic link to a file"));
    for (const char* link : {"Log/Other.h", "Log/Off.h", "Log/Zero.equation"})
        EXPECT_FALSE(product.Has(std::string(link) + ".link")) << link << ": a link to a file is no folder link";
    EXPECT_FALSE(product.Has("far.txt")) << "no link file is written through a link";
}

TEST(LayerLookup, ImportFromAFolderAboveLeadsThere)
{
    Product product;
    product.Write("src/Base/Trace.h", kBase);
    product.Write("lib.equation", "Wrap");
    product.Write("lib/Wrap/Trace.h", Says("wrap"));
    // This folder would be taken if the .. of the import got lost; lib/Wrap, beside src, is the
    // one meant.
    product.Write("src/lib/Wrap/Trace.h", Says("decoy"));
    for (const char* import : {"import ../lib", "import ../lib.equation"}) { // the same layers with the extension
        product.Write("src/Shop.equation", std::string("Base\n") + import + "\n");
        const Outcome outcome = product.Shell("vesk -o=out src/Shop.equation");
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        EXPECT_THAT(outcome.output, Not(HasSubstr("warning"))) << import;
        EXPECT_THAT(product.Read("out/Trace.h"), AllOf(HasSubstr("wrap"), Not(HasSubstr("decoy")))) << import;
    }

    // Behind the alias of the import that holds it.
    product.Write("src/Nested.equation", "Base\nimport kit/inner as In\n");
    // The path counts from the folder of the equation that holds it, so it leads from src/kit to
    // src/ribbons.equation, whose layer Ribbon lies in the folder src/ribbons. The alias In must
    // not become part of that path.
    product.Write("src/kit/inner.equation", "import ../ribbons\n");
    product.Write("src/ribbons.equation", "Ribbon");
    product.Write("src/ribbons/Ribbon/Trace.h", Says("ribbon"));
    EXPECT_EQ(product.Shell("vesk -o=nested src/Nested.equation").exitCode, 0);
    EXPECT_THAT(product.Read("nested/Trace.h"), HasSubstr("ribbon"));
}

TEST(LayerLookup, LinkUnderTheLastPartOfALayersNameIsReported)
{
    Product product;
    product.Write("Base/Trace.h", kBase);
    product.Write("kit/Log/Trace.h", Says("log"));
    product.Write("kit/Net/Trace.h", Says("net"));
    product.Write("Both/Trace.h", Says("both"));
    product.Write("kit/Log/Net.link", "../../Both");
    product.Write("Shop.equation", "Base\nkit.Log\nkit.Net\n");
    EXPECT_EQ(product.Run(kPrint), "base log net");
    const std::string output = product.Compose().output;
    const std::string warning = "warning: the link Net of layer kit.Log names no layer of the equation, which lists "
                                "kit.Net: a link bears the whole name of the other layer";
    EXPECT_THAT(output, HasSubstr(warning));
    // The two positions are equal for one match or for none, and the check above has ruled out
    // none.
    EXPECT_EQ(output.find(warning), output.rfind(warning)) << "the link file and its symbolic link are one link";

    // Brought in by an import, the link names a layer as that equation does, unless a layer bears the name whole.
    product.Write("both.equation", "Log\nNet\n");
    // With this layer in the equation, the link's name belongs to Net and no longer to kit.Net, so
    // the derivative is that of kit.Log and Net. Its word follows the later one: behind top in the
    // second equation, but behind log in the third, where Net comes first.
    product.Write("Net/Trace.h", Says("top"));
    const std::pair<const char*, const char*> cases[] = {
        {"Base\nimport both as kit\n", "base log net both"},
        {"Base\nimport both as kit\nNet\n", "base log net top both"},
        {"Base\nNet\nimport both as kit\n", "base top log both net"},
    };
    for (const auto& [equation, printed] : cases) {
        product.Write("Shop.equation", equation);
        EXPECT_EQ(product.Run(kPrint), printed) << equation;
        EXPECT_THAT(product.Compose().output, Not(HasSubstr("warning"))) << equation;
    }

    product.Write("Shop.equation", "Base\nkit.Log\nkit.Net\n");
    // The symbolic link that an earlier run made goes too, as it still bears the short name.
    product.Shell("mv kit/Log/Net.link kit/Log/kit.Net.link && rm kit/Log/Net");
    EXPECT_EQ(product.Run(kPrint), "base log net both");
}

TEST(LayerLookup, LayerThatMayNotBeEnteredFailsTheRun)
{
    Product product;
    product.Write("Base/Trace.h", kBase);
    product.Write("Log/Trace.h", Says("log"));
    product.Write("Shop.equation", "Base\nLog\n");
    // root enters every folder, so the run is made by nobody then; 311 may be entered but not listed
    for (const std::string mode : {"000", "311"}) {
        // The folder is opened to all so that the other user can create the output in it. The
        // run's exit code is kept in a variable, since the chmod that opens Log again would
        // replace it.
        const Outcome outcome = product.Shell("chmod 777 . && chmod " + mode +
                                              " Log && "
                                              "if [ $(id -u) = 0 ]; then setpriv --reuid=65534 --regid=65534 "
                                              "--clear-groups vesk -o=out Shop; else vesk -o=out Shop; fi; "
                                              "code=$?; chmod 755 Log; exit $code");
        EXPECT_EQ(outcome.exitCode, 1) << mode;
        const std::string message = "/Log : error: could not read from folder (Permission denied)";
        EXPECT_THAT(outcome.output, HasSubstr(message));
        EXPECT_EQ(outcome.output.find(message), outcome.output.rfind(message)) << outcome.output;
        // A layer that cannot be read must not pass for a missing one, which gets a mere warning.
        EXPECT_THAT(outcome.output, AllOf(Not(HasSubstr("does not exist")), Not(HasSubstr("directory"))));
    }
}

TEST(LayerLookup, OnlyALayerThatIsNotThereAtAllIsLeftOut)
{
    Product product;
    product.Write("Base/Trace.h", kBase);
    product.Write("Log", "a file");
    product.Link("Loop", "Loop");
    product.Write("kit.equation", "Lost");
    // Longer than the 255 bytes that common file systems allow for a name, so the lookup fails
    // with an error other than "not found".
    const std::string tooLong(300, 'L');
    product.Write("Shop.equation", "Base\nLog\nLoop\nGone\nimport kit\n" + tooLong + "\n");
    const Outcome outcome = product.Compose();
    // Log, Loop and the long name are errors and fail the run; Gone and kit.Lost, which are merely
    // absent, get warnings in the same run.
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(
        outcome.output,
        AllOf(HasSubstr("/Log : error: a file stands where the folder of feature Log should be"),
              HasSubstr("/Loop : error: could not read from folder (Too many levels of symbolic links)"),
              HasSubstr("/" + tooLong + " : error: could not read from folder (File name too long)"),
              HasSubstr("warning: folder " + product.Path("Gone") + " for feature Gone does not exist"),
              HasSubstr("warning: folder " + product.Path("kit/Lost") + " for feature kit.Lost does not exist")));
}

TEST(LayerLookup, LayerNameThatNamesNoFolderBelowTheSourceFolderFailsTheRun)
{
    Product product;
    product.Write("Base/Trace.h", kBase);
    product.Write("Log/Trace.h", Says("log"));
    // Dots and slashes separate folders, so these names have an empty part, climb out of a folder
    // or, like the single dot, name the source folder itself. The 2 in the message is the line of
    // the name in the equation.
    for (const std::string name : {"..", ".", "Log.", ".Log", "Log..Net", "Log/", "../Log", "Log/.."}) {
        product.Write("Shop.equation", "Base\n" + name + "\n");
        const Outcome outcome = product.Compose();
        EXPECT_EQ(outcome.exitCode, 1) << name;
        EXPECT_THAT(outcome.output, HasSubstr("/Shop.equation(2) : error: the layer name " + name +
                                              " names no folder below the source folder"));
    }
    // An alias stands in front of the imported names, so it follows the same rule; . alone is no alias.
    product.Write("kit.equation", "Log\n");
    for (const std::string alias : {"..", "x.", ".x", "x/.."}) {
        product.Write("Shop.equation", "Base\nimport kit as " + alias + "\n");
        const Outcome outcome = product.Compose();
        EXPECT_EQ(outcome.exitCode, 1) << alias;
        EXPECT_THAT(outcome.output, HasSubstr("/Shop.equation(2) : error: the alias " + alias +
                                              " of the import of kit names no folder below the source folder"));
    }
    // A . between slashes stands for the folder, as in a path, so ./Log is the layer Log, with its derivatives.
    product.Write("Net/Trace.h", Says("net"));
    product.Write("Both/Trace.h", Says("both"));
    product.Write("Log/Net.link", "../Both");
    // Whichever of the two layers is written with ./ in front, the derivative is found and keeps
    // the name Log/Net.
    for (const char* equation : {"Base\n./Log\nNet\n", "Base\nLog\n./Net\n", "Base\n././Log\n./Net\n"}) {
        product.Write("Shop.equation", equation);
        EXPECT_EQ(product.Run(kPrint), "base log net both") << equation;
        EXPECT_THAT(product.Compose().output, AllOf(HasSubstr("layer Log/Net:"), Not(HasSubstr("warning"))));
    }
}

TEST(LayerLookup, SourceFolderComesBeforeItsLinksAndTheInstallation)
{
    Product product;
    // The places that must not be chosen hold #error, the others a word of their own. veskit.own
    // comes from src and not from home/src/own, env.gcc through src/env.lnk and not from home/env,
    // and other.x, which lies only below home, counts as missing.
    product.Write("src/veskit/own/Trace.h", kBase);
    product.Write("home/src/own/Trace.h", "#error");
    product.Write("home/src/a/b/Trace.h", Says("kit"));
    product.Write("home/MetaLevelProgram/m/Trace.h", Says("meta"));
    product.Write("home/env/gcc/Trace.h", "#error");
    product.Write("elsewhere/gcc/Trace.h", Says("linked"));
    product.Link("src/env.lnk", "../elsewhere");
    product.Write("home/other/x/Trace.h", "#error");
    product.Write("src/Shop.equation", "veskit.own\nveskit.a.b\nMetaLevelProgram.m\nenv.gcc\nother.x\nveskit.env.gcc");

    // The slashes behind home must not show in the message, which names home/src/a/b. Neither the
    // missing other.x nor the refused veskit.env.gcc changes the exit code.
    const Outcome outcome = product.Shell("VESK_HOME=home// vesk -o=out src/Shop.equation");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output, AllOf(HasSubstr("vesk : info: using folder 'home/src/a/b' for feature 'veskit/a/b'\n"),
                                      HasSubstr("vesk : error: 'env' should not follow 'veskit' in veskit/env/gcc\n"),
                                      HasSubstr("src/other/x for feature other.x does not exist\n")));
    EXPECT_EQ(product.Compile(kPrint).output, "");
    EXPECT_EQ(product.Shell("./product").output, "base kit meta linked");
    product.Write("src/Shop.equation", "./veskit.own\n./veskit.a.b\n./MetaLevelProgram.m\n./env.gcc");
    EXPECT_EQ(product.Shell("VESK_HOME=home vesk -o=out src/Shop.equation").exitCode, 0);
    EXPECT_EQ(product.Compile(kPrint).output, "");
    EXPECT_EQ(product.Shell("./product").output, "base kit meta linked") << "./ in front names the same layers";

    // A library layer that is not there says where it was looked for.
    product.Write("src/Shop.equation", "veskit.own\nveskit.extra");
    EXPECT_THAT(product.Shell("VESK_HOME=home vesk -o=out src/Shop.equation").output,
                HasSubstr("warning: layer veskit.extra is looked for below VESK_HOME, in 'home/src/extra', which does "
                          "not exist\n"));
    EXPECT_THAT(product.Shell("unset VESK_HOME; vesk -o=out src/Shop.equation").output,
                HasSubstr("warning: layer veskit.extra is looked for below VESK_HOME, which is not set\n"));

    // A link that leads nowhere is the reason that its layer is missing.
    product.Write("src/Shop.equation", "veskit.own\nenv.gcc");
    product.Shell("mv elsewhere moved");
    EXPECT_THAT(product.Shell("VESK_HOME=home vesk -o=out src/Shop.equation").output,
                HasSubstr(product.Path("src/env.lnk") + " : warning: cannot resolve link\n"));
}

TEST(LayerEquations, FolderThatTheJoinedEquationWouldBringInIsRefusedUntouched)
{
    Product product;
    product.Layer("Gui").Module("Trace", Says("gui")).File("widgets.equation", "Toolkit");
    product.Write("widgets/Toolkit/Trace.h", kBase);
    product.Write("widgets/widgets.equation", "# mine\nToolkit\n");
    // A run leaves such a log in its output folder, so widgets looks like the output of an earlier
    // run, and the refusal has to come from the layer folder in it.
    product.Write("widgets/vesk.log.xml", "<log>\n</log>\n");
    const Outcome outcome = product.Shell("vesk -eq -o=widgets Shop.equation");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output,
                HasSubstr("/widgets', which a rebuild would empty: it is or contains the layer folder"));
    // The joined equation would bear the same name in the output folder, so the refusal must come
    // before it is written.
    EXPECT_EQ(product.Read("widgets/widgets.equation"), "# mine\nToolkit\n");
}

TEST(LayerEquations, ComposedEquationsAreImportedAtTheFront)
{
    Product product;
    product.Layer("A").Module("Trace", Says("a")).File("my lib.equation", "Core");
    product.Layer("B").File("my lib.equation", "Extra").File("Extra.link", "../Both");
    product.Write("my lib/Core/Trace.h", kBase);
    product.Write("my lib/Extra/Trace.h", Says("extra"));
    product.Write("Both/Trace.h", Says("both"));

    // The two files are joined to one equation with Core and Extra, whose layers come before A and
    // B. B/Extra.link finds the imported layer by its short name, and its word stands last, as B
    // is the later of the two.
    EXPECT_EQ(product.Run(kPrint, "-eq"), "base extra a both");
    EXPECT_EQ(product.Read("out/my lib.equation"), "Core\nExtra\n");
    EXPECT_THAT(product.Compose("-eq").output, HasSubstr("\n0 files"));

    // Without a folder of its name, the file's layers lie in the source folder.
    ASSERT_EQ(product.Shell("mv my\\ lib/* . && rmdir my\\ lib && mv Shop.equation myequation.equation").exitCode, 0);
    EXPECT_THAT(product.Shell("vesk -eq myequation.equation").output, HasSubstr("layer Core: 1 LoC\nlayer Extra:"));
    // Without -o the output goes to a folder named after the equation.
    EXPECT_TRUE(product.Has(".output.myequation/Trace.h"));
}

TEST(LayerEquations, EqOnlyComposesAndStops)
{
    Product product;
    product.Layer("A").Module("Broken", "class Broken {").File("sub.equation", "import nowhere\n");

    // The module is incomplete and the import leads nowhere, but this option ends the run before
    // either matters.
    const Outcome composed = product.Compose("-eqonly");
    EXPECT_EQ(composed.exitCode, 0);
    EXPECT_EQ(composed.output, "appending file A/sub.equation\n");
    EXPECT_EQ(product.Read("out/sub.equation"), "import nowhere\n");

    const Outcome imported = product.Compose("-eq");
    // The import is looked up beside the joined file in out, and the message names that file
    // instead of A/sub.equation.
    EXPECT_EQ(imported.exitCode, 1);
    EXPECT_THAT(imported.output,
                HasSubstr("out/sub.equation(1) : error: failed to load equation file '" +
                          product.Path("out/nowhere.equation") + "': it does not exist\nencountered errors\n"));

    // The files and the record of an earlier product go, as after any run that builds everything anew.
    Product earlier;
    earlier.Layer("A").Module("Trace", "class Trace {};").File("sub.equation", "A\n").File("main.cpp", "int main() {}");
    ASSERT_EQ(earlier.Compose().exitCode, 0);
    ASSERT_TRUE(earlier.Has("out/Trace.h"));
    EXPECT_EQ(earlier.Compose("-eqonly").exitCode, 0);
    // -A lists hidden files as well, so this also shows that .vesk.record is gone and no later run
    // can take the removed files for up to date.
    EXPECT_EQ(earlier.Shell("ls -A out").output, "sub.equation\nvesk.log.xml\n");
}

} // namespace
