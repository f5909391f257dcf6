// The calls a host program makes, in groups; each checks what it can know beforehand
// and reports everything the library gave, for comparison with another build's run.
#pragma once

#include "HostFiles.h"
#include "HostLibrary.h"
#include "HostRun.h"

#include <string>

struct HostContext {
    HostRun& run;
    const HostLibrary& library;
    ScratchFolder& scratch;
    std::string repository;       // the source tree: the golden sheets and the data files
};

// GetFormatedCssText: the golden sheets, results and messages, the message buffer's
// sizes, error positions, missing and unwritable files, text-mode reading and writing,
// the data files, paths with blanks and non-ASCII characters, hostile input.
void RunEntryPointCases(HostContext& context);
// The in-memory API: presets, formatting, errors, data handles.
void RunInMemoryCases(HostContext& context);
// 32-bit Windows: the exported names and each function's calling convention.
void RunConventionChecks(HostContext& context);

// The text written times over.
std::string Repeat(const std::string& text, size_t times);
