#include "platform/storage/PrefsStore.h"

namespace lk {

PrefsStore::Batch::Batch(PrefsStore& store) : store_(store) {
    if (store_.batchDepth_++ == 0) began_ = store_.BeginBatch();
}

PrefsStore::Batch::~Batch() {
    Commit();
}

bool PrefsStore::Batch::Commit() {
    if (done_) return result_;
    done_ = true;
    if (--store_.batchDepth_ == 0 && began_) result_ = store_.CommitBatch();
    return result_;
}

}  // namespace lk
