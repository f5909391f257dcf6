// Whole-process times of short runs, for the start-up figures: runs each named program
// in turn, ROUNDS rounds, each with standard input from INPUT and standard output to
// /dev/null, timing from the spawn to the end of the wait; prints every program's
// median and, for the first program, the rounds in which it took less time than each
// of the others.
//
//   bench_startup ROUNDS INPUT PROGRAM [ARGUMENT...] [-- PROGRAM [ARGUMENT...]]...
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The time of one run in milliseconds, or a negative number when it failed.
double RunOnce(const std::vector<char*>& argv, const char* input)
{
    const int in = open(input, O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in, 0);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_adddup2(&actions, out, 2);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    int status = 0;
    if (spawned == 0)
        waitpid(child, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    close(in);
    close(out);
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_startup ROUNDS INPUT PROGRAM [ARGUMENT...] [-- PROGRAM ...]...\n");
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    const char* input = argv[2];
    std::vector<std::vector<char*>> programs(1);
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--") {
            programs.emplace_back();
            continue;
        }
        programs.back().push_back(argv[i]);
    }
    for (std::vector<char*>& program : programs)
        program.push_back(nullptr);
    std::vector<std::vector<double>> times(programs.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t p = 0; p < programs.size(); ++p) {
            const double ms = RunOnce(programs[p], input);
            if (ms < 0) {
                std::fprintf(stderr, "bench_startup: %s failed\n", programs[p][0]);
                return 1;
            }
            times[p].push_back(ms);
        }
    }
    for (size_t p = 0; p < programs.size(); ++p) {
        size_t ahead = 0;
        for (int round = 0; round < rounds; ++round)
            ahead += times[0][round] < times[p][round] ? 1 : 0;
        std::printf("%s\t%.3f\t%zu\n", programs[p][0], Median(times[p]), p == 0 ? 0 : ahead);
    }
    return 0;
}
