// Whether two declarations' names name the same property, for the dropping of repeats and
// the grouping of identical rules.
#pragma once

#include "support/TextHelpers.h"

#include <string_view>

// Whether two declarations' names name the same property: without regard to case, but
// custom properties as written when they keep their case.
inline bool SameProperty(std::string_view x, std::string_view y, bool custom, bool customKeepCase)
{
    return !customKeepCase || !custom ? EqualNoCase(x, y) : x == y;
}

