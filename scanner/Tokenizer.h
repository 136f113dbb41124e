#pragma once

namespace Tavik {

class Source;
class Unit;

/// Turns a source into tokens.
class Tokenizer {
public:
    virtual ~Tokenizer() = default;

    /// Appends the source's tokens to the unit. False when the scan broke off, and the unit lacks part of the source.
    virtual bool fill_unit(Source& source, Unit& unit) = 0;
};

} // namespace Tavik
