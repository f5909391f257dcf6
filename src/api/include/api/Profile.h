// The decision profile of a call, made once from its options.
#pragma once

#include "settings/FormatOptions.h"
#include "settings/Profile.h"

DecisionProfile ProfileFor(const FormatOptions& options);
