// Pattern matching with named definitions, used to recognise the kinds of colour
// value. A definition is a pattern registered under a "$" name; an expression may refer
// to definitions by those names, and each reference stands for the whole referenced
// pattern as one group, so "$Frac?" makes a whole fraction optional. Searches find the
// leftmost match and, of the matches starting there, the longest one. Matching runs in
// time linear in the text and without recursion; texts are 8-bit bytes, each one
// character. Patterns are written in a small syntax of bytes, escaped characters,
// classes, ".", "*", "+", "?", "|" and groups (PatternCompiler.cpp lists it); a "$" that
// no name follows is a plain character, and whatever else the syntax lacks (anchors,
// counted repetitions, "\d" and the like) is refused as a bad pattern.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

struct PatternProgram;

class PatternMatcher {
public:
    // Statuses of AddDefinition and SetExpression.
    static constexpr int kOk = 0;
    static constexpr int kBadName = 1;
    static constexpr int kBadPattern = 2;
    static constexpr int kUndefinedReference = 3;
    static constexpr int kPatternTooLong = 4;

    // No definitions, no expression.
    PatternMatcher();
    ~PatternMatcher();
    PatternMatcher(const PatternMatcher&) = delete;
    PatternMatcher& operator=(const PatternMatcher&) = delete;
    PatternMatcher(PatternMatcher&&) noexcept;
    PatternMatcher& operator=(PatternMatcher&&) noexcept;

    // Registers pattern under name, which is "$" and one or more letters, digits or
    // underscores; a later definition of the same name replaces it for what follows.
    // References in pattern are resolved now, against the definitions made so far.
    // A bad name or pattern leaves the definitions as they were.
    int AddDefinition(const std::string& name, const std::string& pattern);

    // Compiles pattern as the expression searched for, replacing the previous one; the
    // definitions stay. After a bad pattern there is no expression and nothing is found.
    int SetExpression(const std::string& pattern);

    // Searches the zero-terminated text from start for the leftmost-longest match of
    // the expression; on success gives its length and the position just after it.
    bool Search(const char* text, size_t start, size_t& length, size_t& end) const;

    // True when the match found from the start of text begins at 0 and is exactly as
    // long as text. A zero byte ends a text, so a text holding one never matches whole.
    bool MatchesWhole(const std::string& text) const;

    // What was wrong with the last pattern that failed, and where in it (a byte offset
    // into the pattern as given).
    const std::string& ErrorMessage() const { return errorMessage_; }
    size_t ErrorPosition() const { return errorPosition_; }

private:
    int Fail(int status, const std::string& message, size_t position);

    // Definitions by name without the "$", each compiled with its references resolved.
    std::unordered_map<std::string, std::unique_ptr<const PatternProgram>> definitions_;
    std::unique_ptr<const PatternProgram> expression_;
    std::string errorMessage_;
    size_t errorPosition_ = 0;
};
