/*
 * A ParseProject finds its own program file, reads its arguments, groups files into modules,
 * parses them and answers queries about the result. Each fixture test works in a temporary folder,
 * so relative paths and the files.txt written by a parse stay inside it. Init needs a program path
 * as its first argument, since the program's age is judged from that file. Queries are made after
 * Parse has returned, because during a parse they are refused.
 */
#include "parser/project/ParseProject.h"

#include "foundation/FileStat.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::StartsWith;
using testing::StrEq;
using testing::UnorderedElementsAre;

namespace {

/// A project in a working folder of its own. A test may change PATH.
class ParseProjectTest : public testing::Test {
protected:
    // PATH belongs to the whole process, so a change would otherwise reach later tests.
    ~ParseProjectTest() override { setenv("PATH", m_SearchPath, 1); }

    std::string WriteProgram(const std::string& name) const
    {
        std::string path = m_Folder.Write(name, "");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }

    /// What Init prints.
    std::string Init(std::vector<std::string> args)
    {
        std::vector<char*> argv(args.size());
        // The pointers lead into the strings of args, which is taken by value and so lives until
        // Init has returned.
        std::transform(args.begin(), args.end(), argv.begin(), [](std::string& arg) { return arg.data(); });
        testing::internal::CaptureStdout();
        EXPECT_TRUE(m_Project.Init(static_cast<int>(argv.size()), argv.data(), false));
        return testing::internal::GetCapturedStdout();
    }

    Str m_SearchPath = getenv("PATH");
    TempFolder m_Folder;
    // Declared after the folder it is built from, and therefore destroyed before it.
    WorkingFolder m_Working{m_Folder.Path()};
    ParseProject m_Project;
};

} // namespace

TEST_F(ParseProjectTest, OnlyAnExecutableFileIsTakenForTheProgram)
{
    for (const char* program : {"bin/tool", "later/tool", "bin/twin", "twin", "local", "opt/real"})
        WriteProgram(program);
    m_Folder.MakeFolder("tool");
    m_Folder.MakeFolder("first/twin");
    m_Folder.Write("first/tool", "not executable");
    m_Folder.Write("stray", "not executable");
    m_Folder.Link("bin/linked", "../opt/real");
    // "tool" skips first/tool, which is not executable, and takes bin/tool ahead of later/tool.
    // "twin" gives bin/twin although the working folder holds one too, so the empty entry does not
    // stand for that folder; it is tried only after PATH, as "local" shows. Links are resolved to
    // their target.
    setenv("PATH", (m_Folder.Path("first") + "::" + m_Folder.Path("bin") + ":later").c_str(), 1);

    const std::pair<std::string, const char*> cases[] = {
        {"tool", "bin/tool"}, {"twin", "bin/twin"},   {"./twin", "twin"},
        {"local", "local"},   {"linked", "opt/real"}, {m_Folder.Path("bin/linked"), "opt/real"},
        {"stray", nullptr},   {"./first", nullptr},   {"", nullptr},
    };
    for (const auto& [arg, program] : cases)
        EXPECT_EQ(GetAppPath(arg.c_str()).c_str(), program ? m_Folder.Path(program) : "") << arg;

    unsetenv("PATH");
    EXPECT_STREQ(GetAppPath("tool"), "");
}

TEST_F(ParseProjectTest, TheProgramCountsAsChangedUnlessItIsKnownToBeOlder)
{
    FileStat status;
    status.stat(WriteProgram("tool").c_str());

    EXPECT_EQ(Init({"./missing"}), "warning: unable to stat \n");
    // With no program found its age is unknown, so it counts as changed whatever the time.
    EXPECT_TRUE(m_Project.HasApplicationChangedSince(status.st_mtime + 1));

    EXPECT_EQ(Init({"./tool"}), "");
    // An equal time still counts as changed; only a later one does not.
    EXPECT_TRUE(m_Project.HasApplicationChangedSince(status.st_mtime));
    EXPECT_FALSE(m_Project.HasApplicationChangedSince(status.st_mtime + 1));
}

TEST_F(ParseProjectTest, EveryArgumentIsAParameter)
{
    const std::string tool = WriteProgram("tool");
    // "-I" takes the next argument as a path, and the last one, with nothing after it, is itself
    // taken as the path. "-Iglued" adds none. For the quoted argument the key is x, without the
    // quote, while the value keeps the whole text.
    EXPECT_EQ(Init({tool, "-Gpp", "-I", "inc", "-Iglued", "-D", "gpp", "\"x=1\"", "--o=out", "-I"}), "");
    const ParserConfig& config = m_Project.GetConfig();
    EXPECT_THAT(config.GetIncludePaths(), ElementsAre("inc", "-I"));
    EXPECT_STREQ(config.GetParams().Get("D"), "gpp");
    EXPECT_STREQ(config.GetParams().Get("x"), "\"x=1\"");
    EXPECT_STREQ(config.GetParams().Get("o"), "--o=out");

    EXPECT_EQ(Init({tool, "--GPP=1"}), "using gpp settings\n");
}

TEST_F(ParseProjectTest, FilesOfOneFolderAndStemShareAModule)
{
    m_Folder.MakeFolder("src");
    const Module* module = m_Project.AddFile("src/A.h");
    EXPECT_EQ(m_Project.AddFile("./src/A.cpp"), module);
    // The module is returned even for a file it does not take, but the file list below leaves that
    // file out.
    EXPECT_EQ(m_Project.AddFile("src/A.txt"), module);
    EXPECT_NE(m_Project.AddFile("other/A.h"), module);

    EXPECT_STREQ(module->GetDir(), "src");
    EXPECT_THAT(m_Project.GetFileList(), ElementsAre("src/A.h", "./src/A.cpp", "other/A.h"));
    EXPECT_TRUE(m_Project.HasModule(*module));
    // A copy is not a member: the project knows its modules by identity, not by content.
    EXPECT_FALSE(m_Project.HasModule(Module(*module)));
}

TEST_F(ParseProjectTest, ListingFilesNeverGoesThroughALink)
{
    for (const char* file : {"out/A.h", "out/unit/deep/B.h", "sources/Precious.h"})
        m_Folder.Write(file, "");
    m_Folder.Link("out/away", "../sources");
    // This link leads back to the folder above, so following it would list the same files over and
    // over.
    m_Folder.Link("out/unit/loop", "..");
    m_Folder.Link("out/dangling", "../sources/New.h");

    StringArray files;
    ParseProject::GetFiles("out", files);
    EXPECT_THAT(files,
                UnorderedElementsAre("out/A.h", "out/unit/deep/B.h", "out/away", "out/unit/loop", "out/dangling"));
}

TEST_F(ParseProjectTest, ParsesAllModulesAndAnswersQueries)
{
    m_Folder.Write("Kiln.h", "namespace pottery { class Kiln { void Fire(); void Cool() {} }; }");
    m_Folder.Write("Glaze.h", "class Glaze { void Mix(); };");
    m_Folder.Write("Glaze.cpp", "void Stir() {}");
    for (const char* file : {"Kiln.h", "Glaze.cpp", "Glaze.h"})
        m_Project.AddFile(file);

    testing::internal::CaptureStdout();
    m_Project.Parse();
    // Glaze.h comes before Glaze.cpp although it was added later, since a module's declaration
    // file goes first. The four functions are Fire, Cool, Mix and Stir, and the two with bodies
    // are Cool and Stir.
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                StartsWith("Kiln.h\nGlaze.h\nGlaze.cpp\n1 namespaces\n2 classes\n4(2) functions\n\nnamerequests: "));
    EXPECT_FALSE(m_Project.Error());
    // One record for each module, under its declaration file: 18 + 19 = 37 bytes.
    EXPECT_EQ(m_Folder.Read("files.txt").size(), 12 + strlen("Kiln.h") + 12 + strlen("Glaze.h"));

    Array<const char*> names;
    EXPECT_TRUE(m_Project.GetClasses("", names, false));
    EXPECT_THAT(names, ElementsAre(StrEq("Kiln"), StrEq("Glaze")));
    // The text may be any part of a class name, and the last argument makes case irrelevant. Each
    // call empties the array first, so the earlier names are gone.
    m_Project.GetClasses("kIL", names, false);
    EXPECT_THAT(names, ElementsAre());
    m_Project.GetClasses("kIL", names, true);
    EXPECT_THAT(names, ElementsAre(StrEq("Kiln")));
    EXPECT_TRUE(m_Project.GetAllNames("Fire", names));
    EXPECT_THAT(names, ElementsAre(StrEq("::pottery::Kiln::Fire")));
    EXPECT_FALSE(m_Project.GetAllNames("NoSuchName", names));
}

TEST_F(ParseProjectTest, NoModuleParsedIsAnError)
{
    // An empty file does not parse, which leaves the project with no parsed module.
    m_Project.AddFile(m_Folder.Write("Empty.h", "").c_str());
    m_Project.Parse();
    EXPECT_TRUE(m_Project.Error());
    EXPECT_FALSE(m_Folder.Has("files.txt"));
}

TEST(ParseProject, AParseDoesNotStartInsideAnother)
{
    struct Nesting : ParseProject {
        bool ParseFiles() override
        {
            ++runs;
            // The inner call returns true without reaching ParseFiles again; otherwise runs would
            // grow past the two outer calls.
            EXPECT_TRUE(Parse());
            Array<const char*> names;
            EXPECT_FALSE(GetClasses("", names, false));
            return true;
        }
        int runs = 0;
    } project;

    project.Parse();
    project.Parse();
    EXPECT_EQ(project.runs, 2);
}
