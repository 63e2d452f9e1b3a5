// The copy to the window, through GLX.
#include "norv/graphics/sdl/WindowCopy.h"

#include "norv/graphics/GLCaps.h"

#include <GL/glx.h>

namespace Norv::WindowCopy {

namespace {

using CopySubBuffer = void (*)(::Display*, GLXDrawable, int, int, int, int);

bool Offered(::Display* display)
{
    // The extension list is consulted first because glXGetProcAddressARB may return a non-null
    // pointer even for a function the implementation lacks.
    GLExtensionSet const extensions = SplitGLExtensions(glXQueryExtensionsString(display, DefaultScreen(display)));
    return extensions.count("GLX_MESA_copy_sub_buffer") != 0;
}

// Asked of the first window's GLX; not before there is one.
CopySubBuffer Function()
{
    static bool asked = false;
    static CopySubBuffer copy = nullptr;
    if (asked)
        return copy;
    ::Display* display = glXGetCurrentDisplay();
    // Without a current display the question stays open: asked is still false, so a later call
    // tries again instead of keeping a null.
    if (!display)
        return nullptr;
    // From here on the answer is final, a null one included.
    asked = true;
    if (Offered(display))
        copy = reinterpret_cast<CopySubBuffer>(
            glXGetProcAddressARB(reinterpret_cast<GLubyte const*>("glXCopySubBufferMESA")));
    return copy;
}

} // namespace

bool Available()
{
    return Function() != nullptr;
}

void Copy(int x, int y, int width, int height)
{
    // Empty rectangles are dropped before they reach GLX.
    if (CopySubBuffer copy = Function(); copy && width > 0 && height > 0)
        copy(glXGetCurrentDisplay(), glXGetCurrentDrawable(), x, y, width, height);
}

} // namespace Norv::WindowCopy
