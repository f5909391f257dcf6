// The order of a run of declarations sorted by property name. Private to the layout.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// One entry of a run as the sorting sees it: the name it is sorted by, and whether it
// is a declaration (whose property may set what another one sets).
struct SortedName {
    std::string_view name;
    bool declaration;
};

// Gives in order the indexes of names sorted by name without regard to case, names that
// compare equal in their first order. With keepOverlaps, no declaration moves across
// another that may set a longhand it sets (a shorthand and its longhands, the prefixed
// and standard forms of a property, a property declared twice); a name the sorting
// cannot read (a hack) and "all" keep their places among every other declaration.
void SortNames(const std::vector<SortedName>& names, bool keepOverlaps, std::vector<size_t>& order);
