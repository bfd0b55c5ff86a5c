/*
 * Draws textured, blended quads with plain OpenGL in a context of its own. The constructor binds
 * the program, vertex array, buffers and textures once, and the draw calls rely on those bindings,
 * merely uploading vertices and drawing. Whatever enters the context first creates a KeptContext,
 * which gives the caller's context back even when an exception leaves the function.
 */
#include "platform/bare_gl.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace bench {
namespace {

using gfx::ScreenVertex;

// Four corners each make 65,536 vertices, numbered 0 to 65,535: just what a 16-bit index can
// reach. One more quad would wrap round to the first vertices.
constexpr size_t most_quads_together = 16384;

// Adding 0.5 undoes the shift that make_quad puts into its corners. The scale is 2 / size, so at a
// width of 1024 the edges 0 and 1024 land on -1 and 1.
constexpr const char* vertex_shader = R"(#version 330 core
layout(location = 0) in vec4 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 coordinates;
uniform vec2 scale;
out vec4 tint;
out vec2 uv;
void main() {
  gl_Position = vec4((position.xy + 0.5) * scale - 1.0, 0.0, position.w);
  tint = color;
  uv = coordinates;
})";

constexpr const char* pixel_shader = R"(#version 330 core
uniform sampler2D picture;
in vec4 tint;
in vec2 uv;
out vec4 result;
void main() { result = texture(picture, uv) * tint; })";

/// Makes the present context current again at its end.
class KeptContext {
 public:
  // Without a current context at the start there is nothing to give back, and the new one stays
  // current.
  ~KeptContext() {
    if (context_ != EGL_NO_CONTEXT) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
  }

 private:
  // Both are read at construction, so the object has to exist before another context is made
  // current.
  EGLDisplay display_ = eglGetCurrentDisplay();
  EGLContext context_ = eglGetCurrentContext();
};

void use_program(math::Size size) {
  const GLuint program = glCreateProgram();
  for (const auto& [type, source] : {std::pair(GL_VERTEX_SHADER, vertex_shader), {GL_FRAGMENT_SHADER, pixel_shader}}) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
  }
  glLinkProgram(program);
  glUseProgram(program);
  // Sets the program in use, so it must follow glUseProgram. `picture` keeps its initial value 0,
  // the texture unit that is active by default.
  glUniform2f(glGetUniformLocation(program, "scale"), 2.0f / size.width, 2.0f / size.height);
}

void bind_new_buffer(GLenum binding) {
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(binding, buffer);
}

void describe_vertices() {
  GLuint vertex_array = 0;
  glGenVertexArrays(1, &vertex_array);
  // Comes before the buffers: the vertex array records the attributes below and also the index
  // buffer that upload_quad_indices binds later.
  glBindVertexArray(vertex_array);
  bind_new_buffer(GL_ARRAY_BUFFER);
  const auto describe = [](GLuint location, GLint size, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    // Types other than float are normalized, so a colour byte of 255 reaches the shader as 1.0.
    // The pointer refers to the array buffer bound at this moment.
    glVertexAttribPointer(location, size, type, type != GL_FLOAT, sizeof(ScreenVertex),
                          reinterpret_cast<void*>(offset));
  };
  describe(0, 4, GL_FLOAT, offsetof(ScreenVertex, x));
  // GL_BGRA in place of a count swaps red and blue on reading, since a little-endian ARGB word
  // lies in memory as B, G, R, A.
  describe(1, GL_BGRA, GL_UNSIGNED_BYTE, offsetof(ScreenVertex, color));
  describe(2, 2, GL_FLOAT, offsetof(ScreenVertex, u));
}

void upload_quad_indices() {
  std::vector<uint16_t> indices;
  for (size_t quad = 0; quad < most_quads_together; ++quad) {
    // Splits the strip's corners into two triangles that share the edge 1-2; quad 2 yields 8, 9,
    // 10, 10, 9, 11.
    for (const int corner : {0, 1, 2, 2, 1, 3}) indices.push_back(quad * 4 + corner);
  }
  bind_new_buffer(GL_ELEMENT_ARRAY_BUFFER);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
}

void fill_texture(GLuint texture) {
  const platform::Image picture(BareGl::texture_size, 0x80FF8040);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width(), picture.height(), 0, GL_BGRA, GL_UNSIGNED_BYTE,
               picture.pixels().data());
  // The default filter expects mipmaps, and with the single level given here the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

}  // namespace

// The corners go left to right, top before bottom, as a strip needs them.
Quad make_quad(const math::Rect& area, float extent, uint32_t color) {
  const auto corner = [&](int x, int y, float u, float v) {
    return ScreenVertex{x - 0.5f, y - 0.5f, 0, 1, color, u, v};
  };
  return {corner(area.left, area.top, 0, 0), corner(area.right, area.top, extent, 0),
          corner(area.left, area.bottom, 0, extent), corner(area.right, area.bottom, extent, extent)};
}

BareGl::BareGl(math::Size size) : size_(size) {
  const KeptContext kept;
  display_ = gfx::HeadlessDisplay::create(size);
  if (!display_) throw std::runtime_error("there is no OpenGL 3.3");
  // The calls from here on need the new context to be current.
  glBindFramebuffer(GL_FRAMEBUFFER, display_->framebuffer());
  glViewport(0, 0, size.width, size.height);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  use_program(size);
  describe_vertices();
  upload_quad_indices();
  glGenTextures(textures_.size(), textures_.data());
  for (const GLuint texture : textures_) fill_texture(texture);
}

void BareGl::draw_each(std::span<const Quad> quads, bool alternate) {
  const KeptContext kept;
  display_->make_current();
  // Fresh storage for each call, so the driver need not wait for draws that still read the old
  // one.
  glBufferData(GL_ARRAY_BUFFER, quads.size_bytes(), nullptr, GL_STREAM_DRAW);
  for (size_t i = 0; i < quads.size(); ++i) {
    // Otherwise the texture bound last stays; both hold the same picture.
    if (alternate) glBindTexture(GL_TEXTURE_2D, textures_[i % 2]);
    glBufferSubData(GL_ARRAY_BUFFER, i * sizeof(Quad), sizeof(Quad), quads[i].data());
    glDrawArrays(GL_TRIANGLE_STRIP, i * 4, 4);
  }
  glFinish();
}

void BareGl::draw_together(std::span<const Quad> quads) {
  // Checked before the context changes hands.
  if (quads.size() > most_quads_together) throw std::length_error("too many quads for one draw");
  const KeptContext kept;
  display_->make_current();
  glBufferData(GL_ARRAY_BUFFER, quads.size_bytes(), quads.data(), GL_STREAM_DRAW);
  // Six indices for each quad; the null pointer is an offset of zero into the bound index buffer.
  glDrawElements(GL_TRIANGLES, quads.size() * 6, GL_UNSIGNED_SHORT, nullptr);
  glFinish();
}

void BareGl::draw_full_screen_quad() {
  const Quad quad = make_quad(math::Rect::at({}, size_));
  draw_each({&quad, 1});
}

}  // namespace bench
