// The reports for machines and the summary for people: GitHub workflow annotations, the
// JSON document of --reporter=json, and the line that ends a run of --check or -i at a
// terminal.
#pragma once

#include "Diagnostic.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// How many style sheets a run took, and how many it changed (or would) and failed on.
struct RunCounts {
    size_t files = 0;
    size_t changed = 0;
    size_t failed = 0;
};

// "::error file=F,line=L,col=C::MESSAGE" (or ::warning), the parts there are, escaped as
// workflow commands need.
std::string GithubAnnotation(std::string_view command, const Diagnostic& diagnostic);

// One style sheet's entry in the JSON report: its name, whether it changed (or would),
// its errors and its warnings, each with its place.
std::string JsonFileEntry(const std::string& file, bool changed, const std::vector<Diagnostic>& errors,
    const std::vector<Diagnostic>& warnings);

// The whole JSON report around its file entries (each from JsonFileEntry, comma-joined).
std::string JsonReport(const std::string& fileEntries, const RunCounts& counts);

// "3 of 60 style sheets would be reformatted; run cssformat -i to fix" after --check,
// "3 of 60 style sheets reformatted" after -i; the failures counted too.
std::string SummaryLine(const RunCounts& counts, bool check);
