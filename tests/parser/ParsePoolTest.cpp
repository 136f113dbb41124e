/*
 * ParsePool builds objects of mixed sizes and destroys them together when it goes out of scope,
 * newest first. Each test object notes its number on destruction, so the noted order can be
 * compared once the pool's inner block has ended; the vector is declared outside that block
 * because destructors write to it.
 */
#include "parser/tree/ParsePool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

/// Notes its number as it is destroyed; `Padding` gives it a size that is no multiple of a pointer's.
template <std::size_t Padding>
class Noted {
public:
    Noted(std::vector<int>& destroyed, int number, bool fail = false) : m_Destroyed(destroyed), m_Number(number)
    {
        // An exception from here means that the destructor never runs for this object, so the pool
        // must not call it either.
        if (fail)
            throw std::runtime_error("refused");
    }
    Noted(const Noted&) = delete;
    Noted& operator=(const Noted&) = delete;
    ~Noted() { m_Destroyed.push_back(m_Number); }

private:
    std::vector<int>& m_Destroyed;
    int m_Number;
    char m_Padding[Padding] = {};
};

} // namespace

TEST(ParsePool, DestroysTheNewestFirstAcrossChunksOfAnySize)
{
    std::vector<int> destroyed;
    std::vector<int> expected;
    {
        ParsePool pool;
        for (int i = 0; i < 30000; ++i) {
            // Thirty of the 30000 objects are large ones, mixed among odd-sized small ones.
            if (i % 1000 == 500)
                pool.Make<Noted<300000>>(destroyed, i); // larger than a chunk
            else if (i % 2)
                pool.Make<Noted<3>>(destroyed, i);
            else
                pool.Make<Noted<29>>(destroyed, i);
            expected.push_back(i);
        }
    }
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(destroyed, expected);
}

TEST(ParsePool, SkipsAnObjectWhoseConstructorFailed)
{
    std::vector<int> destroyed;
    {
        ParsePool pool;
        pool.Make<Noted<3>>(destroyed, 1);
        EXPECT_THROW(pool.Make<Noted<29>>(destroyed, 2, true), std::runtime_error);
        pool.Make<Noted<3>>(destroyed, 3);
    }
    EXPECT_EQ(destroyed, (std::vector<int>{3, 1}));
}
