/*
 * Names the units in which TimeManager::GetTimeHoust takes its amount.
 */
#pragma once

namespace lk {

enum class TimeTypeEnum { Seconds = 0, Minutes = 1, Hours = 2 };

}  // namespace lk
