// Running another program on POSIX systems: posix_spawnp with its output through a pipe.
#include "Programs.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

bool RunProgram(const std::vector<std::string>& arguments, std::string& output, std::string& error)
{
    output.clear();
    int pipeEnds[2];
    if (arguments.empty() || pipe(pipeEnds) != 0) {
        error = std::strerror(errno);
        return false;
    }
    std::vector<char*> argv;
    // The pointers borrow the strings of arguments, which must stay unchanged until the program is
    // started.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in this order: the write end has to become standard output
    // before both original ends are closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    // The command's own threads block the stopping signals (one thread takes them); the
    // program started gets them as usual.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // Without this flag the empty mask set above would be ignored and the child would inherit the
    // caller's blocked signals.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t child = 0;
    const int started = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go before the reading starts: while it is open, read
    // would never report the end of the output.
    close(pipeEnds[1]);
    // posix_spawnp returns the error number itself, hence started and not errno in the message.
    if (started != 0) {
        close(pipeEnds[0]);
        error = "cannot run " + arguments[0] + ": " + std::strerror(started);
        return false;
    }
    char buffer[65536];
    // The output is drained before waitpid, since a child blocked on a full pipe would never exit.
    for (;;) {
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n > 0) {
            output.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Status 127 is how a child reports that the program could not be executed, when the spawn
    // call itself had already succeeded.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        error = "cannot run " + arguments[0] + ": not found";
        return false;
    }
    // A program ended by a signal has not exited normally and fails here too; what it wrote stays
    // in output.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = arguments[0] + " failed";
        return false;
    }
    return true;
}
