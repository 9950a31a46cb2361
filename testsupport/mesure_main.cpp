// rm_mesure RAPPORT PROGRAMME: runs PROGRAMME and writes to the file RAPPORT
// its exit status (-1 when a signal ended it), that signal (or 0) and its peak
// resident memory in KiB. The program starts from this small process, not
// from a large test process whose memory a child's peak would count.
#include <cerrno>
#include <cstdio>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const pid_t pid = ::fork();
    if (pid < 0) return 3;
    if (pid == 0) {
        ::execv(argv[2], argv + 2);
        ::_exit(127);
    }
    int etat = 0;
    struct rusage usage {};
    while (::wait4(pid, &etat, 0, &usage) < 0)
        if (errno != EINTR) return 3;
    std::FILE* rapport = std::fopen(argv[1], "w");
    if (rapport == nullptr) return 4;
    std::fprintf(rapport, "%d %d %ld\n", WIFEXITED(etat) ? WEXITSTATUS(etat) : -1,
                 WIFSIGNALED(etat) ? WTERMSIG(etat) : 0, usage.ru_maxrss);
    return std::fclose(rapport) == 0 ? 0 : 4;
}
