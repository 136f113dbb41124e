/*
 * PointerList keeps its items in one of three places: within itself, in storage lent by its owner,
 * or on the heap. The tests push, insert, remove and resize across the moves between these places
 * and check that order and contents survive.
 */
#include "parser/tree/PointerList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int*> Items(const PointerList<int>& list)
{
    return {list.begin(), list.end()};
}

} // namespace

TEST(PointerList, OutgrowsTheOwnersStorageWithoutLosingAnItem)
{
    int values[5] = {};
    int* storage[3] = {};
    PointerList<int> list;
    list.UseStorage(storage, 3);
    // The fourth item exceeds the three lent slots and forces the move to the heap.
    for (int& value : values)
        list.push_back(&value);
    EXPECT_EQ(Items(list), (std::vector<int*>{&values[0], &values[1], &values[2], &values[3], &values[4]}));
    EXPECT_EQ(storage[2], &values[2]); // filled before the move, and never freed

    list.remove(&values[1]);
    const PointerList<int> copy = list;
    EXPECT_EQ(Items(copy), (std::vector<int*>{&values[0], &values[2], &values[3], &values[4]}));
}

TEST(PointerList, KeepsItsSlotsInTheOwnersStorageWhileTheyFit)
{
    int first = 0;
    int last = 0;
    int* storage[3] = {};
    PointerList<int> list;
    list.UseStorage(storage, 3);
    // Three slots just fit, so writes through the list must show up in the lent array. The slot
    // never assigned stays null.
    list.resize(3);
    list[0] = &first;
    list[2] = &last;
    EXPECT_EQ((std::vector<int*>(storage, storage + 3)), (std::vector<int*>{&first, nullptr, &last}));
    EXPECT_EQ(Items(list), (std::vector<int*>{&first, nullptr, &last}));
}

TEST(PointerList, KeepsBothItemsInPlaceWhenItMovesToTheHeap)
{
    int values[4] = {};
    PointerList<int> list;
    // No storage is lent here, so the first two items are held in the list itself.
    list.push_back(&values[0]);
    list.push_back(&values[2]);
    list.insert(1, &values[1]); // the heap's capacity takes the place of the second item held in place
    list.push_back(&values[3]);
    EXPECT_EQ(Items(list), (std::vector<int*>{&values[0], &values[1], &values[2], &values[3]}));
}
