#pragma once

#include <string>

#include "platform/host/HostInstance.h"
#include "publisher/PublisherContent.h"

namespace lk {

// The desktop's stand-in for the phone's host application, registered under the configured
// bridge class name. It answers as a real host would: the texts and the age rating on
// "orvelGetMsg", its own exit answer, and rewarded or interstitial videos that end as
// StandInVideo says. Every answer goes through HostBridge::Post, so it arrives between frames.
class StandInHost : public HostInstance {
  public:
    StandInHost(PublisherContent content, bool english);

    // Registers the class under content.AndroidPaht.
    static void Register(const PublisherContent& content, bool english);

    // A battle started on its own (a battle tool, a replay) has no start scene and so no
    // compliance screens: its host keeps the documents back, since nothing would show them.
    static inline bool documentsShown = true;

  private:
    void Answer(const std::string& method, const std::string& text) const;
    HostResult PlayVideo() const;

    PublisherContent content_;
    bool english_;
};

}  // namespace lk
