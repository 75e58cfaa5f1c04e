#pragma once

namespace lk {

// Every static of every module back to its program-start value: what a fresh start of the
// program gives. For the program's start, the tools that run several battles in one process,
// and tests. Call it with no engine running (objects the statics point at are gone by then).
void ResetAllStatics();

}  // namespace lk
