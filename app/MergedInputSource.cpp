/*
 * Polls both sources on each call, passes on the contacts of the one that holds the screen, and
 * joins the keys and buttons of both.
 */
#include "app/MergedInputSource.h"

#include <algorithm>

namespace lk {

namespace {
// Also true for a frame without contacts, so an owner whose touches simply vanish lets go too.
bool AllLifted(const InputFrame& frame) {
    return std::all_of(frame.contacts.begin(), frame.contacts.end(),
                       [](const InputFrame::Contact& c) { return c.lifted || c.canceled; });
}
}  // namespace

void MergedInputSource::Poll(InputFrame& frame) {
    InputFrame bot, player;
    if (bot_) bot_->Poll(bot);
    if (player_) player_->Poll(player);
    if (owner_ == Owner::None) {
        // The player is asked first and so wins when both touch in the same frame.
        if (!player.contacts.empty()) {
            owner_ = Owner::Player;
        } else if (!bot.contacts.empty()) {
            owner_ = Owner::Bot;
        }
    }
    const InputFrame* touching = owner_ == Owner::Player ? &player : &bot;
    if (owner_ != Owner::None) {
        frame.contacts = touching->contacts;
        // Released after the copy, so the lifting contacts still reach the frame.
        if (AllLifted(*touching)) owner_ = Owner::None;
    }
    frame.keysHeld = player.keysHeld;
    for (KeyCode key : bot.keysHeld) {
        if (std::find(frame.keysHeld.begin(), frame.keysHeld.end(), key) == frame.keysHeld.end())
            frame.keysHeld.push_back(key);
    }
    frame.mousePosition = player.mousePosition;
    for (int b = 0; b < 3; ++b)
        frame.mouseButtons[b] = player.mouseButtons[b] || bot.mouseButtons[b];
}

}  // namespace lk
