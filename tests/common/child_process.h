#pragma once

#include <functional>
#include <optional>
#include <string>

#include <sys/types.h>

// What a child process is held to: a fault, a hang or a file of another
// account's then shows as a failed test instead of hurting the machine.
struct ChildLimits
{
    // The memory the child may take on top of what the test process has.
    long long extraMemoryBytes = 256LL * 1024 * 1024;
    // The time after which the child is stopped (a FIFO opened the blocking way).
    unsigned seconds = 10;
    // Another user to run as (only root can give one).
    std::optional<uid_t> user;
};

// Runs body in a child process (fork, no exec) and says how it ended: "true"
// or "false" for body's answer, otherwise "timed out", "signal N" or "exit N".
std::string RunInChild(const std::function<bool()>& body, const ChildLimits& limits = {});

// The uid of the ordinary user that tests run as when they need one
// (nobody), and of another ordinary account that owns what is planted.
uid_t TestUserId();
uid_t OtherAccountId();
