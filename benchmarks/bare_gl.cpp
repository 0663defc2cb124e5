/*
 * Streams one array of vertices through a small GL program built once in the constructor, which
 * needs a current GL context. DrawFrame sets the framebuffer, viewport, scissor and blending
 * itself instead of relying on what the last user of the context left. Afterwards it puts back
 * only the array-buffer binding and leaves vertex array 0 bound.
 */
#include "bare_gl.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <stdexcept>

#include "engine/core/application.h"

namespace Benchmarks {

namespace {

constexpr const char* VERTEX_STAGE = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 color;
out vec4 shade;
void main() { shade = color; gl_Position = vec4(position, 0.0, 1.0); })";

constexpr const char* FRAGMENT_STAGE = R"(#version 300 es
precision highp float;
in vec4 shade;
out vec4 pixel;
void main() { pixel = shade; })";

void Attach(GLuint program, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
}

}  // namespace

BareGl::BareGl() : _program(glCreateProgram()) {
    Attach(_program, GL_VERTEX_SHADER, VERTEX_STAGE);
    Attach(_program, GL_FRAGMENT_SHADER, FRAGMENT_STAGE);
    glLinkProgram(_program);
    glGenVertexArrays(1, &_layout);
    glGenBuffers(1, &_buffer);
}

void BareGl::DrawFrame(std::span<const Vertex> triangles) const {
    GLint enginesBuffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &enginesBuffer);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Engine::Screen::Width(), Engine::Screen::Height());
    // glClear obeys the scissor box, so a smaller one left over would keep part of the window
    // uncleared.
    glScissor(0, 0, Engine::Screen::Width(), Engine::Screen::Height());
    glDisable(GL_BLEND);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    glUseProgram(_program);
    glBindVertexArray(_layout);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(std::as_bytes(triangles)), triangles.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // Records the buffer bound at this moment, so it must follow glBindBuffer.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    // GL_TRUE scales the bytes to 0..1 for the shader: 255 becomes 1.0 and 51 becomes 0.2.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    glFinish();

    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(enginesBuffer));
    // Also catches a failed compile or link, since glUseProgram then records an error.
    if (glGetError() != GL_NO_ERROR) {
        throw std::runtime_error("The bare GL frame was not drawn.");
    }
}

}  // namespace Benchmarks
