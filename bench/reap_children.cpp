// Runs a program and waits for it and for every process it leaves behind, which come to this one
// (a child subreaper): the caller's RUSAGE_CHILDREN then holds their CPU time too. lftp leaves the
// ssh it talks SFTP through to end on its own. Answers the program's exit status.
// Usage: reap_children <program path> [arguments...]
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

int main(int argc, char **argv)
{
    if (argc < 2 || prctl(PR_SET_CHILD_SUBREAPER, 1) != 0)
        return 127;
    const pid_t program = fork();
    if (program < 0)
        return 127;
    if (program == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int result = 127;
    for (;;) {
        int status = 0;
        const pid_t ended = wait(&status);
        if (ended == program)
            result = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        else if (ended < 0 && errno != EINTR)
            return result; // ECHILD: nothing left
    }
}
