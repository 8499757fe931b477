// A primitive mesh in GPU buffers: positions and normals, 32-bit indices.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Bind() const;
    void Draw() const;
    // A run of the indices (a part of the mesh).
    void Draw(uint32_t firstIndex, uint32_t indexCount) const;

private:
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

// A growable vertex buffer refilled every frame (particles, lines, UI).
class StreamBuffer {
public:
    StreamBuffer() = default;
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Creates the vertex array; `layout` binds the attributes of the bound buffers.
    template <class Layout>
    void Create(bool withIndices, Layout layout) {
        GenVertexArrays(1, &vao_);
        GenBuffers(1, &vertices_);
        if (withIndices) GenBuffers(1, &indices_);
        BindVertexArray(vao_);
        BindBuffer(GL_ARRAY_BUFFER, vertices_);
        if (withIndices) BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        layout();
        BindVertexArray(0);
    }
    void Bind() const { BindVertexArray(vao_); }
    // Replaces the contents (the vertex array must be bound).
    void Upload(const void* vertexData, size_t vertexBytes, const void* indexData = nullptr,
                size_t indexBytes = 0);

private:
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
};

}  // namespace engine::gl
