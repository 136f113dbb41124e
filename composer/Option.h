#pragma once

#include "foundation/CNoCopyObject.h"
#include "foundation/Str.h"

/// One option or positional parameter of the command line. It writes what it is given into a variable of Config.
class Option : CNoCopyObject {
public:
    Option(Str name, Str help);
    virtual ~Option() = default;

    const Str& GetName() const { return m_Name; }
    const Str& GetHelp() const { return m_Help; }

    virtual bool IsSet() const = 0;
    virtual bool TakesValue() const { return true; }
    /// The option was given without a value.
    virtual void Set() {}
    virtual void Set(const char* /*value*/) {}
    virtual const char* GetStrVal() const = 0;

private:
    Str m_Name;
    Str m_Help;
};

/// A flag. Given with a value, it stays as it is.
class BoolOption : public Option {
public:
    BoolOption(const Str& name, const Str& help, bool& target);

    using Option::Set;
    bool IsSet() const override { return *m_pTarget; }
    bool TakesValue() const override { return false; }
    void Set() override { *m_pTarget = true; }
    const char* GetStrVal() const override { return *m_pTarget ? "true" : "false"; }

private:
    bool* m_pTarget;
};

/// An option with a text. Without a default its target is m_UndefinedVal while the option is absent, and null when it
/// was given without a value.
class StrOption : public Option {
public:
    /// Recognised by its address, never by its text.
    static const char* const m_UndefinedVal;

    StrOption(const Str& name, const Str& help, const char** target, const char* defaultValue);

    bool IsSet() const override;
    void Set() override { *m_pTarget = m_pDefault; }
    void Set(const char* value) override;
    const char* GetStrVal() const override { return *m_pTarget ? *m_pTarget : "active, value = NULL"; }

private:
    const char** m_pTarget;
    const char* m_pDefault;
    Str m_Value;
};
