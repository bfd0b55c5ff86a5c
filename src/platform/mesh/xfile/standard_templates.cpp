#include "platform/mesh/xfile/templates.h"

namespace mesh::xfile {

// Objects of these types are recognised by name, so they need no ids.
const std::string_view standard_templates = R"(
template Vector { FLOAT x; FLOAT y; FLOAT z; }
template Coords2d { FLOAT u; FLOAT v; }
template Matrix4x4 { array FLOAT cells[16]; }
template ColorRGB { FLOAT r; FLOAT g; FLOAT b; }
template ColorRGBA { FLOAT r; FLOAT g; FLOAT b; FLOAT a; }
template IndexedColor { DWORD vertex; ColorRGBA color; }
template Boolean { DWORD value; }
template Boolean2d { Boolean u; Boolean v; }

template FrameTransformMatrix { Matrix4x4 transform; }

template Material { ColorRGBA diffuse; FLOAT power; ColorRGB specular; ColorRGB emissive; }
template TextureFilename { STRING name; }

template MeshFace { DWORD count; array DWORD corners[count]; }
template Mesh { DWORD vertex_count; array Vector positions[vertex_count]; DWORD count; array MeshFace faces[count]; }
template MeshNormals { DWORD normal_count; array Vector normals[normal_count]; DWORD count; array MeshFace faces[count]; }
template MeshTextureCoords { DWORD count; array Coords2d coordinates[count]; }
template MeshVertexColors { DWORD count; array IndexedColor colors[count]; }
template MeshMaterialList { DWORD material_count; DWORD count; array DWORD face_materials[count]; }
template VertexElement { DWORD type; DWORD method; DWORD usage; DWORD usage_index; }
template DeclData { DWORD element_count; array VertexElement elements[element_count]; DWORD count; array DWORD words[count]; }
template FVFData { DWORD format; DWORD count; array DWORD words[count]; }
template SkinWeights { STRING frame; DWORD count; array DWORD vertices[count]; array FLOAT weights[count]; Matrix4x4 offset; }

template AnimTicksPerSecond { DWORD ticks; }
template FloatKeys { DWORD count; array FLOAT values[count]; }
template TimedFloatKeys { DWORD tick; FloatKeys values; }
template AnimationKey { DWORD kind; DWORD count; array TimedFloatKeys keys[count]; }
)";

}  // namespace mesh::xfile
