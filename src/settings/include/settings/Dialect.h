// The two dialects the formatter reads: the classic one of GetFormatedCssText, and the
// modern one that reads what CSS Syntax Level 3 reads.
#pragma once

#include <cstdint>

enum class Dialect : uint8_t {
    Classic,
    Modern,
};
