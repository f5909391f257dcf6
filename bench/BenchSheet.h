// Shared by the benchmarks: a generated style sheet of realistic shape and the
// readings every benchmark reports (throughput and peak memory).
#pragma once

#include <cstddef>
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
