/*
 * Turns the stored variant into plain values and counts nested batch scopes. The typed getters
 * pass the subclass's Read through ValueOr, while each Batch raises the store's batchDepth_ and
 * lowers it once.
 */
#include "platform/storage/PrefsStore.h"

#include "platform/log/Debug.h"

namespace lk {

namespace {
// Only an unreadable row is logged; a missing key or another kind gives T{} silently, so GetInt on
// a stored float 2.5 gives 0, not 2.
template <typename T>
T ValueOr(const PrefsValue& value, std::string_view key) {
    if (const T* held = std::get_if<T>(&value)) return *held;
    if (const auto* unreadable = std::get_if<PrefsUnreadable>(&value)) {
        Debug::LogWarning("prefs: '" + std::string(key) + "' " + unreadable->why +
                          "; it reads as nothing");
    }
    return T{};
}
}  // namespace

std::int32_t PrefsStore::GetInt(std::string_view key) const {
    return ValueOr<std::int32_t>(Read(key), key);
}

float PrefsStore::GetFloat(std::string_view key) const {
    return ValueOr<float>(Read(key), key);
}

std::string PrefsStore::GetString(std::string_view key) const {
    return ValueOr<std::string>(Read(key), key);
}

// An unreadable row still counts as present.
bool PrefsStore::HasKey(std::string_view key) const {
    return !std::holds_alternative<std::monostate>(Read(key));
}

PrefsStore::Batch::Batch(PrefsStore& store) : store_(store) {
    if (store_.batchDepth_++ == 0) began_ = store_.BeginBatch();
}

PrefsStore::Batch::~Batch() {
    Commit();
}

bool PrefsStore::Batch::Commit() {
    // Keeps the destructor from lowering the depth twice after an explicit Commit.
    if (done_) return result_;
    done_ = true;
    if (--store_.batchDepth_ == 0 && began_) result_ = store_.CommitBatch();
    return result_;
}

}  // namespace lk
