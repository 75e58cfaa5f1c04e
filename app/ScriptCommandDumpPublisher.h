#pragma once

#include <nlohmann/json.hpp>

namespace lk {

// The dump's "publisher" object: the video quotas' four tables, the day boundary, the host
// bridge's test mode, age rating and ad mask, the consent flag, the battle's gold videos left
// and the wall clock's time stamp. A service not made yet gives null (or empty tables).
nlohmann::ordered_json PublisherDump();

}  // namespace lk
