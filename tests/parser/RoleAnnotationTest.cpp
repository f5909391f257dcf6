// The component values of preludes, selectors and values, and the roles and places the
// annotation gives their tokens after the parse, in both dialects.
#include "parser/Parser.h"
#include "syntax/ComponentValues.h"
#include "syntax/TokenAnnotator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* RoleName(Role role)
{
    switch (role) {
    case Role::None: return "";
    case Role::Combinator: return "combinator";
    case Role::AttributeOperator: return "attribute-operator";
    case Role::AttributeFlag: return "attribute-flag";
    case Role::NthArgumentOpen: return "nth-open";
    case Role::AnPlusB: return "an+b";
    case Role::NthOf: return "nth-of";
    case Role::PseudoClassColon: return "pseudo-colon";
    case Role::ListComma: return "list-comma";
    case Role::Comparison: return "comparison";
    case Role::SelectorFunctionOpen: return "selector-open";
    case Role::MathFunction: return "math-function";
    case Role::MathOperator: return "math-operator";
    case Role::SubstitutionFunction: return "substitution";
    case Role::CustomPropertyValue: return "custom";
    case Role::UnicodeRange: return "unicode-range";
    case Role::Priority: return "priority";
    case Role::Hack: return "hack";
    }
    return "?";
}

std::string Places(uint8_t place)
{
    static constexpr struct {
        uint8_t bit;
        char letter;
    } kLetters[] = {{kInParentheses, 'P'}, {kInMath, 'M'}, {kInSquare, 'S'}, {kAttributePart, 'A'},
        {kInNthArgument, 'N'}, {kAnPlusBPart, 'B'}, {kRangeContext, 'R'}, {kInSelectorArgument, 'X'}};
    std::string letters;
    for (const auto& letter : kLetters) {
        if ((place & letter.bit) != 0)
            letters += letter.letter;
    }
    return letters;
}

// Every real token but the end of the input, as text/role (when it has one) and
// :places (when it stands anywhere but at the top).
std::string Annotated(std::string_view source, Dialect dialect)
{
    Arena arena;
    TokenList tokens(source, arena);
    const ParseOutcome parsed = ParseStyleSheet(tokens, dialect);
    if (parsed.sheet == nullptr)
        return "error: " + parsed.error.message + parsed.error.decision;
    std::string out;
    for (TokenIndex token = 0; token + 1 < tokens.Size(); ++token) {
        const Token& annotated = tokens[token];
        if (annotated.role == Role::None && annotated.place == 0)
            continue;
        out += (out.empty() ? "" : " ") + std::string(tokens.Text(token));
        if (annotated.role != Role::None)
            out += std::string("/") + RoleName(annotated.role);
        if (annotated.place != 0)
            out += ":" + Places(annotated.place);
    }
    return out;
}

struct Case {
    bool classic;   // the classic grammar reads it too, to the same annotation
    const char* source;
    const char* expected;
};

void Expect(const Case& test)
{
    EXPECT_EQ(Annotated(test.source, Dialect::Modern), test.expected) << test.source;
    if (test.classic) {
        EXPECT_EQ(Annotated(test.source, Dialect::Classic), test.expected) << test.source << " (classic)";
    }
}

TEST(RoleAnnotation, Selectors)
{
    const Case cases[] = {
        {true, "a > b + c ~ d, e{x:y}", ">/combinator +/combinator ~/combinator ,/list-comma"},
        {true, "a:hover{x:y}", ":/pseudo-colon"},
        // An attribute selector's operator, value and flag; its tokens stand inside it.
        {false, "[lang|=\"en\" i]{x:y}", "lang:SA |=/attribute-operator:SA \"en\":SA i/attribute-flag:SA ]:SA"},
        // An+B: its parts up to the "of"; the sign inside is no combinator.
        {true, "li:nth-child(2n + 1){x:y}", ":/pseudo-colon (/nth-open 2n/an+b:PNB +/an+b:PNB 1/an+b:PNB ):NB"},
        {false, "li:nth-child(odd of .a){x:y}", ":/pseudo-colon (/nth-open odd/an+b:PNB of/nth-of:PNB .a:PN ):N"},
        // A comma inside a function's parentheses separates no selectors of the list.
        {false, ":is(a, b) c{x:y}", ":/pseudo-colon a:P ,:P b:P"},
    };
    for (const Case& test : cases)
        Expect(test);
}

TEST(RoleAnnotation, Values)
{
    const Case cases[] = {
        // Math operators inside calc() and the parentheses in it, not outside.
        {false, "a{width:calc((1px + 2px) * 3) - 4px}",
            "calc/math-function (:PM 1px:PM +/math-operator:PM 2px:PM ):PM */math-operator:PM 3:PM ):M"},
        {false, "a{color:var(--x, red) !important}", "var/substitution --x:P ,:P red:P !important/priority"},
        {true, "a{margin:0 ! important}", "! important/priority"},
        {false, "a{*zoom:1;width:1px\\9;color:red !ie}", "*zoom/hack 1px\\9/hack !/hack"},
        {false, "a{unicode-range:U+0025-00FF}", "U/unicode-range +0025/unicode-range -00FF/unicode-range"},
        // A custom property's value is kept as written; where its tokens stand is known.
        {false, "a{--x:{a:[b]}}", "{/custom a/custom :/custom [/custom b/custom:S ]/custom:S }/custom"},
    };
    for (const Case& test : cases)
        Expect(test);
}

TEST(RoleAnnotation, Preludes)
{
    const Case cases[] = {
        // A media range's comparisons; a feature's colon makes its value no range.
        {false, "@media (400px <= width) and (min-width: 1px){a{x:y}}",
            "(:PR 400px:PR </comparison:PR =/comparison:PR width:PR (:PR min-width:PR ::P 1px:P"},
        {true, "@page :first{x:y}", ":/pseudo-colon"},
        // selector() in a supports condition: its argument is a selector of its own.
        {false, "@supports selector(a>b){a{x:y}}", "(/selector-open:PR a:PRX >/combinator:PRX b:PRX"},
        // After a stray ")" the parentheses are neither open nor all closed: no range.
        {false, "@media ) (a<b){a{x:y}}", "):P ):P {:P"},
    };
    for (const Case& test : cases)
        Expect(test);
}

// The component values themselves: functions and blocks, each with the one it stands
// in and its closing bracket; a closing bracket of another kind inside a block is a
// token of its own, and one that no bracket opened too.
TEST(ComponentValues, FunctionsAndSimpleBlocksNest)
{
    Arena arena;
    const std::string_view source = "a{b:f(x [y) (z]) )])}";
    TokenList tokens(source, arena);
    ASSERT_NE(ParseStyleSheet(tokens, Dialect::Modern).sheet, nullptr);
    // a { b : f ( x [ y ) ( z ] ) ) ] ) }: the value is the tokens 4 to 16.
    ComponentValues values;
    ConsumeComponentValues(tokens, TokenRange{4, 13}, values);
    std::string blocks;
    for (uint32_t block = 0; block < values.Count(); ++block) {
        const ComponentBlock& b = values[block];
        blocks += std::to_string(static_cast<int>(b.kind)) + tokens.Text(b.open).data()[0]
            + (b.close == kNoToken ? std::string("-") : std::to_string(b.close)) + "^"
            + (b.parent == kNoBlock ? std::string("-") : std::to_string(b.parent)) + " ";
    }
    // f( opens a function, "[" a block in it, "(" a block in that, which only the ")"
    // at 13 closes (the "]" before it is a token of its own); the ")" at 9 and at 14
    // are tokens of their own inside "[", which the "]" at 15 closes.
    EXPECT_EQ(blocks, "0(16^- 2[15^0 1(13^1 ");
    EXPECT_FALSE(values.AnyOpen());
    // A run that ends with a block open leaves it open, to be reported.
    ConsumeComponentValues(tokens, TokenRange{4, 5}, values);
    ASSERT_TRUE(values.AnyOpen());
    EXPECT_EQ(values.Innermost().open, 7u);
}

} // namespace
