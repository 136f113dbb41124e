#pragma once

#include "composer/Application.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

/// The arguments of `main`, with the program's name in front.
class CommandLine {
public:
    CommandLine(std::initializer_list<std::string> arguments) : CommandLine(std::vector(arguments)) {}
    explicit CommandLine(std::vector<std::string> arguments) : m_Arguments(std::move(arguments))
    {
        m_Arguments.insert(m_Arguments.begin(), "/proc/self/exe");
        for (std::string& argument : m_Arguments)
            m_Pointers.push_back(argument.data());
        m_Pointers.push_back(nullptr);
    }

    int Count() const { return static_cast<int>(m_Arguments.size()); }
    char** Values() { return m_Pointers.data(); }

private:
    std::vector<std::string> m_Arguments;
    std::vector<char*> m_Pointers;
};

/// A test that runs parts of a build in this process, in a working folder of its own.
class BuildFixture : public testing::Test {
protected:
    ~BuildFixture() override { Application::Reset(); }

    template <class Action>
    static std::string OutputOf(Action action)
    {
        testing::internal::CaptureStdout();
        action();
        return testing::internal::GetCapturedStdout();
    }

    TempFolder m_Folder;
    WorkingFolder m_WorkingFolder{m_Folder.Path()};
};
