// The gl back end: an SDL2 window with an OpenGL 3.3 core context through libepoxy. The game's
// back buffer is a 640 x 480 framebuffer of our own, so it keeps its contents after a present;
// presenting copies it, letter-boxed, to the window. Every target keeps its top row at row 0, so
// draw targets are sampled the right way up like loaded images.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <unordered_map>

#include "kit/base/log.h"
#include "kit/render/gl_drawable_size.h"
#include "kit/render/gl_mesh_pipeline.h"
#include "kit/render/gl_objects.h"
#include "kit/render/gl_vertex_stream.h"
#include "kit/render/renderer.h"
#include "kit/render/window_fit.h"
#include "kit/render/x11_full_screen.h"
#include "kit/system/settings.h"

namespace kit::render {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec4 colour;
uniform vec4 projection;  // scale x, scale y, offset x, offset y
out vec2 fragTexCoord;
out vec4 fragColour;
void main() {
  gl_Position = vec4(position * projection.xy + projection.zw, 0.0, 1.0);
  fragTexCoord = texCoord;
  fragColour = colour;
})";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 fragTexCoord;
in vec4 fragColour;
uniform sampler2D image;
uniform bool opaque;
out vec4 outColour;
void main() {
  vec4 texel = texture(image, fragTexCoord);
  if (opaque) texel.a = 1.0;
  outColour = texel * fragColour;
})";

#ifndef NDEBUG
void GLAPIENTRY OnGlMessage(GLenum, GLenum type, GLuint, GLenum severity, GLsizei,
                            const GLchar* message, const void*) {
  if (type == GL_DEBUG_TYPE_ERROR) {
    log::Writef("kit: GL error: %s", message);
    std::abort();  // a GL error is a bug in the kit: stop where it happened
  }
  if (severity == GL_DEBUG_SEVERITY_HIGH) log::Writef("kit: GL: %s", message);
}
#endif

struct Texture {
  GlTexture texture;
  GlFramebuffer framebuffer;  // draw targets only
  // Made at the first model drawn into the target (see EnsureDepth); 2-D targets never have one.
  GlRenderbuffer depthStencil;
  int width = 0, height = 0;
};

// The letter-boxed 4:3 rectangle inside a surface of the given size.
struct Viewport {
  int x, y, width, height;
};
Viewport LetterBox(int width, int height) {
  const double scale = std::min(static_cast<double>(width) / kScreenWidth,
                                static_cast<double>(height) / kScreenHeight);
  const int w = std::max(1, static_cast<int>(kScreenWidth * scale + 0.5));
  const int h = std::max(1, static_cast<int>(kScreenHeight * scale + 0.5));
  return {(width - w) / 2, (height - h) / 2, w, h};
}

class GlRenderer final : public Renderer {
 public:
  ~GlRenderer() override { Close(); }

  bool Open(const WindowSettings& settings) override;
  void Close() override;
  const char* Name() const override { return "gl"; }

  int CreateTexture(int width, int height, const std::uint8_t* rgba, bool drawTarget,
                    bool withAlpha) override;
  void UpdateTexture(int texture, const std::uint8_t* rgba) override;
  void DestroyTexture(int texture) override;
  int WhiteTexture() override { return white_; }

  void SetTarget(int target, const ClipRect* clip) override;
  void Clear(float r, float g, float b, float a) override;
  void ClearDepth() override;
  void Draw(const BatchKey& key, const Vertex* vertices, int count) override;
  int CreateMesh(const MeshVertex* vertices, int count) override;
  void DestroyMesh(int mesh) override { meshes_.DestroyMesh(mesh); }
  void DrawMesh(int mesh, const MeshDraw& draw, const SceneUniforms& scene, const MeshPart* parts,
                int partCount) override;
  void BeginPresent() override;
  void EndPresent() override;

  bool ReadPixels(int target, std::vector<std::uint8_t>* rgba, int* width, int* height) override;
  void WindowToScreen(int wx, int wy, int* x, int* y) const override;
  void ShowCursor(bool show) override { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }
  DisplayTiming Timing() const override { return timing_; }

 private:
  bool CreateContext(const WindowSettings& settings);
  bool CreatePipeline();
  bool MakeFramebuffer(Texture* texture);
  void SetBlend(Blend blend);
  void SetScissor(bool enabled);
  void Rebind();
  // The texture the current target draws into (the back buffer for the window overlay).
  Texture* CurrentTarget();
  // Gives the current target its depth buffer, cleared, if it has none yet. Until a model is drawn
  // into a target its depth is the cleared value wherever it is looked at, so the buffer is made
  // then and not with the target: a new target would otherwise touch twice its colour's memory,
  // and fresh memory is what a stage's first frame pays most for on a software GL. False, logged as
  // a target that cannot be made is, when the framebuffer is not complete with it; the buffer is
  // then taken off again, so that 2-D draws into the target go on.
  bool EnsureDepth();
  // Binds the 2-D program and stream again and forgets the cached bindings (after 3-D work).
  void Restore2d();
  const Texture* Find(int texture) const;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::optional<GlDrawableSize> drawableSize_;
  // The drawable's size at the last present (or at opening), which the mouse is mapped with.
  int drawableWidth_ = kScreenWidth, drawableHeight_ = kScreenHeight;
  DisplayTiming timing_;
  GlProgram program_;
  GlVertexStream stream_;
  GlMeshPipeline meshes_;
  GlSampler samplers_[4];  // [bilinear * 2 + repeat]
  GLint projectionLocation_ = -1;
  GLint opaqueLocation_ = -1;
  GLint maxTextureSize_ = 0;

  Texture backBuffer_;
  std::unordered_map<int, Texture> textures_;
  int white_ = 0;

  // Where draws go now, and what is bound, to skip redundant state changes between batches.
  int target_ = kBackBuffer;
  bool clipped_ = false;
  ClipRect clip_{0, 0, 0, 0};
  GLuint boundTexture_ = 0;
  int boundSampler_ = -1;
  int blend_ = -1;
  int opaque_ = -1;
  bool scissor_ = false;
};

bool GlRenderer::Open(const WindowSettings& settings) {
  if (!CreateContext(settings) || !CreatePipeline() || !MakeFramebuffer(&backBuffer_)) {
    Close();
    return false;
  }
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = CreateTexture(1, 1, white, false, true);
  SetTarget(kBackBuffer, nullptr);
  ShowCursor(settings.showCursor);
  return white_ != 0;
}

bool GlRenderer::CreateContext(const WindowSettings& settings) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#ifndef NDEBUG
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_DEBUG_FLAG);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
#endif
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  if (!settings.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // A window larger than the display would put the menu off screen: the scale comes down in
  // half steps until it fits the display's usable area (the desktop less panels).
  SDL_Rect usable{0, 0, 0, 0};
  if (settings.windowed && SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{};
  const double scale = FitWindowScale(settings.scale, usable.w, usable.h);
  // A cap that keeps the size an int whatever scale was asked for (full screen, or a display that
  // does not tell its usable area, takes the scale as it is).
  constexpr double kLargestSide = 16384;
  const int width = static_cast<int>(std::clamp(kScreenWidth * scale + 0.5, 1.0, kLargestSide));
  const int height = static_cast<int>(std::clamp(kScreenHeight * scale + 0.5, 1.0, kLargestSide));
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width, height, flags);
  if (window_ == nullptr) {
    log::Writef("kit: cannot open the window: %s", SDL_GetError());
    return false;
  }
  if (!settings.windowed) CoverDisplayWithoutWindowManager(window_);
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    log::Writef("kit: cannot create an OpenGL 3.3 core context: %s", SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  drawableSize_.emplace(window_);
  drawableSize_->Query(&drawableWidth_, &drawableHeight_);
  const bool swapIntervalTook = SDL_GL_SetSwapInterval(settings.waitVBlank ? 1 : 0) == 0;
  if (!swapIntervalTook && settings.waitVBlank) {
    log::Writef("kit: no vertical-blank wait: %s", SDL_GetError());
  }
  timing_.waitsForVBlank = settings.waitVBlank && swapIntervalTook;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) {
    timing_.refreshHz = mode.refresh_rate;
  }
#ifndef NDEBUG
  if (epoxy_has_gl_extension("GL_KHR_debug") || epoxy_gl_version() >= 43) {
    glEnable(GL_DEBUG_OUTPUT);
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(OnGlMessage, nullptr);
  }
#endif
  return true;
}

bool GlRenderer::CreatePipeline() {
  std::string error;
  program_ = GlProgram::Link(kVertexShader, kFragmentShader, &error);
  if (!program_) {
    log::Writef("kit: the sprite shader does not build: %s", error.c_str());
    return false;
  }
  glUseProgram(program_.get());
  glUniform1i(glGetUniformLocation(program_.get(), "image"), 0);
  projectionLocation_ = glGetUniformLocation(program_.get(), "projection");
  opaqueLocation_ = glGetUniformLocation(program_.get(), "opaque");

  stream_.Create();
  if (!meshes_.Create(&error)) {
    log::Writef("kit: the model shader does not build: %s", error.c_str());
    return false;
  }
  glUseProgram(program_.get());
  stream_.Bind();

  for (int i = 0; i < 4; ++i) {
    samplers_[i] = GlSampler::Make();
    const GLuint sampler = samplers_[i].get();
    const GLint filter = (i & 2) ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = (i & 1) ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
  }
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
  scissor_ = false;
  return true;
}

bool GlRenderer::MakeFramebuffer(Texture* texture) {
  if (!texture->texture) {
    texture->texture = GlTexture::Make();
    texture->width = kScreenWidth;
    texture->height = kScreenHeight;
    glBindTexture(GL_TEXTURE_2D, texture->texture.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kScreenWidth, kScreenHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    boundTexture_ = texture->texture.get();
  }
  texture->framebuffer = GlFramebuffer::Make();
  glBindFramebuffer(GL_FRAMEBUFFER, texture->framebuffer.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                         texture->texture.get(), 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!complete) log::Write("kit: a draw target's framebuffer is incomplete");
  return complete;
}

void GlRenderer::Close() {
  textures_.clear();
  backBuffer_ = Texture{};
  for (GlSampler& sampler : samplers_) sampler = GlSampler{};
  stream_.Destroy();
  meshes_.Destroy();
  program_ = GlProgram{};
  white_ = 0;
  boundTexture_ = 0;
  boundSampler_ = blend_ = opaque_ = -1;
  drawableSize_.reset();
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

int GlRenderer::CreateTexture(int width, int height, const std::uint8_t* rgba, bool drawTarget,
                              bool withAlpha) {
  if (width <= 0 || height <= 0) return 0;
  if (width > maxTextureSize_ || height > maxTextureSize_) return 0;
  Texture texture;
  texture.texture = GlTexture::Make();
  texture.width = width;
  texture.height = height;
  glBindTexture(GL_TEXTURE_2D, texture.texture.get());
  boundTexture_ = texture.texture.get();
  // Without pixels a plain texture starts transparent black (GL would leave it undefined).
  std::vector<std::uint8_t> zeros;
  if (rgba == nullptr && !drawTarget) {
    zeros.assign(static_cast<std::size_t>(width) * height * 4, 0);
    rgba = zeros.data();
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  if (!withAlpha) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
  if (drawTarget) {
    const bool complete = MakeFramebuffer(&texture);
    if (complete) {
      SetScissor(false);
      glViewport(0, 0, width, height);
      glClearColor(0, 0, 0, withAlpha ? 0.0f : 1.0f);
      glClearDepth(1.0);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    Rebind();  // making the framebuffer bound it; draws still go where they went
    if (!complete) return 0;
  }
  const int id = static_cast<int>(texture.texture.get());
  textures_[id] = std::move(texture);
  return id;
}

void GlRenderer::UpdateTexture(int texture, const std::uint8_t* rgba) {
  const Texture* found = Find(texture);
  if (found == nullptr || rgba == nullptr) return;
  glBindTexture(GL_TEXTURE_2D, found->texture.get());
  boundTexture_ = found->texture.get();
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, found->width, found->height, GL_RGBA, GL_UNSIGNED_BYTE,
                  rgba);
}

void GlRenderer::DestroyTexture(int texture) {
  auto found = textures_.find(texture);
  if (found == textures_.end()) return;
  if (boundTexture_ == found->second.texture.get()) boundTexture_ = 0;
  textures_.erase(found);
}

Texture* GlRenderer::CurrentTarget() {
  if (target_ == kWindowOverlay) return &backBuffer_;
  auto found = textures_.find(target_);
  if (target_ == kBackBuffer || found == textures_.end() || !found->second.framebuffer)
    return &backBuffer_;
  return &found->second;
}

bool GlRenderer::EnsureDepth() {
  Texture* target = CurrentTarget();
  if (target->depthStencil) return true;
  GlRenderbuffer depthStencil = GlRenderbuffer::Make();
  glBindRenderbuffer(GL_RENDERBUFFER, depthStencil.get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target->width, target->height);
  // The current target's framebuffer is bound: SetTarget bound it.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            depthStencil.get());
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    log::Write("kit: a draw target's framebuffer is incomplete");
    return false;
  }
  target->depthStencil = std::move(depthStencil);
  const bool scissor = scissor_;
  SetScissor(false);
  glClearDepth(1.0);
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  SetScissor(scissor);
  return true;
}

const Texture* GlRenderer::Find(int texture) const {
  if (texture == kBackBuffer) return &backBuffer_;
  auto found = textures_.find(texture);
  return found == textures_.end() ? nullptr : &found->second;
}

void GlRenderer::SetTarget(int target, const ClipRect* clip) {
  if (target == kWindowOverlay) {
    // The overlay follows the picture BeginPresent placed at the drawable's size.
    const Viewport box = LetterBox(drawableWidth_, drawableHeight_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(box.x, box.y, box.width, box.height);
    // The window's row 0 is its bottom row.
    glUniform4f(projectionLocation_, 2.0f / kScreenWidth, -2.0f / kScreenHeight, -1.0f, 1.0f);
    SetScissor(false);
    target_ = target;
    clipped_ = false;
    return;
  }
  const Texture* texture = Find(target);
  if (texture == nullptr || !texture->framebuffer) texture = &backBuffer_;
  glBindFramebuffer(GL_FRAMEBUFFER, texture->framebuffer.get());
  glViewport(0, 0, texture->width, texture->height);
  glUniform4f(projectionLocation_, 2.0f / texture->width, 2.0f / texture->height, -1.0f, -1.0f);
  if (clip != nullptr) glScissor(clip->x0, clip->y0, clip->x1 - clip->x0, clip->y1 - clip->y0);
  SetScissor(clip != nullptr);
  target_ = target;
  clipped_ = clip != nullptr;
  if (clipped_) clip_ = *clip;
}

void GlRenderer::Rebind() {
  SetTarget(target_, clipped_ ? &clip_ : nullptr);
}

void GlRenderer::SetScissor(bool enabled) {
  if (scissor_ == enabled) return;
  scissor_ = enabled;
  if (enabled) {
    glEnable(GL_SCISSOR_TEST);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

void GlRenderer::Clear(float r, float g, float b, float a) {
  const bool scissor = scissor_;
  SetScissor(false);
  glClearColor(r, g, b, a);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  SetScissor(scissor);
}

void GlRenderer::ClearDepth() {
  // A target without a depth buffer gets it cleared when it is made.
  if (target_ == kWindowOverlay || !CurrentTarget()->depthStencil) return;
  const bool scissor = scissor_;
  SetScissor(false);
  glClearDepth(1.0);
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  SetScissor(scissor);
}

void GlRenderer::SetBlend(Blend blend) {
  if (blend_ == static_cast<int>(blend)) return;
  blend_ = static_cast<int>(blend);
  // Alpha is blended with the same factors as colour, as the game's glow and additive text on
  // cleared targets expect.
  switch (blend) {
    case Blend::Replace:
      glDisable(GL_BLEND);
      break;
    case Blend::Alpha:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::Add:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
  }
}

void GlRenderer::Draw(const BatchKey& key, const Vertex* vertices, int count) {
  const Texture* texture = Find(key.texture);
  if (texture == nullptr || count <= 0 || count > GlVertexStream::kCapacity) return;
  if (boundTexture_ != texture->texture.get()) {
    glBindTexture(GL_TEXTURE_2D, texture->texture.get());
    boundTexture_ = texture->texture.get();
  }
  const int sampler = (key.bilinear ? 2 : 0) + (key.repeat ? 1 : 0);
  if (boundSampler_ != sampler) {
    glBindSampler(0, samplers_[sampler].get());
    boundSampler_ = sampler;
  }
  if (opaque_ != static_cast<int>(key.opaque)) {
    glUniform1i(opaqueLocation_, key.opaque ? 1 : 0);
    opaque_ = key.opaque;
  }
  SetBlend(key.blend);
  stream_.Draw(vertices, count, key.quads);
}

int GlRenderer::CreateMesh(const MeshVertex* vertices, int count) {
  const int mesh = meshes_.CreateMesh(vertices, count);
  Restore2d();
  return mesh;
}

void GlRenderer::DrawMesh(int mesh, const MeshDraw& draw, const SceneUniforms& scene,
                          const MeshPart* parts, int partCount) {
  if (target_ == kWindowOverlay || partCount <= 0 || !EnsureDepth()) return;
  std::vector<GLuint> names(static_cast<std::size_t>(partCount), 0);
  for (int i = 0; i < partCount; ++i) {
    const Texture* texture = Find(parts[i].texture);
    // A target never samples itself.
    if (texture != nullptr && parts[i].texture != target_) names[i] = texture->texture.get();
  }
  meshes_.Draw(mesh, draw, scene, parts, names.data(), partCount, samplers_[1].get(),
               samplers_[3].get());
  Restore2d();
}

void GlRenderer::Restore2d() {
  glUseProgram(program_.get());
  stream_.Bind();
  boundTexture_ = 0;
  boundSampler_ = -1;
  blend_ = -1;
}

void GlRenderer::BeginPresent() {
  // Asked anew every frame: the window may change size at any time, and SDL's own answer may not
  // be the window's real size.
  drawableSize_->Query(&drawableWidth_, &drawableHeight_);
  const int width = drawableWidth_, height = drawableHeight_;
  const Viewport box = LetterBox(width, height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer_.framebuffer.get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  SetScissor(false);
  // Only the bars beside a letter-boxed picture need clearing: the copy covers the rest.
  if (box.x != 0 || box.y != 0 || box.width != width || box.height != height) {
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Our row 0 is the top row; the window's is the bottom one.
  const bool exact = box.width == kScreenWidth && box.height == kScreenHeight;
  glBlitFramebuffer(0, 0, kScreenWidth, kScreenHeight, box.x, box.y + box.height, box.x + box.width,
                    box.y, GL_COLOR_BUFFER_BIT, exact ? GL_NEAREST : GL_LINEAR);
}

void GlRenderer::EndPresent() {
  SDL_GL_SwapWindow(window_);
}

bool GlRenderer::ReadPixels(int target, std::vector<std::uint8_t>* rgba, int* width, int* height) {
  if (target == kWindowOverlay) {
    drawableSize_->Query(width, height);
    const std::size_t row = static_cast<std::size_t>(*width) * 4;
    rgba->resize(row * *height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(0, 0, *width, *height, GL_RGBA, GL_UNSIGNED_BYTE, rgba->data());
    // The window's row 0 is its bottom row.
    for (int y = 0; y < *height / 2; ++y) {
      std::swap_ranges(rgba->begin() + static_cast<std::ptrdiff_t>(row * y),
                       rgba->begin() + static_cast<std::ptrdiff_t>(row * (y + 1)),
                       rgba->begin() + static_cast<std::ptrdiff_t>(row * (*height - 1 - y)));
    }
    return true;
  }
  const Texture* texture = Find(target);
  if (texture == nullptr) return false;
  *width = texture->width;
  *height = texture->height;
  rgba->resize(static_cast<std::size_t>(texture->width) * texture->height * 4);
  if (texture->framebuffer) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, texture->framebuffer.get());
    glReadPixels(0, 0, texture->width, texture->height, GL_RGBA, GL_UNSIGNED_BYTE, rgba->data());
  } else {
    glBindTexture(GL_TEXTURE_2D, texture->texture.get());
    boundTexture_ = texture->texture.get();
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->data());
  }
  return true;
}

void GlRenderer::WindowToScreen(int wx, int wy, int* x, int* y) const {
  // The drawable's real size in window units: SDL's own pair of sizes gives the ratio between the
  // two (2 on a doubled display), even where both are wrong.
  int sdlWidth = 0, sdlHeight = 0, sdlDrawableWidth = 0, sdlDrawableHeight = 0;
  SDL_GetWindowSize(window_, &sdlWidth, &sdlHeight);
  SDL_GL_GetDrawableSize(window_, &sdlDrawableWidth, &sdlDrawableHeight);
  const int width = std::max(1, drawableWidth_ * sdlWidth / std::max(1, sdlDrawableWidth));
  const int height = std::max(1, drawableHeight_ * sdlHeight / std::max(1, sdlDrawableHeight));
  const Viewport box = LetterBox(width, height);
  *x = (wx - box.x) * kScreenWidth / box.width;
  *y = (wy - box.y) * kScreenHeight / box.height;
}

}  // namespace

std::unique_ptr<Renderer> MakeGlRenderer() {
  return std::make_unique<GlRenderer>();
}

}  // namespace kit::render
