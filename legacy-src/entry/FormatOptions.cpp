/*
 * Holds the one settings object that Options() hands out and tells whether at least one
 * shorthand-merging flag is non-zero.
 */
#include "entry/FormatOptions.h"

FormatOptions currentOptions;

bool AnyFamilyEnabled(const FormatOptions& o)
{
    return o.mergeFont || o.mergeBackground || o.mergeMargin || o.mergePadding || o.mergeBorder
        || o.mergeBorderTop || o.mergeBorderRight || o.mergeBorderBottom || o.mergeBorderLeft
        || o.mergeBorderColor || o.mergeBorderWidth || o.mergeBorderStyle || o.mergeListStyle
        || o.mergeOutline;
}
