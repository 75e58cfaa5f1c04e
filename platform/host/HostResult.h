#pragma once

#include <string>
#include <utility>

namespace lk {

// The answer of a host call: a value, or the error the host raised. Never thrown: the caller
// looks and logs.
struct HostResult {
    bool ok = true;
    std::string value;
    std::string error;

    static HostResult Value(std::string v = {}) { return {true, std::move(v), {}}; }
    static HostResult Error(std::string e) { return {false, {}, std::move(e)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace lk
