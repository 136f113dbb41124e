#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace MoveBytesDetail {

/// For `sizeof(Word) <= count <= 2 * sizeof(Word)`: the first and the last word, which cover the bytes between them.
template <class Word>
inline void CopyEnds(char* to, const char* from, std::size_t count)
{
    Word head;
    Word tail;
    std::memcpy(&head, from, sizeof head);
    std::memcpy(&tail, from + count - sizeof tail, sizeof tail);
    std::memcpy(to, &head, sizeof head);
    std::memcpy(to + count - sizeof tail, &tail, sizeof tail);
}

} // namespace MoveBytesDetail

/// Most texts that output is made of are a token or a word, which this copies in a few moves instead of a call. Like
/// memmove, it reads every byte before it writes one, so the ranges may overlap.
inline void MoveBytes(char* to, const char* from, std::size_t count)
{
    if (count > 16)
        std::memmove(to, from, count);
    else if (count >= 8)
        MoveBytesDetail::CopyEnds<std::uint64_t>(to, from, count);
    else if (count >= 4)
        MoveBytesDetail::CopyEnds<std::uint32_t>(to, from, count);
    else if (count > 0) {
        const char first = from[0];
        const char middle = from[count / 2];
        const char last = from[count - 1];
        to[0] = first;
        to[count / 2] = middle;
        to[count - 1] = last;
    }
}
