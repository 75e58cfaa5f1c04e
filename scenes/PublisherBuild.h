#pragma once

namespace lk {

struct PublisherContent;

// The publisher services' objects, which outlive the scenes: the host bridge with its ad mask,
// message tip and exit panel, and the desktop's stand-ins for the host and the advertising
// service (with the stand-in video's panel).
namespace publisherbuild {

// Registers the stand-in host under the configured class (unless a host class of that name is
// registered already, as tests do), sets the stand-in advertising service (unless one is set)
// and lets the stand-ins play their videos in the window.
void RegisterStandIns(const PublisherContent& content);
// The bridge, once: a later scene finds it alive.
void BuildBridge(const PublisherContent& content);

}  // namespace publisherbuild
}  // namespace lk
