#pragma once

#include "tests/support/TempFolder.h"

#include <string>
#include <vector>

/// What a command left behind. `output` holds standard output and standard error; a signal gives 128 and its number.
struct Outcome {
    int exitCode;
    std::string output;
};

/// A product line in a temporary folder: layers are written, the real program composes them from `Shop.equation`
/// into `out/`, and a real compiler builds the result.
class Product : public TempFolder {
public:
    class LayerFolder {
    public:
        LayerFolder(const Product& product, std::string folder) : m_Product(product), m_Folder(std::move(folder)) {}
        const LayerFolder& Module(const std::string& name, std::string_view text) const;
        const LayerFolder& File(const std::string& name, std::string_view text) const;

    private:
        const Product& m_Product;
        std::string m_Folder;
    };

    /// Makes the layer's folder. On first mention its line, the name and the keywords, is added to the equation.
    LayerFolder Layer(const std::string& name, const std::string& keywords = "");
    /// Adds a line to the equation and makes no folder.
    void AddEquationLine(const std::string& line);

    /// Runs a shell command in the product's folder, with `vesk` on the search path and `VESK_HOME` set.
    Outcome Shell(const std::string& command) const;
    Outcome Compose(const std::string& options = "") const;

    /// Compiles `out/*.cpp` with a main function of the given statements, which sees every header in `out/`.
    Outcome Compile(const std::string& statements, const std::string& flags = "") const;

    /// Composes, compiles and runs the statements, and returns what they print. A step that fails fails the test.
    std::string Run(const std::string& statements, const std::string& options = "",
                    const std::string& flags = "") const;

private:
    std::string MainSource(const std::string& statements) const;

    std::string m_Equation;
    std::vector<std::string> m_Layers;
};
