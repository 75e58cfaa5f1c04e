#pragma once

namespace lk {

// What a walking agent is told; every field may change while it walks.
struct NavAgentParams {
    float speed = 3.5f;           // world units per second
    float angularSpeed = 120.0f;  // degrees per second the agent turns towards its motion
    float acceleration = 8.0f;    // world units per second squared
    // The agent holds still once its remaining path is this short, and walks on again only
    // when pushed clearly further away.
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    // Zero is allowed (a dying monster); the crowd passes a tiny positive height to Detour.
    float height = 2.0f;
    // 0 (most important) to 99 (least): less important agents give way more.
    int avoidancePriority = 50;
};

}  // namespace lk
