#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>

// The pieces of the plain GL loops the graphics benchmarks measure against:
// one program from two sources, and one mesh's positions, normals and 16-bit
// indices in buffers of their own, bound to attributes 0 and 1.

inline GLuint CompilePlainGLShader(GLenum kind, const char* text)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// Linked with the position attribute at 0 and the normal attribute at 1.
inline GLuint LinkPlainGLProgram(const char* vertexText, const char* fragmentText, const char* positionName,
                                 const char* normalName)
{
    GLuint program = glCreateProgram();
    glAttachShader(program, CompilePlainGLShader(GL_VERTEX_SHADER, vertexText));
    glAttachShader(program, CompilePlainGLShader(GL_FRAGMENT_SHADER, fragmentText));
    glBindAttribLocation(program, 0, positionName);
    glBindAttribLocation(program, 1, normalName);
    glLinkProgram(program);
    return program;
}

// Bound while it lives; unbound and deleted with it.
class PlainGLMeshBuffers
{
public:
    // floatCount floats of three-component positions and as many of normals.
    PlainGLMeshBuffers(const float* positions, const float* normals, size_t floatCount, const uint16_t* indices,
                       size_t indexCount)
        : m_IndexCount(GLsizei(indexCount))
    {
        glGenBuffers(3, m_Buffers);
        glBindBuffer(GL_ARRAY_BUFFER, m_Buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(floatCount * sizeof(float)), positions, GL_STATIC_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, m_Buffers[1]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(floatCount * sizeof(float)), normals, GL_STATIC_DRAW);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Buffers[2]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount * sizeof(uint16_t)), indices, GL_STATIC_DRAW);
    }
    ~PlainGLMeshBuffers()
    {
        glDisableVertexAttribArray(0);
        glDisableVertexAttribArray(1);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glDeleteBuffers(3, m_Buffers);
    }
    PlainGLMeshBuffers(const PlainGLMeshBuffers&) = delete;
    PlainGLMeshBuffers& operator=(const PlainGLMeshBuffers&) = delete;

    void Draw() const { glDrawElements(GL_TRIANGLES, m_IndexCount, GL_UNSIGNED_SHORT, nullptr); }

private:
    GLuint m_Buffers[3] = {};
    GLsizei m_IndexCount;
};
