/*
 * Runs a script's frames through a desktop session, with drawing and showing split over two calls.
 * Advance first presents the frame left from the call before and then draws a new one, while
 * drawn_ tells Screenshot and the destructor whether such a frame exists.
 */
#include "app/ScriptCommandWindow.h"

#include "app/desktop/DesktopSession.h"
#include "platform/core/Engine.h"

namespace lk {

std::unique_ptr<ScriptCommandWindow> ScriptCommandWindow::Open(const IconLibrary& icons, int width,
                                                               int height, std::string& error) {
    DesktopSession::Options options;
    options.width = width;
    options.height = height;
    // Scripts take their screenshots where SDL draws off screen, too.
    options.allowOffscreen = true;
    DesktopSession::Failure failure = DesktopSession::Failure::None;
    auto session = DesktopSession::Open(options, icons, failure, error);
    if (!session) return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ScriptCommandWindow>(new ScriptCommandWindow(std::move(session)));
}

ScriptCommandWindow::ScriptCommandWindow(std::unique_ptr<DesktopSession> session)
    : session_(std::move(session)) {}

// Shows the last frame, which no further Advance will present.
ScriptCommandWindow::~ScriptCommandWindow() {
    if (drawn_) session_->Present();
}

void ScriptCommandWindow::Attach(Engine& engine) {
    session_->Attach(engine);
}

bool ScriptCommandWindow::Advance(Engine& engine) {
    if (drawn_) session_->Present();
    const bool open = session_->Advance(engine, kFrame);
    drawn_ = true;
    return open;
}

bool ScriptCommandWindow::Screenshot(const std::string& file, std::string& error) {
    // Before the first Advance there is no picture to read, so the step fails with advice for the
    // script.
    if (!drawn_) {
        error = "no frame has been drawn yet (wait or frames first)";
        return false;
    }
    return session_->WriteScreenshot(file, error);
}

}  // namespace lk
