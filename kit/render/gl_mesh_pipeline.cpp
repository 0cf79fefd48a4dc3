/*
 * Draws static, textured and lit meshes. Create links the model shader and caches its uniform
 * locations. CreateMesh uploads an interleaved vertex array into its own buffer and vertex array
 * under a new int id. Draw sets the scene uniforms once, then each part's texture, sampler,
 * blending and material before drawing that part's triangle range. Create must run with a current
 * context before the other calls, and Destroy drops every mesh and the program.
 */
#include "kit/render/gl_mesh_pipeline.h"

#include <cstddef>

namespace kit::render {
namespace {

// Passes view-space position and normal on, so the fragment shader can light and fog in view
// space.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;
uniform mat4 modelView;
uniform mat4 projection;
uniform mat3 normalMatrix;
out vec3 viewPosition;
out vec3 viewNormal;
out vec2 fragTexCoord;
void main() {
  vec4 p = modelView * vec4(position, 1.0);
  viewPosition = p.xyz;
  viewNormal = normalMatrix * normal;
  fragTexCoord = texCoord;
  gl_Position = projection * p;
})";

// Back faces are drawn and lit as front faces: the normal is turned towards the viewer.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 viewPosition;
in vec3 viewNormal;
in vec2 fragTexCoord;
uniform sampler2D image;
uniform vec4 uvRect;
uniform vec4 colour;
uniform vec4 terms;  // diffuse, ambient, emissive, specular
uniform float power;
uniform bool translucent;
uniform bool lighting;
uniform bool light;
uniform vec3 lightDirection;
uniform vec3 diffuse;
uniform vec3 specular;
uniform vec3 ambient;
uniform bool fog;
uniform vec3 fogColour;
uniform vec2 fogRange;
out vec4 outColour;
void main() {
  vec4 texel = texture(image, uvRect.xy + fragTexCoord * uvRect.zw);
  if (!translucent) texel.a = 1.0;
  vec4 base = texel * colour;
  if (base.a <= 0.0) discard;
  vec3 rgb = base.rgb;
  if (lighting) {
    vec3 toViewer = normalize(-viewPosition);
    vec3 n = normalize(viewNormal);
    if (dot(n, toViewer) < 0.0) n = -n;
    vec3 received = vec3(terms.z) + terms.y * ambient;
    vec3 shine = vec3(0.0);
    if (light) {
      vec3 toLight = -lightDirection;
      float facing = max(dot(n, toLight), 0.0);
      received += terms.x * diffuse * facing;
      if (facing > 0.0 && terms.w > 0.0) {
        float h = max(dot(n, normalize(toLight + toViewer)), 0.0);
        shine = terms.w * specular * pow(h, power);
      }
    }
    rgb = rgb * received + shine;
  }
  if (fog) {
    float f = clamp((fogRange.y - viewPosition.z) / (fogRange.y - fogRange.x), 0.0, 1.0);
    rgb = mix(fogColour, rgb, f);
  }
  outColour = vec4(rgb, base.a);
})";

}  // namespace

bool GlMeshPipeline::Create(std::string* error) {
  program_ = GlProgram::Link(kVertexShader, kFragmentShader, error);
  if (!program_) return false;
  const GLuint p = program_.get();
  // glUniform acts on the current program, so the program is made current before the sampler is
  // set.
  glUseProgram(p);
  // The sampler reads texture unit 0, the unit Draw binds samplers to.
  glUniform1i(glGetUniformLocation(p, "image"), 0);
  auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
  // Aggregate initialisation fills Locations in field order, so this list must follow the struct's
  // order. A uniform the linker dropped yields -1, and GL ignores writes to -1.
  at_ = {at("modelView"),      at("projection"), at("normalMatrix"), at("uvRect"),   at("colour"),
         at("terms"),          at("power"),      at("translucent"),  at("lighting"), at("light"),
         at("lightDirection"), at("diffuse"),    at("specular"),     at("ambient"),  at("fog"),
         at("fogColour"),      at("fogRange")};
  return true;
}

void GlMeshPipeline::Destroy() {
  // Erasing the meshes deletes each vertex array and buffer through its owning handle.
  meshes_.clear();
  program_ = GlProgram{};
}

// Returns 0 for null or empty input; ids start at 1, so 0 never names a mesh.
int GlMeshPipeline::CreateMesh(const MeshVertex* vertices, int count) {
  if (vertices == nullptr || count <= 0) return 0;
  Mesh mesh;
  mesh.vertexArray = GlVertexArray::Make();
  mesh.buffer = GlBuffer::Make();
  mesh.count = count;
  // The vertex array is bound first so the attribute layout below is recorded in it.
  glBindVertexArray(mesh.vertexArray.get());
  glBindBuffer(GL_ARRAY_BUFFER, mesh.buffer.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(MeshVertex)), vertices,
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // Locations 0 to 2 match the shader's layout. Three floats are read from x, so y and z must
  // follow x in MeshVertex; the same holds for nx and u.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, u)));
  // Ids are never reused.
  const int id = nextId_++;
  meshes_[id] = std::move(mesh);
  return id;
}

void GlMeshPipeline::DestroyMesh(int mesh) {
  meshes_.erase(mesh);
}

void GlMeshPipeline::Draw(int mesh, const MeshDraw& draw, const SceneUniforms& scene,
                          const MeshPart* parts, const GLuint* textures, int partCount,
                          GLuint samplerNearest, GLuint samplerBilinear) {
  // An unknown mesh or no parts returns before any GL state changes.
  auto found = meshes_.find(mesh);
  if (found == meshes_.end() || partCount <= 0) return;
  const Mesh& m = found->second;
  glUseProgram(program_.get());
  glBindVertexArray(m.vertexArray.get());
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glUniformMatrix4fv(at_.modelView, 1, GL_FALSE, draw.modelView);
  glUniformMatrix4fv(at_.projection, 1, GL_FALSE, scene.projection);
  glUniformMatrix3fv(at_.normalMatrix, 1, GL_FALSE, draw.normalMatrix);
  glUniform1i(at_.lighting, scene.lighting ? 1 : 0);
  glUniform1i(at_.light, scene.light ? 1 : 0);
  // The light direction is compared with view-space normals, so it is given in view space. The
  // shader negates it to get the direction towards the light.
  glUniform3fv(at_.lightDirection, 1, scene.lightDirection);
  glUniform3fv(at_.diffuse, 1, scene.diffuse);
  glUniform3fv(at_.specular, 1, scene.specular);
  glUniform3fv(at_.ambient, 1, scene.ambient);
  glUniform1i(at_.fog, scene.fog ? 1 : 0);
  glUniform3fv(at_.fogColour, 1, scene.fogColour);
  // With start 10, end 20 and view z 15, the fog factor is (20 - 15) / 10 = 0.5: half fog colour,
  // half lit colour.
  glUniform2f(at_.fogRange, scene.fogStart, scene.fogEnd);
  for (int i = 0; i < partCount; ++i) {
    const MeshPart& part = parts[i];
    // A part outside the mesh is skipped. With 36 vertices, first 30 and count 9 reach 39, so that
    // part is not drawn.
    if (textures[i] == 0 || part.count <= 0 || part.first < 0 || part.first + part.count > m.count)
      continue;
    glBindTexture(GL_TEXTURE_2D, textures[i]);
    glBindSampler(0, part.bilinear ? samplerBilinear : samplerNearest);
    // Opaque parts draw without blending, and the shader forces their alpha to 1.
    if (part.translucent) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glDisable(GL_BLEND);
    }
    glUniform4fv(at_.uvRect, 1, part.uvRect);
    glUniform4fv(at_.colour, 1, part.colour);
    // Packed in the shader's terms order. With emissive 0, ambient 0.5 times ambient colour 0.2,
    // and diffuse 1 times colour 0.8 at facing 0.5, received is 0.1 + 0.4 = 0.5 of the base
    // colour.
    glUniform4f(at_.terms, part.diffuse, part.ambient, part.emissive, part.specular);
    glUniform1f(at_.power, part.power);
    glUniform1i(at_.translucent, part.translucent ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, part.first, part.count);
  }
  // Depth writes stay on; only the test is turned off.
  glDisable(GL_DEPTH_TEST);
}

}  // namespace kit::render
