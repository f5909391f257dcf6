// The language server with a real client: neovim, headless, set up by the README's
// init.lua block exactly as it stands there, with the built command first on the PATH,
// runs neovim-client.lua on a style sheet with a syntax error (diagnostic, fix,
// formatting, range formatting). Skipped where neovim is not installed
// (scripts/install-deps.sh installs it).
#include "lsp/LspSession.h"

#include <gtest/gtest.h>

namespace {

TEST(Neovim, DiagnosticFixFormattingAndRangeFormatting)
{
    if (RunShell("command -v nvim").exitCode != 0)
        GTEST_SKIP() << "nvim is not installed";
    ScratchFolder folder("lsp-neovim");
    // The stray '}' stands after a character of four UTF-8 bytes and two UTF-16 code
    // units: at byte 21 of its line, where neovim puts it from the server's UTF-16
    // position.
    const std::string broken = "a { color: red; }\nb { content: \"\xF0\x9F\x98\x80\" }}\n";
    const std::string fixed = "a{color:red}\nb{margin:0}\n";
    const std::string ranged = "a{color:red}\nb{margin:0}\nc{x:y}\n";
    std::string rule = Formatted("b{margin:0}");
    rule.pop_back();
    folder.Write("sheet.css", broken);
    folder.Write("fixed.css", fixed);
    folder.Write("expected.css", Formatted(fixed));
    folder.Write("message.txt", CommandMessage(broken));
    folder.Write("ranged.css", ranged);
    folder.Write("ranged-expected.css", "a{color:red}\n" + rule + "\nc{x:y}\n");
    const std::string setUp = ReadmeBlock("the neovim test runs this block");
    ASSERT_FALSE(setUp.empty()) << "the README has no neovim block under its marker";
    folder.Write("config/nvim/init.lua", setUp);
    const std::string command = CSSFORMAT_COMMAND;
    const char* path = std::getenv("PATH");

    ProcessSetup setup;
    setup.folder = folder.Path();
    setup.environment = {
        {"PATH", command.substr(0, command.rfind('/')) + ":" + (path != nullptr ? path : "/usr/bin:/bin")},
        {"LSP_SHEET", folder / "sheet.css"},
        {"LSP_FIXED", folder / "fixed.css"},
        {"LSP_EXPECTED", folder / "expected.css"},
        {"LSP_MESSAGE", folder / "message.txt"},
        {"LSP_COLUMN", "21"},
        {"LSP_RANGED", folder / "ranged.css"},
        {"LSP_RANGED_EXPECTED", folder / "ranged-expected.css"},
        // neovim's own files (its log, the client's log) stay in the scratch folder.
        {"XDG_CONFIG_HOME", folder / "config"},
        {"XDG_CACHE_HOME", folder / "cache"},
        {"XDG_DATA_HOME", folder / "data"},
        {"XDG_STATE_HOME", folder / "state"},
        {"NVIM_LOG_FILE", folder / "nvim.log"},
    };
    const std::string script = std::string(CSSFORMAT_SOURCE_DIR) + "/tests/lsp/neovim-client.lua";
    // A Lua error ends neovim too, instead of leaving it waiting for commands.
    const std::string run = "lua local ok, problem = pcall(dofile, '" + script
        + "') if not ok then io.stderr:write(tostring(problem) .. '\\n') os.exit(2) end";
    const ProcessResult result = RunProcess(
        {"timeout", kServerTimeLimit, "nvim", "--headless", "-u", folder / "config/nvim/init.lua", "-i", "NONE", "-n",
            "-c", run}, setup);
    EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
}

} // namespace
