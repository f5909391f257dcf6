// The sorting of rules by their selectors (ruleSortOrder): 1 by kind and then selector
// text, 3 by selector text.
#pragma once

#include "layout/Members.h"
#include "render/Renderer.h"
#include "settings/FormatOptions.h"

#include <vector>

class RuleSorter {
public:
    // firstSelector: the key is that of a rule's first selector (source order, where
    // joining other rules to a rule leaves that selector as it is), otherwise that of
    // its whole list.
    RuleSorter(const FormatOptions& options, const TokenList& tokens, Renderer& renderer, bool firstSelector)
        : options_(options), tokens_(tokens), renderer_(renderer), firstSelector_(firstSelector)
    {
    }

    // Sorts the rules when rules are sorted; false when they are not.
    bool Sort(std::vector<Member*>& rules);

private:
    const FormatOptions& options_;
    const TokenList& tokens_;
    Renderer& renderer_;
    const bool firstSelector_;
};
