/*
 * Keeps the state of one run: the current case name, the two counts and the open report. Case must
 * be called before the checks and outputs it is to label, and Finish comes last, since it closes
 * the report and turns the counts into the exit status.
 */
#include "HostRun.h"

#include "HostFiles.h"

HostRun::HostRun(const std::string& outputFolder)
    : outputFolder_(outputFolder)
    , report_(std::fopen(Join(outputFolder, "report.txt").c_str(), "wb"))
{
}

HostRun::~HostRun()
{
    if (report_ != nullptr)
        std::fclose(report_);
}

void HostRun::Case(const std::string& name)
{
    case_ = name;
}

bool HostRun::Check(bool passed, const std::string& what)
{
    if (passed) {
        ++passed_;
    } else {
        ++failed_;
        std::fprintf(stderr, "FAILED %s: %s\n", case_.c_str(), what.c_str());
    }
    return passed;
}

void HostRun::Report(const std::string& line)
{
    const std::string text = case_ + ": " + line + "\n";
    if (report_ != nullptr)
        std::fwrite(text.data(), 1, text.size(), report_);
}

void HostRun::Output(const std::string& ending, const std::string& bytes)
{
    // A failed write counts as a failed check; a second output with the same case and ending
    // replaces the first.
    Check(WriteBytes(Join(outputFolder_, case_ + ending), bytes), "the output " + case_ + ending + " is written");
}

int HostRun::Finish()
{
    if (report_ != nullptr && std::fclose(report_) != 0)
        ++failed_;
    // Keeps the destructor from closing the file a second time.
    report_ = nullptr;
    std::printf("%ld passed, %ld failed\n", passed_, failed_);
    return failed_ == 0 ? 0 : 1;
}

std::string Escaped(const std::string& bytes)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        // A plain char may be negative, which would index outside kDigits; as unsigned, 0xE9 gives
        // digits 14 and 9, "\xE9".
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte == '\\' || byte == '"') {
            text += '\\';
            text += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            text += c;
        } else {
            text += "\\x";
            text += kDigits[byte >> 4];
            text += kDigits[byte & 0xF];
        }
    }
    return text;
}
