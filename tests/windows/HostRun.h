// One run of a host program: its checks, counted and reported as they fail, and what
// the calls gave, written into the output folder (a line each into report.txt, result
// texts as files of their own) for comparison with another build's run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class HostRun {
public:
    explicit HostRun(const std::string& outputFolder);
    HostRun(const HostRun&) = delete;
    HostRun& operator=(const HostRun&) = delete;
    ~HostRun();

    bool Ready() const { return report_ != nullptr; }
    // The case that the checks and outputs that follow belong to.
    void Case(const std::string& name);
    // Counts the check; reports it with the case and what was expected when it fails.
    bool Check(bool passed, const std::string& what);
    // A line of report.txt, after the case's name.
    void Report(const std::string& line);
    // A file of the output folder, named after the case with the ending given.
    void Output(const std::string& ending, const std::string& bytes);
    // Prints the counts; the program's exit status.
    int Finish();

private:
    std::string outputFolder_;
    std::FILE* report_ = nullptr;
    std::string case_;
    long passed_ = 0;
    long failed_ = 0;
};

// The bytes as report text: printable ASCII as it is (backslash and quote escaped),
// every other byte as \xHH.
std::string Escaped(const std::string& bytes);
