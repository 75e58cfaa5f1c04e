/*
 * Plays the part of the phone's host: the constructor binds method names to handlers, and a
 * handler replies by posting messages to the configured bridge object, apart from the HostResult
 * it returns. Register gives the class registry a factory rather than an instance. Both
 * advertising calls end in PlayVideo, which reads StandInVideo::mode at the moment of the call, so
 * a changed mode applies to the next video.
 */
#include "publisher/StandInHost.h"

#include <memory>
#include <utility>

#include "platform/host/HostBridge.h"
#include "platform/host/HostClassRegistry.h"
#include "platform/log/Debug.h"
#include "publisher/StandInVideo.h"

namespace lk {

namespace {
constexpr const char* kAdEnd = "QXADCallBack";
}  // namespace

// The content parameter is moved from here, so the handlers must read content_ instead.
StandInHost::StandInHost(PublisherContent content, bool english)
    : content_(std::move(content)), english_(english) {
    Define("orvelGetMsg", [this] {
        // Read at each call, so the flag also works on a host already made; the age and the rate
        // below are sent either way.
        if (documentsShown) {
            const PublisherContent::Documents& texts = content_.In(english_);
            Answer("ReceivePrivacyTitle", texts.privacyTitle);
            Answer("ReceivePrivacyContent", texts.advisory);
            Answer("ReceiveUseClauses", texts.useClauses);
            Answer("ReceivePrivacyPolicy", texts.privacyPolicy);
            Answer("SendShiyong", texts.useClauses);
            Answer("SendYinshi", texts.privacyPolicy);
        }
        Answer("age", content_.age);
        Answer("SetAd", content_.adRate);
        return HostResult::Value();
    });
    Define("InitQXSDK", [] {
        Debug::Log("stand-in host: services started (InitQXSDK)");
        return HostResult::Value();
    });
    // No exit procedure of its own: the game shows its exit panel.
    Define("exitGame", [this] {
        Answer("exitGameMode", "");
        return HostResult::Value();
    });
    Define("ShowRewardVideoAd", [this] { return PlayVideo(); });
    Define("showInterstitialAd", [this] { return PlayVideo(); });
}

void StandInHost::Register(const PublisherContent& content, bool english) {
    // The factory captures copies, because it can run after the caller's content is gone.
    HostClassRegistry::Register(content.AndroidPaht, [content, english] {
        return std::make_unique<StandInHost>(content, english);
    });
}

void StandInHost::Answer(const std::string& method, const std::string& text) const {
    HostBridge::Post(content_.bridgeObject, method, text);
}

HostResult StandInHost::PlayVideo() const {
    switch (StandInVideo::mode) {
        case StandInVideo::Mode::Complete:
            Answer(kAdEnd, "Reward");
            break;
        case StandInVideo::Mode::Skip:
            Answer(kAdEnd, "errMsg");
            break;
        case StandInVideo::Mode::Fail:
            return HostResult::Error("stand-in host: no video to show");
        case StandInVideo::Mode::Double:
            Answer(kAdEnd, "Reward");
            Answer(kAdEnd, "veideoCes$VideoComplete");
            break;
        case StandInVideo::Mode::Window: {
            // Calling an empty std::function would throw, and Reset leaves this one empty.
            if (!StandInVideo::playInWindow) return HostResult::Error("stand-in host: no window");
            // The callback gets its own copy of the name, so it can run without this host.
            const std::string object = content_.bridgeObject;
            StandInVideo::playInWindow([object](StandInVideo::Outcome outcome) {
                HostBridge::Post(object, kAdEnd,
                                 outcome == StandInVideo::Outcome::Completed ? "Reward" : "errMsg");
            });
            break;
        }
    }
    return HostResult::Value();
}

}  // namespace lk
