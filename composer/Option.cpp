#include "composer/Option.h"

#include <utility>

Option::Option(Str name, Str help) : m_Name(std::move(name)), m_Help(std::move(help)) {}

BoolOption::BoolOption(const Str& name, const Str& help, bool& target) : Option(name, help), m_pTarget(&target)
{
    target = false;
}

const char* const StrOption::m_UndefinedVal = "undefined";

StrOption::StrOption(const Str& name, const Str& help, const char** target, const char* defaultValue)
    : Option(name, help), m_pTarget(target), m_pDefault(defaultValue)
{
    if (!defaultValue)
        *target = m_UndefinedVal;
}

bool StrOption::IsSet() const
{
    return m_pDefault == m_UndefinedVal ? *m_pTarget != m_UndefinedVal : *m_pTarget == m_pDefault;
}

void StrOption::Set(const char* value)
{
    m_Value = value;
    *m_pTarget = m_Value.c_str();
}
