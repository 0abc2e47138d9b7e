#pragma once

#include <QByteArray>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

// A forked child of the test: it runs `child` with the write end of a pipe
// (and must end with _exit or exec); the parent collects what came through
// the pipe and how the child ended.
struct ChildProcess {
    QByteArray output;
    int status = -1; // as waitpid gives it; -1 when no child could be made

    static ChildProcess run(const std::function<void(int pipe)> &child)
    {
        ChildProcess result;
        int ends[2];
        if (pipe(ends) != 0)
            return result;
        const pid_t pid = fork();
        if (pid < 0)
            return result;
        if (pid == 0) {
            close(ends[0]);
            child(ends[1]);
            _exit(127);
        }
        close(ends[1]);
        char buffer[4096];
        for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
            result.output.append(buffer, n);
        close(ends[0]);
        waitpid(pid, &result.status, 0);
        return result;
    }
};
