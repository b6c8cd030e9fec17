// Gives a process a disk whose every commit takes a set time: each fsync and fdatasync returns no sooner than
// DODU_COMMIT_MICROSECONDS after it was called. With the store on a RAM disk, where syncing costs next to nothing, a
// benchmark then sees the disk it names instead of the one the machine has:
//
//     DODU_COMMIT_MICROSECONDS=70 TMPDIR=/dev/shm LD_PRELOAD=build/lib/libbench-slow-disk.so
//     build/bin/bench-Settlements
//
// The wait sleeps, as a thread waiting for a real disk does, so the time is free for the process's other threads.

#include <dlfcn.h>
#include <sys/prctl.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace
{
using Sync = int (*)(int);

long CommitNanoseconds()
{
    static const long nanoseconds = [] {
        const char* microseconds = std::getenv("DODU_COMMIT_MICROSECONDS");
        return microseconds ? std::atol(microseconds) * 1000 : 0;
    }();
    return nanoseconds;
}

int Slowed(Sync real, int file)
{
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_nsec += CommitNanoseconds();
    until.tv_sec += until.tv_nsec / 1'000'000'000;
    until.tv_nsec %= 1'000'000'000;

    const int result = real(file);
    const int error = errno;
    // The default slack of 50 µs would be most of the time being imitated.
    prctl(PR_SET_TIMERSLACK, 1UL);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR)
    {
    }
    errno = error;
    return result;
}
}

extern "C" int fsync(int file)
{
    static const auto real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fsync"));
    return Slowed(real, file);
}

extern "C" int fdatasync(int file)
{
    static const auto real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fdatasync"));
    return Slowed(real, file);
}
