/*
 * Checks the growth, insertion, removal and copying of the array and the order of the stack.
 * Several tests depend on spares: elements beyond the current size that stay alive until the array
 * grows.
 */
#include "foundation/Array.h"
#include "foundation/Stack.h"

#include <gmock/gmock.h>

#include <memory>
#include <utility>

using testing::ElementsAre;

TEST(Array, CapacityGrowsExactlyWhileTheElementsRarelyMove)
{
    Array<int> numbers;
    EXPECT_EQ(numbers.GetData(), nullptr);
    int moves = 0;
    for (int i = 0; i < 100'000; ++i) {
        const int* before = numbers.GetData();
        ASSERT_EQ(numbers.Add(i), i);
        // The reported capacity goes up by one each time although the data moves fewer than 20
        // times in 100,000 additions, so it does not tell when pointers become invalid.
        ASSERT_EQ(numbers.GetCapacity(), i + 1);
        moves += numbers.GetData() != before;
    }
    EXPECT_LT(moves, 20);
    EXPECT_EQ(numbers[54'321], 54'321);
}

TEST(Array, GrowsByAtLeastItsStep)
{
    Array<int> numbers;
    // Sets the step to 10 without reserving room; the eleventh element then takes the capacity
    // from 10 to 20.
    numbers.SetSize(0, 10);
    EXPECT_EQ(numbers.GetCapacity(), 0);
    for (int i = 0; i < 11; ++i)
        numbers.Add(i);
    EXPECT_EQ(numbers.GetCapacity(), 20);
    numbers.GrowBuf(-1);
    EXPECT_EQ(numbers.GetCapacity(), 20);
}

TEST(Array, SparesKeepTheirValuesUntilItGrows)
{
    Array<Str> words{"a", "b", "c"};
    words.SetSize(1);
    words.SetSize(3);
    EXPECT_THAT(words, ElementsAre("a", "b", "c"));
    words.SetSize(1);
    // Index 3 needs a size of 4, more than the capacity of 3, so the array grows and the spares b
    // and c come back empty.
    words.SetAtGrow(3, "d");
    EXPECT_THAT(words, ElementsAre("a", "", "", "d"));
    words.RemoveAll();
    EXPECT_EQ(words.GetCapacity(), 4);
    words.SetSize(5);
    EXPECT_THAT(words, ElementsAre("", "", "", "", ""));
}

TEST(Array, InsertsAndRemovesInOrder)
{
    StringArray words{"a", "b"};
    words.InsertAt(0, "front");
    words.InsertAt(3, "back");
    // A null pointer goes in as an empty string.
    words.InsertAt(2, nullptr);
    EXPECT_THAT(words, ElementsAre("front", "a", "", "b", "back"));
    words.RemoveAt(1, 2);
    words.RemoveAt(0, 0);
    // Unlike a smaller SetSize, removal leaves no old value behind: the next SetSize brings up an
    // empty string, not "back".
    words.RemoveAt(2);
    words.SetSize(3);
    EXPECT_THAT(words, ElementsAre("front", "b", ""));
}

TEST(Array, TakesItsOwnElementsAsValues)
{
    // The argument lies inside the array, which moves or shifts its elements during the call.
    // Short and long texts are both tried because a string may store them differently.
    for (const char* text : {"short", "too long to live inside the string"}) {
        Array<Str> byReference{text};
        StringArray byPointer{text};
        for (int i = 0; i < 20; ++i) {
            byReference.Add(byReference[i]);
            byPointer.InsertAt(0, byPointer[i]);
        }
        EXPECT_THAT(byReference, testing::Each(text));
        EXPECT_THAT(byPointer, testing::Each(text));
    }
}

TEST(Array, CopiesAndAppendsOtherArraysButNotItself)
{
    const Array<Str> source{"a", "too long to live inside the string"};
    Array<Str> words{"x", "y", "z"};
    words.Copy(source);
    words.Append(source);
    // Appending or copying an array to itself changes nothing, so four elements remain, not eight.
    words.Append(words);
    words.Copy(words);
    Array<Str> copy = words;
    // Changing the source after the copy shows that the two share no elements.
    words[0] = "changed";
    const Array<Str> moved = std::move(copy);
    EXPECT_THAT(moved, ElementsAre(source[0], source[1], source[0], source[1]));
}

TEST(Array, DestroysEachElementOnce)
{
    const auto shared = std::make_shared<int>();
    {
        Array<std::shared_ptr<int>> holders;
        for (int i = 0; i < 5; ++i)
            holders.Add(shared);
        // Six owners become five here. RemoveAll keeps the other four holders as spares, so the
        // count stays at five until the array is destroyed.
        holders.RemoveAt(4);
        holders.RemoveAll();
        EXPECT_EQ(shared.use_count(), 5);
    }
    EXPECT_EQ(shared.use_count(), 1);
}

TEST(Stack, LastInIsFirstOut)
{
    Stack<Str> stack;
    for (const char* word : {"a", "b", "c"})
        stack.Push(word);
    EXPECT_EQ(stack.Pop(), "c");
    EXPECT_EQ(stack.GetSize(), 2);
    // Index 0 is the bottom of the stack, and Top reads the last element without removing it.
    EXPECT_EQ(stack.GetAt(0), "a");
    EXPECT_EQ(stack.Top(), "b");
}
