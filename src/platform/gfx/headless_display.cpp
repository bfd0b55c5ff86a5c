#include "platform/gfx/headless_display.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/image/argb.h"

namespace gfx {
namespace {

/// Mesa's software rasteriser can free a scene's fence while the last of its rasterising threads is still signalling
/// it, and that thread's unlock then writes into freed memory: now and then the heap breaks, most often on a busy
/// machine. So unless the environment asks for threads, the headless rasteriser draws on the calling thread: a large
/// picture takes longer, the tests' small ones do not. The driver reads this once, as the display first opens.
void rasterise_on_calling_thread() { setenv("LP_NUM_THREADS", "0", /*replace=*/0); }

/// It is shared by all contexts and stays open, because closing it would end them all.
EGLDisplay open_surfaceless_display() {
  rasterise_on_calling_thread();
  if (!epoxy_has_egl() || !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    return EGL_NO_DISPLAY;
  }
  EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  return display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) ? display : EGL_NO_DISPLAY;
}

EGLContext create_context(EGLDisplay display) {
  constexpr EGLint attributes[] = {
      EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  if (display == EGL_NO_DISPLAY || !eglBindAPI(EGL_OPENGL_API)) return EGL_NO_CONTEXT;
  return eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
}

}  // namespace

struct HeadlessDisplay::Context {
  EGLDisplay display = open_surfaceless_display();
  EGLContext context = create_context(display);
  GLuint framebuffer = 0;
  GLuint renderbuffer = 0;

  ~Context() {
    if (context == EGL_NO_CONTEXT) return;
    if (eglGetCurrentContext() == context) eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
  }
};

std::unique_ptr<HeadlessDisplay> HeadlessDisplay::create(math::Size size) {
  std::unique_ptr<HeadlessDisplay> display(new HeadlessDisplay(std::make_unique<Context>()));
  if (!display->make_current()) return nullptr;
  glGenFramebuffers(1, &display->context_->framebuffer);
  glGenRenderbuffers(1, &display->context_->renderbuffer);
  display->resize(size);
  return display;
}

HeadlessDisplay::HeadlessDisplay(std::unique_ptr<Context> context) : context_(std::move(context)) {}
HeadlessDisplay::~HeadlessDisplay() = default;

bool HeadlessDisplay::make_current() {
  if (context_->context == EGL_NO_CONTEXT) return false;
  return eglGetCurrentContext() == context_->context ||
         eglMakeCurrent(context_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, context_->context);
}

uint32_t HeadlessDisplay::framebuffer() { return context_->framebuffer; }

void HeadlessDisplay::swap() {
  glFlush();
  ++swap_count_;
  shown_ = true;
}

// These two use only the read binding, which the device sets anew whenever it needs it.

void HeadlessDisplay::resize(math::Size size) {
  size_ = size;
  shown_ = false;
  make_current();
  glBindRenderbuffer(GL_RENDERBUFFER, context_->renderbuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, std::max(size.width, 1), std::max(size.height, 1));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, context_->framebuffer);
  glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, context_->renderbuffer);
}

platform::Image HeadlessDisplay::presented() {
  platform::Image picture(size_, argb::black);
  if (!shown_ || !make_current()) return picture;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, context_->framebuffer);
  glReadPixels(0, 0, size_.width, size_.height, GL_BGRA, GL_UNSIGNED_BYTE, picture.pixels().data());
  // As in a window, the bottom row comes first.
  for (int y = 0; y < size_.height / 2; ++y)
    std::ranges::swap_ranges(picture.row(y), picture.row(size_.height - 1 - y));
  return picture;
}

}  // namespace gfx
