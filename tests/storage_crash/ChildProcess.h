#pragma once
// A child process of the storage tests, started with posix_spawn, whose stdout comes through a pipe.

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace crashtest
{

using Clock = std::chrono::steady_clock;

/// A running child whose stdout comes through a pipe.
struct Child
{
    pid_t mPid = -1;
    int mOut = -1;
    std::string mText;

    /// Reads what arrives until pUntil, or until the first line when pFirstLine is set; true at EOF.
    bool ReadUntil(Clock::time_point pUntil, bool pFirstLine = false)
    {
        while (!pFirstLine || mText.find('\n') == std::string::npos)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(pUntil - Clock::now());
            pollfd fd{mOut, POLLIN, 0};
            const int ready = poll(&fd, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
            if (ready < 0 && errno == EINTR)
            {
                continue;
            }
            if (ready <= 0)
            {
                return false;
            }
            char buffer[4096];
            const ssize_t got = read(mOut, buffer, sizeof buffer);
            if (got <= 0)
            {
                return got == 0 || errno != EINTR;
            }
            mText.append(buffer, static_cast<std::size_t>(got));
        }
        return false;
    }
};

/// Starts pProgram with pArguments; its stdin is pStdin when that is not -1.
inline std::optional<Child> Spawn(const std::string& pProgram, std::vector<std::string> pArguments,
                                  int pStdin = -1)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
    {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    if (pStdin != -1)
    {
        posix_spawn_file_actions_adddup2(&actions, pStdin, STDIN_FILENO);
    }
    std::string program = pProgram;
    std::vector<char*> argv{program.data()};
    for (std::string& argument : pArguments)
    {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    Child child;
    const int rc = posix_spawn(&child.mPid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0)
    {
        close(fds[0]);
        return std::nullopt;
    }
    child.mOut = fds[0];
    return child;
}

} // namespace crashtest
