// What the real backend puts in its window: every presented frame must be the back
// buffer enlarged by the window scale, pixel for pixel, whichever way the frame went and
// however little of it changed. On SDL's dummy video driver the window's pixels are
// read back from SDL; in an X window (SDL_VIDEODRIVER=x11 under Xvfb) from the X server,
// so what is checked is what the screen shows.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(MORVANE_TEST_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#define READ_FROM_X_SERVER 1
#endif

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace {

constexpr int W = kScreenWidth;
constexpr int H = kScreenHeight;

#ifdef READ_FROM_X_SERVER
// What the X server shows in the window, after the exposures it has sent are answered.
bool ReadFromXServer(SDL_Window* window, int& w, int& h, std::vector<uint32_t>& out) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  for (int i = 0; i < 20; ++i) {
    PumpMessages();
    SDL_Delay(2);
  }
  XSync(info.info.x11.display, False);
  SDL_GetWindowSize(window, &w, &h);
  XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned>(w),
                            static_cast<unsigned>(h), AllPlanes, ZPixmap);
  if (image == nullptr) return true;  // out stays empty: unreadable
  auto channel = [](unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0ul;
    int shift = 0;
    while (!(mask >> shift & 1)) ++shift;
    const unsigned long v = (pixel & mask) >> shift, top = mask >> shift;
    return top == 0xFF ? v : v * 255 / top;
  };
  out.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      out[static_cast<size_t>(y) * w + x] = static_cast<uint32_t>(
          channel(p, image->red_mask) << 16 | channel(p, image->green_mask) << 8 | channel(p, image->blue_mask));
    }
  }
  XDestroyImage(image);
  return true;
}
#endif

// The window's pixels as 0xRRGGBB: from the X server in an X window, else from the
// window surface or, on the renderer path, from the renderer.
std::vector<uint32_t> WindowPixels(int& w, int& h) {
  SDL_Window* window = sdl_backend::Window();
  std::vector<uint32_t> out;
  if (window == nullptr) return out;
#ifdef READ_FROM_X_SERVER
  if (ReadFromXServer(window, w, h, out)) return out;
#endif
  if (sdl_backend::PresentsToWindowSurface()) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return out;
    w = surface->w, h = surface->h;
    out.resize(static_cast<size_t>(w) * h);
    SDL_ConvertPixels(w, h, surface->format->format, surface->pixels, surface->pitch, SDL_PIXELFORMAT_XRGB8888,
                      out.data(), w * 4);
  } else {
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    if (renderer == nullptr || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return out;
    out.resize(static_cast<size_t>(w) * h);
    // The renderer's drawing area is the frame's logical size; the read wants the window's.
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_XRGB8888, out.data(), w * 4);
    SDL_RenderSetLogicalSize(renderer, W, H);
  }
  for (uint32_t& p : out) p &= 0xFFFFFF;
  return out;
}

// "" when the window shows the back buffer enlarged `scale` times, else what differs.
std::string CompareWithBackBuffer(int scale) {
  int w = 0, h = 0;
  const std::vector<uint32_t> shown = WindowPixels(w, h);
  if (shown.empty()) return "the window's pixels could not be read";
  if (w != W * scale || h != H * scale) {
    return "the window is " + std::to_string(w) + " x " + std::to_string(h) + ", expected scale " +
           std::to_string(scale);
  }
  const uint16_t* frame = platform_internal::BackBuffer();
  long wrong = 0;
  std::string first;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint16_t c = frame[(y / scale) * W + x / scale];
      // 565 widened to 8 bits a channel by repeating the top bits.
      const uint32_t r = c >> 11, g = c >> 5 & 0x3F, b = c & 0x1F;
      const uint32_t want = (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
      if (shown[static_cast<size_t>(y) * w + x] != want && wrong++ == 0) {
        // Appended piece by piece: GCC 12 at -O3 sees a false overlap in "(" + string.
        first = std::to_string(x);
        first.append(", ").append(std::to_string(y));
        first.insert(0, 1, '(').push_back(')');
      }
    }
  }
  if (wrong == 0) return "";
  return std::to_string(wrong) + " pixels differ from the back buffer, the first at " + first;
}

// Every 565 colour, scattered, then a few shapes.
void DrawBusyFrame(unsigned salt) {
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      PaintBox(x, y, x + 1, y + 1, static_cast<int>(((y * W + x) * 40503u + salt) & 0xFFFF), 1);
    }
  }
  PaintCircle(100, 100, 40, MakeColor(255, 255, 255), 1);
}

class SdlPresentTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (GetParam()[0] != '\0') {
      setenv("MORVANE_PRESENT", GetParam(), 1);
    } else {
      unsetenv("MORVANE_PRESENT");
    }
  }
  void TearDown() override {
    EndPlatform();
    unsetenv("MORVANE_PRESENT");
  }
};

TEST_P(SdlPresentTest, EveryPresentedFrameIsTheBackBufferEnlarged) {
  for (int scale = 1; scale <= 4; ++scale) {
    SetWindowCaption("Morvane present test");
    ASSERT_EQ(SetWindowScale(scale, -1), 0);
    ASSERT_EQ(StartPlatform(), 0) << "the backend should start on the dummy driver";
    EXPECT_EQ(CompareWithBackBuffer(scale), "") << "the cleared start-up frame at scale " << scale;

    DrawBusyFrame(0);
    PresentFrame();
    EXPECT_EQ(CompareWithBackBuffer(scale), "") << "a full frame at scale " << scale;

    // Changes in a few scattered rows: the top and bottom rows, a box, one pixel.
    PaintBox(0, 0, W, 1, MakeColor(10, 20, 30), 1);
    PaintBox(0, H - 1, W, H, MakeColor(200, 100, 50), 1);
    PaintBox(50, 120, 90, 131, MakeColor(0, 255, 0), 1);
    PaintBox(367, 200, 368, 201, MakeColor(255, 0, 255), 1);
    PresentFrame();
    EXPECT_EQ(CompareWithBackBuffer(scale), "") << "a frame with a few rows changed at scale " << scale;

    PresentFrame();  // nothing changed
    EXPECT_EQ(CompareWithBackBuffer(scale), "") << "an unchanged frame at scale " << scale;
    EndPlatform();
  }
}

TEST_P(SdlPresentTest, ANewScaleWhileRunningShowsTheWholeFrameAtIt) {
  ASSERT_EQ(SetWindowScale(2, -1), 0);
  ASSERT_EQ(StartPlatform(), 0);
  DrawBusyFrame(1);
  PresentFrame();
  ASSERT_EQ(SetWindowScale(3, -1), 0);
  PumpMessages();
  PaintBox(0, 0, 8, 8, MakeColor(255, 255, 255), 1);  // a small change after the resize
  PresentFrame();
  EXPECT_EQ(CompareWithBackBuffer(3), "");
  ASSERT_EQ(SetWindowScale(1, -1), 0);
  PresentFrame();  // nothing drawn since: still the whole frame at the new size
  EXPECT_EQ(CompareWithBackBuffer(1), "");
}

TEST_P(SdlPresentTest, ThePathIsChosenOnceAndSaid) {
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(StartPlatform(), 0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  const bool surface = std::string(GetParam()) != "renderer";
  EXPECT_EQ(sdl_backend::PresentsToWindowSurface(), surface);
  const std::string expected = surface ? "frames go to the window surface" : "frames go through SDL's renderer";
  EXPECT_NE(said.find(expected), std::string::npos) << "standard error said: " << said;
}

INSTANTIATE_TEST_SUITE_P(Paths, SdlPresentTest, ::testing::Values("", "surface", "renderer"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           const std::string p = info.param;
                           return p.empty() ? std::string("chosen") : "forced_" + p;
                         });

}  // namespace
