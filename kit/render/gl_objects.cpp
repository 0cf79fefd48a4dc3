/*
 * Compiles shader stages, links them into programs and waits on fences, all through the owning
 * handles. Each step returns an empty handle and the driver's log on failure. Every shader handle
 * deletes its shader when it goes out of scope.
 */
#include "kit/render/gl_objects.h"

namespace kit::render {
namespace {

GlShader Compile(GLenum stage, const char* source, std::string* error) {
  GlShader shader(glCreateShader(stage));
  glShaderSource(shader.get(), 1, &source, nullptr);
  glCompileShader(shader.get());
  GLint ok = GL_FALSE;
  glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  // A log longer than the zeroed buffer is cut short.
  char message[1024] = {};
  glGetShaderInfoLog(shader.get(), sizeof message, nullptr, message);
  *error = message;
  return GlShader{};
}

}  // namespace

GlProgram GlProgram::Link(const char* vertexSource, const char* fragmentSource,
                          std::string* error) {
  const GlShader vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
  const GlShader fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  // Both stages are compiled before either is checked.
  if (!vertex || !fragment) return GlProgram{};
  GlProgram program(glCreateProgram());
  glAttachShader(program.get(), vertex.get());
  glAttachShader(program.get(), fragment.get());
  glLinkProgram(program.get());
  GLint ok = GL_FALSE;
  glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  char message[1024] = {};
  glGetProgramInfoLog(program.get(), sizeof message, nullptr, message);
  *error = message;
  return GlProgram{};
}

void GlFence::WaitAndReset() {
  if (sync_ == nullptr) return;
  constexpr GLuint64 kOneSecond = 1'000'000'000;
  // The first wait flushes pending commands so the fence can signal. After that, the loop waits
  // one second at a time until the fence is signalled or the wait fails.
  GLenum result = glClientWaitSync(sync_, GL_SYNC_FLUSH_COMMANDS_BIT, kOneSecond);
  while (result == GL_TIMEOUT_EXPIRED) result = glClientWaitSync(sync_, 0, kOneSecond);
  Reset();
}

}  // namespace kit::render
