/*
 * Runs a private ImGui context as a 2D painter and draws its output with OpenGL. Init bakes the
 * fonts, uploads the atlas and builds the shader and vertex layout; it must succeed before the
 * first frame. Each frame then goes through Begin, which hands out a draw list to fill, and End,
 * which closes the frame and passes the collected triangles to Render. A GL context must be
 * current, with its functions loaded, for Init, End and the release of the texture.
 */
#include "engine/render/gl/ImGuiDraw.h"

#include <imgui.h>

#include <cstddef>

#include "engine/render/gl/Shaders.h"

namespace engine::gl {

ImGuiDraw::~ImGuiDraw() {
    // Zero means Init never made the texture, so GL isn't called.
    if (fontTexture_) DeleteTextures(1, &fontTexture_);
    if (context_) ImGui::DestroyContext(context_);
}

bool ImGuiDraw::Init(std::string& error) {
    IMGUI_CHECKVERSION();
    // ImGui's current context is a global, so the caller's is remembered. CreateContext doesn't
    // switch when one is already current, hence the explicit call after it.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of ImGui's own state goes to disk.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendRendererName = "engine_render";
    // Promises that Render honours each command's VtxOffset, which lets one list exceed 65536
    // vertices even with 16-bit indices.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;

    // Fonts must be in the atlas before its pixels are requested, since that request builds it.
    fonts_.Bake(*io.Fonts);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // One byte a texel: the atlas is coverage only, read back as white with that alpha.
    io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    GenTextures(1, &fontTexture_);
    BindTexture(GL_TEXTURE_2D, fontTexture_);
    // The default minifying filter wants mipmaps; with level 0 alone the texture would be
    // incomplete.
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    // Rows are packed bytes; with GL's default alignment of 4, a width that isn't a multiple of 4
    // would skew the glyphs.
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture_)));
    // The glyphs' placement stays; the pixels live on in the texture only.
    io.Fonts->ClearTexData();
    // Put back before the shader is built, so the early return on failure also leaves the caller's
    // context current.
    ImGui::SetCurrentContext(previous);

    if (!shader_.Build(shaders::kUiVertex, shaders::kUiFragment,
                       {{0, "a_position"}, {1, "a_uv"}, {2, "a_color"}}, error))
        return false;
    projection_ = shader_.Location("u_projection");
    texture_ = shader_.Location("u_texture");
    // The layout runs with the vertex array and buffer bound, as the attribute pointers record
    // both. Locations 0 to 2 match the names given to Build.
    stream_.Create(true, [] {
        const GLsizei stride = sizeof(ImDrawVert);
        EnableVertexAttribArray(0);
        VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
        EnableVertexAttribArray(1);
        VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
        EnableVertexAttribArray(2);
        // Colours are four bytes; GL_TRUE scales 0..255 to 0..1.
        VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
    });
    return true;
}

ImDrawList* ImGuiDraw::Begin(int width, int height) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // ImGui requires a positive time step.
    io.DeltaTime = 1.f / 60.f;
    ImGui::NewFrame();
    // The list is good for this frame only: fill it before End.
    return ImGui::GetBackgroundDrawList();
}

void ImGuiDraw::End() {
    ImGui::Render();
    if (const ImDrawData* data = ImGui::GetDrawData()) Render(*data);
}

void ImGuiDraw::Render(const ImDrawData& data) {
    int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    if (width <= 0 || height <= 0 || data.TotalVtxCount == 0) return;

    Enable(GL_BLEND);
    BlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over an opaque target gives
    // 0.5 + 1 * 0.5 = 1, still opaque.
    BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Disable(GL_CULL_FACE);
    Disable(GL_DEPTH_TEST);
    Enable(GL_SCISSOR_TEST);
    Viewport(0, 0, width, height);

    // Pixels from the top-left onto clip space.
    float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Stored column by column. At 1280 x 720 from the origin, x 0..1280 maps to -1..1 and y 0..720
    // to 1..-1, which turns the picture upright.
    const float projection[16] = {
        2.f / (r - l), 0.f, 0.f, 0.f,  0.f, 2.f / (t - b),     0.f,
        0.f,           0.f, 0.f, -1.f, 0.f, (r + l) / (l - r), (t + b) / (b - t),
        0.f,           1.f};
    shader_.Use();
    UniformMatrix4fv(projection_, 1, GL_FALSE, projection);
    Uniform1i(texture_, 0);
    ActiveTexture(GL_TEXTURE0);
    stream_.Bind();

    const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        // Each list overwrites the stream buffer, so its commands are drawn before the next
        // upload.
        stream_.Upload(
            list->VtxBuffer.Data, static_cast<size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert),
            list->IdxBuffer.Data, static_cast<size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue;
            ImVec2 clipMin((cmd.ClipRect.x - l) * data.FramebufferScale.x,
                           (cmd.ClipRect.y - t) * data.FramebufferScale.y);
            ImVec2 clipMax((cmd.ClipRect.z - l) * data.FramebufferScale.x,
                           (cmd.ClipRect.w - t) * data.FramebufferScale.y);
            // Skips empty clip boxes; a negative size would be a GL error in Scissor.
            if (clipMax.x <= clipMin.x || clipMax.y <= clipMin.y) continue;
            // GL scissor boxes count from the bottom.
            Scissor(static_cast<GLint>(clipMin.x), static_cast<GLint>(height - clipMax.y),
                    static_cast<GLsizei>(clipMax.x - clipMin.x),
                    static_cast<GLsizei>(clipMax.y - clipMin.y));
            BindTexture(GL_TEXTURE_2D,
                        static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            // IdxOffset counts indices but GL wants bytes: 300 with 16-bit indices is 600.
            DrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                                   reinterpret_cast<const void*>(
                                       static_cast<size_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)),
                                   static_cast<GLint>(cmd.VtxOffset));
        }
    }
    // Scissoring left on would also clip later clears. Depth testing and culling stay disabled.
    Disable(GL_SCISSOR_TEST);
    Disable(GL_BLEND);
    BindVertexArray(0);
}

}  // namespace engine::gl
