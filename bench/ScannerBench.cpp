// Measures the scanner: on the files named as arguments, or else on generated modules of a large product line.

#include "scanner/CScanner.h"
#include "scanner/ErrorStream.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <exception>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

// Times a single pass of the scanner over texts that are already in memory, and prints its speed.
// `main` gets the texts from `ReadFiles` or `MakeModules` and fills one unit for each. Sizes and
// tokens are added up after the clock has stopped, so that reading, generating and counting stay
// out of the time.
constexpr int kClasses = 1000;
constexpr int kLayers = 10;
constexpr int kMethods = 6;

std::string MakeModule(int classIndex, int layer)
{
    const std::string name = "Widget" + std::to_string(classIndex);
    std::ostringstream text;
    text << "// What layer " << layer << " adds to " << name << ".\n#include \"Widget" << classIndex / 2 << ".h\"\n\n"
         << "refines class " << name << " {\npublic:\n";
    for (int method = 0; method < kMethods; ++method) {
        text << "    /* Step " << method << " of the update. */\n"
             << "    int Update" << method << "(const std::string& key, int amount)\n    {\n"
             << "        if (amount > " << layer * method << " && !key.empty())\n"
             << "            m_Total" << layer << " += amount * 0.5 + key.size();\n"
             << "        return super::Update" << method << "(key, amount - 1);\n    }\n\n";
    }
    text << "private:\n    double m_Total" << layer << " = 0;\n};\n";
    return text.str();
}

std::vector<std::string> MakeModules()
{
    std::vector<std::string> modules;
    modules.reserve(kClasses * kLayers);
    // The index runs through all classes of one layer before the next: 1234 is class 234 in layer
    // 1. The defaults give 10,000 modules.
    for (int i = 0; i < kClasses * kLayers; ++i)
        modules.push_back(MakeModule(i % kClasses, i / kClasses));
    return modules;
}

std::vector<std::string> ReadFiles(const std::vector<std::string>& paths)
{
    std::vector<std::string> texts;
    for (const std::string& path : paths) {
        std::ifstream file(path, std::ios::binary);
        // An unreadable file is reported but not left out: its empty text still counts as a file
        // in the result.
        if (!file)
            std::cerr << "cannot read " << path << '\n';
        texts.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return texts;
}

} // namespace

int main(int argc, char** argv)
try {
    const std::vector<std::string> texts = argc > 1 ? ReadFiles({argv + 1, argv + argc}) : MakeModules();
    Tavik::ErrorStream errors(std::cerr);
    errors.silent();
    Tavik::CScanner scanner(errors);
    scanner.switches().aspectKeywords = true;

    // One pass that keeps all tokens, as in a build: fresh memory and an empty dictionary are part of the cost.
    std::deque<Tavik::Unit> units;
    // Adding to the end of a deque moves no earlier unit, so growth does not add the cost of
    // moving units to the time.
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& text : texts)
        scanner.fill_unit(text, units.emplace_back());
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;

    // A megabyte is a million bytes here, in the size as well as in the rate.
    double megabytes = 0;
    for (const std::string& text : texts)
        megabytes += static_cast<double>(text.size()) / 1e6;
    long tokens = 0;
    for (const Tavik::Unit& unit : units) {
        // The units still hold their tokens, so they can be counted now by following the links
        // from the first.
        for (const Tavik::Token* token = unit.first(); token; token = token->next())
            ++tokens;
    }
    std::printf("%zu files, %.1f MB, %ld tokens of %zu bytes: %.3f s, %.0f MB/s\n", texts.size(), megabytes, tokens,
                sizeof(Tavik::Token), seconds.count(), megabytes / seconds.count());
} catch (const std::exception& failure) {
    std::fprintf(stderr, "scanner_bench: %s\n", failure.what());
    return 1;
}
