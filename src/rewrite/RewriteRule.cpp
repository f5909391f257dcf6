// The rewriting of one declaration block, step by step: its longhands collected into
// their families, the families merged, the colours converted.
#include "rewrite/Rewriting.h"

void RewriteRule(RewriteContext& context, RuleRecord& rule)
{
    const FormatOptions& options = context.options;
    // With every shorthand family off and no colour notation chosen, a rule is written
    // as it was made.
    if (!context.anyFamily && options.colourNotation == 0)
        return;

    CollectLonghands(context, rule);
    if (context.anyFamily)
        MergeFamilies(context, rule);
    if (options.colourNotation != 0) {
        for (DeclarationEntry& entry : rule.entries)
            ConvertColourDeclaration(context, rule, entry);
    }
}
