// A calculation library whose helper is a daemon: forked twice, in a session
// and process group of its own, its parent gone.
#include <sys/wait.h>

#include "helper_stub.h"

extern "C" __attribute__((visibility("default"))) int _RunCalcProgram() {
  return RunBesideHelper([] {
    int group[2];
    if (pipe(group) != 0) return pid_t{-1};
    if (const pid_t session = fork(); session == 0) {
      setsid();
      if (fork() == 0) {
        const pid_t own = getpgrp();
        (void)!write(group[1], &own, sizeof own);
        OutliveTheRun();
      }
      _exit(0);
    } else {
      waitpid(session, nullptr, 0);
    }
    pid_t own = -1;
    (void)!read(group[0], &own, sizeof own);
    close(group[0]);
    close(group[1]);
    return own;
  });
}
