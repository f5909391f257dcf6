// Shared by the benchmarks: a generated style sheet of realistic shape and the
// readings every benchmark reports (throughput and peak memory).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A style sheet of at least targetBytes bytes: page-layout rules with comments, @media,
// @supports, @font-face and @keyframes groups, repeated with varying names and values.
std::string MakeBenchStyleSheet(size_t targetBytes);

// Seconds since an arbitrary start, monotonic.
double NowSeconds();

// The process's peak resident memory so far, in bytes.
size_t PeakResidentBytes();

// Prints one line: "<label>: <MB/s> MB/s (<bytes> bytes in <seconds> s)".
void ReportThroughput(const std::string& label, size_t bytes, double seconds);

// The settings the formatting benchmarks vary; every other setting is off, and the
// bundled data files are used.
struct BenchSettings {
    int32_t keepComments = 1;
    int32_t blankLinesBetweenItems = 1;
    int32_t omitOptionalSpaces = 0;
    int32_t ruleLayout = 0;
    uint32_t maxSingleLineLength = 0xFFFFFFFFu; // with ruleLayout 2
    int32_t indentWidth = 4;
    int32_t omitLastSemicolon = 0;
    int32_t families = 0;           // all fourteen shorthand families
    int32_t colourNotation = 0;
    int32_t groupAndDrop = 0;       // groupIdenticalRules and dropRepeatedProperties
    int32_t ruleSortOrder = 0;
};

// Formats the file at source into result through the exported entry point and returns
// the call's seconds, or a negative value (after printing why) when it fails.
double FormatThroughEntryPoint(const std::string& source, const std::string& result, const BenchSettings& settings,
    const std::string& label);

// Writes the text to a fresh file in /tmp named after name and the process; its path.
std::string WriteTempSheet(const std::string& text, const std::string& name);
