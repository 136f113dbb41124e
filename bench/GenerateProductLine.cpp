// Writes the product line that scripts/bench measures: a base layer of classes, and further layers that each refine
// a quarter of them. Its program checks that every refinement took part.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

namespace {

// Expands three text templates into a tree of C++ files. `main` hands the folder and the two
// counts to `Generate`, which goes through the layers from the base up and writes one header for
// each class that a layer holds. `MakeModule` and `MakeProgram` choose the values for the `@Name@`
// marks, and `Fill` puts them in. The number of modules written ends up in the generated program,
// which compares it with the sum of `Rules()` over the classes. A failed write or an unreadable
// number travels as an exception to `main`, which prints it.
constexpr int kRefinedShare = 4;

// `Rules()` starts the count at 1 and each refinement adds 1, so a composed class returns the
// number of its modules. A change to either number breaks the check in `kProgram`.
constexpr const char* kBaseModule = R"(/// The stock of one depot. What it cannot deliver is passed on to a supplier.
class @Class@ {
public:
    int Receive(int article, int amount)
    {
        if (article < 0 || amount <= 0)
            return 0;
        m_Stock[article % kShelves] += amount;
        return amount;
    }

    int Rules() const { return 1; }

    int Deliver(int article, int amount);
    long Value(int unitPrice) const;

private:
    static const int kShelves = 8;

    int m_Stock[kShelves] = {};
    @Supplier@* m_pSupplier = nullptr;
};

int @Class@::Deliver(int article, int amount)
{
    int& stock = m_Stock[article % kShelves];
    if (stock < amount && m_pSupplier)
        stock += m_pSupplier->Deliver(article, amount - stock);
    const int delivered = stock < amount ? stock : amount;
    stock -= delivered;
    return delivered;
}

long @Class@::Value(int unitPrice) const
{
    long value = 0;
    for (int shelf = 0; shelf < kShelves; ++shelf)
        value += static_cast<long>(m_Stock[shelf]) * unitPrice;
    return value;
}
)";

// The layer's name in each field keeps the fields of several refinements of one class apart. In
// `Exercise`, receiving 100 puts 10 into the reserve of each refinement, as `accepted` is returned
// unchanged. The stock covers the order of 40, so the reserve stays whole.
constexpr const char* kRefinement = R"(/// Feature @Layer@: @Class@ keeps a reserve, and charges for each order.
refines class @Class@ {
public:
    /// Adds a tenth to the reserve.
    int Receive(int article, int amount)
    {
        const int accepted = super::Receive(article, amount);
        if (accepted > m_Largest@Layer@)
            m_Largest@Layer@ = accepted;
        m_Reserve@Layer@ += accepted / 10;
        return accepted;
    }

    int Rules() const { return super::Rules() + 1; }

    /// Returns the amount that was in fact delivered, which may be less than the order.
    int Deliver(int article, int amount);
    /// The reserve is worth more where the partner depot follows more rules.
    long Value(int unitPrice) const;

private:
    int m_Largest@Layer@ = 0;
    int m_Reserve@Layer@ = 0;
    int m_Orders@Layer@ = 0;
};

int @Class@::Deliver(int article, int amount)
{
    int delivered = super::Deliver(article, amount);
    // The reserve makes up for a shortfall.
    while (delivered < amount && m_Reserve@Layer@ > 0) {
        --m_Reserve@Layer@;
        ++delivered;
    }
    ++m_Orders@Layer@;
    return delivered;
}

long @Class@::Value(int unitPrice) const
{
    const long fees = m_Orders@Layer@ * @Fee@L;
    if (m_Reserve@Layer@ == 0)
        return super::Value(unitPrice) - fees;
    const @Partner@ partner;
    const long reserve = m_Reserve@Layer@ * unitPrice;
    return super::Value(unitPrice) + reserve * partner.Rules() - fees;
}
)";

// A class that fails the exercise adds 0 instead of its modules, so wrong arithmetic fails the
// total just as a lost refinement does.
constexpr const char* kProgram = R"(@Includes@
template <class Depot>
int Exercise()
{
    Depot depot;
    const bool works = depot.Receive(3, 100) == 100 && depot.Deliver(3, 40) == 40 && depot.Value(1000) > 0;
    return works ? depot.Rules() : 0;
}

int main()
{
    int rules = 0;
@Calls@    return rules == @Modules@ ? 0 : 1;
}
)";

std::string Fill(std::string text, const std::map<std::string, std::string>& values)
{
    // The search goes on at `start`, where the value was just inserted, so a value must not
    // contain `@` itself. Marks must come in pairs.
    for (size_t start = text.find('@'); start != std::string::npos; start = text.find('@', start)) {
        const size_t length = text.find('@', start + 1) - start + 1;
        // For `@Fee@L` the length is 5 and the name is the 3 characters between the signs, so a
        // fee of 2 gives `2L`. A mark without a value makes `at` throw.
        text.replace(start, length, values.at(text.substr(start + 1, length - 2)));
    }
    return text;
}

/// The failure of a stream names neither the file nor the cause, such as a full disk, so this says both.
void Write(const std::filesystem::path& path, const std::string& text)
{
    // A stream does not create folders, and a folder that exists already is no error here.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path);
    file << text;
    // Closing flushes the buffered text, so that the test below also sees a failure of the last
    // bytes.
    file.close();
    if (!file)
        throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(errno));
}

std::string ClassName(int index)
{
    return "Depot" + std::to_string(index);
}

std::string MakeModule(int index, int classCount, int layer, const std::string& layerName)
{
    // Both templates get the same values, and those without a mark go unused. Halving the index
    // names a class that exists: `Depot5` gets `Depot2`, and `Depot0` names itself. The modulus
    // keeps the partner in range: of 8 classes, index 7 in layer 3 gets `Depot2`. Fees run from 1
    // to 7.
    return Fill(layer == 0 ? kBaseModule : kRefinement, {{"Class", ClassName(index)},
                                                         {"Supplier", ClassName(index / 2)},
                                                         {"Partner", ClassName((index + layer) % classCount)},
                                                         {"Layer", layerName},
                                                         {"Fee", std::to_string(layer % 7 + 1)}});
}

std::string MakeProgram(int classCount, int moduleCount)
{
    std::string includes;
    std::string calls;
    for (int index = 0; index < classCount; ++index) {
        includes += "#include \"" + ClassName(index) + ".h\"\n";
        calls += "    rules += Exercise<" + ClassName(index) + ">();\n";
    }
    return Fill(kProgram, {{"Includes", includes}, {"Calls", calls}, {"Modules", std::to_string(moduleCount)}});
}

void Generate(const std::filesystem::path& folder, int classCount, int layerCount)
{
    std::string equation;
    std::string allModules;
    int moduleCount = 0;
    for (int layer = 0; layer < layerCount; ++layer) {
        const std::string layerName = layer == 0 ? "Base" : "Policy" + std::to_string(layer);
        equation += layerName + "\n";
        for (int index = 0; index < classCount; ++index) {
            // Adding the layer shifts the choice: of 8 classes, layer 1 refines 3 and 7, layer 2
            // refines 2 and 6. Three layers thus give 8 + 2 + 2 = 12 modules.
            if (layer > 0 && (index + layer) % kRefinedShare != 0)
                continue;
            const std::string path = layerName + "/" + ClassName(index) + ".h";
            Write(folder / path, MakeModule(index, classCount, layer, layerName));
            allModules += "#include \"" + path + "\"\n";
            ++moduleCount;
        }
    }
    // These files come last because they need the full list of layers and modules, and the final
    // count.
    Write(folder / "Product.equation", equation);
    Write(folder / "AllModules.cpp", allModules);
    Write(folder / "main.cpp", MakeProgram(classCount, moduleCount));
}

} // namespace

int main(int argc, char** argv)
try {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FOLDER CLASSES LAYERS\n", argv[0]);
        return EXIT_FAILURE;
    }
    // `std::stoi` throws on text that does not start with a number and on one out of range, which
    // ends in the handler below.
    Generate(argv[1], std::stoi(argv[2]), std::stoi(argv[3]));
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
    return EXIT_FAILURE;
}
