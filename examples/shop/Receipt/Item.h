/*
 * Gives items a printed line, with cents turned into units: 450 prints as 4.50.
 */
#include <cstdio>

refines class Item {
public:
    void Print() const { std::printf("  %-12s %6.2f\n", m_Name.c_str(), m_Price / 100.0); }
};
