#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/storage/PrefsStore.h"

namespace lk {

// Settings that live only as long as the object: the store of unit tests and of runs
// without a data folder.
class MemoryPrefsStore final : public PrefsStore {
  public:
    PrefsValue Read(std::string_view key) const override;

    bool SetInt(std::string_view key, std::int32_t value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;

    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const override;

  private:
    using Value = std::variant<std::int32_t, float, std::string>;

    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace lk
