/* Preloaded into a test process: uname() reports a Darwin kernel. */
#include <string.h>
#include <sys/utsname.h>

int uname(struct utsname* aName) {
    memset(aName, 0, sizeof *aName);
    strcpy(aName->sysname, "Darwin");
    strcpy(aName->nodename, "testhost");
    strcpy(aName->release, "23.0.0");
    strcpy(aName->version, "Darwin Kernel Version 23.0.0");
    strcpy(aName->machine, "arm64");
    return 0;
}
