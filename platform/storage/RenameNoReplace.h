#pragma once

namespace lk {

// Renames `from` to `to` unless `to` exists (then -1 with errno EEXIST): a file is moved aside
// without ever replacing another one. Returns 0 or -1 with errno, as rename does. Linux does it
// in one step; where the system has no such call (the browser's file system, where only this
// program runs) it checks first and then renames.
int RenameNoReplace(const char* from, const char* to);

}  // namespace lk
