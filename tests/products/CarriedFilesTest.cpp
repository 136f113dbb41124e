/*
 * Composes small layered products and checks what happens to the files that vesk carries along
 * beside the modules it composes. Each test writes layers into a temporary Product, starts vesk
 * through Compose, Run or Shell, and then looks at the exit code, the messages and the files under
 * out. Texts and plain C++ sources of one name are joined in the order of the layers, while of
 * binary files the last layer's copy wins. A Product keeps its folder between calls, so a later
 * run in the same test meets the output of the earlier one.
 */
#include "tests/products/Product.h"

#include <gmock/gmock.h>

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using namespace std::string_literals;

namespace {

TEST(CarriedFiles, AppendedFilesPointBackAtTheirSources)
{
    struct Case {
        std::string name, withLines, withoutLines;
    };
    const Case cases[] = {
        {"util.CPP", "", "//"},
        {"util.hpp", "", "//"},
        {"app.rc", "//", "//"},
        {"rules.mk", "# src: ", "# src: //"},
    };
    Product product;
    for (const Case& file : cases) {
        // The first part ends without a line break and the second with one. The header brings its
        // own leading break, so the directive starts a line in both cases.
        product.Layer("A").File(file.name, "one");
        product.Layer("B").File(file.name, "two\n");
    }
    // The s suffix keeps the zero byte, at which a plain literal would end as a string.
    product.Layer("A").File("notes.txt", "a\0b"s).File("README.md", "ignored").File("Vec.inl", "inline int f();");
    product.Layer("B").File("notes.txt", "c");
    // The name that the output of notes.txt is first written under, unless it is taken, as here by a file written
    // before.
    product.Layer("A").File(".vesk-new.notes.txt", "kept");

    for (const bool noLine : {false, true}) {
        EXPECT_THAT(product.Compose(noLine ? "-noline" : "").output, HasSubstr("appending file B/notes.txt\n"));
        for (const Case& file : cases) {
            const std::string header = "\n" + (noLine ? file.withoutLines : file.withLines) + "#line 1 \"";
            std::string appended = header + product.Path("A/" + file.name) + "\"\none";
            appended += header + product.Path("B/" + file.name) + "\"\ntwo\n";
            EXPECT_EQ(product.Read("out/" + file.name), appended);
        }
        // A plain text gets no header and no line break between its parts, and its zero byte
        // survives.
        EXPECT_EQ(product.Read("out/notes.txt"), "a\0bc"s);
        EXPECT_EQ(product.Read("out/.vesk-new.notes.txt"), "kept");
        EXPECT_FALSE(product.Has("out/README.md"));
    }
    // A C++ file of another extension is left out too, but not unnoticed, as the product would lack its code.
    const std::string output = product.Compose().output;
    EXPECT_THAT(output, HasSubstr("A/Vec.inl : warning: ignoring a C or C++ file of an extension that vesk neither "
                                  "composes nor appends"));
    EXPECT_THAT(output, Not(HasSubstr("README.md")));
}

TEST(CarriedFiles, PlainSourcesAreJoinedButNeverReplaceAComposedClass)
{
    Product product;
    // The comment in tax.h holds the words "refines class" and must not be taken for a refinement.
    // That file also ends in a line comment without a break, which would swallow the next part if
    // that were joined directly. Loud calls super without refining anything, so it makes sense
    // only as a mixin.
    product.Layer("Base")
        .Module("Cart", "class Cart { public: int Sum(); };\nint Cart::Sum() { return 1; }")
        .File("tax.h", "int Rate(); /* no class that \"refines class\" a layer below */ // no line break")
        .File("tax.cpp", "int Rate() { return 20; }")
        .Module("Loud", "class Loud { public: int Sum() { return super::Sum() + 1000; } };")
        .Module("Till", "class Till : mixin Loud, mixin Cart {};")
        .Module("Note", "refines class Note { public: int Size() const { return 2 * super::Size(); } };")
        .File("fee.h", "int Fee2();")
        .File("fee.cpp", "int Fee2() { return 600000; }");
    // The plain Cart files hold "#error", so the product could not be compiled if either were
    // appended. tax.h starts with a byte order mark, which would land in the middle of the joined
    // file if it were copied along.
    product.Layer("More")
        .File("Note.h", "class Note { public: int Size() const; };")
        .File("Note.cpp", "#include \"Note.h\"\nint Note::Size() const { return 50000; }")
        .Module("fee", "int Fee3(); // a module without a class, which makes only a header")
        .File("Loud.cpp", "int Volume() { return 4000; }") // no class Loud is written
        .File("Cart.h", "#error")
        .File("Cart.cpp", "#error")
        .File("tax.h", "\xEF\xBB\xBFint Fee();")
        .File("tax.cpp", "int Fee() { return 300; }");

    // A class whose first module is a refinement is not written, so the plain files of its name are appended.
    EXPECT_THAT(product.Compose().output,
                AllOf(HasSubstr("skip append file Cart.h\n"), HasSubstr("skip append file Cart.cpp\n"),
                      HasSubstr("More/Cart.cpp : warning: not appended: the composed class Cart is written under "
                                "this name"),
                      HasSubstr("Base/Note.h : warning: first module in hierarchy is refinement"),
                      Not(HasSubstr("skip append file Note"))));
    // Every source adds a digit of its own: 1 from Cart, 20 from Rate, 300 from Fee, 4000 from
    // Volume, 50000 from Note and 600000 from Fee2, so a part that is lost or taken twice changes
    // the sum. Till stacks Loud on Cart, which gives 1 + 1000.
    for (int run = 0; run < 2; ++run) // the second has nothing to compose
        EXPECT_EQ(product.Run(R"(int Volume(), Fee2();
            printf("%d %d", Cart().Sum() + Rate() + Fee() + Volume() + Note().Size() + Fee2(), Till().Sum());)"),
                  "654321 1001");
}

TEST(CarriedFiles, RefinementInAnAppendedFileFailsTheRun)
{
    for (const char* name : {"X.hpp", "x.cc"}) {
        // Each name gets a product of its own, so that the error found can come only from that
        // file.
        Product product;
        product.Layer("Base").Module("X", "class X { public: int f() { return 1; } };");
        product.Layer("More").File(name, "refines class X { public: int f() { return super::f() + 1; } };");
        const Outcome outcome = product.Compose();
        EXPECT_EQ(outcome.exitCode, 1) << name;
        EXPECT_THAT(outcome.output, HasSubstr("More/"s + name +
                                              " : error: this file refines a class, but it is plain C++, which is "
                                              "appended and not composed: write the class in "));
    }
}

// Both layers carry the same text. Once joined, the first part defines the guard, so the
// preprocessor skips the second, whatever it declares.
TEST(CarriedFiles, GuardThatTwoLayersCarryIsReported)
{
    struct Part {
        const char* name;
        const char* text;
        const char* guard; // null for none that the part carries
    };
    const Part parts[] = {
        {"limits.hpp", "#ifndef LIMITS_HPP\n#define LIMITS_HPP\nint Limit();\n#endif", "LIMITS_HPP"},
        {"opt.hpp", "#if !defined(OPT_HPP) // options\n#define OPT_HPP\n#endif", "OPT_HPP"},
        {"spaced.hpp", "# if ! defined SPACED_HPP\n#define SPACED_HPP\n#endif", "SPACED_HPP"},
        {"once.hpp", "#pragma once\n#ifndef ONCE_HPP\n#define ONCE_HPP\n#endif", "ONCE_HPP"},
        {"other.hpp", "#ifndef OTHER_HPP\n#define OTHER_HPP_\n#endif", nullptr},
        {"either.hpp", "#if !defined(EITHER_HPP) || FORCE\n#define EITHER_HPP\n#endif", nullptr},
        {"macro.hpp", "#if !definedMACRO_HPP\n#define MACRO_HPP\n#endif", nullptr},
    };
    Product product;
    for (const char* layer : {"Base", "More"}) {
        // A module is composed and not joined, so its warning is worded differently and is checked
        // apart from the parts.
        product.Layer(layer).Module("config",
                                    "/* limits */\n#ifndef CONFIG_H\n# define CONFIG_H\nint Items();\n#endif");
        for (const Part& part : parts)
            product.Layer(layer).File(part.name, part.text);
    }
    const Outcome outcome = product.Compose();
    // A shared guard is only warned about and does not fail the run.
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output, HasSubstr("More/config.h : warning: the include guard CONFIG_H of this module is that "
                                          "of " +
                                          product.Path("Base/config.h")));
    for (const Part& part : parts) {
        const std::string warning = "More/"s + part.name + " : warning: the include guard ";
        if (part.guard)
            EXPECT_THAT(outcome.output,
                        HasSubstr(warning + part.guard + " of this file is that of " +
                                  product.Path("Base/"s + part.name) + ", and in the joined file it hides this part"));
        else
            EXPECT_THAT(outcome.output, Not(HasSubstr(warning))) << part.name;
    }
}

TEST(CarriedFiles, OnlyASourceThatIsAppendedMakesTheHeaderBesideItPlain)
{
    Product product;
    for (const char* name : {"Cart", "Item"}) {
        // Both modules are refined, so each V() has to give 1 + 10. Were a header taken for plain
        // C++, its "refines class" could not be composed.
        product.Layer("Base").Module(name, "class "s + name + " { public: int V() { return 1; } };");
        product.Layer("Top").Module(name,
                                    "refines class "s + name + " { public: int V() { return super::V() + 10; } };");
    }
    // Writing a file below it makes Cart.cpp a folder, although its name is that of a source.
    product.Write("Base/Cart.cpp/README", "a folder is another layer");
    product.Write("other.cpp", "#error");
    // The target is relative to the folder of the link. If the link were followed and its source
    // appended, the "#error" would stop the compiler.
    product.Link("Base/Item.cpp", "../other.cpp");
    EXPECT_EQ(product.Run(R"(printf("%d %d", Cart().V(), Item().V());)"), "11 11");
}

TEST(CarriedFiles, HeadersWhoseNamesMapAlikeGetGuardsOfTheirOwn)
{
    // The names form three pairs that differ only in characters a macro name cannot hold, or in
    // the underscore needed before a leading digit. With a shared guard, the header included
    // second would be empty and its function undeclared.
    Product product;
    product.Layer("Base")
        .Module("net_util", "class net_util { public: int Get() { return 1; } };")
        .Module("net-util", "inline int NetUtil() { return 20; }")
        .Module("a.b", "inline int AB() { return 300; }")
        .Module("a_b", "inline int A_B() { return 4000; }")
        .Module("2d", "inline int TwoD() { return 50000; }")
        .Module("_2d", "inline int UnderTwoD() { return 600000; }");
    // Each of the six headers fills one digit of the sum, from 1 up to 600000.
    EXPECT_EQ(product.Run(R"(printf("%d", net_util().Get() + NetUtil() + AB() + A_B() + TwoD() + UnderTwoD());)"),
              "654321");
    // A name that is already a valid identifier keeps its plain guard.
    EXPECT_THAT(product.Read("out/net_util.h"), HasSubstr("#ifndef net_util_h__included\n"));
}

TEST(CarriedFiles, BackslashThatEndsAPartJoinsNothingToIt)
{
    Product product;
    // A backslash before a line break joins the next line to the comment. With only one break
    // after it, the directive of the second part would become part of that comment.
    product.Layer("A").File("util.cpp", "int One(); // see below \\");
    product.Layer("B").File("util.cpp", "int Two();");
    EXPECT_EQ(product.Compose().exitCode, 0);
    // The additional empty line is what the backslash joins, so "#line" still starts a line.
    EXPECT_EQ(product.Read("out/util.cpp"), "\n#line 1 \"" + product.Path("A/util.cpp") +
                                                "\"\nint One(); // see below \\\n\n#line 1 \"" +
                                                product.Path("B/util.cpp") + "\"\nint Two();");
}

TEST(CarriedFiles, BackSlashIsACharacterOfAFileName)
{
    Product product;
    product.Layer("Base")
        .Module("Cart", "class Cart {};")
        .File("logo.ico", "new")
        .File("old\\logo.ico", "old")
        .File("v1\\util.cpp", "int Old();");
    EXPECT_EQ(product.Compose().exitCode, 0);
    EXPECT_EQ(product.Read("out/logo.ico"), "new");
    EXPECT_EQ(product.Read("out/old\\logo.ico"), "old");
    // Inside the quotes of a line directive a backslash is an escape, so the one in the file name
    // is doubled there.
    EXPECT_EQ(product.Read("out/v1\\util.cpp"),
              "\n#line 1 \"" + product.Path("Base/v1\\\\util.cpp") + "\"\nint Old();");
    // These would exist if the backslash had been read as a separator, or the folder part cut off.
    EXPECT_FALSE(product.Has("out/old") || product.Has("out/v1") || product.Has("out/util.cpp"));
}

TEST(CarriedFiles, CopiesAndAppendedFilesGoToTheFolderOfTheirLayer)
{
    Product product;
    product.AddEquationLine("veskit.runtime");
    product.Layer("Base").File("logo.ico", "old").File("port.txt", "base");
    // The zero byte and the carriage return show that the copy is made byte for byte. Skin comes
    // after Base, so its logo replaces the older one.
    product.Layer("Skin").File("logo.ico", "\0new\r\n"s);
    // Net is a dynamiclink layer, and with -linkdir its files go to out/Net. The capitals in the
    // extension must not keep the library from being copied.
    product.Layer("Net", "dynamiclink").File("socket.DLL", "code").File("port.txt", "net");

    const Outcome outcome = product.Compose("-linkdir");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("copy file logo.ico\n"));
    EXPECT_EQ(product.Read("out/logo.ico"), "\0new\r\n"s);
    EXPECT_EQ(product.Read("out/Net/socket.DLL"), "code");
    // Files are joined only within one output folder: the two port.txt stay apart here and become
    // "basenet" below.
    EXPECT_EQ(product.Read("out/port.txt"), "base");
    EXPECT_EQ(product.Read("out/Net/port.txt"), "net");

    // Without the option the unit's folder goes, as the full rebuild empties the output folder.
    EXPECT_EQ(product.Compose().exitCode, 0);
    EXPECT_EQ(product.Read("out/socket.DLL"), "code");
    EXPECT_EQ(product.Read("out/port.txt"), "basenet");
    EXPECT_FALSE(product.Has("out/Net"));
}

TEST(CarriedFiles, FileThatCannotBeReadFailsTheRun)
{
    // Each case pairs the command that makes an unreadable file with the message expected for it.
    // A pipe is no failed system call, so its message has no reason in brackets. Opening one for
    // reading would wait for a writer, which is why the run stands under a timeout.
    const std::pair<std::string, std::string> cases[] = {
        {"mkfifo Base/notes.txt", "Base/notes.txt : error: could not read from file\n"},
        {"touch Base/notes.txt && chmod 000 Base/notes.txt",
         "Base/notes.txt : error: could not read from file (Permission denied)\n"},
        {"mkfifo Base/logo.bmp", "Base/logo.bmp : error: could not copy file"},
        {"mkfifo Base/Cart.h", "Base/Cart.h : error: could not read from file\n"},
        {"touch Base/Cart.h && chmod 000 Base/Cart.h",
         "Base/Cart.h : error: could not read from file (Permission denied)\n"},
    };
    for (const auto& [make, message] : cases) {
        Product product;
        // Only makes the folder of the layer; the command of the case puts the file into it.
        product.Layer("Base");
        // root reads every file, so the run is made by nobody then
        const Outcome outcome = product.Shell(
            make + " && chmod 777 . && as=; if [ $(id -u) = 0 ]; then as='setpriv --reuid=65534 --regid=65534 "
                   "--clear-groups'; fi; timeout 60 $as vesk -o=out Shop");
        EXPECT_EQ(outcome.exitCode, 1) << make;
        EXPECT_THAT(outcome.output, HasSubstr(message));
        // The first and the last match are the same, so the failure is reported exactly once.
        EXPECT_EQ(outcome.output.find(" : error: "), outcome.output.rfind(" : error: ")) << outcome.output;
        EXPECT_THAT(outcome.output, Not(HasSubstr("fatal"))) << make;
    }
}

} // namespace
