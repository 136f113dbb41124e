/*
 * Pins down the hash, the iteration order and the storage of the map and set types. The hash
 * modulo the table size picks a key's bucket, buckets are visited in rising order, and within a
 * bucket the newest key comes first. The expected orders are spelled out, so a change to the hash
 * or the default table size shows up here.
 */
#include "foundation/Map.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

using testing::ElementsAre;

TEST(Map, HashesTextsOverSignedBytes)
{
    // The hash so far is multiplied by 33 and the next byte added: 97 * 33 + 98 = 3299.
    EXPECT_EQ(Hash("ab"), 3299U);
    // As a signed byte this is -23, which wraps to 2^32 - 23.
    EXPECT_EQ(Hash("\xE9"), 4294967273U);
}

TEST(Map, IteratesBucketByBucketNewestFirst)
{
    StringSet set;
    for (const char* key : {"b", "a", "~", "a", "W"})
        set.Add(key);
    // With 29 buckets, W (87) falls in 0, a (97) and ~ (126) in 10 and b (98) in 11. Adding a
    // again doesn't make it newer.
    EXPECT_THAT(set, ElementsAre("W", "~", "a", "b"));

    StringSet wide;
    wide.InitHashTable(1017);
    for (const Str& key : set)
        wide.Add(key);
    // With 1,017 buckets each of these characters has its own, so the order is that of their
    // codes.
    EXPECT_THAT(wide, ElementsAre("W", "a", "b", "~"));
}

TEST(Map, StoresOneValueForEachKey)
{
    MapStringToString map;
    Str value = "untouched";
    EXPECT_FALSE(map.Lookup("Name", value));
    EXPECT_EQ(map.GetStartPosition(), nullptr);

    map.SetAt("Name", "first");
    map.SetAt("Name", "second");
    map.SetAt("null", nullptr);
    EXPECT_FALSE(map.Lookup("name", value));
    EXPECT_EQ(value, "untouched");
    EXPECT_EQ(map.Get("absent"), "");
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_TRUE(map.Lookup("Name", value));
    EXPECT_EQ(value, "second");
    EXPECT_EQ(*map.PLookup("null")->GetValue(), "");
}

TEST(Map, KeysWithTheSameHashStayApart)
{
    // The alignment keeps both addresses within one unit of 16 bytes, so a hash that drops the low
    // four bits can't tell them apart.
    alignas(16) char bytes[2] = {};
    Set<char*> pointers;
    EXPECT_TRUE(pointers.Add(bytes) && pointers.Add(bytes + 1) && pointers.Add(nullptr));
    EXPECT_FALSE(pointers.Add(bytes));

    // Both give 3267: 97 * 33 + 66 and 98 * 33 + 33.
    ASSERT_EQ(Hash("aB"), Hash("b!"));
    StringSet texts;
    texts.Add("aB");
    EXPECT_FALSE(texts.Contains("b!"));
}

TEST(Map, PositionsVisitWhatARangeForVisits)
{
    MapStringTo<int> map;
    for (int i = 0; i < 100; ++i)
        map[Str() << i] = i;

    __POSITION* position = map.GetStartPosition();
    Str key;
    int value = 0;
    for (const auto& [expectedKey, expectedValue] : map) {
        map.GetNextAssoc(position, key, value);
        EXPECT_EQ(key, expectedKey);
        EXPECT_EQ(value, expectedValue);
    }
    EXPECT_EQ(position, nullptr);
    // A null position leaves key and value alone.
    map.GetNextAssoc(position, key, value = -1);
    EXPECT_EQ(value, -1);
}

TEST(Map, KeepsItsOrderThroughRandomInsertionsAndRemovals)
{
    std::mt19937 random(1);
    StringSet set;
    // A plain model of the set, to compare with after each step.
    std::vector<Str> newestFirst;
    for (int step = 0; step < 4000; ++step) {
        const Str key = Str("Class") << random() % 1000;
        const auto found = std::find(newestFirst.begin(), newestFirst.end(), key);
        const bool present = found != newestFirst.end();
        if (random() % 4 == 0) {
            ASSERT_EQ(set.RemoveKey(key), present);
            // The range is empty if the key is absent; the insertion below likewise adds no copy
            // or one.
            newestFirst.erase(found, found + present);
        } else {
            ASSERT_EQ(set.Add(key), !present);
            newestFirst.insert(newestFirst.begin(), !present, key);
        }
    }
    // A stable sort by bucket keeps the newest first within each.
    std::stable_sort(newestFirst.begin(), newestFirst.end(),
                     [](const Str& a, const Str& b) { return Hash(a.c_str()) % 29 < Hash(b.c_str()) % 29; });

    StringSet moved = std::move(set);
    EXPECT_THAT(moved, testing::ElementsAreArray(newestFirst));
    moved.RemoveAll();
    EXPECT_TRUE(moved.Add(newestFirst[0]));
    EXPECT_EQ(moved.GetCount(), 1);
}

TEST(Map, ValuesStayInPlaceWhileItGrows)
{
    constexpr int kCount = 200'000;
    MapStringTo<int> map;
    const int* first = &map["0"];
    for (int i = 0; i < kCount; ++i)
        map[Str() << i] = i;
    EXPECT_EQ(&map["0"], first);
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(map.Get(Str() << i), i);
}
