/*
 * Moves a file to a free name, with the existence check done by the kernel where RENAME_NOREPLACE
 * is defined.
 */
#include "platform/storage/RenameNoReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace lk {

int RenameNoReplace(const char* from, const char* to) {
#if defined(RENAME_NOREPLACE)
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
    if (::access(to, F_OK) == 0) {
        // Set by hand so that callers can test for EEXIST on both branches.
        errno = EEXIST;
        return -1;
    }
    return std::rename(from, to);
#endif
}

}  // namespace lk
