#pragma once

#include <any>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "publisher/CallBack.h"
#include "publisher/EventTypes.h"

namespace lk {

// The small typed event bus: each event kind holds listeners of one callback type. A call with
// the wrong type is a fault of the calling code; it is logged and changes nothing (nothing is
// thrown across a frame). Main thread only.
class EventCenter {
  public:
    struct Entry {
        std::type_index type = typeid(void);  // void: no listeners yet
        std::string typeName;
        std::any listeners;  // std::vector<CallBack<Args...>>
        std::size_t count = 0;
    };
    static inline std::map<EventTypes, Entry> m_EventTable;

    template <class... Args>
    static bool AddListener(EventTypes eventType, CallBack<Args...> callBack) {
        Entry& entry = m_EventTable[eventType];
        const std::type_index type = typeid(CallBack<Args...>);
        if (entry.type != typeid(void) && entry.type != type) {
            return Fail("尝试为事件" + Name(eventType) +
                        "添加不同类型的委托，当前事件所对应的委托是" + entry.typeName +
                        "，要添加的委托类型为" + CallBackTypeName<Args...>());
        }
        if (entry.type == typeid(void)) {
            entry.type = type;
            entry.typeName = CallBackTypeName<Args...>();
            entry.listeners = std::vector<CallBack<Args...>>{};
        }
        std::any_cast<std::vector<CallBack<Args...>>&>(entry.listeners).push_back(callBack);
        ++entry.count;
        return true;
    }

    template <class... Args>
    static bool RemoveListener(EventTypes eventType, const CallBack<Args...>& callBack) {
        const auto found = m_EventTable.find(eventType);
        if (found == m_EventTable.end()) {
            return Fail("移除监听错误：事件" + Name(eventType) + "不在事件表中");
        }
        Entry& entry = found->second;
        if (entry.type == typeid(void)) {
            return Fail("移除监听错误：事件" + Name(eventType) + "没有对应的委托");
        }
        if (entry.type != typeid(CallBack<Args...>)) {
            return Fail("移除监听错误：尝试为事件" + Name(eventType) +
                        "移除不同类型的委托，当前委托类型为" + entry.typeName +
                        "，要移除的委托类型为" + CallBackTypeName<Args...>());
        }
        auto& listeners = std::any_cast<std::vector<CallBack<Args...>>&>(entry.listeners);
        for (auto it = listeners.begin(); it != listeners.end(); ++it) {
            if (*it == callBack) {
                listeners.erase(it);
                --entry.count;
                break;
            }
        }
        if (listeners.empty()) m_EventTable.erase(found);
        return true;
    }

    // Calls every listener of the kind with the arguments; give the argument types as the
    // listeners take them (send<std::string>(EventTypes::rewardTx, text)).
    template <class... Args>
    static bool send(EventTypes eventType, Args... args) {
        const auto found = m_EventTable.find(eventType);
        if (found == m_EventTable.end()) return true;
        if (found->second.type != typeid(CallBack<Args...>)) {
            return Fail("广播事件错误：事件" + Name(eventType) + "对应委托具有不同的类型");
        }
        // A listener may add or remove listeners while it is called: call a copy.
        const auto listeners =
            std::any_cast<const std::vector<CallBack<Args...>>&>(found->second.listeners);
        for (const CallBack<Args...>& listener : listeners)
            listener(args...);
        return true;
    }

    // The number of listeners of a kind (0 when it has no entry).
    static std::size_t ListenerCount(EventTypes eventType) {
        const auto found = m_EventTable.find(eventType);
        return found == m_EventTable.end() ? 0 : found->second.count;
    }

    static void ResetStatics() { m_EventTable.clear(); }

  private:
    static std::string Name(EventTypes eventType);
    static bool Fail(const std::string& message);
};

}  // namespace lk
