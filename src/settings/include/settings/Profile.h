// The named decisions of one formatting call. The API makes them once from the options
// (DecisionProfile in api/); rewriting, layout and rendering ask them by name and never
// ask which writer or which choices they serve. Never changed while a call runs.
#pragma once

#include <cstdint>

// Which of the declarations of one property in a block stays when repeated properties
// are dropped.
enum class RepeatWinner : uint8_t {
    // The first: every later declaration of a name already declared (the same name,
    // byte for byte) is left out.
    First,
    // What the browser uses: an earlier declaration is left out only when a later one
    // of the same priority has the same value, or neither holds a fallback mark, so the
    // winner and the fallbacks before it stay.
    Cascade,
};

// How the grouping of identical rules compares two declarations' values.
enum class SignatureValues : uint8_t {
    // The value texts as written, without regard to letter case.
    TextWithoutCase,
    // Exactly, except for what CSS reads without regard to case, and blanks only where
    // they part two tokens.
    AsCssReadsThem,
};

struct DecisionProfile {
    // Rewriting.
    RepeatWinner repeatWinner = RepeatWinner::First;
    // A shorthand is made only of its whole family, each value readable as its longhand,
    // every further longhand it resets overridden after it, and no property of the
    // family's stem (or "all") between the longhands; otherwise present longhands of the
    // family are enough.
    bool mergesNeedWholeFamilies = false;
    // The shorthand stands at the last of its longhands (otherwise at the first).
    bool shorthandAtLastLonghand = false;
    // A merged four-sided shorthand (margin, padding, the border sides) is written as the
    // shortest value that sets the same four sides, whatever the four-side collapse
    // setting says (otherwise that setting chooses between one value only when all four
    // are equal and two or three values where sides repeat).
    bool shortestFourSides = false;
    // A four-sided shorthand's sides are compared as CSS reads them, from their component
    // values (1PX and 1px are one value); otherwise as written, with their letter case.
    bool sidesCompareAsCssReadsThem = false;
    // A merged shorthand's priority is spelled inside its value text (otherwise it stays
    // a priority of its own, which the dropping of repeats weighs).
    bool priorityInMergedValue = true;
    // A substitution keeps a family from merging when it is a var(), env() or attr()
    // call (otherwise when a value word starts with "--").
    bool substitutionsByFunction = false;
    // Custom property names are compared as written (otherwise without regard to case,
    // as every other property name is).
    bool customNamesKeepCase = false;
    SignatureValues signatureValues = SignatureValues::TextWithoutCase;
    // Identical rules are joined only when they stand next to each other, so that no
    // rule moves across another (otherwise every rule is merged into an earlier one of
    // its block with the same declarations).
    bool joinsOnlyNeighbours = false;
    // When colours are written as names, only a colour's name is capitalised (otherwise
    // every value of one word of letters is).
    bool onlyColourNamesCapitalised = false;
    // A converted colour is written in lower case: its hex digits, and its name as CSS
    // lists it, so that one notation reads the same wherever it stands (otherwise hex
    // digits keep the case of the source or the colour-name file, names are capitalised
    // and a colour already in the chosen notation stays as written).
    bool convertedColoursLowerCase = false;
    // A value is read as a colour only when it is one component value that may be one:
    // a single token, or a function (its name touching its "(") whose arguments are
    // numbers or percentages between commas; "#ff 0000" and "r ed" are no colours
    // (otherwise the value is read with its blanks taken out, so that "re d" is red).
    bool coloursAsComponentValues = false;

    // Layout.
    // Sorting declarations never moves one across another that may set a longhand it
    // sets: a shorthand and its longhands, prefixed and standard forms, a property and
    // its fallback (otherwise every declaration is sorted by its name alone).
    bool sortingKeepsOverlapsInOrder = false;
    // Comments between items are items of their own that stay with the item they
    // precede (otherwise each is trivia of the token before it, and only those whose
    // trivia is not written stand apart).
    bool commentsAsItems = false;
    // A semicolon that ends nothing is written (otherwise left out).
    bool straySemicolonsWritten = true;
    // An empty block's closing brace follows its opening one ("a {}"; otherwise, below
    // the top level, the indentation of a line of its own comes between them).
    bool emptyBlocksCloseAtOnce = false;
    // A comment that the source writes on the line of the item before it (after a
    // declaration's semicolon, a rule's closing brace, an opening brace) stays on that
    // line in block layout (otherwise it begins a line of its own).
    bool commentsKeepTheirLines = false;
    // Where the source has a blank line between two items of a block, or between two
    // comments or a comment and an item at the top level, one blank line is written
    // (otherwise the settings alone decide the blank lines).
    bool blankLinesFromSource = false;

    // Rendering.
    // Blanks and line breaks come from the settings alone, not from the source's spacing.
    bool settledSpacing = false;
    // Selector and property case settings change every token (otherwise only those CSS
    // reads without regard to case).
    bool caseOnEveryToken = true;
    // A declaration's value keeps its tokens apart where the source's whitespace did, so
    // that rewriting never joins two words into one.
    bool valueBlanksFromSource = false;
    // "//" begins a comment to the end of its line, as the classic grammar reads it
    // (otherwise it is two solidi, as CSS reads them, and a comment left out where a
    // blank would change what the tokens mean is written as an empty one).
    bool lineComments = true;
    // A CR LF is one line end, as a LF is: a one-line layout joins the lines at it
    // (otherwise only a LF ends a line there, and the CR before it stays).
    bool crLfJoinedAsOneLineEnd = false;
    // A grid template value (grid, grid-template, grid-template-*) that the source
    // writes over several lines keeps its lines in block layout, each on a line of its
    // own one level deeper than the declaration (otherwise its tokens are spaced as any
    // value's).
    bool gridValueLinesKept = false;
    // In block layout, a declaration whose line would pass the print width and whose
    // value is a comma-separated list at its top level is written one item per line,
    // a level deeper than the declaration (otherwise on one line, however long).
    bool listsBreakAtWidth = false;
    // Inside a selector, a head or a value, two tokens are written apart exactly where
    // the source parts them and together where it writes them together, whatever the
    // spacing choice, except beside a comma, a semicolon and inside brackets, where the
    // blanks are the settled ones (otherwise the spacing rules decide, and may part or
    // join tokens where CSS reads them alike, which a preprocessor may not).
    bool blanksAsWritten = false;
    // A custom property with an empty value is written with an optional blank after its
    // colon ("--x: ;"), as a token that the value can be read from (otherwise "--x:;").
    bool emptyCustomValueBlank = false;
    // In values and at-rules' heads, the blank between an operator ("-", "+", "*", "/",
    // "%", "=", "<", ">", "!") and the token beside it is the source's: written where the
    // source has whitespace, whatever the settings say, and never where it has none (a
    // preprocessor's "$a -$b", "$a - $b" and "$a-$b" are three different things).
    bool operatorBlanksFromSource = false;
    // An at-rule that continues the one before it ("@else" after "@if"'s block) begins on
    // the line of that block's closing brace: "} @else {".
    bool chainedAtRulesOnBraceLine = false;
    // Rewriting leaves alone what a preprocessor computes: no value that holds a
    // variable, an interpolation, an operator or a function it may define is merged,
    // dropped or converted, and no rule with an @extend, an @include or a placeholder
    // selector is joined with another.
    bool expressionsUntouched = false;
    // With expressionsUntouched, what is computed takes in, besides a "$" variable and
    // "#{...}", a name that begins with "@" ("@x", "@@x", "@{x}", "@r()"), an escape
    // ("~\"...\"", "e(...)"), a backtick script, a parenthesis that is no function's (an
    // operation, a guard, a mixin's parameters), a lookup in brackets, a word "when",
    // an ":extend" and an item of a block that is no declaration (a mixin's call).
    bool atNamesComputed = false;
    // A block comment of several lines written at another column than the source's has
    // its later lines moved by as many columns, so that it keeps its shape (Sass writes
    // a comment's lines relative to its first).
    bool commentLinesMoveWithFirst = false;
    // A custom property's value begins after the blanks the source has after its colon,
    // whatever the settings say (Sass writes them into the CSS); other whitespace there
    // is one blank.
    bool customValueGapFromSource = false;
    // A comment that opens with "/*!" is written wherever it stands when comments are
    // left out (Sass writes one inside a mixin or a rule into the CSS too).
    bool licenceCommentsEverywhere = false;
    // One selector per line breaks a selector list only after the commas the source has
    // a line break after (Sass keeps those line breaks, and no others, in its CSS).
    bool selectorLinesFromSource = false;
    // The head of an at-rule that the preprocessor passes on as text (@container, @layer,
    // @supports, an unknown one: not its own rules, @media or @import) keeps the
    // source's blanks, whatever the settings say.
    bool otherAtRuleHeadsAsWritten = false;
    // A legacy filter's value ("progid:DXImageTransform...") is written as the source
    // has it, as a custom property's is (Sass passes it on as text).
    bool legacyFiltersAsWritten = false;
    // With listsBreakAtWidth, a value that is one parenthesized group (a preprocessor's
    // map or list) whose line would pass the print width is written one item per line.
    bool mapsBreakAtWidth = false;
    // Two statements or declarations outside every rule, one after the other (a
    // preprocessor's variables and module loads), are parted by the blank lines between
    // items only where the source has a blank line between them.
    bool statementRunsFromSource = false;
};
