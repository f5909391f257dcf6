// Calls through a function pointer with four-byte arguments, as compiled code of 32-bit
// Windows calls, and measures what the call did: how many bytes of its arguments the
// callee removed from the stack (all of them with the standard calling convention, none
// with the C one) and whether it kept the registers a callee must keep (ebx, esi, edi).
// A call through a pointer of the wrong convention would otherwise often pass by luck,
// the caller's frame pointer restoring the stack.
#pragma once

#include <cstddef>
#include <cstdint>

struct MeasuredCall {
    uint32_t result;              // eax
    int32_t removedBytes;         // of the 4 * count bytes of arguments
    bool registersKept;
};

// Pushes arguments[count - 1] to arguments[0], so that the first is on top, and calls.
MeasuredCall CallMeasured(const void* function, const uint32_t* arguments, size_t count);

// The argument word of a pointer or an integer.
template <typename T>
uint32_t Word(T* pointer)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}
inline uint32_t Word(int32_t value)
{
    return static_cast<uint32_t>(value);
}
inline uint32_t Word(uint32_t value)
{
    return value;
}
