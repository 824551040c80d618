// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's allocation routine, the bounded string helpers that build its failure message, and the
// handle that gives a block back with MyGFree when it goes.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace tesselo {

constexpr int MAXSTRLEN = 4092;

// A zero-filled block of `size` bytes that stays until MyGFree, or null after telling the player
// "GlobalAlloc of <size> bytes for <name> in <function> failed." titled "MyGAlloc() Error". `name` is the
// variable that receives the block and `function` the routine that asks; either may be null.
void *MyGAlloc(std::size_t size, const char *name, const char *function);
void MyGFree(void *block);

struct MyGFreeDeleter
{
    void operator()(void *block) const { MyGFree(block); }
};

// A block from MyGAlloc holding a plain record (or an array of them), freed with MyGFree.
template<typename T>
using GlobalBlock = std::unique_ptr<T, MyGFreeDeleter>;

// MyGAlloc as a typed handle: `size` zero-filled bytes seen as a T, or null after the failure message.
template<typename T>
GlobalBlock<T> allocateBlock(std::size_t size, const char *name, const char *function)
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "MyGAlloc hands out zero-filled bytes: only plain records live in them");
    return GlobalBlock<T>(static_cast<T *>(MyGAlloc(size, name, function)));
}

// Makes MyGAlloc fail whenever `fails` answers true for a request (size, name); an empty function
// restores normal allocation. Returns the previous rule. For tests, which show that every caller copes.
using AllocationFailure = std::function<bool(std::size_t size, const char *name)>;
AllocationFailure setAllocationFailure(AllocationFailure fails);

// Characters before the terminating zero, stopping at MAXSTRLEN; at that limit it says "Unable to
// determine string length." and gives 0.
int Mystrlen(const char *text);
// Copies Mystrlen(src) characters and a terminator into `dest`, which must have room for them.
void Mystrcpy(char *dest, const char *src);

} // namespace tesselo
