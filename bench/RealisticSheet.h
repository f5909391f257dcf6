// The style sheets the benchmark harness measures: a realistic page style sheet of any
// size with its minified twin, and a sheet whose rules repeat many times. Both are made
// from a fixed seed, so the same size always gives the same bytes.
#pragma once

#include <cstddef>
#include <string>

// A realistic style sheet and the same rules minified.
struct RealisticSheet {
    // Written as people write it: block layout, comments, blank lines.
    std::string readable;
    // The same statements and rules one after another on a single line, without comments
    // or optional blanks and without the last semicolon of each block.
    std::string minified;
};

// A style sheet of at least targetBytes bytes (its readable form) with many rules of
// varied names: selectors of every kind, @media, @supports, @font-face, @keyframes and
// @page groups, comments, long font-family lists, url() values, longhands of every
// shorthand family, repeated properties, colours in every notation and the legacy hacks
// (*zoom, _height, filter: progid:...).
RealisticSheet MakeRealisticSheet(size_t targetBytes);

// A style sheet of at least targetBytes bytes whose rules share their declarations: half
// of them use one of a dozen declaration blocks, the others one of a pool that grows with
// the size, each block appearing a few times. Merging identical rules naively is
// quadratic on it.
std::string MakeRepeatedRulesSheet(size_t targetBytes);
