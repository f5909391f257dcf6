#include "api/Profile.h"

DecisionProfile ProfileFor(const FormatOptions& options)
{
    // The classic choices are the layout GetFormatedCssText writes: grouped order,
    // source-led spacing, selector lists on one line. Its rewriting goes with them,
    // except for which repeated declaration stays: that follows the dialect alone, so
    // that no layout choice decides what a block declares.
    const bool classicLayout = options.ruleOrder == RuleOrder::Grouped && options.spacing == SpacingChoice::SourceLed
        && options.selectorLists == SelectorLists::OneLine;
    DecisionProfile profile;
    profile.repeatWinner = options.dialect == Dialect::Classic ? RepeatWinner::First : RepeatWinner::Cascade;
    profile.mergesNeedWholeFamilies = !classicLayout;
    profile.shorthandAtLastLonghand = !classicLayout;
    profile.shortestFourSides = !classicLayout;
    profile.sidesCompareAsCssReadsThem = !classicLayout;
    profile.priorityInMergedValue = classicLayout;
    profile.substitutionsByFunction = !classicLayout;
    profile.customNamesKeepCase = !classicLayout;
    profile.signatureValues = classicLayout ? SignatureValues::TextWithoutCase : SignatureValues::AsCssReadsThem;
    profile.joinsOnlyNeighbours = options.ruleOrder == RuleOrder::Source;
    profile.onlyColourNamesCapitalised = !classicLayout;
    profile.convertedColoursLowerCase = !classicLayout;
    profile.coloursAsComponentValues = !classicLayout;
    profile.sortingKeepsOverlapsInOrder = !classicLayout;
    profile.commentsAsItems = !classicLayout;
    profile.straySemicolonsWritten = classicLayout;
    // The author's lines are kept where the layout generates the whitespace and writes
    // blocks over several lines.
    const bool generatedBlocks = !classicLayout && !options.keepSourceWhitespace
        && (options.ruleLayout == 0 || options.ruleLayout == 2);
    profile.emptyBlocksCloseAtOnce = !classicLayout;
    profile.commentsKeepTheirLines = generatedBlocks;
    profile.blankLinesFromSource = generatedBlocks && options.keepBlankLines;
    profile.settledSpacing = options.spacing == SpacingChoice::Settled;
    profile.caseOnEveryToken = classicLayout;
    profile.valueBlanksFromSource = !classicLayout;
    const bool preprocessor = options.dialect == Dialect::Scss || options.dialect == Dialect::Less;
    profile.lineComments = options.dialect == Dialect::Classic || preprocessor;
    // The modern dialects' output has line ends of its own (see Formatter.cpp).
    profile.crLfJoinedAsOneLineEnd = options.dialect != Dialect::Classic;
    profile.operatorBlanksFromSource = preprocessor;
    profile.chainedAtRulesOnBraceLine = options.dialect == Dialect::Scss;
    profile.expressionsUntouched = preprocessor;
    profile.atNamesComputed = options.dialect == Dialect::Less;
    // Less reads a blank in many places where CSS reads none.
    profile.blanksAsWritten = options.dialect == Dialect::Less;
    profile.commentLinesMoveWithFirst = options.dialect == Dialect::Scss;
    profile.customValueGapFromSource = options.dialect == Dialect::Scss;
    profile.licenceCommentsEverywhere = options.dialect == Dialect::Scss;
    profile.selectorLinesFromSource = options.dialect == Dialect::Scss;
    profile.otherAtRuleHeadsAsWritten = options.dialect == Dialect::Scss;
    profile.legacyFiltersAsWritten = options.dialect == Dialect::Scss;
    profile.mapsBreakAtWidth = options.dialect == Dialect::Scss;
    profile.statementRunsFromSource = preprocessor;
    profile.gridValueLinesKept = !classicLayout && !options.keepSourceWhitespace;
    profile.listsBreakAtWidth = generatedBlocks && options.printWidth > 0;
    profile.emptyCustomValueBlank = !classicLayout && !options.keepSourceWhitespace;
    return profile;
}
