/*
 * Gives each object an id and a life record that Refs watch.
 */
#include "platform/core/Object.h"

namespace lk {

namespace {
int g_nextInstanceId = 1;
}

Object::Object()
    : life_(std::make_shared<detail::ObjectLife>(detail::ObjectLife{this})),
      instanceId_(g_nextInstanceId++) {}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    // Refs still holding the record read as null from here on.
    life_->object = nullptr;
}

}  // namespace lk
