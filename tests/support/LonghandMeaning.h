// A meaning oracle for the rewriting: what each rule of a style sheet sets, longhand by
// longhand. Every declaration of the fourteen shorthand families (and of what their
// shorthands also reset) is expanded into longhands with the cascade inside the block
// (a later declaration wins, !important over normal; a shorthand sets every longhand it
// has, those it does not name to "initial"); the other declarations keep their order,
// each property and priority with its last value only. The blocks of one selector (in
// one context of at-rules and enclosing rules) are taken together in order, so a rule
// that moves across another of the same selector shows. A shorthand value the oracle
// cannot split (a substitution, a value of unknown shape) sets every longhand it has to
// the whole value, so a merge of values that do not read back alike shows too. Values
// are read as CSS reads them: blanks only where two tokens would otherwise run into one,
// letter case only where CSS keeps it (strings, urls, function arguments, the names of
// animations, counters and the like, custom properties); selectors are taken as written.
// What it cannot see: the order of rules with different selectors (a rule moved across
// one of the same specificity), and fallbacks a browser that reads everything skips.
#pragma once

#include <string>

// How values are compared: as CSS reads their tokens, or (for the minifying rewrites)
// numbers by their value and type as well.
enum class Reading { AsWritten, ByValue };

// The meaning of the style sheet read in the modern dialect, one line per selector and
// longhand; "error ..." when it does not parse.
std::string LonghandMeaning(const std::string& source, Reading reading = Reading::AsWritten);
