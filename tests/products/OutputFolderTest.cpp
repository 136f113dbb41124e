/*
 * Runs the vesk command on small product trees and checks, by exit code, message and the files on
 * disk, which output folders a run refuses, which it takes over, and what a failed write leaves
 * behind. A test fills its own Product with layers, then calls vesk through Shell or Compose, with
 * paths relative to the product's folder. A filled folder is accepted on the strength of the
 * vesk.log.xml that an earlier run left in it, so several tests make one good run first and damage
 * the folder afterwards. The failures are real ones, made with permissions, links, locks and size
 * limits, so the tests need a POSIX shell and tools such as setpriv and flock.
 */
#include "tests/products/FolderSnapshot.h"
#include "tests/products/Product.h"

#include <gmock/gmock.h>

using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

// One tree serves all the cases, and each case must be refused for its own reason. The folders
// with inputs get a log too, so only what they hold can rule them out, while documents has no log
// at all.
TEST(OutputFolder, FolderWithTheUsersFilesIsRefusedUntouched)
{
    Product product;
    product.Write("src/group/Base/Cart.h", "class Cart {};");
    product.Write("src/Tax/Cart.h", "refines class Cart {};");
    product.Write("derived/Both/Cart.h", "refines class Cart {};");
    // Both the link file and the symbolic link lead from the layer Tax to derived/Both. That makes
    // derived a folder with layer inputs although it lies outside src, and -o=derived is refused
    // for it.
    product.Write("src/Tax/group.Base.link", "../../derived/Both");
    product.Link("src/Tax/group.Base", "../../derived/Both");
    // The import is relative to the equation file, so ../parts/tax leads from products to
    // parts/tax.equation, and parts must be refused like products. Later has no folder yet, but as
    // the equation names it, src/Later is already ruled out as an output folder.
    product.Write("products/Shop.equation", "group.Base\nimport ../parts/tax as .\nLater");
    product.Write("parts/tax.equation", "Tax");
    product.Write("documents/deep/letter.txt", "Dear");
    product.Write("thesis/draft.txt", "Abstract");
    product.Write("thesis/vesk.log.xml", ""); // no run leaves its log empty
    product.Link("shortcut", "src");
    // With no -o option the output goes to .output.Shop in the source folder. Here that is a link
    // to documents, so the case with the empty option must be refused for the files found behind
    // the link.
    product.Link("src/.output.Shop", "../documents");
    ASSERT_EQ(product.Shell("mkdir bin && cp $(command -v vesk) bin").exitCode, 0);
    // A log must not vouch for a folder that holds inputs.
    for (const char* folder : {".", "src", "src/group", "src/Tax", "derived", "products", "parts", "bin"})
        product.Write(std::string(folder) + "/vesk.log.xml", "<log>\n</log>\n");

    // The folder missing does not exist, so the system itself cannot follow missing/../shortcut.
    // The path has to be reduced to shortcut first and then followed to src.
    const std::pair<const char*, const char*> cases[] = {
        {"-o=.", "the source folder"},
        {"-o=shortcut/", "the source folder"},
        {"-o=missing/../shortcut", "the source folder"},
        {"-o=src/Tax", "the layer folder"},
        {"-o=src/group", "the layer folder"},
        {"-o=src/Later", "the layer folder"},
        {"-o=derived", "the layer folder"},
        {"-o=products", "the equation file"},
        {"-o=parts", "the equation file"},
        {"-o=bin", "the program"},
        {"-o=documents", "holds files but no vesk.log.xml"},
        {"-o=thesis", "holds files but no vesk.log.xml"},
        {"-eqonly -o=documents", "holds files but no vesk.log.xml"},
        {"", "holds files but no vesk.log.xml"},
    };
    const auto before = Snapshot(product);
    for (const auto& [option, reason] : cases) {
        SCOPED_TRACE(option);
        const Outcome outcome = product.Shell(std::string("bin/vesk -s=src ") + option + " products/Shop.equation");
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_THAT(outcome.output, AllOf(HasSubstr("error: refusing the output folder"), HasSubstr(reason)));
        // All cases share the one snapshot taken before the loop, so a run that changes the tree
        // ends the test here; the cases after it would start from a damaged tree.
        ASSERT_TRUE(Snapshot(product) == before);
    }

    // A link to the program, as an installation keeps in its bin folder, counts as the program.
    ASSERT_EQ(product.Shell("mkdir linked && ln -s ../bin/vesk linked/vesk").exitCode, 0);
    product.Write("linked/vesk.log.xml", "<log>\n</log>\n");
    const Outcome linked = product.Shell("linked/vesk -s=src -o=linked products/Shop.equation");
    EXPECT_EQ(linked.exitCode, 1);
    EXPECT_THAT(linked.output, HasSubstr("it is or contains the program 'linked/vesk'"));
    EXPECT_TRUE(product.Has("linked/vesk"));

    // The name src/Ta is the beginning of src/Tax, a layer folder, so comparing paths letter by
    // letter would refuse it. It holds only an empty folder and no files, so it needs no log
    // either.
    product.MakeFolder("src/Ta/empty");
    EXPECT_EQ(product.Shell("bin/vesk -s=src -o=src/Ta products/Shop.equation").exitCode, 0);
}

// A log that exists but cannot be read proves nothing about the folder, and the message has to say
// why. The named pipe has no writer, so a plain open for reading would wait forever instead of
// failing.
TEST(OutputFolder, FolderWhoseLogCannotBeReadIsRefusedWithTheReason)
{
    Product product;
    product.Layer("Base").Module("Cart", "class Cart {};");
    // What stands in the place of the log after the first run, and why it cannot be read.
    const std::pair<const char*, const char*> cases[] = {
        {"chmod 000 out/vesk.log.xml", "(Permission denied)"},
        {"rm out/vesk.log.xml && mkdir out/vesk.log.xml", "(it is a folder)"},
        {"rm out/vesk.log.xml && mkfifo out/vesk.log.xml", "(it is no plain file)"},
    };
    // Each case starts without out, makes one good run, spoils the log and runs again. For an
    // ordinary user the variable as stays empty and vesk runs directly. The exit code is saved
    // before the cleanup, because the shell would otherwise report that of rm. A failed
    // preparation could also end with 1, so the message is checked as well.
    for (const auto& [entry, reason] : cases) {
        // root reads every file, so the runs are made by nobody then
        const Outcome outcome = product.Shell(
            "chmod 777 . && as=; if [ $(id -u) = 0 ]; then as='setpriv --reuid=65534 --regid=65534 --clear-groups'; "
            "fi; rm -rf out && $as vesk -o=out Shop >/dev/null && " +
            std::string(entry) + " && $as vesk -o=out Shop; code=$?; rm -rf out; exit $code");
        EXPECT_EQ(outcome.exitCode, 1) << entry;
        EXPECT_THAT(outcome.output, HasSubstr("which a rebuild would empty: it holds files, and its vesk.log.xml "
                                              "cannot be read " +
                                              std::string(reason)))
            << entry;
    }
}

TEST(OutputFolder, PlaceOfTheLinkOfALinkFileIsRefused)
{
    Product product;
    product.Layer("Base").Module("Trace", "class Trace {};");
    // Net.link holds the text net, so the derivative layer lies in Log/net and the link to it is
    // to be made at Log/Net. The two paths differ only in case.
    product.Layer("Log").Module("Trace", "refines class Trace {};").File("Net.link", "net");
    product.Layer("Net").Module("Trace", "refines class Trace {};");
    product.Write("Log/net/Trace.h", "refines class Trace { int m_Kept; };");
    // A folder at Log/Net would take the place of the link, and Log/Net/deeper would need a folder
    // there too, so both are refused with the same path in the message.
    for (const char* folder : {"Log/Net", "Log/Net/deeper"}) {
        SCOPED_TRACE(folder);
        const Outcome outcome = product.Compose(std::string("-o=") + folder);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_THAT(outcome.output, HasSubstr("/Log/Net' to a derivative layer is to be made"));
        // The option -A lists names that begin with a dot as well, so a log or a temporary file
        // left by the refused run would show up here.
        EXPECT_EQ(product.Shell("ls -A Log/net").output, "Trace.h\n");
        EXPECT_EQ(product.Read("Log/net/Trace.h"), "refines class Trace { int m_Kept; };");
    }

    // Once made, the link leads to a folder that holds files, yet it is the link that rules the folder out.
    ASSERT_EQ(product.Compose().exitCode, 0);
    const Outcome throughLink = product.Compose("-o=Log/Net");
    EXPECT_EQ(throughLink.exitCode, 1);
    EXPECT_THAT(throughLink.output, HasSubstr("/Log/net' of a derivative layer, which the link"));
    EXPECT_EQ(product.Read("Log/net/Trace.h"), "refines class Trace { int m_Kept; };");
}

TEST(OutputFolder, FolderOfADerivativeLayerIsRefusedWhenTheProductLeavesItOut)
{
    Product product;
    product.Layer("Base").Module("Trace", "class Trace {};");
    product.Layer("Log").Module("Trace", "refines class Trace {};").File("Net.link", "net");
    product.Layer("Net").Module("Trace", "refines class Trace {};");
    product.MakeFolder("Log/net");            // its modules are yet to be written
    ASSERT_EQ(product.Compose().exitCode, 0); // makes the link Log/Net
    // The equation now lacks Net, but Net.link and the link made by the first run remain. Log/net
    // is empty, so neither the user's files nor a missing log could be the reason for the refusal:
    // the link file alone must be enough.
    product.Write("Shop.equation", "Base\nLog\n");
    const Outcome outcome = product.Compose("-o=Log/Net");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("/Log/net' of a derivative layer, which the link"));
    EXPECT_EQ(product.Shell("ls -A Log/net").output, "");
}

TEST(OutputFolder, FolderThatALinkNamesIsRefusedBeforeTheRunMakesIt)
{
    // The output folder itself, and the root folder, which holds every folder.
    for (const std::string target : {"../out", "/"})
        for (const char* link : {"file", "symbolic"}) {
            SCOPED_TRACE(target + " by a " + link + " link");
            Product product;
            product.Layer("Base").Module("Trace", "class Trace {};");
            product.Layer("Log").Module("Trace", "refines class Trace {};");
            product.Layer("Net").Module("Trace", "refines class Trace {};");
            // The conversion to std::string makes this a comparison of the text; two const char
            // pointers would be compared by address.
            if (link == std::string("file"))
                product.Write("Log/Net.link", target);
            else
                product.Shell("ln -s " + target + " Log/Net");
            // The refused run must not make the folder, or the second run would meet a different
            // state. Both runs therefore have to fail in the same way and leave no out behind.
            for (int run = 1; run <= 2; ++run) {
                const Outcome outcome = product.Compose();
                EXPECT_EQ(outcome.exitCode, 1) << run;
                // The message names the folder the link leads to. From Log, ../out is the
                // product's own out and is shown as a full path, while the root folder is shown as
                // it stands.
                EXPECT_THAT(outcome.output,
                            HasSubstr("which a rebuild would empty: it lies in the folder '" +
                                      (target == "/" ? target : product.Path("out")) + "' of a derivative layer"));
                EXPECT_FALSE(product.Has("out")) << run;
            }
        }
}

TEST(OutputFolder, DefaultFolderWithTheUsersFilesIsRefusedToo)
{
    Product product;
    product.Layer("Base").Module("Cart", "class Cart {};");
    product.Write(".output.Shop/mine.txt", "keep");
    const Outcome outcome = product.Shell("vesk Shop");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("holds files but no vesk.log.xml of an earlier run"));
    EXPECT_EQ(product.Read(".output.Shop/mine.txt"), "keep");

    // Without the user's file the folder is empty and needs no log. The second run finds the files
    // of the first and is accepted because of the log among them.
    std::filesystem::remove(product.Path(".output.Shop/mine.txt"));
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(product.Shell("vesk Shop").exitCode, 0) << run;
}

TEST(OutputFolder, NothingIsDeletedOrWrittenThroughALink)
{
    Product product;
    product.Layer("Base").Module("Cart", "class Cart {};").File("notes.txt", "notes");
    product.Write("mine/keep.txt", "mine");
    ASSERT_EQ(product.Compose().exitCode, 0);

    // Cart.h becomes a symbolic link to mine/keep.txt, and notes.txt a second hard link to the
    // same file. Writing into either one in place would change keep.txt, so the run has to put a
    // new file under the name.
    ASSERT_EQ(product.Shell("cd out && ln -sf ../mine/keep.txt Cart.h && ln -f ../mine/keep.txt notes.txt").exitCode,
              0);
    EXPECT_EQ(product.Compose().exitCode, 0);
    EXPECT_THAT(product.Read("out/Cart.h"), HasSubstr("class Cart"));
    EXPECT_EQ(product.Read("out/notes.txt"), "notes");

    product.Link("out/folder", "../mine");
    product.Write("out/sub/Cart.o", "");
    // The first runs had no -noline, and the changed option leads to a full rebuild, which empties
    // the folder. It must remove out/sub/Cart.o but must not go through out/folder and delete what
    // is in mine.
    EXPECT_THAT(product.Compose("-noline").output, HasSubstr("rebuilding complete sources"));
    EXPECT_FALSE(product.Has("out/sub/Cart.o"));
    EXPECT_EQ(product.Read("mine/keep.txt"), "mine");

    // No run leaves its log as a link, so the folder might be anybody's.
    product.Write("out/sub/Cart.o", "");
    ASSERT_EQ(product.Shell("ln -sf ../mine/keep.txt out/vesk.log.xml").exitCode, 0);
    EXPECT_THAT(product.Compose().output, HasSubstr("holds files but no vesk.log.xml of an earlier run"));
    EXPECT_TRUE(product.Has("out/sub/Cart.o"));
    EXPECT_EQ(product.Read("mine/keep.txt"), "mine");
}

TEST(OutputFolder, LinkWhereAFolderOfTheProductGoesIsReplacedByTheFolder)
{
    Product product;
    product.AddEquationLine("veskit.runtime");
    product.Layer("Base").Module("Shape", "class Shape { public: int Area() { return 1; } };");
    product.Layer("Net", "dynamiclink")
        .Module("Socket", "class Socket { public: int Port(); };\nint Socket::Port() { return 80; }")
        .Module("Shape", "refines class Shape { public: int Area() { return super::Area() + Socket().Port(); } };");
    // The log written by hand makes the run accept out, which no run has filled yet. The link
    // out/Net leads to the layer's own sources, so writing through it would overwrite Net/Socket.h
    // and add a Socket.cpp beside it.
    product.Write("out/vesk.log.xml", "<log>\n</log>\n");
    product.Link("out/Net", "../Net");
    const std::string layer = product.Read("Net/Socket.h");

    EXPECT_EQ(product.Compose("-linkdir").exitCode, 0);
    EXPECT_EQ(product.Read("Net/Socket.h"), layer);
    EXPECT_FALSE(product.Has("Net/Socket.cpp"));
    // symlink_status does not follow links, so this holds only for a real folder. Asking
    // is_directory about the path itself would also be true for a link to a folder.
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(product.Path("out/Net"))));
    EXPECT_THAT(product.Read("out/Net/Socket.cpp"), HasSubstr("Port"));
}

TEST(OutputFolder, FileThatCannotBeWrittenFailsEveryRun)
{
    Product product;
    product.AddEquationLine("veskit.runtime");
    product.Layer("Base").Module("Cart", "class Cart { Item item; };").Module("Item", "class Item {};");
    product.Layer("Base").File("notes.txt", "").File("logo.ico", "");
    product.Layer("Net", "dynamiclink").Module("Port", "class Port { public: int Number() { return 80; } };");
    ASSERT_EQ(product.Compose("-linkdir").exitCode, 0);

    // The entry that the user put where a file or folder of the product goes, and the one error of every run.
    const std::pair<std::string, const char*> cases[] = {
        {"out/Cart.h/", "could not open file (Is a directory)"},
        {"out/Cart.dep/", "could not open file (Is a directory)"},
        {"out/notes.txt/", "could not open file (Is a directory)"},
        {"out/logo.ico/", "could not open file (Is a directory)"},
        {"out/Net", "could not make folder (a file stands there)"},
    };
    for (const auto& [entry, error] : cases) {
        // A slash at the end marks an entry that is to be a folder. From "out/Cart.h/" come the
        // name out/Cart.h and the file out/Cart.h/mine.txt, while "out/Net" is kept as it is and
        // becomes a plain file where the product needs a folder.
        const std::string name = entry.back() == '/' ? entry.substr(0, entry.size() - 1) : entry;
        std::filesystem::remove_all(product.Path(name));
        product.Write(entry.back() == '/' ? name + "/mine.txt" : name, "mine");
        // A failed run must not count the file as written. If it did, the next run would find
        // nothing to do and end with 0 while the file is still missing.
        for (int run = 0; run < 3; ++run) {
            const Outcome outcome = product.Compose("-linkdir");
            EXPECT_EQ(outcome.exitCode, 1) << name;
            EXPECT_THAT(outcome.output, HasSubstr(name + " : error: " + error)) << name;
            // The first and the last "error:" are at the same position, so there is exactly one.
            // The check before this one rules out that there is none, in which case both searches
            // would give npos and be equal too.
            EXPECT_EQ(outcome.output.find("error:"), outcome.output.rfind("error:")) << outcome.output;
        }
        EXPECT_TRUE(product.Has(entry.back() == '/' ? name + "/mine.txt" : name)) << "the user's entry is kept";
        // With the obstacle gone, the same command must succeed without any other repair.
        std::filesystem::remove_all(product.Path(name));
        EXPECT_EQ(product.Compose("-linkdir").exitCode, 0) << name;
    }
}

// Mode 555 lets the folder be listed but nothing in it be removed, so the error names the file.
// Mode 311 forbids listing, so the error names the folder. In the third case each tree is 700
// times "dd/", which is 2100 characters; one inside the other they pass 4200, beyond the 4096 that
// Linux takes for a path.
TEST(OutputFolder, OldFileThatCannotBeRemovedFailsTheFullRebuild)
{
    Product product;
    product.Layer("Base").Module("Cart", "class Cart {};");
    // What is left in the folder after the first run, and the error of the full rebuild.
    const std::pair<const char*, const char*> cases[] = {
        {"mkdir out/old && touch out/old/Gone.h && chmod 555 out/old",
         "out/old/Gone.h : error: could not remove file (Permission denied)"},
        {"mkdir out/old && touch out/old/Gone.h && chmod 311 out/old",
         "out/old : error: could not remove files in folder (Permission denied)"},
        // Two trees in one, so that every command stays within the length of a path.
        {"t=$(printf 'dd/%.0s' $(seq 700)) && mkdir -p out/$t x/$t && touch x/$t/stale.cpp && mv x out/$t",
         "/dd : error: could not remove files in folder (File name too long)"},
    };
    // The first run has no -noline, so adding it to the second forces the full rebuild that has to
    // remove the leftover. Afterwards out/old gets its rights back so that rm can empty it; -f
    // keeps chmod quiet in the case that has no such folder.
    for (const auto& [leftover, error] : cases) {
        // root removes every file, so the runs are made by nobody then
        const Outcome outcome = product.Shell(
            "chmod 777 . && as=; if [ $(id -u) = 0 ]; then as='setpriv --reuid=65534 --regid=65534 --clear-groups'; "
            "fi; rm -rf out && $as vesk -o=out Shop >/dev/null && " +
            std::string(leftover) +
            " && $as vesk -noline -o=out Shop; code=$?; chmod -f 755 out/old; rm -rf out; exit $code");
        EXPECT_EQ(outcome.exitCode, 1) << leftover;
        EXPECT_THAT(outcome.output, HasSubstr(error)) << leftover;
    }
}

TEST(OutputFolder, FileOfTheLongestNameThatTheSystemTakesIsWritten)
{
    Product product;
    // Name.cpp is 246 characters, and the name it is written under first would be ten more; the compiler's own
    // temporary file, named after the class too, still fits.
    const std::string name = "C" + std::string(241, 'x');
    // The usual first name puts ".vesk-new." in front, which makes 256 characters, one more than
    // the 255 that common Linux file systems allow. Get is defined outside its class so that there
    // is a .cpp file to write.
    product.Layer("Base").Module(name,
                                 "class " + name + " { public: int Get(); };\nint " + name + "::Get() { return 7; }");
    EXPECT_EQ(product.Run("printf(\"%d\", " + name + "().Get());"), "7");
    EXPECT_TRUE(product.Has("out/" + name + ".cpp"));
}

TEST(OutputFolder, FolderThatCannotBeMadeIsReportedWithTheReason)
{
    // Mode 555 still lets the run enter and list locked, so what fails is making out inside it.
    // The option is a relative path, but the message must show the full one.
    Product product;
    product.Layer("Base").Module("Cart", "class Cart {};");
    // root writes into every folder, so the run is made by nobody then
    const Outcome outcome =
        product.Shell("chmod 777 . && mkdir locked && chmod 555 locked && as=; if [ $(id -u) = 0 ]; then as='setpriv "
                      "--reuid=65534 --regid=65534 --clear-groups'; fi; $as vesk -o=locked/out Shop");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("error: cannot make or enter the output folder '" +
                                          product.Path("locked/out") + "' (Permission denied)\n"));
}

/// The limit of `ulimit -f` stands for a full disk; vesk does not let its signal end the run, ignored or not.
TEST(OutputFolder, RunCutShortByAFullDiskIsMadeGoodByTheNext)
{
    Product product;
    product.Layer("Base").Module("Cart", "class Cart {};");
    for (const std::string trap : {"trap '' XFSZ", ":"}) {
        ASSERT_EQ(product.Compose().exitCode, 0);
        // The name differs in each round, last12 for the trap text of 12 characters and last1 for
        // the colon, so the header differs from the one already in out and has to be written
        // again. The 20000 characters of comment take it past the limit of 8 blocks, whether a
        // block has 512 or 1024 bytes.
        const std::string last = "last" + std::to_string(trap.size());
        product.Layer("Base").Module("Cart", "class Cart { /*" + std::string(20000, 'x') + "*/ int " + last + "; };");

        const std::string old = product.Read("out/Cart.h");
        const Outcome outcome = product.Shell(trap + "; ulimit -c 0; ulimit -f 8; vesk -o=out Shop");
        EXPECT_EQ(outcome.exitCode, 1) << trap;
        EXPECT_THAT(outcome.output, HasSubstr("Cart.h : error: could not write to file (File too large)"));
        EXPECT_EQ(product.Read("out/Cart.h"), old); // a header cut short would break every file that includes it
        // The unfinished file must be gone as well, including one under a temporary name that
        // begins with a dot.
        EXPECT_EQ(product.Shell("ls -A out").output, "Cart.h\nvesk.log.xml\n");
        // The old header is whole, but it no longer matches the layer. The next run must notice
        // this and write the new one, although the failed run left a log.
        EXPECT_EQ(product.Compose().exitCode, 0);
        EXPECT_THAT(product.Read("out/Cart.h"), HasSubstr(last));
    }
}

TEST(OutputFolder, NewFileThatCannotBeWrittenInFullIsNotLeft)
{
    Product product;
    product.Layer("Base").Module("Cart", "class Cart { /*" + std::string(20000, 'x') + "*/ };");
    // Unlike in the test before, there is no older header to keep, so after the failure only the
    // log, which is short enough for the limit, may be in the folder.
    const Outcome outcome = product.Shell("trap '' XFSZ; ulimit -f 8; vesk -o=out Shop");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("Cart.h : error: could not write to file (File too large)"));
    EXPECT_EQ(product.Shell("ls -A out").output, "vesk.log.xml\n");
}

TEST(OutputFolder, LogThatCannotBeWrittenInFullFailsTheRun)
{
    Product product;
    // Each module is far below the limit, but a hundred warnings take the log past it, so the log
    // is the file that fails.
    for (int i = 0; i < 100; ++i) // each draws a warning
        product.Layer("Base").Module("Part" + std::to_string(i), "refines class Part" + std::to_string(i) + " {};");
    const Outcome outcome = product.Shell("trap '' XFSZ; ulimit -f 8; vesk -o=out Shop");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("out/vesk.log.xml : error: could not write to file (File too large)"));
}

TEST(OutputFolder, LogThatCannotBeOpenedFailsTheRun)
{
    // Mode 555 on out forbids new entries but not writing to the log that is already there. The
    // expected error thus shows that the log is written as a new file first. The exit code is
    // saved before the rights are restored, because chmod would replace it.
    Product product;
    product.Layer("Base").Module("Cart", "class Cart {};");
    // A run with nothing to do writes only its log; root writes into every folder, so the runs are made by nobody.
    const Outcome outcome = product.Shell(
        "chmod 777 . && as=; if [ $(id -u) = 0 ]; then as='setpriv --reuid=65534 --regid=65534 --clear-groups'; fi; "
        "$as vesk -o=out Shop >/dev/null && chmod 555 out && $as vesk -o=out Shop; code=$?; chmod 755 out; exit $code");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("out/vesk.log.xml : error: could not open file (Permission denied)"));
}

TEST(OutputFolder, ARunThatEndsEarlyLeavesALogThatVouchesForTheFolder)
{
    Product product;
    product.Layer("Base").Module("Cart", "class Cart {};");
    // The good run leaves a complete log. The parentheses below confine the trap and the limit to
    // the failing run, so the last run is free of them; the exit code is that of the last run,
    // while the output holds the messages of both.
    ASSERT_EQ(product.Compose().exitCode, 0);
    // Not even the log's head can be written, so the run fails; the next one still takes the folder.
    const Outcome outcome = product.Shell("(trap '' XFSZ; ulimit -f 0; vesk -o=out Shop); vesk -o=out Shop");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("could not write to file (File too large)"));
    EXPECT_THAT(product.Read("out/vesk.log.xml"), StartsWith("<log>"));
    // The log is written under this name first, and the failed attempt must not stay in the
    // folder.
    EXPECT_FALSE(product.Has("out/.vesk-new.vesk.log.xml"));
}

} // namespace

TEST(OutputFolder, RunsIntoOneFolderTakeTurns)
{
    Product product;
    product.Layer("Base").Module("Cart", "class Cart {};");
    ASSERT_EQ(product.Compose().exitCode, 0);
    // The background command holds the lock on the folder for one second, and the pause of 0.3
    // seconds gives it time to take it. vesk then finds the lock held, says so and goes on once it
    // is released. The braces are needed because the shell does not accept && directly after &.
    const Outcome outcome = product.Shell("{ flock out sleep 1 & } && sleep 0.3 && vesk -o=out Shop.equation");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output, HasSubstr("waiting for the other run of vesk in '" + product.Path("out") + "'..\n"));
}

TEST(OutputFolder, ARunJudgesTheFolderOnlyOnceTheOtherRunHasEnded)
{
    // An empty log does not vouch for a folder. A run that looked at it before it had the lock
    // would refuse out, because the log is empty for a second and is restored only just before the
    // lock is released.
    Product product;
    product.Layer("Base").Module("Cart", "class Cart {};");
    ASSERT_EQ(product.Compose().exitCode, 0);
    // The other run has begun its log anew and not yet written it.
    const Outcome outcome =
        product.Shell("cp out/vesk.log.xml log && "
                      "{ flock out sh -c ': > out/vesk.log.xml; sleep 1; cp log out/vesk.log.xml' & } "
                      "&& sleep 0.3 && vesk -o=out Shop.equation");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("waiting for the other run"));
}
