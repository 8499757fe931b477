/*
 * Puts meshes into GPU buffers and draws them. GpuMesh uploads once and draws all or part of its
 * indices, while StreamBuffer has its contents replaced by each Upload. Both record their layout
 * in a vertex array, which has to be bound before drawing or uploading.
 */
#include "engine/render/gl/GlMesh.h"

#include <vector>

namespace engine::gl {

GpuMesh::GpuMesh(const MeshData& data) {
    std::vector<float> interleaved;
    interleaved.reserve(data.positions.size() * 6);
    for (size_t i = 0; i < data.positions.size(); ++i) {
        const Vec3& p = data.positions[i];
        // Read with the position's index, so there must be at least as many normals as positions.
        const Vec3& n = data.normals[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    GenVertexArrays(1, &vao_);
    GenBuffers(1, &vertexBuffer_);
    GenBuffers(1, &indexBuffer_);
    BindVertexArray(vao_);
    BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
               interleaved.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be bound already.
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    BufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
    EnableVertexAttribArray(0);
    VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    EnableVertexAttribArray(1);
    // A vertex is six floats, 24 bytes, with the normal starting at byte 12.
    VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<const void*>(3 * sizeof(float)));
    // Unbound so that later index buffer bindings cannot change this mesh.
    BindVertexArray(0);
    indexCount_ = static_cast<GLsizei>(data.indices.size());
}

GpuMesh::~GpuMesh() {
    DeleteBuffers(1, &vertexBuffer_);
    DeleteBuffers(1, &indexBuffer_);
    DeleteVertexArrays(1, &vao_);
}

void GpuMesh::Bind() const {
    BindVertexArray(vao_);
}

void GpuMesh::Draw() const {
    DrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

void GpuMesh::Draw(uint32_t firstIndex, uint32_t indexCount) const {
    // The offset is in bytes: a first index of 36 starts at byte 144.
    DrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<size_t>(firstIndex) * sizeof(uint32_t)));
}

StreamBuffer::~StreamBuffer() {
    // Create may never have run, and then there is nothing to delete.
    if (vertices_) DeleteBuffers(1, &vertices_);
    if (indices_) DeleteBuffers(1, &indices_);
    if (vao_) DeleteVertexArrays(1, &vao_);
}

void StreamBuffer::Upload(const void* vertexData, size_t vertexBytes, const void* indexData,
                          size_t indexBytes) {
    // The vertex array does not record this binding, unlike that of the index buffer, so it is set
    // on each upload.
    BindBuffer(GL_ARRAY_BUFFER, vertices_);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertexData, GL_STREAM_DRAW);
    if (indices_ && indexData)
        BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indexData,
                   GL_STREAM_DRAW);
}

}  // namespace engine::gl
