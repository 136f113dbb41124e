#include "fuzz/TwoLayerBuild.h"

#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <sstream>

using testing::AnyOf;

namespace {

/// The fuzzer's kept inputs of one folder, by name.
std::map<std::string, std::string> InputsIn(const std::string& folder)
{
    std::map<std::string, std::string> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(VESK_FUZZ_FOLDER "/" + folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        inputs[entry.path().filename()] = content.str();
    }
    EXPECT_FALSE(inputs.empty()) << "no inputs in " << folder;
    return inputs;
}

/// Runs the build as the fuzzer does, and returns its exit code; `output` gets what it printed.
int Compose(TwoLayerBuild& build, const std::string& input, std::string& output)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int exitCode = build.Compose(input);
    output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    return exitCode;
}

} // namespace

TEST(KeptFuzzInputs, SeedsCompose)
{
    TwoLayerBuild build(VESK_PROGRAM);
    for (const auto& [name, input] : InputsIn("corpus")) {
        SCOPED_TRACE(name);
        std::string output;
        EXPECT_EQ(Compose(build, input, output), 0) << output;
        EXPECT_TRUE(std::filesystem::exists(build.Folder() / "out/Thing.h")) << output;
    }
}

// Each of these once crashed the program; now each is composed or refused with an error.
TEST(KeptFuzzInputs, RegressionsGiveAResultOrAnError)
{
    TwoLayerBuild build(VESK_PROGRAM);
    for (const auto& [name, input] : InputsIn("regressions")) {
        SCOPED_TRACE(name);
        std::string output;
        EXPECT_THAT(Compose(build, input, output), AnyOf(0, 1)) << output;
    }
}
