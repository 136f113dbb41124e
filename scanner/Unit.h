#pragma once

#include "scanner/OptionalText.h"
#include "scanner/Printable.h"
#include "scanner/Token.h"

class VUDLayerInfo;

namespace Tavik {

/// The tokens of one source, in order. Its name is the file name in their locations.
class Unit : public List, public Printable {
public:
    /// Walks the tokens in a range `for`. The token it stands on must stay in the list.
    class Iterator {
    public:
        explicit Iterator(Token* token) : m_pToken(token) {}

        Token& operator*() const { return *m_pToken; }
        void operator++() { m_pToken = m_pToken->next(); }
        bool operator!=(Iterator other) const { return m_pToken != other.m_pToken; }

    private:
        Token* m_pToken;
    };

    Token* first() const { return static_cast<Token*>(List::first()); }
    Token* last() const { return static_cast<Token*>(List::last()); }
    Iterator begin() const { return Iterator(first()); }
    Iterator end() const { return Iterator(nullptr); }

    const char* name() const { return m_Name.c_str(); }
    virtual void name(const char* name) { m_Name = name; }
    const char* destName() const { return m_DestName.c_str(); }
    virtual void destName(const char* name) { m_DestName = name; }
    VUDLayerInfo* layer() const { return m_pLayer; }
    void layer(VUDLayerInfo* layer) { m_pLayer = layer; }

    virtual bool isFile() const { return false; }
    virtual bool isMacroExp() const { return false; }
    virtual Unit* duplicate() const { return new Unit(*this); }

    void print(std::ostream& out) const override { print(out, nullptr); }
    void print(std::ostream& out, const Token* to) const { print(out, first(), to); }
    /// Both bounds are printed; a null `to` stands for the end.
    void print(std::ostream& out, const Token* from, const Token* to) const;

private:
    OptionalText m_Name;
    OptionalText m_DestName;
    VUDLayerInfo* m_pLayer = nullptr;
};

} // namespace Tavik
