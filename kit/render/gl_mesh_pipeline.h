#pragma once
// The gl back end's 3-D path: static model meshes in their own buffers and the shader that lights,
// textures and fogs them. Both calls change the bound program, vertex array, array buffer,
// texture, sampler and blending: the renderer binds its 2-D state again afterwards.
#include <epoxy/gl.h>

#include <unordered_map>

#include "kit/render/gl_objects.h"
#include "kit/render/renderer.h"

namespace kit::render {

class GlMeshPipeline {
 public:
  bool Create(std::string* error);
  void Destroy();

  int CreateMesh(const MeshVertex* vertices, int count);
  void DestroyMesh(int mesh);
  // textures: the GL name of each part's texture (0 skips the part). Leaves depth testing off.
  void Draw(int mesh, const MeshDraw& draw, const SceneUniforms& scene, const MeshPart* parts,
            const GLuint* textures, int partCount, GLuint samplerNearest, GLuint samplerBilinear);

 private:
  struct Mesh {
    GlVertexArray vertexArray;
    GlBuffer buffer;
    int count = 0;
  };
  struct Locations {
    GLint modelView, projection, normalMatrix, uvRect, colour, terms, power, translucent;
    GLint lighting, light, lightDirection, diffuse, specular, ambient;
    GLint fog, fogColour, fogRange;
  };

  GlProgram program_;
  Locations at_{};
  std::unordered_map<int, Mesh> meshes_;
  int nextId_ = 1;
};

}  // namespace kit::render
