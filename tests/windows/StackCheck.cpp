#include "StackCheck.h"

#if defined(__i386__)

// uint32_t CallWithArguments(function, arguments, count, stackChange, registerChanges),
// with the C calling convention. The stack pointer is kept in the frame, not in a
// register the callee might spoil, and put back before returning whatever the callee did
// to it; ebx, esi and edi are given known values before the call and compared after it.
asm(R"(
    .text
    .p2align 4
    .globl _CallWithArguments
_CallWithArguments:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    subl $4, %esp
    movl %esp, -16(%ebp)
    movl 12(%ebp), %edx
    movl 16(%ebp), %ecx
    testl %ecx, %ecx
    jz 2f
1:  pushl -4(%edx,%ecx,4)
    decl %ecx
    jnz 1b
2:  movl $0x0B0B0B0B, %ebx
    movl $0x5E5E5E5E, %esi
    movl $0xD1D1D1D1, %edi
    call *8(%ebp)
    movl %esp, %ecx
    subl -16(%ebp), %ecx
    movl 20(%ebp), %edx
    movl %ecx, (%edx)
    xorl $0x0B0B0B0B, %ebx
    xorl $0x5E5E5E5E, %esi
    xorl $0xD1D1D1D1, %edi
    orl %esi, %ebx
    orl %edi, %ebx
    movl 24(%ebp), %edx
    movl %ebx, (%edx)
    movl -16(%ebp), %esp
    addl $4, %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

extern "C" uint32_t CallWithArguments(const void* function, const uint32_t* arguments, uint32_t count,
    int32_t* stackChange, uint32_t* registerChanges);

MeasuredCall CallMeasured(const void* function, const uint32_t* arguments, size_t count)
{
    int32_t stackChange = 0;
    uint32_t registerChanges = 0;
    const uint32_t result = CallWithArguments(function, arguments, static_cast<uint32_t>(count), &stackChange, &registerChanges);
    // The stack pointer moved down by the arguments pushed and up by what the callee removed.
    return MeasuredCall{result, stackChange + static_cast<int32_t>(4 * count), registerChanges == 0};
}

#endif
