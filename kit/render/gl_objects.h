#pragma once
// Owning handles for OpenGL objects: each deletes its object when it goes, so a failed start-up
// or a shutdown leaves nothing behind.
#include <epoxy/gl.h>

#include <string>
#include <utility>

namespace kit::render {

template <void (*Delete)(GLuint)>
class GlName {
 public:
  GlName() = default;
  explicit GlName(GLuint name) : name_(name) {}
  GlName(GlName&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
  GlName& operator=(GlName&& other) noexcept {
    if (this != &other) {
      Reset();
      name_ = std::exchange(other.name_, 0);
    }
    return *this;
  }
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;
  ~GlName() { Reset(); }

  GLuint get() const { return name_; }
  explicit operator bool() const { return name_ != 0; }
  void Reset() {
    if (name_ != 0) Delete(name_);
    name_ = 0;
  }

 private:
  GLuint name_ = 0;
};

namespace gl_delete {
inline void Texture(GLuint n) {
  glDeleteTextures(1, &n);
}
inline void Framebuffer(GLuint n) {
  glDeleteFramebuffers(1, &n);
}
inline void Renderbuffer(GLuint n) {
  glDeleteRenderbuffers(1, &n);
}
inline void Buffer(GLuint n) {
  glDeleteBuffers(1, &n);
}
inline void VertexArray(GLuint n) {
  glDeleteVertexArrays(1, &n);
}
inline void Sampler(GLuint n) {
  glDeleteSamplers(1, &n);
}
inline void Program(GLuint n) {
  glDeleteProgram(n);
}
inline void Shader(GLuint n) {
  glDeleteShader(n);
}
}  // namespace gl_delete

#define KIT_GL_NAME(Type, Gen)                      \
  class Gl##Type : public GlName<gl_delete::Type> { \
   public:                                          \
    using GlName::GlName;                           \
    static Gl##Type Make() {                        \
      GLuint n = 0;                                 \
      Gen(1, &n);                                   \
      return Gl##Type(n);                           \
    }                                               \
  };
KIT_GL_NAME(Texture, glGenTextures)
KIT_GL_NAME(Framebuffer, glGenFramebuffers)
KIT_GL_NAME(Renderbuffer, glGenRenderbuffers)
KIT_GL_NAME(Buffer, glGenBuffers)
KIT_GL_NAME(VertexArray, glGenVertexArrays)
KIT_GL_NAME(Sampler, glGenSamplers)
#undef KIT_GL_NAME

using GlShader = GlName<gl_delete::Shader>;

// A fence in the GL command stream: signalled once every command before it has finished.
class GlFence {
 public:
  GlFence() = default;
  GlFence(GlFence&& other) noexcept : sync_(std::exchange(other.sync_, nullptr)) {}
  GlFence& operator=(GlFence&& other) noexcept {
    if (this != &other) {
      Reset();
      sync_ = std::exchange(other.sync_, nullptr);
    }
    return *this;
  }
  GlFence(const GlFence&) = delete;
  GlFence& operator=(const GlFence&) = delete;
  ~GlFence() { Reset(); }

  static GlFence Place() {
    GlFence fence;
    fence.sync_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    return fence;
  }
  explicit operator bool() const { return sync_ != nullptr; }
  // Blocks until the fence is signalled (or the wait fails), then lets it go.
  void WaitAndReset();
  void Reset() {
    if (sync_ != nullptr) glDeleteSync(sync_);
    sync_ = nullptr;
  }

 private:
  GLsync sync_ = nullptr;
};

class GlProgram : public GlName<gl_delete::Program> {
 public:
  using GlName::GlName;
  // Compiles and links; an empty program and the driver's message on failure.
  static GlProgram Link(const char* vertexSource, const char* fragmentSource, std::string* error);
};

}  // namespace kit::render
