// 32-bit Windows: the DLL exports every function under its plain name and none
// decorated, GetFormatedCssText removes its 40 arguments itself (the standard calling
// convention) and the in-memory API's functions leave theirs to the caller (the C
// convention), each keeping the registers a callee must keep. The measurement itself is
// checked first on two functions of this program, one of each convention.
#include "HostCases.h"
#include "StackCheck.h"

#include <windows.h>

#include <string>

namespace {

struct FortyWords {
    uint32_t word[40];
};

// The first argument lies lowest on the stack, the fortieth highest.
int32_t __stdcall RemovesItsArguments(FortyWords words)
{
    return static_cast<int32_t>(words.word[0] * 100 + words.word[39]);
}

int32_t __cdecl LeavesItsArguments(FortyWords words)
{
    return static_cast<int32_t>(words.word[0] * 100 + words.word[39]);
}

void Measurement(HostRun& run)
{
    FortyWords words = {};
    for (uint32_t i = 0; i < 40; ++i)
        words.word[i] = i + 1;
    struct Case {
        const char* name;
        const void* function;
        int32_t removedBytes;
    };
    const Case cases[] = {{"convention-check-stdcall", reinterpret_cast<const void*>(&RemovesItsArguments), 160},
        {"convention-check-cdecl", reinterpret_cast<const void*>(&LeavesItsArguments), 0}};
    for (const Case& c : cases) {
        run.Case(c.name);
        const MeasuredCall measured = CallMeasured(c.function, words.word, 40);
        run.Check(measured.result == 140, "the arguments arrive in order, the first on top");
        run.Check(measured.removedBytes == c.removedBytes, "the callee removes " + std::to_string(c.removedBytes)
                + " bytes, not " + std::to_string(measured.removedBytes));
        run.Check(measured.registersKept, "the callee keeps ebx, esi and edi");
    }
}

void Exports(HostRun& run)
{
    run.Case("exports");
    HMODULE module = GetModuleHandleA("cssformat.dll");
    if (!run.Check(module != nullptr, "cssformat.dll is loaded"))
        return;
    for (const char* name : {"GetFormatedCssText", "cssformat_options_init", "cssformat_data_load", "cssformat_data_error",
             "cssformat_data_free", "cssformat_format", "cssformat_result_free"})
        run.Check(GetProcAddress(module, name) != nullptr, std::string("exports ") + name);
    for (const char* name : {"GetFormatedCssText@160", "_GetFormatedCssText@160", "_GetFormatedCssText"})
        run.Check(GetProcAddress(module, name) == nullptr, std::string("does not export ") + name);
}

// Each in-memory function through the measured call: the caller removes the arguments.
void InMemoryConventions(HostRun& run, const HostLibrary& library)
{
    const auto measure = [&run](const char* name, const void* function, const uint32_t* arguments, size_t count) {
        const MeasuredCall measured = CallMeasured(function, arguments, count);
        run.Check(measured.removedBytes == 0, std::string(name) + " leaves its arguments to the caller, but removed "
                + std::to_string(measured.removedBytes) + " bytes");
        run.Check(measured.registersKept, std::string(name) + " keeps ebx, esi and edi");
        return measured.result;
    };
    run.Case("convention-in-memory");
    cssformat_options options;
    const char* preset = "compact";
    const uint32_t init[] = {Word(&options), Word(preset)};
    run.Check(measure("cssformat_options_init", reinterpret_cast<const void*>(library.optionsInit), init, 2) == CSSFORMAT_OK,
        "the preset is known");
    const uint32_t load[] = {0, 0};
    const uint32_t data = measure("cssformat_data_load", reinterpret_cast<const void*>(library.dataLoad), load, 2);
    const uint32_t handle[] = {data};
    run.Check(measure("cssformat_data_error", reinterpret_cast<const void*>(library.dataError), handle, 1) == 0, "no error");
    const char source[] = "a{b:c}";
    const uint32_t format[] = {Word(source), Word(static_cast<uint32_t>(sizeof source - 1)), Word(&options), data};
    const uint32_t result = measure("cssformat_format", reinterpret_cast<const void*>(library.format), format, 4);
    run.Check(result != 0 && reinterpret_cast<const cssformat_result*>(result)->status == CSSFORMAT_OK, "formatted");
    const uint32_t freed[] = {result};
    measure("cssformat_result_free", reinterpret_cast<const void*>(library.resultFree), freed, 1);
    measure("cssformat_data_free", reinterpret_cast<const void*>(library.dataFree), handle, 1);
}

// Paths are the ANSI code page's: the non-ASCII cases mean e acute only where 0xE9 is
// e acute, as in code page 1252.
void CodePage(HostRun& run)
{
    run.Case("code-page");
    wchar_t wide[2] = {};
    MultiByteToWideChar(CP_ACP, 0, "\xE9", 1, wide, 1);
    run.Check(wide[0] == 0x00E9, "the ANSI code page (" + std::to_string(GetACP()) + ") reads 0xE9 as e acute");
}

} // namespace

void RunConventionChecks(HostContext& context)
{
    Measurement(context.run);
    Exports(context.run);
    InMemoryConventions(context.run, context.library);
    CodePage(context.run);
}
