/*
 * Declares one OpenGL ES function pointer for each row of a single list macro, so the declarations
 * here and the definitions and loading code in gl_api.cpp cannot drift apart. Callers pass load()
 * a lookup function while a context is current, then call through names such as gl::Clear. Until a
 * load succeeds some or all pointers may be null, and calling a null one is undefined behaviour.
 * The pointers are globals shared by the whole program, so a later load() replaces them for every
 * user at once.
 */
#pragma once
// OpenGL ES 3.0 entry points, loaded at run time from the context's proc-address function so no GL
// library is linked. Kept in namespace engine::gl (a global glClear would collide with <GL/gl.h>).
#ifndef GL_GLES_PROTOTYPES
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES3/gl3.h>

namespace engine::gl {

// X is applied to each row as (pointer type, name in engine::gl, GL symbol). The Clear row becomes
// `extern PFNGLCLEARPROC Clear;` here, a null definition in gl_api.cpp, and a lookup of "glClear"
// in load(). Adding a row is all a new entry point needs. The type must match the symbol's real
// signature, because load() casts the returned void* without any check. Every row is mandatory:
// one null result fails the whole load, so an optional extension does not belong here. Each row
// except the last needs its trailing backslash, or the list ends early.
#define SCHOOLDAY_GL_FUNCTIONS(X)                                                                   \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)                                      \
    X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                                         \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, glBindAttribLocation)                       \
    X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                                               \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer)                                \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, glBindRenderbuffer)                             \
    X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)                                            \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)                                \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, glBlendFuncSeparate)                          \
    X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                                               \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData, glBufferSubData)                                      \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus)           \
    X(PFNGLCLEARPROC, Clear, glClear)                                                              \
    X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                                               \
    X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                                      \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                                      \
    X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                                         \
    X(PFNGLCULLFACEPROC, CullFace, glCullFace)                                                     \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                                      \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers)                       \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                                      \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, glDeleteRenderbuffers)                    \
    X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                                         \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)                                   \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays)                       \
    X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc)                                                  \
    X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask)                                                  \
    X(PFNGLDISABLEPROC, Disable, glDisable)                                                        \
    X(PFNGLDRAWARRAYSPROC, DrawArrays, glDrawArrays)                                               \
    X(PFNGLDRAWELEMENTSPROC, DrawElements, glDrawElements)                                         \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced, glDrawElementsInstanced)              \
    X(PFNGLENABLEPROC, Enable, glEnable)                                                           \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray)        \
    X(PFNGLFINISHPROC, Finish, glFinish)                                                           \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, glFramebufferRenderbuffer)        \
    X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                                               \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers)                                \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, glGenRenderbuffers)                             \
    X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)                                            \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)                                \
    X(PFNGLGETERRORPROC, GetError, glGetError)                                                     \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)                          \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                                         \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)                             \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                                            \
    X(PFNGLGETSTRINGPROC, GetString, glGetString)                                                  \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation)                       \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                                            \
    X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)                                            \
    X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels)                                               \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage, glRenderbufferStorage)                    \
    X(PFNGLSCISSORPROC, Scissor, glScissor)                                                        \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                                         \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                                               \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)                                      \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D, glTexSubImage2D)                                      \
    X(PFNGLUNIFORM1FPROC, Uniform1f, glUniform1f)                                                  \
    X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                                                  \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv, glUniform3fv)                                               \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv, glUniform4fv)                                               \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)                             \
    X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                                               \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor, glVertexAttribDivisor)                    \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer)                    \
    X(PFNGLVIEWPORTPROC, Viewport, glViewport)

// The extern keeps this a declaration, so several source files can include the header without
// defining a pointer twice. This pass ignores `symbol` but must still accept it, because each row
// hands X three arguments. The helper is undefined straight after use to keep its name out of the
// files that include this one.
#define SCHOOLDAY_GL_DECLARE(type, name, symbol) extern type name;
// Expands to a run of extern declarations. Each semicolon comes from the helper macro, so none is
// written here. The expansion has to stay inside engine::gl, since short names such as Enable,
// Finish or Clear would easily clash in the global namespace.
SCHOOLDAY_GL_FUNCTIONS(SCHOOLDAY_GL_DECLARE)
#undef SCHOOLDAY_GL_DECLARE

using ProcLoader = void* (*)(const char* name);

// Loads every entry point of the current context; false (error logged naming the first missing
// one) if any is absent.
bool load(ProcLoader loader);
// True only when the latest load() found every pointer; false before the first call, after a null
// loader and after a failed load. It says nothing about whether a context still exists or is
// current, which the caller has to know. QuadBatch's destructor tests it before calling any delete
// function.
bool loaded();

}  // namespace engine::gl
