/*
 * Checks the scanner's growing array, bucketed list, shared strings and string hash table, along
 * with the text comparisons that ignore spacing. The string tests build on the hash: texts are
 * found whose hashes collide, or a table is overfilled, and each text must still come back as
 * itself. Entries are compared by address, since equal texts are meant to share one. Tables are
 * cleared by hand, as their entries are not freed otherwise.
 */
#include "scanner/Array.h"
#include "scanner/BCList.h"
#include "scanner/DString.h"
#include "scanner/StrCol.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace Tavik;
using namespace std::string_view_literals;
using testing::ElementsAre;

namespace {

// Nothing is allocated before the first append. With an increment of 5, five slots come first and
// the sixth append adds 10 more, giving 15.
TEST(TavikArray, GrowsByADoublingIncrement)
{
    Array<const char*> pointers(20, 5);
    EXPECT_EQ(pointers.capacity(), 0);
    for (int i = 0; i < 6; ++i)
        pointers.append("");
    EXPECT_EQ(pointers.capacity(), 15);

    Array<int> values(2);
    values.append(1);
    values.append(2);
    // The argument comes from the array itself, so growing must not lose it before it is stored.
    // It ends up as the second 1 of the result.
    values.append(values[0]);
    values.remove(1);
    // Two elements are left, so index 2 lies past the end and nothing is removed.
    values.remove(2);
    // Writing to slot 3 lengthens the array from 2 to 4, and the skipped slot 2 reads as 0.
    values.get(3) = 9;
    EXPECT_THAT(std::vector<int>(values.begin(), values.end()), ElementsAre(1, 1, 0, 9));
    values.get(17);
    EXPECT_EQ(values.capacity(), 37);
}

TEST(BCList, AnIteratorCrossesBuckets)
{
    // With two elements to a bucket, four need a second one. The iterator is taken at the first
    // element and must stay usable while the list grows.
    BCList<int, 2> list;
    auto at = list.add(0);
    for (int i = 1; i < 4; ++i)
        list.add(i);
    std::vector<int> seen;
    for (; at != list.end(); ++at)
        seen.push_back(*at);
    EXPECT_THAT(seen, ElementsAre(0, 1, 2, 3));
}

/// Two texts in one bucket.
std::pair<std::string, std::string> bucket_mates()
{
    std::unordered_map<std::uint32_t, std::string> seen;
    for (int i = 0;; ++i) {
        std::string text = "n" + std::to_string(i);
        // The hash is the key, so a failed emplace means that an earlier, different text has the
        // same hash. The loop ends because there are fewer hashes than texts to try.
        const auto [at, isNew] = seen.emplace(StrHashTable::hash(text.data(), text.size()), text);
        if (!isNew)
            return {at->second, text};
    }
}

TEST(DString, EqualTextsShareOneEntry)
{
    // These are plain pointers, so the check is for the same address, not for equal characters.
    EXPECT_EQ(DString("name").c_str(), DString(std::string("name")).c_str());
    EXPECT_TRUE(DString(nullptr) == DString("") && DString("") == DString());
    // The length counts, not the first zero byte: the texts differ behind it, and neither ends
    // there.
    EXPECT_TRUE(DString("a\0b"sv) != DString("a\0c"sv) && DString("a\0b"sv) != "a");

    const auto [one, other] = bucket_mates();
    EXPECT_TRUE(DString(one) == one.c_str() && DString(other) == other.c_str());

    const std::string huge(1 << 20, 'x');
    EXPECT_TRUE(DString(huge) == huge.c_str());
}

// The hash reads words, which must not reach past the text: the bytes behind it differ from one copy to the next.
TEST(StrHashTable, HashesOnlyTheBytesOfTheText)
{
    const std::string bytes = "abcdefghijklmnopqrstuvwxyz\xFF\x80";
    // Each start offset is tried with each length that fits, zero included, so that words are read
    // from differently aligned addresses.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (std::size_t length = 0; at + length <= bytes.size(); ++length) {
            const std::string copy = bytes.substr(at, length) + "\xFF\xFF\xFF\xFF\xFF\xFF\xFF";
            ASSERT_EQ(StrHashTable::hash(bytes.data() + at, length), StrHashTable::hash(copy.data(), length))
                << at << '+' << length;
        }
    }
    EXPECT_LT(StrHashTable::hash(bytes.data(), bytes.size()), StrHashTable::kBucketCount);
}

// More texts than buckets, so that buckets are shared; of every length that the comparison reads in its own way, and
// differing in a single byte anywhere, high and zero bytes included.
TEST(StrHashTable, KeepsTextsApartThatShareABucket)
{
    const auto table = std::make_unique<StrHashTable>();
    std::vector<std::string> texts;
    for (std::size_t length = 2; length <= 20; ++length) {
        // Lengths 2 to 20 have 209 positions in total; three replacement bytes at each give 627
        // distinct texts, as none of them is 'a'.
        for (std::size_t at = 0; at < length; ++at) {
            for (const char c : {'\0', 'b', '\xFF'})
                texts.push_back(std::string(length, 'a').replace(at, 1, 1, c));
        }
    }
    for (int i = 0; texts.size() < 3 * StrHashTable::kBucketCount; ++i)
        texts.push_back("name" + std::to_string(i));

    std::vector<const StrHashKey*> keys;
    keys.reserve(texts.size());
    for (const std::string& text : texts)
        keys.push_back(table->insert(text));
    // Looking up starts after the last insertion, when the buckets are at their fullest. Inserting
    // a text again must return the entry it already has.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(keys[i]->view(), texts[i]);
        ASSERT_EQ(table->insert(texts[i]), keys[i]);
        ASSERT_EQ(table->find(StrHashTable::hash(texts[i].data(), texts[i].size()), texts[i].data(), texts[i].size()),
                  keys[i]);
    }
    table->clear(); // a table frees its entries only when asked
}

TEST(StrHashTable, CanBeEmptied)
{
    const auto table = std::make_unique<StrHashTable>();
    // The second round shows that clearing leaves no entry to be found and that the table can be
    // filled again.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(table->find(StrHashTable::hash("ab", 2), "ab", 2), nullptr);
        EXPECT_EQ(table->insert("ab")->view(), "ab");
        EXPECT_EQ(table->insert("c")->view(), "c");
        table->clear();
    }
}

TEST(StrCol, ComparesWordsNotTheSpaceBetweenThem)
{
    // The amount and kind of space do not matter, nor does space at either end; a backspace counts
    // as space too.
    EXPECT_FALSE(StrCol::effectivelyDifferent("a  b", " a\tb\b"));
    EXPECT_FALSE(StrCol::effectivelyDifferent("", " "));
    EXPECT_TRUE(StrCol::effectivelyDifferent("a b", "ab"));
    EXPECT_TRUE(StrCol::effectivelyDifferent("a", "a b"));
    // Null is not treated as an empty text: two nulls count as different, and null is not "only
    // spaces", while "" is.
    EXPECT_TRUE(StrCol::effectivelyDifferent(nullptr, nullptr));
    EXPECT_TRUE(StrCol::onlySpaces("") && StrCol::onlySpaces("\v\r"));
    EXPECT_FALSE(StrCol::onlySpaces(nullptr) || StrCol::onlySpaces(" x"));
}

} // namespace
