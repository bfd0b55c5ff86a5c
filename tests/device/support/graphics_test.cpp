/*
 * Brings up the global `D3DApp` on a headless display, and offers shortcuts that all work on its
 * device, so they need a living HeadlessGraphics.
 */
#include "device/support/graphics_test.h"

#include <stdexcept>

#include "base/screen/screen.h"

HeadlessGraphics::HeadlessGraphics(math::Size size, gfx::Format depth_format)
    : display_(gfx::HeadlessDisplay::create(size)) {
  // The same size goes to the display, the screen and the back buffer, so that the three agree.
  SetScreenSize(size);
  DevicePresentParameters = {.back_buffer_size = size, .depth_format = depth_format};
  if (!D3DApplication::Create(display_.get()) || failed(D3DApp->SetDevice(0, DeviceType::Hardware))) {
    // A constructor that throws gets no destructor call, so the application has to go here.
    D3DApplication::Destroy();
    throw std::runtime_error("OpenGL 3.3 is not available");
  }
  ClearScreen();
}

HeadlessGraphics::~HeadlessGraphics() { D3DApplication::Destroy(); }

platform::Image CaptureScreen() { return D3D_Device()->back_buffer()->read(); }

void ClearScreen(uint32_t colour) { D3D_Device()->clear({.color = colour, .depth = 1.0f, .stencil = 0}); }

platform::Result LoseAndResetDevice() {
  D3D_Device()->lose();
  D3D_Device()->allow_reset();
  return D3DApp->Reset();
}

Ref<D3DTexture> TextureOf(const platform::Image& picture) { return D3D_CreateTextureFromMemory(PngFile(picture)); }
