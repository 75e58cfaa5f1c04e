#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lk {

// Host callback names mapped to methods of a receiver type. The table is static per type and
// holds member functions, not bound objects, so copies of a component made by Instantiate need
// nothing of their own:
//   static inline const HostMethodTable<Bridge> kHostMethods{{"age", &Bridge::age}, ...};
//   bool OnHostMessage(std::string_view m, const std::string& a) override {
//       return kHostMethods.Dispatch(*this, m, a);
//   }
template <class T>
class HostMethodTable {
  public:
    using Handler = std::function<void(T&, const std::string&)>;

    HostMethodTable(std::initializer_list<std::pair<std::string, Handler>> entries)
        : entries_(entries) {}

    // False when the table has no such method.
    bool Dispatch(T& receiver, std::string_view method, const std::string& argument) const {
        for (const auto& [name, handler] : entries_) {
            if (name == method) {
                handler(receiver, argument);
                return true;
            }
        }
        return false;
    }
    bool Has(std::string_view method) const {
        for (const auto& entry : entries_) {
            if (entry.first == method) return true;
        }
        return false;
    }

  private:
    std::vector<std::pair<std::string, Handler>> entries_;
};

}  // namespace lk
