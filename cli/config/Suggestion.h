// "Did you mean ...?": the known name closest to a mistyped one, when it is close enough
// to be what was meant.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The candidate nearest to word by edits (insertions, deletions, substitutions and
// swaps of two neighbours), if it is at most a third of the word's length away (and at
// least one edit is allowed); ties go to the earlier candidate.
std::optional<std::string> ClosestName(std::string_view word, const std::vector<std::string_view>& candidates);

// " (did you mean \"PREFIX+NAME\"?)" for the closest candidate, or empty.
std::string DidYouMean(std::string_view word, const std::vector<std::string_view>& candidates,
    std::string_view shownPrefix = {});
