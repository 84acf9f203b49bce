#include "child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long long memoryInUse()
{
    long long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return pages * ::sysconf(_SC_PAGESIZE);
}

uid_t idOf(const char* name, uid_t fallback)
{
    const passwd* entry = ::getpwnam(name);
    return entry ? entry->pw_uid : fallback;
}

} // namespace

uid_t TestUserId()
{
    return idOf("nobody", 65534);
}

uid_t OtherAccountId()
{
    return idOf("daemon", 1);
}

std::string RunInChild(const std::function<bool()>& body, const ChildLimits& limits)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const rlim_t memory = rlim_t(memoryInUse() + limits.extraMemoryBytes);
        const rlimit limit{memory, memory};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(90);
        if (limits.user) {
            const gid_t group = *limits.user;
            if (::setgroups(0, nullptr) != 0 || ::setresgid(group, group, group) != 0 ||
                ::setresuid(*limits.user, *limits.user, *limits.user) != 0)
                ::_exit(91);
        }
        std::signal(SIGALRM, SIG_DFL);
        ::alarm(limits.seconds);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return "lost";
    }
    if (WIFEXITED(status)) {
        if (WEXITSTATUS(status) <= 1)
            return WEXITSTATUS(status) == 0 ? "true" : "false";
        return "exit " + std::to_string(WEXITSTATUS(status));
    }
    if (WTERMSIG(status) == SIGALRM)
        return "timed out";
    return "signal " + std::to_string(WTERMSIG(status));
}
