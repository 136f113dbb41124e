#include <stdexcept>
#include <string.h>
#include <string>

/// The base of a product and of its binding units. A product starts empty; Add stacks units on it, and a call goes
/// down that stack from the top. A product must outlive the objects made from it.
class Feature {
public:
    /// The object to which a factory method adds roles. It is a type of its own so that no constructor argument is
    /// mistaken for it.
    template <class ObjectType>
    struct FinalObject {
        FinalObject() : pFinal(nullptr) {}
        explicit FinalObject(ObjectType* object) : pFinal(object) {}
        ObjectType* pFinal;
    };

    Feature() : final(this), super_layer(nullptr) {}
    Feature(const Feature&) = delete;
    Feature& operator=(const Feature&) = delete;
    virtual ~Feature() { delete super_layer; }

    /// Stacks a new unit on top of the product, which then owns it. Objects made earlier stay as they are.
    /// False for null, which is what PlCreate::Create gives for a unit it cannot make, and for a unit that a product
    /// holds already, or that is one itself, which stays as it is.
    bool Add(Feature* unit)
    {
        if (!unit || unit->final != unit || unit->super_layer || unit == final)
            return false;
        unit->final = final;
        unit->super_layer = final->super_layer;
        final->super_layer = unit;
        return true;
    }

protected:
    void RequireUnitBelow(const char* method) const
    {
        if (!super_layer)
            throw std::logic_error(std::string("no unit of this product implements ") + method);
    }

    /// The product.
    Feature* final;
    /// The unit below; in the product, its top unit.
    Feature* super_layer;
};
