// Helpers of the rewriting tests: format one block and read back its declarations.
#pragma once

#include "support/ApiFormatting.h"
#include "support/Formatting.h"

#include <gtest/gtest.h>

#include <string>

// The declarations written for "a{<body>}" in block layout, each without its
// indentation, joined by single blanks; the call's message when it fails.
inline std::string Declarations(const std::string& body, const Settings& settings = Defaults())
{
    const FormatResult result = FormatCss("a{" + body + "}", settings);
    if (result.result != 1)
        return "failed: " + result.message;
    std::string joined;
    size_t start = result.text.find('\n');
    while (start != std::string::npos) {
        const size_t end = result.text.find('\n', start + 1);
        std::string line = result.text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        const size_t text = line.find_first_not_of(' ');
        if (text != std::string::npos && line != "}") {
            if (!joined.empty())
                joined += ' ';
            joined += line.substr(text);
        }
        start = end;
    }
    return joined;
}

// Settings with the one field changed.
template <typename Field>
Settings With(Field Settings::*field, Field value, Settings settings = Defaults())
{
    settings.*field = value;
    return settings;
}

// The options with every shorthand family's setting on.
inline cssformat_options WithEveryFamily(cssformat_options options)
{
    for (int32_t cssformat_options::*family :
        {&cssformat_options::mergeFont, &cssformat_options::mergeBackground, &cssformat_options::mergeMargin,
            &cssformat_options::mergePadding, &cssformat_options::mergeBorder, &cssformat_options::mergeBorderTop,
            &cssformat_options::mergeBorderRight, &cssformat_options::mergeBorderBottom,
            &cssformat_options::mergeBorderLeft, &cssformat_options::mergeBorderColor,
            &cssformat_options::mergeBorderWidth, &cssformat_options::mergeBorderStyle,
            &cssformat_options::mergeListStyle, &cssformat_options::mergeOutline})
        options.*family = 1;
    return options;
}
