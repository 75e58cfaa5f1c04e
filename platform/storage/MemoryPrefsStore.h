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
    std::int32_t GetInt(std::string_view key) const override;
    float GetFloat(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;

    bool SetInt(std::string_view key, std::int32_t value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    std::vector<std::string> Keys() const override;

  private:
    using Value = std::variant<std::int32_t, float, std::string>;

    template <typename T>
    T Get(std::string_view key) const;

    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace lk
