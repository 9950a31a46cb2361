// What the processor offers the export reader: whether it may scan with the
// wide vector instructions. Asked of the processor itself, in three
// questions, only when a reader is made: the compiler's own test asks a dozen
// at every start, each of them slow in a virtual machine.
#pragma once

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#endif

namespace rm {

// True when the processor has AVX2, BMI1, BMI2, POPCNT and SSE4.2, and the
// system saves the vector registers on a switch. False off x86-64.
inline bool ProcesseurLarge() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    unsigned a = 0, b = 0, c = 0, d = 0;
    __cpuid(0, a, b, c, d);
    if (a < 7) return false;
    __cpuid(1, a, b, c, d);
    const unsigned voulus1 = bit_POPCNT | bit_SSE4_2 | bit_OSXSAVE | bit_AVX;
    if ((c & voulus1) != voulus1) return false;
    unsigned xlo = 0, xhi = 0; // XCR0: the XMM and YMM registers saved
    __asm__("xgetbv" : "=a"(xlo), "=d"(xhi) : "c"(0));
    if ((xlo & 6) != 6) return false;
    __cpuid_count(7, 0, a, b, c, d);
    const unsigned voulus7 = bit_AVX2 | bit_BMI | bit_BMI2;
    return (b & voulus7) == voulus7;
#else
    return false;
#endif
}

} // namespace rm
