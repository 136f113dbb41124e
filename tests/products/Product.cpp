/*
 * Turns layer texts into files, keeps the equation in step with them, and puts composing,
 * compiling and running through one shell call that returns exit status and output together. Run
 * goes through these steps in order and stops at the first that fails. Compile depends on an
 * earlier Compose, because the driver includes the headers found in `out`.
 */
#include "tests/products/Product.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <sys/wait.h>

const Product::LayerFolder& Product::LayerFolder::Module(const std::string& name, std::string_view text) const
{
    return File(name + ".h", text);
}

const Product::LayerFolder& Product::LayerFolder::File(const std::string& name, std::string_view text) const
{
    m_Product.Write(m_Folder + "/" + name, text);
    return *this;
}

Product::LayerFolder Product::Layer(const std::string& name, const std::string& keywords)
{
    std::string folder = name;
    std::replace(folder.begin(), folder.end(), '.', '/');
    // A name given again only yields its folder: no second equation line is added, and the
    // keywords of the later call are ignored.
    if (std::find(m_Layers.begin(), m_Layers.end(), name) == m_Layers.end()) {
        m_Layers.push_back(name);
        MakeFolder(folder);
        AddEquationLine(name + " " + keywords);
    }
    return {*this, folder};
}

void Product::AddEquationLine(const std::string& line)
{
    // The text is gathered in the member, so a change that a command makes to the file itself does
    // not reach it.
    m_Equation += line + "\n";
    Write("Shop.equation", m_Equation);
}

Outcome Product::Shell(const std::string& command) const
{
    const std::string script =
        "exec 2>&1; export PATH='" VESK_FOLDER "':\"$PATH\" VESK_HOME='" VESK_LIBRARY "'; cd '" + Path() + "' && ";
    FILE* pipe = popen((script + command).c_str(), "r");
    if (!pipe)
        return {-1, "cannot start a shell"};
    std::string output;
    std::array<char, 4096> buffer{};
    // A count of zero ends the loop at the end of the output, before pclose waits for the shell.
    while (const size_t count = fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), count);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), output};
}

Outcome Product::Compose(const std::string& options) const
{
    return Shell("vesk -o=out " + options + " Shop.equation");
}

Outcome Product::Compile(const std::string& statements, const std::string& flags) const
{
    Write("driver.cpp", MainSource(statements));
    // Sources in subfolders of `out` are not found, so units meant for shared libraries stay out
    // of the program.
    return Shell("'" VESK_COMPILER
                 "' -std=c++17 -Werror=return-type -Werror=delete-incomplete -include stdio.h -Iout " +
                 flags + " driver.cpp $(find out -maxdepth 1 -name '*.cpp') -o product");
}

std::string Product::Run(const std::string& statements, const std::string& options, const std::string& flags) const
{
    Outcome outcome = Compose(options);
    if (outcome.exitCode == 0)
        outcome = Compile(statements, flags);
    if (outcome.exitCode == 0)
        outcome = Shell("LD_LIBRARY_PATH=. ./product");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    return outcome.exitCode == 0 ? outcome.output : "(failed)";
}

std::string Product::MainSource(const std::string& statements) const
{
    // The set sorts the names, as a directory is listed in no particular order.
    std::set<std::string> headers;
    for (const auto& entry : std::filesystem::directory_iterator(Path("out")))
        if (entry.path().extension() == ".h")
            headers.insert(entry.path().filename());
    std::string source;
    for (const std::string& header : headers)
        source += "#include \"" + header + "\"\n";
    return source + "int main()\n{\n" + statements + "\n}\n";
}
