/*
 * A Module pairs a declaration file with an implementation file, and these tests follow it from
 * choosing a role by extension, through change checks, to parsing and its failures. Files are real
 * ones in a temporary folder, with modification times set by hand so that time comparisons do not
 * depend on the clock. A parse result is reached through GetTU, which has to be null after a
 * failure, even when an earlier parse succeeded. The last test covers the record that
 * ParseUnitInfo writes and reads.
 */
#include "parser/project/Module.h"

#include "foundation/File.h"
#include "parser/project/ParseProject.h"
#include "parser/project/SimpleTU.h"
#include "scanner/ScanBuffer.h"
#include "scanner/Token.h"
#include "tests/support/TempFolder.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>
#include <utime.h>

namespace {

class ModuleTest : public testing::Test {
protected:
    // The time is set after writing, since writing would change it again. The result is the
    // module's answer to whether it took the file.
    bool Add(const std::string& name, const char* text = "", time_t time = 1000)
    {
        const std::string path = m_Folder.Write(name, text);
        const utimbuf times{time, time};
        utime(path.c_str(), &times);
        return m_Module.AddFile(path.c_str());
    }

    TempFolder m_Folder;
    ParseProject m_Project;
    // Built from the folder and the project, so it must be declared after both.
    Module m_Module{m_Project, m_Folder.Path().c_str()};
};

} // namespace

TEST_F(ModuleTest, ExtensionsDecideRoleAndLanguage)
{
    // The case of the extension does not matter. Files that fit neither role, such as .c and .hpp,
    // are refused and leave the type at 0.
    const struct {
        const char* file;
        bool decl;
        bool impl;
        int type;
    } cases[] = {
        {"A.H", true, false, 1},   {"A.cc", false, true, 1},   {"A.Cpp", false, true, 1}, {"A.ah", true, false, 2},
        {"A.qax", false, true, 2}, {"A.cs", true, false, 3},   {"A.jak", true, false, 4}, {"A.java", true, false, 5},
        {"A.c", false, false, 0},  {"A.hpp", false, false, 0}, {"A", false, false, 0},
    };
    for (const auto& row : cases) {
        // A module keeps the type of its first file, so each row needs a new one.
        Module module(m_Project, "");
        EXPECT_EQ(module.AddFile(row.file), row.decl || row.impl) << row.file;
        EXPECT_EQ(module.GetDeclFile().GetPath() == row.file, row.decl) << row.file;
        EXPECT_EQ(module.GetImplFile().GetPath() == row.file, row.impl) << row.file;
        EXPECT_EQ(static_cast<int>(module.GetFileType()), row.type) << row.file;
    }
    EXPECT_STREQ(Module::ConvertToImplFileExt("AH"), "qax");
    EXPECT_STREQ(Module::ConvertToImplFileExt("jak"), "cpp");
}

TEST_F(ModuleTest, TheFirstFileGivesNameAndTypeAndIsNotReplaced)
{
    EXPECT_TRUE(Add("C.jak"));
    // The declaration place is held by C.jak, so C.h is refused. D.cpp goes to the free
    // implementation place despite its other stem, and the module is still called C.
    EXPECT_FALSE(Add("C.h"));
    EXPECT_TRUE(Add("D.cpp"));
    EXPECT_STREQ(m_Module.GetName(), "C");
    EXPECT_STREQ(m_Module.GetDeclFile().GetExt(), "jak");
    EXPECT_EQ(m_Module.GetFileType(), FileTypes::Jak);
}

TEST_F(ModuleTest, ChangesAreThoseOfTheDeclarationFileWhenThereIsOne)
{
    Add("A.cpp", "", 2000);
    // The comparison is strict: a file of time 2000 has changed since 1999 but not since 2000.
    EXPECT_TRUE(m_Module.HasChanged(1999));
    EXPECT_FALSE(m_Module.HasChanged(2000));

    Add("A.h", "", 1000);
    EXPECT_FALSE(m_Module.HasChanged(1999));
    std::filesystem::remove(m_Folder.Path("A.h"));
    // A declaration file that has gone missing counts as changed.
    EXPECT_TRUE(m_Module.HasChanged(1999));
}

TEST_F(ModuleTest, ACopyHasTokensOfItsOwn)
{
    Add("A.h", "class A { int n; };");
    ASSERT_TRUE(m_Module.Parse(false));
    Module copy(m_Module);
    EXPECT_EQ(copy.GetTU(), nullptr);
    EXPECT_STREQ(copy.GetName(), "A");

    ASSERT_TRUE(copy.Parse(false));
    const Tavik::Token* first = copy.GetTU()->GetFirstToken();
    EXPECT_NE(first, m_Module.GetTU()->GetFirstToken());
    // The token list opens with a token of empty text that has nothing before it.
    EXPECT_STREQ(first->text(), "");
    EXPECT_EQ(first->prev(), nullptr);
    EXPECT_NE(copy.GetTU()->db().GetField("n"), nullptr);
}

TEST_F(ModuleTest, AFailedParseLeavesNoResult)
{
    EXPECT_FALSE(m_Module.Parse(false)) << "without a file";
    for (const char* broken : {"", "class A {} int n;", "class A { void f() {"}) {
        Add("A.h", "class A {};");
        // Each round starts from a good parse, so a result left over from it would be noticed.
        ASSERT_TRUE(m_Module.Parse(false));
        Add("A.h", broken);
        EXPECT_FALSE(m_Module.Parse(false)) << broken;
        EXPECT_EQ(m_Module.GetTU(), nullptr) << broken;
    }

    Add("A.h", "class A {};");
    ASSERT_TRUE(m_Module.Parse(false));
    std::filesystem::remove(m_Folder.Path("A.h"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(m_Module.Parse(false));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the caller reports it, at the file";
    // Parse prints nothing about an unreadable file; the reason is kept for the caller and is
    // cleared by a later parse that reads well.
    EXPECT_STREQ(m_Module.GetReadFailure(), std::strerror(ENOENT));
    EXPECT_EQ(m_Module.GetTU(), nullptr);

    Add("A.cpp", "void f() {}");
    EXPECT_TRUE(m_Module.Parse(false)) << "one good file is enough";
    Add("A.h", "class A {};");
    ASSERT_TRUE(m_Module.Parse(false));
    EXPECT_STREQ(m_Module.GetReadFailure(), "");
}

TEST_F(ModuleTest, AFileWhoseScanBreaksOffIsNotParsed)
{
    // A pipe is read through a window, which this comment outgrows.
    const std::string text = "class A {}; //" + std::string(Tavik::SB_Sequential::kWindowSize, 'x');
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Nothing reads yet, so the whole text has to fit the pipe's own buffer or this call would
    // block. Closing the write end afterwards lets the reader reach the end of the input.
    ASSERT_EQ(write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(ends[1]);
    m_Module.AddFile(m_Folder.Link("A.h", "/dev/fd/" + std::to_string(ends[0])).c_str());

    testing::internal::CaptureStderr();
    EXPECT_FALSE(m_Module.Parse(false));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: Error while scanning tokens\n");
    close(ends[0]);
}

TEST_F(ModuleTest, BracesInRawStringsAndBehindLoneQuotesAreCountedRightly)
{
    // The two apostrophes in the #warning lines open no literal, the raw string ends only at its
    // closing parenthesis and quote, and the one in 1'000 separates digits. Misreading one of them
    // would upset the brace count and lose f or n.
    Add("A.h", "class A {\n#warning don't\n    void f() { g(R\"(\"}\n)\", 1'000); }\n#warning won't\n    int n;\n};");
    ASSERT_TRUE(m_Module.Parse(false));
    EXPECT_NE(m_Module.GetTU()->db().GetFuncDecl("f"), nullptr);
    EXPECT_NE(m_Module.GetTU()->db().GetField("n"), nullptr);
}

TEST(ParseUnitInfo, ARecordIsReadBackUnlessItIsCutShort)
{
    const TempFolder folder;
    long time = 1234;
    FileName name("src/A.h");
    File out(folder.Path("whole").c_str());
    ASSERT_TRUE(out.OpenForWriting());
    ASSERT_TRUE(ParseUnitInfo(time, name).SaveToFile(out.GetDescriptor()));
    const std::string record = folder.Read("whole");
    // The path follows 12 leading bytes and has no terminator, so this record is 12 + 7 = 19 bytes
    // long.
    EXPECT_EQ(record.substr(12), "src/A.h");
    folder.Write("short", record.substr(0, record.size() - 1));

    for (const bool whole : {false, true}) {
        time = 0;
        name = FileName();
        File in(folder.Path(whole ? "whole" : "short").c_str());
        ASSERT_TRUE(in.OpenForReading());
        // ParseUnitInfo works on the caller's variables, which is why a temporary is enough. A
        // record one byte short must leave both untouched.
        EXPECT_EQ(ParseUnitInfo(time, name).LoadFromFile(in.GetDescriptor()), whole);
        EXPECT_EQ(time, whole ? 1234 : 0);
        EXPECT_STREQ(name.GetPath(), whole ? "src/A.h" : "");
    }
}
