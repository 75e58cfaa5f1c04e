/*
 * Carries messages from any thread to components on named scene objects. Post appends to one
 * mutex-guarded queue; DeliverPending takes the queue's contents and passes each message to
 * Deliver, which finds the object and offers the message to its receivers. The mutex guards only
 * the queue, so delivery itself has to stay on the thread that runs the scene.
 */
#include "platform/host/HostBridge.h"

#include <deque>
#include <exception>
#include <mutex>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/host/IHostMessageReceiver.h"
#include "platform/log/Debug.h"

namespace lk {

namespace {
struct Queue {
    std::mutex mutex;
    std::deque<HostMessage> messages;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}
}  // namespace

void HostBridge::Post(std::string objectName, std::string method, std::string argument) {
    Queue& q = TheQueue();
    const std::lock_guard lock(q.mutex);
    q.messages.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

std::size_t HostBridge::pendingCount() {
    Queue& q = TheQueue();
    const std::lock_guard lock(q.mutex);
    return q.messages.size();
}

void HostBridge::Reset() {
    Queue& q = TheQueue();
    const std::lock_guard lock(q.mutex);
    q.messages.clear();
}

int HostBridge::DeliverPending() {
    if (!Engine::HasCurrent()) return 0;  // no scene to deliver to yet; the messages wait
    if (Engine::Current().inFrame()) {
        Debug::LogError("host messages are delivered between frames, not from inside one");
        return 0;
    }
    // The lock is held only for the swap. The mutex is not recursive, so a handler that calls Post
    // during delivery would deadlock if the lock were still held.
    std::deque<HostMessage> batch;
    {
        Queue& q = TheQueue();
        const std::lock_guard lock(q.mutex);
        batch.swap(q.messages);
    }
    int delivered = 0;
    for (const HostMessage& message : batch) {
        // Counts messages, not receivers: one message taken by two components adds 1.
        if (Deliver(message)) ++delivered;
    }
    return delivered;
}

bool HostBridge::Deliver(const HostMessage& message) {
    // The object is looked up at delivery, not at Post, so a message may be queued before its
    // target exists.
    GameObject* target = GameObject::Find(message.objectName);
    if (!target) {
        Debug::LogWarning("host message " + message.method + ": no active object named '" +
                          message.objectName + "'");
        return false;
    }
    bool handled = false;
    for (IHostMessageReceiver* receiver : target->GetComponents<IHostMessageReceiver>()) {
        try {
            // The call stands left of || so that every receiver is asked, even after an earlier
            // one has handled the message.
            handled = receiver->OnHostMessage(message.method, message.argument) || handled;
        } catch (const std::exception& e) {
            // A failing handler must not take the frame loop down with it.
            handled = true;
            Debug::LogError("host message " + message.method + " on '" + message.objectName +
                            "' failed: " + e.what());
        }
    }
    if (!handled) {
        Debug::LogWarning("host message " + message.method + ": '" + message.objectName +
                          "' has no receiver for it");
    }
    return handled;
}

}  // namespace lk
