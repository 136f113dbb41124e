#pragma once

#include <iosfwd>

namespace Tavik {

/// Anything that can be written to a stream or a message sink with <<.
class Printable {
public:
    virtual ~Printable() = default;
    virtual void print(std::ostream& out) const = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Printable& printable)
{
    printable.print(out);
    return out;
}

} // namespace Tavik
