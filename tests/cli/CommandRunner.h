// Test helpers for the command's tests: run a program as a child process with given
// standard input, working folder, environment additions and memory limit (or at a
// pseudo-terminal), and collect its exit status and outputs; folders that remove
// themselves. Header only, shared by the test files of this folder.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

struct ProcessResult {
    int exitCode = -1;   // -1 when the process did not exit normally
    std::string out;
    std::string err;
};

struct ProcessSetup {
    std::string input;
    std::string folder;                                        // empty: the test's own
    std::vector<std::pair<std::string, std::string>> environment;  // added or replaced
    std::vector<std::string> unset;                            // removed from the environment
    size_t addressSpaceLimit = 0;                              // bytes; 0: none
};

// Applies the setup in a child process, before it runs the program.
inline void ApplyInChild(const ProcessSetup& setup)
{
    if (!setup.folder.empty() && chdir(setup.folder.c_str()) != 0)
        _exit(127);
    for (const auto& [name, value] : setup.environment)
        setenv(name.c_str(), value.c_str(), 1);
    for (const std::string& name : setup.unset)
        unsetenv(name.c_str());
    if (setup.addressSpaceLimit > 0) {
        const rlimit limit = {static_cast<rlim_t>(setup.addressSpaceLimit), static_cast<rlim_t>(setup.addressSpaceLimit)};
        setrlimit(RLIMIT_AS, &limit);
    }
}

inline void ExecOrExit(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

inline ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessSetup& setup = {})
{
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        ApplyInChild(setup);
        ExecOrExit(argv);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    signal(SIGPIPE, SIG_IGN);

    ProcessResult result;
    size_t written = 0;
    int inFd = in[1];
    // Written only as far as the pipe takes at once: a child that answers while it
    // reads (a language server) must not wait on a parent blocked in a long write.
    fcntl(inFd, F_SETFL, fcntl(inFd, F_GETFL) | O_NONBLOCK);
    if (setup.input.empty()) {
        close(inFd);
        inFd = -1;
    }
    bool outOpen = true, errOpen = true;
    char buffer[65536];
    while (outOpen || errOpen || inFd >= 0) {
        pollfd fds[3];
        int count = 0;
        if (outOpen)
            fds[count++] = {out[0], POLLIN, 0};
        if (errOpen)
            fds[count++] = {err[0], POLLIN, 0};
        if (inFd >= 0)
            fds[count++] = {inFd, POLLOUT, 0};
        if (poll(fds, static_cast<nfds_t>(count), -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < count; ++i) {
            if (fds[i].revents == 0)
                continue;
            if (fds[i].fd == inFd) {
                const ssize_t n = write(inFd, setup.input.data() + written, setup.input.size() - written);
                if (n > 0)
                    written += static_cast<size_t>(n);
                if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == setup.input.size()) {
                    close(inFd);
                    inFd = -1;
                }
                continue;
            }
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            std::string& target = fds[i].fd == out[0] ? result.out : result.err;
            if (n > 0) {
                target.append(buffer, static_cast<size_t>(n));
            } else {
                (fds[i].fd == out[0] ? outOpen : errOpen) = false;
            }
        }
    }
    close(out[0]);
    close(err[0]);
    int status = 0;
    waitpid(child, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Runs the built command with the given arguments.
inline ProcessResult RunCssformat(const std::vector<std::string>& arguments, const ProcessSetup& setup = {})
{
    std::vector<std::string> argv = {CSSFORMAT_COMMAND};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunProcess(argv, setup);
}

// What the command makes of a style sheet on standard input, with the given options and
// no configuration: the expected text of tests that do not pin the default mode's bytes.
inline std::string Formatted(const std::string& input, std::vector<std::string> options = {})
{
    options.insert(options.begin(), "--no-config");
    ProcessSetup setup;
    setup.input = input;
    return RunCssformat(options, setup).out;
}

// Runs a shell command line.
inline ProcessResult RunShell(const std::string& commandLine, const ProcessSetup& setup = {})
{
    return RunProcess({"/bin/sh", "-c", commandLine}, setup);
}

// A fresh, empty folder under the build folder for one test.
inline std::string FreshFolder(const std::string& name)
{
    std::string pattern = std::string(CSSFORMAT_BINARY_DIR) + "/cli-test-" + name + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    return made != nullptr ? std::string(made) : std::string();
}

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

inline bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// The names in a folder, "." and ".." left out.
inline std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

// Runs the built command with a pseudo-terminal as its standard input, output and error,
// and collects what it wrote there (the terminal's LF become CR LF). A command still
// running after a few seconds is killed and reported with exit code -1.
inline ProcessResult RunCssformatAtTerminal(const std::vector<std::string>& arguments, const ProcessSetup& setup = {})
{
    std::vector<std::string> argv = {CSSFORMAT_COMMAND};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    if (child < 0)
        return {};
    if (child == 0) {
        ApplyInChild(setup);
        ExecOrExit(argv);
    }
    ProcessResult result;
    char buffer[4096];
    for (int waited = 0; waited < 100;) {
        pollfd fd = {master, POLLIN, 0};
        const int ready = poll(&fd, 1, 50);
        if (ready == 0) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                // What the child wrote before it ended is still to be read.
                for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;)
                    result.out.append(buffer, static_cast<size_t>(n));
                result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                close(master);
                return result;
            }
            ++waited;
            continue;
        }
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        result.out.append(buffer, static_cast<size_t>(n));
    }
    close(master);
    int status = 0;
    for (int tries = 0; tries < 200; ++tries) {
        if (waitpid(child, &status, WNOHANG) == child) {
            result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return result;
        }
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return result;
}

// The README's fenced block that the line "<!-- MARKER -->" stands above, without its
// fences; empty when there is none.
inline std::string ReadmeBlock(const std::string& marker)
{
    const std::string readme = ReadFile(std::string(CSSFORMAT_SOURCE_DIR) + "/README.md");
    const size_t at = readme.find("<!-- " + marker + " -->\n```");
    if (at == std::string::npos)
        return std::string();
    const size_t begin = readme.find('\n', readme.find("```", at)) + 1;
    const size_t end = readme.find("\n```\n", begin);
    return end == std::string::npos ? std::string() : readme.substr(begin, end + 1 - begin);
}

// A fresh folder under the build folder that is removed with everything in it when the
// object goes, whatever the test's outcome.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name) : path_(FreshFolder(name)) {}
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder()
    {
        if (!path_.empty())
            RunProcess({"rm", "-rf", path_});
    }

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Writes a file, making the folders on its way.
    void Write(const std::string& name, const std::string& bytes) const
    {
        for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
            mkdir((path_ + "/" + name.substr(0, slash)).c_str(), 0755);
        WriteFile(path_ + "/" + name, bytes);
    }

private:
    std::string path_;
};

// Runs the command with --no-config -i and the arguments in folder, under an
// address-space limit when one is given.
inline ProcessResult InPlace(const ScratchFolder& folder, std::vector<std::string> arguments, size_t limit = 0)
{
    arguments.insert(arguments.begin(), {"--no-config", "-i"});
    ProcessSetup setup;
    setup.folder = folder.Path();
    setup.addressSpaceLimit = limit;
    return RunCssformat(arguments, setup);
}

// Whether the tests run under a sanitizer, whose own reservations do not fit under an
// address-space limit.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
