// Installing into a fresh prefix and building programs against the installed package:
// a C program through pkg-config and a C++ program through find_package(cssformat).
#include "cli/CommandRunner.h"

#include <gtest/gtest.h>

namespace {

// Runs the real cmake --install once for the suite and tests the two resulting trees from outside,
// by starting the installed command and compiling small consumers. SetUpTestSuite fills the static
// folders and keeps the outcome in install; each test asserts that outcome first, since its other
// checks read the installed files. Tests that need space of their own take a separate subfolder of
// work, which TearDownTestSuite deletes with the rest. This text is compiled both as strict C99
// and as C++, so it has to stay valid in both languages.
const char* const kProgramText = R"(
#include <cssformat.h>
#include <stdio.h>
#include <string.h>

int main(void)
{
    char message[256] = "";
    int32_t size = (int32_t)sizeof message;
    int32_t line = 0;
    int32_t column = 0;
    int32_t result = GetFormatedCssText("no-such-file.css", "unused-result.css",
        0, 0, 0, 0, 1, 0, 0, 1, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        4, ' ', 80, 0, 0, 0, 0, 0, 0,
        "", "", message, &size, &line, &column);
    if (result != 0 || line != -1 || column != -1)
        return 1;
    printf("%s\n", message);
    return 0;
}
)";

// Compared byte for byte, spelling included. The final line break comes from the program's printf,
// not from the library's message.
const char* const kExpectedMessage = "DLL inicialization. Could not open source file.\n";

class InstalledPackage : public ::testing::Test {
protected:
    // GoogleTest calls this once, before the suite's first test, so the installs are not repeated
    // for each test.
    static void SetUpTestSuite()
    {
        work = FreshFolder("install");
        prefix = work + "/prefix";
        runtime = work + "/runtime";
        install = RunProcess({"cmake", "--install", CSSFORMAT_BINARY_DIR, "--prefix", runtime});
        // Each further install runs only after a success, so install ends up holding the first
        // failure, or the last run if none failed. The tests then print the output of the step
        // that went wrong.
        if (install.exitCode == 0)
            install = RunProcess({"cmake", "--install", CSSFORMAT_BINARY_DIR, "--prefix", prefix});
        // A second pass over the same prefix adds the development files, which the plain install
        // leaves out; runtime never gets this pass, so the two trees can be compared.
        if (install.exitCode == 0)
            install = RunProcess(
                {"cmake", "--install", CSSFORMAT_BINARY_DIR, "--prefix", prefix, "--component", "development"});
    }

    static void TearDownTestSuite()
    {
        RunProcess({"rm", "-rf", work});
    }

    // Static because GoogleTest makes a new fixture object for each test, while these values must
    // outlive them all.
    static std::string work;
    static std::string runtime;  // cmake --install alone
    static std::string prefix;   // and the development component
    static ProcessResult install;
};

std::string InstalledPackage::work;
std::string InstalledPackage::runtime;
std::string InstalledPackage::prefix;
ProcessResult InstalledPackage::install;

TEST_F(InstalledPackage, HoldsLibraryHeaderCommandDataAndPackageFiles)
{
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    for (const char* file : {"lib/libcssformat.so", "include/cssformat.h", "bin/cssformat",
             "lib/pkgconfig/cssformat.pc", "lib/cmake/cssformat/cssformatConfig.cmake",
             "lib/cmake/cssformat/cssformatConfigVersion.cmake", "lib/cmake/cssformat/cssformatTargets.cmake"})
        EXPECT_TRUE(Exists(prefix + "/" + file)) << file;
    // The two .ini files are expected only when the source tree has a data folder; without one the
    // test passes without looking for them.
    if (Exists(std::string(CSSFORMAT_SOURCE_DIR) + "/data")) {
        EXPECT_TRUE(Exists(prefix + "/share/cssformat/property-groups.ini"));
        EXPECT_TRUE(Exists(prefix + "/share/cssformat/colour-names.ini"));
    }
}

// cmake --install alone puts the command, the library and what the command reads on the
// PATH's side of a prefix; what programs build against is the development component's.
TEST_F(InstalledPackage, PlainInstallIsTheCommandWithoutTheDevelopmentFiles)
{
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    // The library is looked for here by its versioned name. The unversioned libcssformat.so, which
    // a linker looks for, is checked in prefix instead.
    for (const char* file : {"bin/cssformat", "lib/libcssformat.so.1", "share/man/man1/cssformat.1"})
        EXPECT_TRUE(Exists(runtime + "/" + file)) << file;
    for (const char* file : {"include", "lib/pkgconfig", "lib/cmake", "lib/libcssformat_config.a",
             "lib/libcssformat_platform.a"})
        EXPECT_FALSE(Exists(runtime + "/" + file)) << file;
    // The sheet is handed over in the setup rather than as a file, and --no-config keeps a
    // configuration file from changing the result. No LD_LIBRARY_PATH is added, unlike for the C
    // program below.
    const ProcessResult formatted = RunProcess({runtime + "/bin/cssformat", "--no-config"}, {"a{x:y}", "", {}, {}, 0});
    EXPECT_EQ(formatted.exitCode, 0) << formatted.err;
    EXPECT_EQ(formatted.out, Formatted("a{x:y}"));

    // A build configured without a type is a Release build.
    const std::string configured = work + "/configured";
    // Only the configure step runs, because the cache it writes is what gets read.
    // CMAKE_BUILD_TYPE is deliberately absent from the arguments: passing it would defeat the
    // check.
    const ProcessResult configure = RunProcess({"cmake", "-S", CSSFORMAT_SOURCE_DIR, "-B", configured,
        "-DCSSFORMAT_BUILD_TESTS=OFF", "-DCSSFORMAT_BUILD_BENCH=OFF"});
    ASSERT_EQ(configure.exitCode, 0) << configure.err;
    // The line breaks at both ends make this match a whole cache line, so a longer value that
    // merely begins with Release does not pass.
    EXPECT_NE(ReadFile(configured + "/CMakeCache.txt").find("\nCMAKE_BUILD_TYPE:STRING=Release\n"), std::string::npos);
}

TEST_F(InstalledPackage, InstalledCommandRunsWithTheLibrarysTables)
{
    ASSERT_EQ(install.exitCode, 0) << install.err;
    const ProcessResult version = RunProcess({prefix + "/bin/cssformat", "--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    // rfind with position 0 can match only at the very start, so comparing with 0 means "begins
    // with". The same idiom is used for the manual page and the zsh file.
    EXPECT_EQ(version.out.rfind("cssformat ", 0), 0u) << version.out;

    const ProcessResult settings = RunProcess({prefix + "/bin/cssformat", "--no-config", "--print-settings"});
    EXPECT_EQ(settings.exitCode, 0) << settings.err;
    // The data tables are the library's own unless a file is named.
    EXPECT_NE(settings.out.find("\n# property-groups: built in\n"), std::string::npos) << settings.out;
    // Turning red into #ff0000 takes a lookup of the colour's name, so this shows a table in use
    // and not just reported.
    const ProcessResult formatted = RunProcess({prefix + "/bin/cssformat", "--no-config", "--colour-notation=hex"},
        {"a{color:red}", "", {}, {}, 0});
    EXPECT_EQ(formatted.exitCode, 0) << formatted.err;
    EXPECT_NE(formatted.out.find("color: #ff0000;"), std::string::npos) << formatted.out;
}

TEST_F(InstalledPackage, CProgramBuildsWithPkgConfigAndRuns)
{
    ASSERT_EQ(install.exitCode, 0) << install.err;
    const std::string folder = work + "/c-program";
    // mkdir fails on a folder that already exists, so a subfolder name can serve one test only.
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    WriteFile(folder + "/main.c", kProgramText);
    ProcessSetup setup;
    setup.folder = folder;
    setup.environment = {{"PKG_CONFIG_PATH", prefix + "/lib/pkgconfig"}};
    // A shell is needed for the $(pkg-config ...) substitution, and main.c is found because the
    // setup's folder is the working folder. -Werror turns any warning the installed header causes
    // into a failure. The library flags follow main.c because linkers may drop a library named
    // before the code that uses it.
    const ProcessResult build
        = RunShell("gcc -std=c99 -Wall -Werror main.c $(pkg-config --cflags --libs cssformat) -o program", setup);
    ASSERT_EQ(build.exitCode, 0) << build.out << build.err;
    // Added after the build, so that compiling and linking have only what pkg-config reports to
    // find the library with; the loader needs the path at run time.
    setup.environment.push_back({"LD_LIBRARY_PATH", prefix + "/lib"});
    const ProcessResult run = RunProcess({folder + "/program"}, setup);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kExpectedMessage);
}

TEST_F(InstalledPackage, CxxProgramBuildsWithFindPackageAndRuns)
{
    ASSERT_EQ(install.exitCode, 0) << install.err;
    const std::string folder = work + "/cxx-program";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    WriteFile(folder + "/main.cpp", kProgramText);
    // Only CXX is enabled, so the shared program text is compiled as C++ here. Asking for version
    // 1.0 brings the installed version file into play, and REQUIRED makes configuring fail if the
    // package is not found or does not fit.
    WriteFile(folder + "/CMakeLists.txt",
        "cmake_minimum_required(VERSION 3.16)\n"
        "project(consumer CXX)\n"
        "find_package(cssformat 1.0 REQUIRED)\n"
        "add_executable(consumer main.cpp)\n"
        "target_link_libraries(consumer PRIVATE cssformat::cssformat)\n");
    const ProcessResult configure = RunProcess({"cmake", "-S", folder, "-B", folder + "/build",
        "-DCMAKE_PREFIX_PATH=" + prefix, "-DCMAKE_BUILD_TYPE=Release"});
    ASSERT_EQ(configure.exitCode, 0) << configure.out << configure.err;
    const ProcessResult build = RunProcess({"cmake", "--build", folder + "/build"});
    ASSERT_EQ(build.exitCode, 0) << build.out << build.err;
    // No LD_LIBRARY_PATH is needed: by default CMake records the folders of linked libraries in
    // executables of the build tree.
    const ProcessResult run = RunProcess({folder + "/build/consumer"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kExpectedMessage);
}

TEST_F(InstalledPackage, HoldsTheManualPageAndTheCompletionsWrittenFromTheOptionTables)
{
    ASSERT_EQ(install.exitCode, 0) << install.err;
    const std::string manual = ReadFile(prefix + "/share/man/man1/cssformat.1");
    EXPECT_EQ(manual.rfind(".TH CSSFORMAT 1 ", 0), 0u) << manual.substr(0, 80);
    // Kept as a path, unlike manual and zsh, which hold file contents, because the script below
    // has to source the file.
    const std::string bash = prefix + "/share/bash-completion/completions/cssformat";
    const std::string zsh = ReadFile(prefix + "/share/zsh/site-functions/_cssformat");
    EXPECT_EQ(zsh.rfind("#compdef cssformat\n", 0), 0u);
    const ProcessResult help = RunProcess({prefix + "/bin/cssformat", "--help"});
    // Every option --help names is in the manual page and both completions.
    size_t options = 0;
    // at is the line break before an entry, so the name starts three characters on, at its first
    // dash. For "\n  --rule-layout=..." the search for a delimiter stops at '=' and name becomes
    // "--rule-layout", dashes included.
    for (size_t at = help.out.find("\n  --"); at != std::string::npos; at = help.out.find("\n  --", at + 1)) {
        const size_t end = help.out.find_first_of("=[ \n", at + 3);
        const std::string name = help.out.substr(at + 3, end - at - 3);
        ++options;
        // Manual pages write a literal dash as \-, so "--rule-layout" is looked for as
        // "\-\-rule\-layout" after the bold mark \fB.
        std::string escaped;
        for (char c : name)
            escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(manual.find("\\fB" + escaped), std::string::npos) << name;
        EXPECT_NE(ReadFile(bash).find(" " + name), std::string::npos) << name;
        EXPECT_NE(zsh.find("'" + name), std::string::npos) << name;
    }
    // Guards the loop itself: if the layout of --help changed and no entry matched, the checks
    // above would pass without having run.
    EXPECT_GT(options, 40u);

    // bash completes option names, and the values of an option that takes names.
    struct Case {
        std::string words;
        std::string expected;
    };
    // The expected values are in sorted order and joined by single spaces, as the script's sort
    // and xargs leave them.
    const Case cases[] = {
        {"cssformat --rule-lay", "--rule-layout="},
        {"cssformat --rule-layout= ", "auto block line"},
        {"cssformat --colour-notation=short", "short-hex"},
        {"cssformat --color=al", "always"},
    };
    for (const Case& c : cases) {
        // Imitates how bash splits a line at '=' before calling a completion function. "cssformat
        // --color=al" becomes the words cssformat, --color, = and al, with COMP_CWORD 3. A
        // trailing space adds an empty word, so "--rule-layout= " completes an empty value, also
        // at index 3. The path and the words stand in single quotes, so a new case must not
        // contain one.
        const std::string script = "source '" + bash + "'; line='" + c.words + "'; COMP_LINE=\"$line\"; "
            "read -ra COMP_WORDS <<< \"${line//=/ = }\"; [[ \"$line\" == *' ' ]] && COMP_WORDS+=(''); "
            "COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 )); _cssformat; printf '%s\\n' \"${COMPREPLY[@]}\" | sort | xargs";
        const ProcessResult completed = RunProcess({"bash", "-c", script});
        EXPECT_EQ(completed.out, c.expected + "\n") << c.words << ": " << completed.err;
    }
    // zsh may not be installed, in which case this part is left out. The -n option parses the file
    // without executing it, so only its syntax is checked.
    if (RunShell("command -v zsh").exitCode == 0) {
        const ProcessResult parsed = RunProcess({"zsh", "-n", prefix + "/share/zsh/site-functions/_cssformat"});
        EXPECT_EQ(parsed.exitCode, 0) << parsed.err;
    }
}

} // namespace
