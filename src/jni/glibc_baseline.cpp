// Linked into the shared libraries only (the JNI library and libtovrikon.so),
// so that they load on every glibc from 2.17 on although they are built on a
// newer one.  The C++ runtime is linked in statically; what it and the core
// call of the C library is bound here to entry points that glibc 2.17
// already had.  Every definition is hidden: the process's own callers of
// these names keep glibc's.
//
// - stat, fstat, lstat and fstatat became functions of their own in glibc 2.33;
//   before, the headers turned them into calls of __xstat and its siblings,
//   which glibc still carries at their first version.
// - pthread_once and __pthread_key_create moved from libpthread into the C
//   library in 2.34 under a new version; the first version still answers in
//   both places (the library names libpthread.so.0 for the older systems).
// - dlsym and dlopen moved from libdl in 2.34 likewise (libdl.so.2 is named
//   too); they find the functions newer than 2.17 and the libraries that the
//   core uses where present.
// - getentropy (2.25) and arc4random (2.36) serve the C++ runtime's
//   std::random_device, which comes along although nothing here uses it;
//   the kernel's getrandom, else /dev/urandom, stands in for them.
// - __libc_single_threaded (2.32) lets the C++ runtime skip atomic counts in
//   a program without threads; answering "not known to be single-threaded"
//   keeps them, which is always right.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__x86_64__)
#define TOVRIK_GLIBC_FIRST "GLIBC_2.2.5"
#define TOVRIK_FXSTATAT_FIRST "GLIBC_2.4"
#define TOVRIK_STAT_VERSION 1
#elif defined(__aarch64__)
#define TOVRIK_GLIBC_FIRST "GLIBC_2.17"
#define TOVRIK_FXSTATAT_FIRST "GLIBC_2.17"
#define TOVRIK_STAT_VERSION 0
#else
#error "no glibc baseline known for this machine"
#endif

#define TOVRIK_OLD(name, real) __asm__(".symver " #name "," #real "@" TOVRIK_GLIBC_FIRST)

extern "C" {

int tovrik_old_xstat(int, char const*, struct stat*);
int tovrik_old_lxstat(int, char const*, struct stat*);
int tovrik_old_fxstat(int, int, struct stat*);
int tovrik_old_fxstatat(int, int, char const*, struct stat*, int);
int tovrik_old_pthread_once(pthread_once_t*, void (*)());
int tovrik_old_pthread_key_create(pthread_key_t*, void (*)(void*));
void* tovrik_old_dlsym(void*, char const*);
void* tovrik_old_dlopen(char const*, int);
TOVRIK_OLD(tovrik_old_xstat, __xstat);
TOVRIK_OLD(tovrik_old_lxstat, __lxstat);
TOVRIK_OLD(tovrik_old_fxstat, __fxstat);
__asm__(".symver tovrik_old_fxstatat,__fxstatat@" TOVRIK_FXSTATAT_FIRST);
TOVRIK_OLD(tovrik_old_pthread_once, pthread_once);
TOVRIK_OLD(tovrik_old_pthread_key_create, __pthread_key_create);
TOVRIK_OLD(tovrik_old_dlsym, dlsym);
TOVRIK_OLD(tovrik_old_dlopen, dlopen);

#define TOVRIK_HIDDEN __attribute__((visibility("hidden")))

TOVRIK_HIDDEN int stat(char const* aPath, struct stat* aInfo) noexcept {
    return tovrik_old_xstat(TOVRIK_STAT_VERSION, aPath, aInfo);
}

TOVRIK_HIDDEN int lstat(char const* aPath, struct stat* aInfo) noexcept {
    return tovrik_old_lxstat(TOVRIK_STAT_VERSION, aPath, aInfo);
}

TOVRIK_HIDDEN int fstat(int aFd, struct stat* aInfo) noexcept {
    return tovrik_old_fxstat(TOVRIK_STAT_VERSION, aFd, aInfo);
}

TOVRIK_HIDDEN int fstatat(int aFolder, char const* aPath, struct stat* aInfo, int aFlags) noexcept {
    return tovrik_old_fxstatat(TOVRIK_STAT_VERSION, aFolder, aPath, aInfo, aFlags);
}

TOVRIK_HIDDEN int pthread_once(pthread_once_t* aOnce, void (*aInit)()) noexcept {
    return tovrik_old_pthread_once(aOnce, aInit);
}

TOVRIK_HIDDEN int __pthread_key_create(pthread_key_t* aKey, void (*aDone)(void*)) noexcept {
    return tovrik_old_pthread_key_create(aKey, aDone);
}

TOVRIK_HIDDEN void* dlsym(void* aHandle, char const* aName) noexcept {
    return tovrik_old_dlsym(aHandle, aName);
}

TOVRIK_HIDDEN void* dlopen(char const* aFile, int aMode) noexcept {
    return tovrik_old_dlopen(aFile, aMode);
}

TOVRIK_HIDDEN int getentropy(void* aBuffer, std::size_t aLength) noexcept {
    if (aLength > 256) {
        errno = EIO;
        return -1;
    }
    auto* at = static_cast<unsigned char*>(aBuffer);
    std::size_t done = 0;
    while (done < aLength) {
        long got = syscall(SYS_getrandom, at + done, aLength - done, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    if (done < aLength) {
        // Kernels before 3.17 have no getrandom.
        int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
        if (fd < 0) return -1;
        while (done < aLength) {
            ssize_t got = read(fd, at + done, aLength - done);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        close(fd);
    }
    if (done == aLength) return 0;
    errno = EIO;
    return -1;
}

TOVRIK_HIDDEN std::uint32_t arc4random() noexcept {
    std::uint32_t value = 0;
    if (getentropy(&value, sizeof value) != 0) {
        // No source of entropy at all: std::random_device still gets a
        // number, as it would from its own fallback.
        value = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&value)) ^
                static_cast<std::uint32_t>(getpid());
    }
    return value;
}

TOVRIK_HIDDEN char __libc_single_threaded = 0;
}
