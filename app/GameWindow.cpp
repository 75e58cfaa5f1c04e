#include "app/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "app/desktop/DesktopSession.h"
#include "app/desktop/FrameStats.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/host/AdvertisingService.h"
#include "platform/host/HostBridge.h"
#include "platform/time/Time.h"
#include "publisher/StandInVideo.h"
#include "scenes/ResetAllStatics.h"

namespace lk {

namespace {

constexpr double kFrameCap = 1.0 / 60.0;
constexpr double kLongestFrame = 0.25;  // after a stall the game steps on, it does not race

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

int GameWindow::Run(const Options& options, const IconLibrary& icons, std::string_view tool,
                    const std::function<void()>& start, const std::function<void()>& afterFrame) {
    DesktopSession::Options window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.allowOffscreen = options.screenshot.has_value();
    if (options.font) window.fontFile = *options.font;
    DesktopSession::Failure failure = DesktopSession::Failure::None;
    std::string error;
    auto session = DesktopSession::Open(window, icons, failure, error);
    if (!session) {
        std::cerr << "lanekeep" << (tool.empty() ? "" : " ") << tool << ": " << error << "\n";
        if (failure == DesktopSession::Failure::BadFont) return 2;
        std::cerr << "The game needs a display here; to run it without a window use "
                     "'lanekeep --headless'.\n";
        return 1;
    }

    int status = 0;
    FrameStats stats;
    ResetAllStatics();
    StandInVideo::mode = StandInVideo::Mode::Window;  // the stand-in host plays its videos here
    {
        Engine engine;
        session->Attach(engine);
        start();
        // A screenshot is of a given moment: fixed frames, whatever the machine's pace.
        const bool fixedFrames = options.screenshot.has_value();
        double last = Now();
        bool first = true;
        while (true) {
            const double frameStart = Now();
            const double real = first ? kFrameCap : std::min(frameStart - last, kLongestFrame);
            const double dt = fixedFrames ? kFrameCap : real;
            first = false;
            last = frameStart;
            const bool open = session->Advance(engine, static_cast<float>(dt));
            // Between frames: what the host and the advertising service answered.
            HostBridge::DeliverPending();
            AdvertisingService::DeliverCurrent();
            if (afterFrame) afterFrame();
            if (options.screenshot && Time::time >= options.after) {
                if (!session->WriteScreenshot(*options.screenshot, error)) {
                    std::cerr << "lanekeep" << (tool.empty() ? "" : " ") << tool << ": " << error
                              << "\n";
                    status = 1;
                }
                break;
            }
            session->Present();
            stats.Add(session->lastSimulationSeconds(), session->lastDrawSeconds(), real,
                      session->lastBuildSeconds(), session->lastWorldSeconds());
            if (!open || Application::quitRequested()) break;
            // Vsync usually holds the frame already; where it does not (Xvfb), wait here.
            const double spare = kFrameCap - (Now() - frameStart);
            if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000.0));
        }
    }
    ResetAllStatics();
    if (options.frameStats) std::cout << stats.Report();
    return status;
}

}  // namespace lk
