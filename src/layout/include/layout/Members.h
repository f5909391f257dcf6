// What the filing makes of a block's items: members (a rule, a group or a statement, with
// the comments before it), and groups holding members of their own.
#pragma once

#include "layout/CommentWriter.h"
#include "rewrite/RuleRecord.h"
#include "support/Arena.h"
#include "syntax/Tree.h"

#include <memory_resource>

struct WriterGroup;

// One item of a sheet's or a group's block: a rule, a group, a statement or a
// declaration that stands outside every rule (a preprocessor's variable), with the
// comments that stand before it.
struct Member {
    RuleRecord* record = nullptr;
    WriterGroup* group = nullptr;
    Rule* statement = nullptr;
    Declaration* declaration = nullptr;
    CommentRun comments;
    // A top-level member before an @import or @namespace, which it makes invalid: it is
    // written even when it holds nothing, so that the statement stays unread.
    bool beforeImport = false;
};

// An at-rule whose block holds rules: its members in source order and the comments
// after the last of them.
struct WriterGroup {
    WriterGroup(Rule& groupRule, Arena& arena) : rule(&groupRule), members(arena.Resource()) {}
    Rule* rule;
    std::pmr::vector<Member> members;
    CommentRun endComments;
};

