/*
 * Makes and deletes OpenGL objects by kind. An owner that dies only leaves its name in the bin,
 * which takes a lock but no OpenGL call. The deleting waits until the bin is emptied, on the
 * thread where the context is current.
 */
#include "platform/gfx/gl/object.h"

#include <epoxy/gl.h>

namespace gfx::gl {
namespace {

GLuint generate(Kind kind) {
  GLuint name = 0;
  switch (kind) {
    case Kind::Texture: glGenTextures(1, &name); break;
    case Kind::Buffer: glGenBuffers(1, &name); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &name); break;
    case Kind::VertexArray: glGenVertexArrays(1, &name); break;
    case Kind::Sampler: glGenSamplers(1, &name); break;
    case Kind::Program: name = glCreateProgram(); break;
    // A shader's type, vertex or fragment, must be known when it is created, so none is made here
    // and the name stays 0.
    case Kind::Shader: break;
  }
  return name;
}

void destroy(Kind kind, GLuint name) {
  switch (kind) {
    case Kind::Texture: return glDeleteTextures(1, &name);
    case Kind::Buffer: return glDeleteBuffers(1, &name);
    case Kind::Framebuffer: return glDeleteFramebuffers(1, &name);
    case Kind::VertexArray: return glDeleteVertexArrays(1, &name);
    case Kind::Sampler: return glDeleteSamplers(1, &name);
    case Kind::Program: return glDeleteProgram(name);
    case Kind::Shader: return glDeleteShader(name);
  }
}

}  // namespace

void Bin::add(Kind kind, uint32_t name) {
  const std::scoped_lock lock(mutex_);
  names_.emplace_back(kind, name);
}

bool Bin::empty_out() {
  const std::scoped_lock lock(mutex_);
  if (names_.empty()) return false;
  // OpenGL may hand out a deleted name again, so a caller that remembers bindings by name has to
  // forget them when this returns true.
  for (const auto& [kind, name] : names_) destroy(kind, name);
  names_.clear();
  return true;
}

Object::Object(std::shared_ptr<Bin> bin, Kind kind) : Object(std::move(bin), kind, generate(kind)) {}

}  // namespace gfx::gl
