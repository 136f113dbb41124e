#include <stdexcept>
#include <string>

/// The root of the classes that are bound at run time. Their state lies in their roles, so they cannot be copied.
class Class {
public:
    /// A role has the interface of the object it belongs to, and so is built by the same constructor.
    enum ObjectPart { WholeObject, RoleOnly };

    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;
    virtual ~Class() {}

    // Template parameters are named apart from any class a product may hold, as vesk reads them as names of classes.
    template <class RoleType>
    static RoleType* RequireRole(RoleType* role, const char* method)
    {
        if (!role)
            throw std::logic_error(std::string("no unit of this product implements ") + method);
        return role;
    }

protected:
    Class() {}
};
