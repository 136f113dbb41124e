/*
 * Starts vesk from a shell, as a user would, and checks its exit code, its messages and the files
 * it leaves. A test writes sources and an equation into a temporary Product, then calls Shell
 * where the command line itself matters and Compose where it does not. Most tables pair an input
 * with a piece of the expected message. Runs on one Product share its folder, so the order of
 * calls counts where a test looks at a log or at leftovers. Some tests also compile the output and
 * let the program's exit code carry the result.
 */
#include "scanner/Arena.h"
#include "tests/products/Product.h"

#include <gmock/gmock.h>

#include <random>

using testing::AllOf;
using testing::ContainsRegex;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using namespace std::string_literals;

namespace {

TEST(CommandLine, NoArgumentsPrintTheUsage)
{
    // The shell puts in the full path of the program, yet the usage must still call it plain vesk.
    const Outcome outcome = Product().Shell("$(command -v vesk)");
    EXPECT_EQ(outcome.exitCode, 1);
    // Date and time vary from build to build, so only their shape is matched. The dots also accept
    // a day padded with a blank.
    EXPECT_THAT(outcome.output, ContainsRegex(R"(^vesk - release \(... .. [0-9]{4} : ..:..:..\))"));
    EXPECT_THAT(outcome.output, EndsWith(R"()
usage: vesk [options] equation
Options (defaults as + / -):
  -linkdir            generate one directory for each link lib (-)
  -gpp                generate g++ output (+)
  -noline             do not create line directives (-)
  -eq                 compose equations (-)
  -eqonly             only compose equation files (-)
  -namespace          create namespace, defaults to equation (-)
  -s                  source directory (-)
  -o                  output directory (-)
)"));
}

TEST(CommandLine, BadArgumentsEndTheRunBeforeAnythingIsMade)
{
    // Some arguments appear twice, because the message has the random name of the temporary folder
    // in its middle: one row checks the text before it, the other the text behind it.
    const std::pair<const char*, const char*> cases[] = {
        {"-O=out Shop.equation", "unknown option: -O=out\nvesk - release"},
        {"Missing.equation", "error: failed to load equation file '/tmp/vesk-test-"},
        {"Missing.equation", "/Missing.equation': it does not exist\nencountered errors\n"},
        // the equation comes last, and an empty one is not the hidden file .equation
        {"Shop.equation -noline", "vesk : error: no equation was given: name its file last, after the options\n"
                                  "vesk - release"},
        {"-o=out ''", "vesk : error: no equation was given"},
        {"-s=nowhere Shop.equation", "error: cannot enter the source folder 'nowhere'\nencountered errors\n"},
        {"-o=Shop.equation/out Shop.equation", "/Shop.equation/out' (Not a directory)\nencountered errors\n"},
        {"-o=notes Shop.equation", "error: cannot make or enter the output folder '/tmp/vesk-test-"},
        {"-o=notes Shop.equation", "/notes' (a file stands there)\nencountered errors\n"},
        {"-o=loop Shop.equation", "/loop' (Too many levels of symbolic links)\nencountered errors\n"},
        {"-o=dangling Shop.equation", "/dangling' (a symbolic link that leads nowhere stands there)\n"},
        {"-namespace=1st Shop.equation", "the namespace '1st' is no C++ name\nvesk - release"},
        {"-namespace=shop::int Shop.equation", "the namespace 'shop::int' is no C++ name\n"},
        {"-namespace=shop:: Shop.equation", "the namespace 'shop::' is no C++ name\n"},
        {"-namespace=constexpr Shop.equation", "the namespace 'constexpr' is no C++ name\n"},
        {"-namespace=main::v2 Shop.equation", "the namespace 'main::v2' is taken: main is the program's function\n"},
        {"-namespace=std Shop.equation", "the namespace 'std' is taken: std is the standard library's\n"},
        {"-namespace=shop::std Shop.equation", "the namespace 'shop::std' is taken: std is the standard library's\n"},
    };
    // One product serves all cases, since none of them may change anything in its folder.
    Product product;
    product.Layer("Base").Module("Cart", "class Cart {};");
    product.Write("notes", "");
    // An empty equation name with the extension added would find this file and compose it.
    product.Write(".equation", "Base");
    // A link to itself can never be resolved, so the system answers with too many levels of links.
    product.Link("loop", "loop");
    product.Link("dangling", "nowhere/out");
    for (const auto& [arguments, message] : cases) {
        const Outcome outcome = product.Shell(std::string("vesk ") + arguments);
        EXPECT_EQ(outcome.exitCode, 1) << arguments;
        EXPECT_THAT(outcome.output, HasSubstr(message));
    }
    // The list holds just what was set up above: no output folder and no log, not even from the
    // cases that name -o=out.
    EXPECT_EQ(product.Shell("ls -A").output, ".equation\nBase\nShop.equation\ndangling\nloop\nnotes\n");
}

TEST(CommandLine, ArgumentsThatAreNotReadAreReported)
{
    Product product;
    product.Layer("Base").Module("Cart", "class Cart {};");
    // A value belongs to an option only through "=", so "shop" is a stray argument and -namespace
    // falls back to the name of the equation. The equation is the first argument after the last
    // option.
    const Outcome outcome = product.Shell("vesk -noline=1 -namespace shop -o=out Shop.equation Other.equation");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output,
                StartsWith("vesk : warning: ignoring the option '-noline=1', as the flag -noline takes no value\n"
                           "vesk : warning: ignoring the argument 'shop', which stands before the last option\n"
                           "vesk : warning: ignoring the argument 'Other.equation', as vesk takes one equation\n"));
    // The flag with a value was ignored as a whole, so line directives are still written.
    EXPECT_THAT(product.Read("out/Cart.h"), HasSubstr("#line"));
    EXPECT_THAT(product.Read("out/Cart.h"), HasSubstr("namespace Shop"));
    // The arguments are read before the output folder is in use, but their warnings must reach the
    // log in it as well.
    EXPECT_THAT(product.Read("out/vesk.log.xml"), HasSubstr("ignoring the argument 'Other.equation'"));
}

TEST(CommandLine, FirstRunReportsItsPhasesAndKeepsALog)
{
    Product product;
    // The text has four lines, and the refinement in Tax has three, which gives the 4, 3 and 7 LoC
    // of the report.
    product.Layer("Base").Module("Cart", "class Cart {\npublic:\n    int Sum() { return 1; }\n};\n");
    // Names a layer that has no folder. It is warned about and counted with 0 LoC, and the run
    // goes on.
    product.AddEquationLine("Gone");
    product.Layer("Tax").Module("Cart", "refines class Cart {\n    int Sum() { return super::Sum() + 1; }\n};\n");

    // Neither an extension nor -o is given: the equation file is still found, and the output goes
    // to a folder named after it.
    const Outcome outcome = product.Shell("vesk Shop");
    const std::string warning = "folder " + product.Path("Gone") + " for feature Gone does not exist";
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output, AllOf(StartsWith("vesk : warning: " + warning + R"(
equation changed after 0.. rebuilding complete sources
parsing..
Base/Cart (4 LOC)
Tax/Cart (3 LOC)
transforming..
layer Base: 4 LoC
layer Gone: 0 LoC
layer Tax: 3 LoC
*** total: 7 LoC
*** )"),
                                      EndsWith(" inlined)\n1 files (1 + 0 dependent)\n")));
    EXPECT_TRUE(product.Has(".output.Shop/Cart.h"));
    // The log keeps the warning but none of the progress lines.
    EXPECT_EQ(product.Read(".output.Shop/vesk.log.xml"),
              "<log>\n<MSG type=\"warning\" file=\"\" >" + warning + "</MSG>\n</log>\n");

    // Messages that cannot be written are no report.
    for (const char* command : {"vesk Shop > /dev/full", "vesk > /dev/full"}) {
        // Every write to /dev/full fails as on a full disk. The complaint has to go to standard
        // error, the only stream still captured here.
        const Outcome lost = product.Shell(command);
        EXPECT_EQ(lost.exitCode, 1) << command;
        EXPECT_EQ(lost.output, "vesk : error: could not write to standard output, so messages of this run are lost\n");
    }
}

TEST(CommandLine, BytesThatNoTextHoldsAreShownAsHexOnTheTerminalAndInTheLog)
{
    Product product;
    // A hex escape in a literal takes in all hex digits that follow it, so the letters behind
    // these bytes are chosen from outside a to f.
    product.Layer("Base").Module("Cart", "class Cart {};\n\x1B\x01\n").Module("No\x01te", "// a header\n");
    // 0x01 is a control character and 0xFF never occurs in UTF-8, so both are shown as hex. C3 A9
    // is a valid sequence and passes unchanged.
    product.AddEquationLine("G\x01o\xFFn\xC3\xA9");

    const Outcome outcome = product.Compose();
    // The doubled backslashes stand for the four visible characters of each escape, such as \x01,
    // not for the byte itself.
    const std::string warning =
        "folder " + product.Path("G\\x01o\\xFFn\xC3\xA9") + " for feature G\\x01o\\xFFn\xC3\xA9 does not exist";
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output, StartsWith("vesk : warning: " + warning + "\n"));
    EXPECT_THAT(outcome.output,
                AllOf(HasSubstr("\nBase/No\\x01te (0 LOC)\n"), HasSubstr("\nlayer G\\x01o\\xFFn\xC3\xA9: 0 LoC\n")));
    EXPECT_THAT(outcome.output, AllOf(HasSubstr("Cart.h(2) : warning: unhandled token: \\x1B\n"),
                                      HasSubstr("Cart.h(2) : warning: unhandled token: \\x01 (2 LOC)\n")));
    EXPECT_EQ(product.Read("out/vesk.log.xml"),
              "<log>\n<MSG type=\"warning\" file=\"\" >" + warning + "</MSG>\n</log>\n");

    // Replaces the header by one that cannot be parsed, to check that a parse error spells the
    // file name in the same way.
    product.Layer("Base").Module("No\x01te", "class Note {");
    EXPECT_THAT(product.Compose().output, HasSubstr("/Base/No\\x01te.h(1): file ends inside a class body\n"));
}

TEST(CommandLine, ParseErrorEndsTheRunWithoutOutput)
{
    Product product;
    // Good could be composed and a.txt copied, but one module that fails to parse holds back
    // everything.
    product.Layer("Base").Module("Good", "class Good {};").Module("Bad", "class Bad { void f() {").File("a.txt", "");
    const Outcome outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output,
                AllOf(HasSubstr("Bad.h : error: failed to parse file"), Not(HasSubstr("transforming"))));
    // Only the log is left, which is where the error can be read later.
    EXPECT_EQ(product.Shell("ls -A out").output, "vesk.log.xml\n");
}

// The line in a message is the one where the unclosed thing begins, not the end of the file where
// its lack is noticed. A stray directive is named at its own line. The text is always written as
// A.h.
TEST(CommandLine, TextThatNoCompilerTakesIsAParseError)
{
    const struct {
        std::string text;
        const char* error; // null: composed
    } cases[] = {
        {"class A {};\n/* not closed", "A.h(2) : error: file ends inside a comment"},
        {"/* not closed\nclass A {};", "A.h(1) : error: file ends inside a comment"},
        {"class A { const char* f() { return \"x; } };", "A.h(1) : error: string literal without its closing quote"},
        {"class A {\n  char c = 'x;\n};", "A.h(2) : error: character literal without its closing quote"},
        // it takes the rest of the file, branches and directives too
        {"class A {};\n#if 0\nconst char* k = R\"x(\nnever closed\n#endif",
         "A.h(3) : error: raw string literal without its closing delimiter"},
        {"class A {\n#if X\n  void f();\n};", "A.h(2) : error: #if without #endif"},
        {"#ifndef A_H\nclass A {};", "A.h(1) : error: #ifndef without #endif"},
        {"class A {};\n#else", "A.h(2) : error: #else without #if"},
        {"class A {};\n#if X\n#endif\n#endif", "A.h(4) : error: #endif without #if"},
        {"#if X\n#else\n#if Y\n#else\n#endif\n#else\n#endif\nclass A {};", "A.h(6) : error: #else after #else"},
        {"class A {};\n#ifdef X\n#else\n#elif Y\n#endif", "A.h(4) : error: #elif after #else"},
        {"#if 0\nIt's not built.\n#else\n#endif\nclass A { /* \"x */ };", nullptr},
        {"#ifdef NEVER\nIt's not built.\n#elif 0\nNor's this.\n#endif\nclass A {};", nullptr},
        {"#ifdef NEVER\n#error It's not built\n#elif 1\n#endif\nclass A {};\n// don't", nullptr},
        {"class A {\n  # /* spelt oddly */ if X\n  #/**/else\n  # endif\n};", nullptr},
        {"#pragma once\nclass A { char c = 'x; };", "A.h(2) : error: character literal without its closing quote"},
        // the parser stops first inside the class body, and the fault is still named where it stands
        {"class A {\n  void f();\n  /* not closed\n};", "A.h(3) : error: file ends inside a comment"},
        {"class A {\n  void f();\n#else\n};", "A.h(3) : error: #else without #if"},
        {"class A {\n  const char* f() { return R\"(x; }\n};",
         "A.h(2) : error: raw string literal without its closing delimiter"},
        {"", "A.h : error: the file is empty and holds no class"},
        // as a crash can leave a file: one error, not one for each byte
        {"class A {};\n"s + std::string(1 << 16, '\0'), "A.h(2) : error: zero byte outside comments and literals"},
        {"class A {\n  void f() {}\0\n};"s, "A.h(2) : error: zero byte outside comments and literals"},
        {"class A {};\n\0"s, "A.h(2) : warning: unhandled token: \\x00 (2 LOC)\n"},
        {"class A {};\n/* \0 */ const char* k = \"\0\";"s, nullptr},
        // cut off after the class
        {"class A {};\nnamespace n {\nint f() { return 1; }\n", "A.h(2): file ends inside a block"},
        {"class A {};\nextern \"C\" {\nint f(int x);\n", "A.h(2): file ends inside a block"},
        {"namespace n {\nclass A {};\n}\nnamespace m { namespace k {\n", "A.h(4): file ends inside a block"},
        {"class A {};\nint f(int x,\n", "A.h(2): file ends inside round brackets"},
        {"class A {};\nint k[3\n", "A.h(2): file ends inside square brackets"},
        {"#include <vector>\nclass A {};\nstd::vector<std::vector<int",
         "A.h(3): file ends inside a template argument list"},
        {"class A {};\nconst int n = 2;\nconst bool k = n < 3;", nullptr}, // a comparison
    };
    // Each text gets a product of its own, so nothing from an earlier case can supply a class or
    // an output.
    for (const auto& [text, error] : cases) {
        Product product;
        product.Layer("Base").Module("A", text);
        const Outcome outcome = product.Compose();
        if (!error) {
            EXPECT_EQ(outcome.exitCode, 0) << text << outcome.output;
            continue;
        }
        EXPECT_EQ(outcome.exitCode, 1) << text;
        // The run must stop before anything is transformed, and the text is printed on failure to
        // tell the cases apart.
        EXPECT_THAT(outcome.output, AllOf(HasSubstr(error), Not(HasSubstr("transforming")))) << text;
        // The case with 65536 zero bytes would far exceed this limit if each byte had its own
        // message.
        EXPECT_LT(outcome.output.size(), 4096U) << error;
    }
}

TEST(CommandLine, FoldersMayLieAnywhereAndHoldBlanks)
{
    Product product;
    // Blanks and quotes in folder names have to survive every step, from the option down to the
    // paths in the written files.
    product.Write("my \"src\"/Base/Cart.h", "class Cart { public: int Sum(); };\nint Cart::Sum() { return 3; }");
    // The program returns the sum as its exit code, so 3 proves that the output was found,
    // compiled and run. "shop 2" is no C++ name, so its blank becomes an underscore in the
    // namespace.
    product.Write("my \"src\"/Base/main.cpp", "#include \"Cart.h\"\nint main() { return shop_2::Cart().Sum(); }");
    product.Write("my equations/shop 2.equation", "Base");
    // The backslashes in -o and in the equation's path are read as slashes, so the sources are
    // compiled from the folder "my out" inside "new".
    const Outcome outcome =
        product.Shell(R"(vesk -namespace '-s=my "src"' '-o=new\my out/' 'my equations\shop 2' && )" VESK_COMPILER
                      " new/my\\ out/*.cpp && ./a.out");
    EXPECT_EQ(outcome.exitCode, 3) << outcome.output;

    // Named after the equation, but for the name of the program's function.
    product.Write("m/Base/Cart.h", "class Cart { public: int Sum() { return 5; } };");
    // A namespace called main would clash with the function, so the name taken from the equation
    // gets an underscore. The same name given by hand is refused instead.
    product.Write("m/Base/main.cpp", "#include \"Cart.h\"\nint main() { return main_::Cart().Sum(); }");
    product.Write("m/main.equation", "Base");
    const Outcome main = product.Shell("cd m && vesk -namespace -o=out main && " VESK_COMPILER " out/*.cpp && ./a.out");
    EXPECT_EQ(main.exitCode, 5) << main.output;

    // Only the paths that the user gives read a back-slash as a slash: here it is part of a folder's name.
    product.Write("a\\b/Base/Cart.h", "class Cart { public: int Sum() { return 4; } };");
    product.Write("a\\b/Base/main.cpp", "#include \"Cart.h\"\nint main() { return Cart().Sum(); }");
    product.Write("a\\b/Shop.equation", "Base");
    // The shell enters the folder whose name holds the backslash, so vesk meets it in its working
    // directory and not in an argument.
    const Outcome named = product.Shell(R"(cd 'a\b' && vesk -o=out Shop && )" VESK_COMPILER " out/*.cpp && ./a.out");
    EXPECT_EQ(named.exitCode, 4) << named.output;
    // A folder of this name would mean that the path had been split at the backslash.
    EXPECT_FALSE(product.Has("a"));
}

TEST(CommandLine, InstalledProgramFindsItsTemplatesAndItsLibrary)
{
    Product product;
    product.AddEquationLine("veskit.runtime");
    product.Layer("Base").Module("Cart", "class Cart { public: int Sum() { return 1; } };");
    // Tax is loaded at run time, so the product shows its effect only after it has been added.
    product.Layer("Tax", "dynamicload").Module("Cart", "refines class Cart { public: int Sum() { return 2; } };");

    // The installation is moved after it is made, so a path fixed at install time would lead
    // nowhere. The templates can then be found only through VESK_HOME, and the program through
    // PATH.
    const Outcome outcome =
        product.Shell("'" VESK_CMAKE "' --install '" VESK_FOLDER "' --prefix \"$PWD/first\" && mv first moved && "
                      "PATH=moved/bin VESK_HOME=moved/share/vesk vesk -o=out Shop");
    // The steps below compile this output, so going on without it would only add misleading
    // failures.
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    // An empty output means that the compiler had neither errors nor warnings.
    EXPECT_EQ(product.Compile("Shop shop; shop.Add(new Tax); return shop.New_Cart()->Sum();").output, "");
    // Base alone would return 1; the 2 comes from the refinement in the added layer.
    EXPECT_EQ(product.Shell("./product").exitCode, 2);
}

TEST(CommandLine, GarbageInEquationsAndLinkFilesGetsAnAnswer)
{
    // With a fixed seed the generator gives the same sequence everywhere, so a failing round can
    // be repeated.
    std::mt19937 random(7);
    const char* pieces[] = {"import ", "as ", "Base", "..", "/", "\\", ".", " ", "\n", "bindingunit ", "dynamiclink "};
    for (int round = 0; round < 30; ++round) {
        // The first round begins with a single word of 1048576 characters, to try very long names
        // as well.
        std::string garbage = round == 0 ? std::string(1 << 20, 'x') : "";
        // Seven in eight draws take a piece that means something to the reader, which leads deeper
        // into it than pure noise; the eighth is a random byte, zero included.
        for (int i = 0; i < 40; ++i)
            garbage += random() % 8 ? pieces[random() % std::size(pieces)] : std::string(1, char(random()));

        Product product;
        product.Write("src/Base/Cart.h", "class Cart {};");
        product.Write("src/Base/Base.link", garbage);
        product.Write("src/Shop.equation", "Base\n" + garbage);
        const Outcome outcome = product.Shell("vesk -linkdir -o=out src/Shop.equation");
        // Garbage may happen to be valid, so success is accepted. A failure has to give an error
        // message.
        EXPECT_TRUE(outcome.exitCode == 0 || outcome.output.find(" : error: ") != std::string::npos) << outcome.output;
        // A shell reports a program killed by a signal with a code above 128, so this catches
        // crashes.
        EXPECT_LE(outcome.exitCode, 1) << outcome.output;
        // The link file is an input and must be left alone, even if it makes no sense.
        EXPECT_EQ(product.Read("src/Base/Base.link"), garbage);
    }
}

TEST(CommandLine, EquationThatIsNoTextIsRefusedWithTheReason)
{
    Product product;
    product.Write("src/Base/Cart.h", "class Cart {};");
    product.Write("src/Nul.equation", "Ba\0se\n"s);
    product.Write("src/Empty.equation", "# nothing yet\n");
    // Writing a file below this name makes the equation itself a folder.
    product.Write("src/Folder.equation/Base.equation", "Base\n");
    product.Shell("mkfifo src/Pipe.equation");
    const std::pair<const char*, const char*> cases[] = {
        {"Nul", "it holds a zero byte"},
        {"Pipe", "it is no regular file"},
        {"Folder", "it is a folder"},
        {"Missing", "it does not exist"},
    };
    for (const auto& [name, reason] : cases) {
        // Opening a pipe that nobody writes to would block, so the time limit turns a hang into a
        // wrong exit code.
        const Outcome outcome = product.Shell("timeout 10 vesk -o=out src/"s + name + ".equation");
        EXPECT_EQ(outcome.exitCode, 1) << name;
        EXPECT_THAT(outcome.output, HasSubstr("vesk : error: failed to load equation file '" +
                                              product.Path("src/"s + name + ".equation") + "': " + reason + "\n"));
    }
    // A readable file without layers is a different matter: it is warned about, and the run
    // succeeds with an empty product.
    const Outcome empty = product.Shell("vesk -o=out src/Empty.equation");
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_THAT(empty.output,
                HasSubstr("Empty.equation : warning: the equation names no layer, so the product is empty"));
}

TEST(CommandLine, RunThatCannotReadItsEquationLeavesItsOwnLog)
{
    Product product;
    product.Write("Base/Cart.h", "class Cart {};");
    // The missing layer puts a warning into the log of the first run, which gives the second
    // something to replace.
    product.Write("Shop.equation", "Base\nGone");
    ASSERT_EQ(product.Compose().exitCode, 0);
    ASSERT_THAT(product.Read("out/vesk.log.xml"), HasSubstr("for feature Gone does not exist"));

    product.Write("Shop.equation", "Base\nimport nowhere");
    const std::string message =
        "failed to load equation file '" + product.Path("nowhere.equation") + "': it does not exist";
    const Outcome outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("Shop.equation(2) : error: " + message + "\n"));
    // The whole log is compared, so the warning about Gone from the run before must have
    // disappeared.
    EXPECT_EQ(product.Read("out/vesk.log.xml"), "<log>\n<MSG type=\"error\" file=\"" + product.Path("Shop.equation") +
                                                    "\" line=\"2\" >" + message + "</MSG>\n</log>\n");
}

} // namespace

TEST(CommandLine, RunningOutOfMemoryIsAnErrorNotACrash)
{
#ifdef VESK_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer cannot start under a limit of address space";
#endif
    Product product;
    std::string members;
    // Gives a class of about 5 MB of text, whose tokens and nodes need far more memory than the
    // limit below allows.
    for (int i = 0; i < 200000; ++i)
        members += "    int m" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
    product.Layer("Base").Module("Cart", "class Cart {\n" + members + "};\n");
    // The limit is in units of 1024 bytes, so about 146 MB. It holds for this shell and what it
    // starts, and leaves the test program itself alone.
    const Outcome outcome = product.Shell("ulimit -v 150000 && vesk -o=out Shop.equation");
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("vesk: out of memory"));
    EXPECT_EQ(product.Shell("ls -A out").output, "vesk.log.xml\n"); // no record: the next run builds anew
}
