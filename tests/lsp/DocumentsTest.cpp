// The language server's work on documents, through a scripted client: diagnostics on
// open and change, formatting equal to the command's, range formatting that leaves the
// rest byte for byte, the editor's indentation left out as the command leaves it, and a
// document of many megabytes.
#include "lsp/LspSession.h"

#include <gtest/gtest.h>

namespace {

// Runs scripted editor sessions through a child cssformat --lsp and checks the diagnostics it
// publishes and the edits it offers. The messages of a session are built up front, RunServer feeds
// them to one server process, and the answers are then picked out by request id or by document
// URI. Much of the expected text comes from the command itself (Formatted, CommandMessage), and
// WithEdits applies edits as an editor would. Lines and characters count from 0. The order of
// steps matters, because a formatting request works on the text left by the messages before it.
const std::string kUri = "file:///nowhere/sheet.css";

TEST(Diagnostics, PublishedOnOpenAndChangeAndClearedWhenFixed)
{
    // On the second line the rule's own '}' is character 14 and the stray one is 15, hence the
    // range 15 to 16 below.
    const std::string broken = "a { color: red; }\nb { margin: 0 }}\n";
    const ServerRun run = RunServer(Session({
        DidOpen(kUri, broken),
        DidChange(kUri, "a { color: red; }\n"),
        DidChange(kUri, "a {\n"),
        Notification("textDocument/didClose", {{"textDocument", {{"uri", kUri}}}}),
    }));
    const std::vector<Json> lists = run.DiagnosticsFor(kUri);
    // One list for the open, one for each of the two changes and one for the close. The close must
    // publish an empty list, or the editor would go on showing the error of "a {".
    ASSERT_EQ(lists.size(), 4u);
    ASSERT_EQ(lists[0].size(), 1u);
    const Json& stray = lists[0][0];
    EXPECT_EQ(stray["range"]["start"], Position(1, 15));
    EXPECT_EQ(stray["range"]["end"], Position(1, 16));
    EXPECT_EQ(stray["severity"], 1);
    EXPECT_EQ(stray["message"], CommandMessage(broken));
    EXPECT_EQ(lists[1], Json::array());
    EXPECT_EQ(lists[2].size(), 1u);
    EXPECT_EQ(lists[3], Json::array());
}

// The likely mistakes of a document that formats are diagnostics of severity warning,
// with their codes.
TEST(Diagnostics, LikelyMistakesAreWarnings)
{
    const ServerRun run = RunServer(Session({DidOpen(kUri, "a{color:red\n  margin:0}\nb{colr:red}")}));
    const std::vector<Json> lists = run.DiagnosticsFor(kUri);
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].size(), 2u) << lists[0].dump();
    EXPECT_EQ(lists[0][0]["range"]["start"], Position(1, 2));
    EXPECT_EQ(lists[0][0]["range"]["end"], Position(1, 8));
    EXPECT_EQ(lists[0][0]["severity"], 2);
    EXPECT_EQ(lists[0][0]["code"], "missed-semicolon");
    EXPECT_EQ(lists[0][1]["range"]["start"], Position(2, 2));
    EXPECT_EQ(lists[0][1]["code"], "unknown-property");
    EXPECT_EQ(lists[0][1]["message"], "unknown property 'colr': did you mean 'color'?");
}

// A change that names a range replaces that range; the changes of one notification come
// in order.
TEST(Diagnostics, ChangesWithARangeReplaceThatRange)
{
    // DidChange serves only as the envelope here; its single whole-text change is replaced by two
    // changes with ranges.
    Json change = DidChange(kUri, "");
    change["params"]["contentChanges"] = {
        {{"range", {{"start", Position(0, 1)}, {"end", Position(0, 2)}}}, {"text", " {"}},
        {{"range", {{"start", Position(1, 0)}, {"end", Position(1, 0)}}}, {"text", "}"}},
    };
    const ServerRun run = RunServer(Session({DidOpen(kUri, "a{color:red;\n"), change, Formatting(1, kUri)}));
    const std::vector<Json> lists = run.DiagnosticsFor(kUri);
    // The two changes of one notification give one new list, so the state between them, still
    // without its '}', is not published.
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].size(), 1u);
    EXPECT_EQ(lists[1], Json::array());
    EXPECT_EQ(WithEdits("a {color:red;\n}", run.AnswerTo(1)["result"]), Formatted("a {color:red;\n}"));
}

// The stray '}' stands after a character outside the Basic Multilingual Plane: two UTF-16
// code units, four UTF-8 bytes.
TEST(Diagnostics, PositionsInTheEncodingAgreed)
{
    const std::string sheet = "/*\xF0\x9F\x98\x80*/ a{color:red}}";
    struct Case {
        const char* name;
        Json capabilities;
        int character;
    };
    // In UTF-16 the comment takes 6 units, the blank 1 and "a{color:red}" 12, so the stray brace
    // is at 19. In UTF-8 the character is two units longer, which moves it to 21.
    const Case cases[] = {
        {"utf-16", Json::object(), 19},
        {"utf-8", {{"general", {{"positionEncodings", {"utf-8"}}}}}, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Session would send initialize without capabilities, so the messages are framed by hand
        // to offer the case's encoding.
        const ServerRun run = RunServer(Framed(Initialize(0, c.capabilities)) + Framed(DidOpen(kUri, sheet)));
        const std::vector<Json> lists = run.DiagnosticsFor(kUri);
        ASSERT_EQ(lists.size(), 1u);
        ASSERT_EQ(lists[0].size(), 1u);
        EXPECT_EQ(lists[0][0]["range"]["start"], Position(0, c.character));
        EXPECT_EQ(lists[0][0]["range"]["end"], Position(0, c.character + 1));
    }
}

TEST(Formatting, OneEditToTheCommandsOutputAndNoneWhenFormattedAlready)
{
    const std::string sheet = "a{color:red}\n\n\n/* note */ b , c{margin:0 auto;padding:0}";
    const std::string formatted = Formatted(sheet);
    const std::string other = "file:///nowhere/formatted.css";
    const ServerRun run = RunServer(Session({
        DidOpen(kUri, sheet), Formatting(1, kUri),
        DidOpen(other, formatted), Formatting(2, other),
    }));
    const Json edits = run.AnswerTo(1)["result"];
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0]["range"]["start"], Position(0, 0));
    EXPECT_EQ(edits[0]["range"]["end"], Position(3, 41));
    EXPECT_EQ(WithEdits(sheet, edits), formatted);
    // Text that is already formatted gets an empty array, not an edit that replaces it with
    // itself.
    EXPECT_EQ(run.AnswerTo(2)["result"], Json::array());
}

TEST(Formatting, ADocumentWithCrLfLineEndsKeepsThem)
{
    const std::string sheet = "a{color:red}\r\nb{margin:0}\r\n";
    const ServerRun run = RunServer(Session({DidOpen(kUri, sheet), Formatting(1, kUri),
        RangeFormatting(2, kUri, Position(1, 1), Position(1, 1))}));
    const Json whole = run.AnswerTo(1)["result"];
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0]["newText"], Formatted(sheet));
    EXPECT_EQ(whole[0]["range"]["end"], Position(2, 0));
    const Json part = run.AnswerTo(2)["result"];
    ASSERT_EQ(part.size(), 1u);
    // The item's edit uses CR LF inside but has no line end after the '}'; the range stops at
    // character 11, before the document's own CR.
    EXPECT_EQ(part[0]["newText"], "b {\r\n    margin: 0;\r\n}");
    EXPECT_EQ(part[0]["range"]["start"], Position(1, 0));
    EXPECT_EQ(part[0]["range"]["end"], Position(1, 11));
}

// Four top-level items with blanks between them, kept as they are outside the items
// formatted; the items formatted are as the command formats them on their own.
TEST(Formatting, RangeFormatsTheWholeItemsItTouches)
{
    const std::string sheet = "a{color:red}\n  /* one */  b{margin:0}   \n@media print{c{x:y}}\n";
    struct Case {
        const char* name;
        Json from;
        Json to;
        size_t begin;  // the bytes of the items touched
        size_t end;
    };
    const Case cases[] = {
        {"a place inside the third item", Position(1, 16), Position(1, 16), 26, 37},
        {"a place at the end of an item", Position(0, 12), Position(0, 12), 0, 12},
        {"from the comment into the at-rule", Position(1, 4), Position(2, 3), 15, 61},
        {"backwards, over the first rule", Position(0, 5), Position(0, 0), 0, 12},
        {"blanks between items", Position(1, 0), Position(1, 2), 0, 0},
        {"past the end of the text", Position(9, 0), Position(9, 4), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ServerRun run = RunServer(Session({DidOpen(kUri, sheet), RangeFormatting(1, kUri, c.from, c.to)}));
        const Json edits = run.AnswerTo(1)["result"];
        // A range that touches nothing must still be answered with an array, not with null or an
        // error.
        ASSERT_TRUE(edits.is_array()) << run.AnswerTo(1).dump();
        std::string expected = sheet;
        if (c.begin != c.end) {
            std::string part = Formatted(sheet.substr(c.begin, c.end - c.begin));
            part.pop_back();  // the line end after the last item
            expected.replace(c.begin, c.end - c.begin, part);
        }
        EXPECT_EQ(WithEdits(sheet, edits), expected);
        // Several items touched together come back as one edit, as in the case that runs from the
        // comment to the at-rule.
        EXPECT_EQ(edits.size(), c.begin != c.end ? 1u : 0u);
    }
}

// The editor's tab size and spaces setting play no part: a document is formatted as the
// command formats its path, so that it passes the command's --check.
TEST(Formatting, TheEditorsIndentationGivesWayToTheCommandsSettings)
{
    struct Case {
        const char* name;
        std::string cssformatrc;   // empty: none
        std::string editorconfig;  // empty: none
        Json options;
        std::string indentation;
    };
    const Case cases[] = {
        {"the editor's two blanks", "", "", FormattingOptions(2, true), "    "},
        {"the editor's tabs", "", "", FormattingOptions(2, false), "    "},
        {"no options", "", "", Json(), "    "},
        {".cssformatrc's width", "indent-width = 3\n", "", FormattingOptions(2, false), "   "},
        {".editorconfig's tabs", "", "root = true\n[*.css]\nindent_style = tab\n", FormattingOptions(2, true),
            "\t"},
        // A width with a tab says how wide the tab looks: still one tab a level.
        {".cssformatrc's width with .editorconfig's tabs", "indent-width = 2\n",
            "root = true\n[*.css]\nindent_style = tab\n", FormattingOptions(2, true), "\t"},
        {".editorconfig for other files", "", "root = true\n[*.scss]\nindent_style = tab\n",
            FormattingOptions(8, false), "    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder("lsp-indentation");
        // An empty .cssformatrc ends the search for one here.
        folder.Write(".cssformatrc", c.cssformatrc);
        if (!c.editorconfig.empty())
            folder.Write(".editorconfig", c.editorconfig);
        const std::string uri = FileUri(folder / "sheet.css");
        Json request = Formatting(1, uri);
        request["params"]["options"] = c.options;
        const ServerRun run = RunServer(Session({DidOpen(uri, "a{color:red}"), request}), folder.Path());
        const Json edits = run.AnswerTo(1)["result"];
        ASSERT_EQ(edits.size(), 1u) << run.AnswerTo(1).dump();
        EXPECT_EQ(edits[0]["newText"], "a {\n" + c.indentation + "color: red;\n}\n");
        // The command, for the same file, agrees and finds nothing to change.
        folder.Write("sheet.css", edits[0]["newText"].get<std::string>());
        ProcessSetup setup;
        setup.folder = folder.Path();
        const ProcessResult check = RunCssformat({"--check", "sheet.css"}, setup);
        EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    }
}

TEST(Formatting, ABrokenConfigurationFileFailsTheRequestWithItsMessage)
{
    ScratchFolder folder("lsp-bad-config");
    folder.Write(".cssformatrc", "indent-width = many\n");
    const std::string uri = FileUri(folder / "sheet.css");
    const ServerRun run = RunServer(Session({DidOpen(uri, "a{}"), Formatting(1, uri)}), folder.Path());
    // -32803 is the protocol's RequestFailed: the request was well formed but could not be carried
    // out. The message has to name the configuration file, so that the user knows where to look.
    EXPECT_EQ(run.ErrorCodeOf(1), -32803);
    EXPECT_NE(run.AnswerTo(1)["error"]["message"].get<std::string>().find(".cssformatrc"), std::string::npos);
}

// A sheet of Sass's indented syntax, known by its file's ending or by its language, is
// neither checked nor formatted as CSS: the one diagnostic and the refused requests say
// why, in the command's words.
TEST(Formatting, APreprocessorsSheetIsRefusedInTheCommandsWords)
{
    ScratchFolder folder("lsp-preprocessor");
    folder.Write("page.sass", "$w: 1px\n");
    ProcessSetup setup;
    setup.folder = folder.Path();
    const ProcessResult command = RunCssformat({"--no-config", "page.sass"}, setup);
    const std::string commandWords = command.err.substr(command.err.find("error: ") + 7);
    ASSERT_FALSE(commandWords.empty()) << command.err;
    struct Case {
        std::string uri;
        std::string language;
        std::string words;
        std::string answer;
    };
    const std::string sass = commandWords.substr(0, commandWords.size() - 1);
    const Case cases[] = {
        {"file:///nowhere/page.sass", "css", sass, "/nowhere/page.sass: " + sass},
        {"file:///nowhere/page.css", "sass", sass, "/nowhere/page.css: " + sass},
    };
    for (const Case& c : cases) {
        Json open = DidOpen(c.uri, "$w: 1px;\na{b:$w}");
        open["params"]["textDocument"]["languageId"] = c.language;
        const ServerRun run = RunServer(Session({open, Formatting(1, c.uri),
            RangeFormatting(2, c.uri, Position(1, 0), Position(1, 3))}));
        const std::vector<Json> lists = run.DiagnosticsFor(c.uri);
        ASSERT_EQ(lists.size(), 1u) << c.uri;
        ASSERT_EQ(lists[0].size(), 1u) << lists[0].dump();
        EXPECT_EQ(lists[0][0]["severity"], 2);
        EXPECT_EQ(lists[0][0]["message"], c.words) << c.uri;
        for (int id : {1, 2}) {
            EXPECT_EQ(run.ErrorCodeOf(id), -32803) << c.uri;
            EXPECT_EQ(run.AnswerTo(id)["error"]["message"], c.answer) << c.uri;
        }
    }
}

// An SCSS document, known by its language or by its file's ending, is formatted as the
// command formats an SCSS file, and checked in the same dialect: no diagnostic.
TEST(Formatting, AnScssDocumentIsFormattedAsTheCommandFormatsIt)
{
    const std::string sheet = "$w:1px; // width\n.a{&-b{margin:$w -$w}}\n";
    ScratchFolder folder("lsp-scss");
    folder.Write("page.scss", sheet);
    ProcessSetup setup;
    setup.folder = folder.Path();
    const ProcessResult command = RunCssformat({"--no-config", "page.scss"}, setup);
    ASSERT_EQ(command.exitCode, 0) << command.err;
    for (const auto& [uri, language] : {std::pair<std::string, std::string>{"file:///nowhere/page.scss", "css"},
             {"untitled:Untitled-1", "scss"}}) {
        Json open = DidOpen(uri, sheet);
        open["params"]["textDocument"]["languageId"] = language;
        const ServerRun run = RunServer(Session({open, Formatting(1, uri)}));
        const std::vector<Json> lists = run.DiagnosticsFor(uri);
        ASSERT_EQ(lists.size(), 1u) << uri;
        EXPECT_TRUE(lists[0].empty()) << lists[0].dump();
        const Json edits = run.AnswerTo(1)["result"];
        ASSERT_EQ(edits.size(), 1u) << run.AnswerTo(1).dump();
        EXPECT_EQ(edits[0]["newText"], command.out) << uri;
    }
}

// A Less sheet, known by its language or its file's ending, is read as Less: formatted
// whole (also for a range), its syntax error in Less's words.
TEST(Formatting, ALessSheetIsReadAsLess)
{
    const std::string sheet = ".m();\n// it's Less\n.a{.m() !important;@r();}\n";
    const std::string formatted = ".m();\n\n// it's Less\n.a {\n    .m() !important;\n    @r();\n}\n";
    for (const auto& [uri, language] : {std::pair<std::string, std::string>{"untitled:Untitled-1", "less"},
             {"file:///nowhere/page.less", "css"}}) {
        Json open = DidOpen(uri, sheet);
        open["params"]["textDocument"]["languageId"] = language;
        const ServerRun run = RunServer(Session({open, Formatting(1, uri),
            RangeFormatting(2, uri, Position(2, 0), Position(2, 3))}));
        const std::vector<Json> lists = run.DiagnosticsFor(uri);
        ASSERT_EQ(lists.size(), 1u) << uri;
        EXPECT_TRUE(lists[0].empty()) << lists[0].dump();
        for (int id : {1, 2}) {
            const Json edits = run.AnswerTo(id)["result"];
            ASSERT_EQ(edits.size(), 1u) << run.AnswerTo(id).dump();
            EXPECT_EQ(edits[0]["newText"], formatted) << uri;
        }
    }
    Json open = DidOpen("untitled:Untitled-2", ".a { .m(1;");
    open["params"]["textDocument"]["languageId"] = "less";
    const ServerRun run = RunServer(Session({open}));
    const std::vector<Json> lists = run.DiagnosticsFor("untitled:Untitled-2");
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].size(), 1u) << lists[0].dump();
    EXPECT_EQ(lists[0][0]["message"], "unclosed '(': opened at 1:8, never closed");
}

TEST(Formatting, ADocumentOfManyMegabytes)
{
    std::string sheet;
    for (int i = 0; sheet.size() < (8u << 20); ++i)
        sheet += ".item-" + std::to_string(i) + "{color:red;margin:0 auto}\n";
    const ServerRun run = RunServer(Session({DidOpen(kUri, sheet), Formatting(1, kUri),
        RangeFormatting(2, kUri, Position(3, 0), Position(3, 0))}));
    const Json edits = run.AnswerTo(1)["result"];
    // The dump is cut to 200 bytes, since the answer may carry megabytes of text.
    ASSERT_EQ(edits.size(), 1u) << run.AnswerTo(1).dump().substr(0, 200);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, megabytes each, on a
    // mismatch.
    EXPECT_TRUE(edits[0]["newText"] == Formatted(sheet));
    EXPECT_EQ(run.AnswerTo(2)["result"][0]["newText"], ".item-3 {\n    color: red;\n    margin: 0 auto;\n}");
    EXPECT_EQ(run.DiagnosticsFor(kUri), std::vector<Json>{Json::array()});
    EXPECT_EQ(run.exitCode, 0);
}

} // namespace
