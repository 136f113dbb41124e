#include "composer/Application.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <new>

namespace {

/// The run's messages go to standard output, so a run that lost some there must not pass for one that went well.
int CheckStandardOutput(int exitCode)
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return exitCode;
    std::fputs("vesk : error: could not write to standard output, so messages of this run are lost\n", stderr);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // A file that grows past the limit of `ulimit -f` fails the write, which is reported, instead of killing vesk.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        const int exitCode = Application::GetInstance()->Run(argc, argv);
#ifdef VESK_SANITIZE
        // Freeing a large build takes time, which only the leak checker has a use for.
        Application::Reset();
#endif
        return CheckStandardOutput(exitCode);
    } catch (const std::bad_alloc&) {
        std::fputs("vesk: out of memory\n", stderr);
        return 1;
    } catch (const std::exception& failure) {
        // A text grew beyond what can be held, say: a failure, not a crash.
        std::fprintf(stderr, "vesk: %s\n", failure.what());
        return 1;
    }
}
