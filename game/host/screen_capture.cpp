/*
 * Takes the picture of the whole screen through the renderer unless another capture is attached; a
 * failed read is logged and ends the attempt before a file is written.
 */
#include "game/host/screen_capture.h"

#include "engine/render/screenshot.h"
#include "engine/scene/log.h"

namespace game {
namespace {

class RendererCapture : public ScreenCapture {
  public:
    bool WriteScreenPng(const std::filesystem::path& file) override {
        engine::Image image;
        if (!engine::Screenshot::CaptureScreen(image, false)) {
            engine::Log::Error("screenshot: the screen cannot be read");
            return false;
        }
        return engine::Screenshot::WritePng(image, file.string());
    }
};

}  // namespace

ScreenCapture& ScreenCapture::Current() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static RendererCapture renderer;
    return sCurrent ? *sCurrent : renderer;
}

}  // namespace game
