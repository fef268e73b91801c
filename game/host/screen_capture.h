// ScreenCapture: how the screenshot routine gets the picture. By default the renderer reads the
// whole display as 8-bit RGB and writes it as PNG; tests attach their own.
#pragma once

#include <filesystem>

namespace game {

class ScreenCapture {
  public:
    virtual ~ScreenCapture() = default;

    // Reads the display and writes it to file as PNG; false when nothing was written.
    virtual bool WriteScreenPng(const std::filesystem::path& file) = 0;

    // The attached capture, else the renderer's.
    [[nodiscard]] static ScreenCapture& Current();
    // Null goes back to the renderer's.
    static void Attach(ScreenCapture* capture) { sCurrent = capture; }

  private:
    static inline ScreenCapture* sCurrent = nullptr;
};

}  // namespace game
