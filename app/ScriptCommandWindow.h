#pragma once

#include <memory>
#include <string>

#include "app/ScriptCommandFrames.h"

namespace lk {

class DesktopSession;
class IconLibrary;

// A script's frames in the game's window: each fixed frame is drawn and shown (at the
// display's pace where it syncs to it; as fast as the machine goes under Xvfb). The frame last
// drawn is shown only when the next one is made, so a screenshot reads exactly what the
// script saw.
class ScriptCommandWindow : public ScriptCommandFrames {
  public:
    // Null, with the reason, where no window can be opened.
    static std::unique_ptr<ScriptCommandWindow> Open(const IconLibrary& icons, int width,
                                                     int height, std::string& error);
    ~ScriptCommandWindow() override;

    // Draws the engine's frames here; the engine must end before the window does.
    void Attach(Engine& engine);
    bool Advance(Engine& engine) override;
    bool Screenshot(const std::string& file, std::string& error) override;

  private:
    explicit ScriptCommandWindow(std::unique_ptr<DesktopSession> session);

    std::unique_ptr<DesktopSession> session_;
    bool drawn_ = false;  // a frame is drawn and not yet shown
};

}  // namespace lk
