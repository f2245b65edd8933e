// A preloaded library for the tests of writers that replace a file by writing
// beside it and renaming over it: it kills the process (SIGKILL, which no
// handler sees) at the rename onto a path that ends with
// NEXIL_KILL_AT_RENAME, just before the rename or, with
// NEXIL_KILL_AT_RENAME_WHEN=after, just after it; the Nth such rename where
// NEXIL_KILL_AT_RENAME_COUNT says N (the first by default). Every other
// rename goes through untouched.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static atomic_int s_Matches;

static int IsTarget(const char* path)
{
    const char* suffix = getenv("NEXIL_KILL_AT_RENAME");
    if (suffix == NULL || *suffix == '\0' || path == NULL)
        return 0;
    const size_t length = strlen(path);
    const size_t suffixLength = strlen(suffix);
    if (length < suffixLength || strcmp(path + length - suffixLength, suffix) != 0)
        return 0;
    const char* countText = getenv("NEXIL_KILL_AT_RENAME_COUNT");
    const int count = countText != NULL ? atoi(countText) : 1;
    return atomic_fetch_add(&s_Matches, 1) + 1 == count;
}

static int KillsAfter(void)
{
    const char* when = getenv("NEXIL_KILL_AT_RENAME_WHEN");
    return when != NULL && strcmp(when, "after") == 0;
}

static void Die(void)
{
    kill(getpid(), SIGKILL);
    _exit(137);
}

int rename(const char* from, const char* to)
{
    static int (*real)(const char*, const char*);
    if (real == NULL)
        real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    if (!IsTarget(to))
        return real(from, to);
    if (!KillsAfter())
        Die();
    const int result = real(from, to);
    Die();
    return result;
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    static int (*real)(int, const char*, int, const char*);
    if (real == NULL)
        real = (int (*)(int, const char*, int, const char*))dlsym(RTLD_NEXT, "renameat");
    if (!IsTarget(to))
        return real(fromFolder, from, toFolder, to);
    if (!KillsAfter())
        Die();
    const int result = real(fromFolder, from, toFolder, to);
    Die();
    return result;
}
