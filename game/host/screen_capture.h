// ScreenCapture: how the screenshot routine gets the picture. The renderer's side (wired by the
// application) reads the whole display as 8-bit RGB and writes it as PNG.
#pragma once

#include <filesystem>

namespace game {

class ScreenCapture {
  public:
    virtual ~ScreenCapture() = default;

    // Reads the display and writes it to file as PNG; false when nothing was written.
    virtual bool WriteScreenPng(const std::filesystem::path& file) = 0;

    // The attached capture, or null (screenshots then fail with a logged error).
    [[nodiscard]] static ScreenCapture* Current() { return sCurrent; }
    static void Attach(ScreenCapture* capture) { sCurrent = capture; }

  private:
    static inline ScreenCapture* sCurrent = nullptr;
};

}  // namespace game
